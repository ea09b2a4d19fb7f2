#include <commands/frames/set_test_pattern_background_colour_command.h>

#include <QObject>

SetTestPatternBackgroundColour::SetTestPatternBackgroundColour(ColourData const& value)
    : TestPatternPropertyCommand([] { return QObject::tr("Set Test Pattern Background Colour"); },
                                 &TestPatternProperties::backgroundColour, value)
{
}

SetTestPatternBackgroundColour::~SetTestPatternBackgroundColour() = default;

bool SetTestPatternBackgroundColour::prepare()
{
    return differs();
}
