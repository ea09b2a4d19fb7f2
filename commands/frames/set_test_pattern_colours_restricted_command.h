#pragma once

#include <commands/frames/test_pattern_property_command.h>

// Restricts the test patterns' colours or lifts the restriction; a step even
// when unchanged. GUI thread.
class SetTestPatternColoursRestricted : public TestPatternPropertyCommand<bool>
{
public:
    explicit SetTestPatternColoursRestricted(bool value);
    ~SetTestPatternColoursRestricted() override;
};
