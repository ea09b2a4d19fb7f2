#include <commands/frames/set_test_pattern_custom_colour_command.h>

#include <QObject>

SetTestPatternCustomColour::SetTestPatternCustomColour(ColourData const& value)
    : TestPatternPropertyCommand([] { return QObject::tr("Set Test Pattern Custom Colour"); },
                                 &TestPatternProperties::customColour, value)
{
}

SetTestPatternCustomColour::~SetTestPatternCustomColour() = default;

bool SetTestPatternCustomColour::prepare()
{
    return differs();
}
