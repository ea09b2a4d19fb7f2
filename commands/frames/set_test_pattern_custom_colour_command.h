#pragma once

#include <commands/frames/test_pattern_property_command.h>

#include <gorvik_gui/colour_data.h>

// Sets the custom test pattern colour. Refused when all four channels equal
// the stored ones. Never merges: each change is an undo step of its own, as no
// gesture ties colour changes together. GUI thread.
class SetTestPatternCustomColour : public TestPatternPropertyCommand<ColourData>
{
public:
    explicit SetTestPatternCustomColour(ColourData const& value);
    ~SetTestPatternCustomColour() override;

    bool prepare() override;
};
