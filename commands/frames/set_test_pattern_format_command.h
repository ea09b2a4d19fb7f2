#pragma once

#include <commands/frames/test_pattern_property_command.h>

#include <halcyte_objects/video/video_common.h>

// Sets the output format of the test patterns; a step even when unchanged. GUI
// thread.
class SetTestPatternFormat : public TestPatternPropertyCommand<HdrFormat>
{
public:
    explicit SetTestPatternFormat(HdrFormat value);
    ~SetTestPatternFormat() override;
};
