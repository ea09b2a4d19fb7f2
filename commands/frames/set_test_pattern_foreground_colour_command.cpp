#include <commands/frames/set_test_pattern_foreground_colour_command.h>

#include <QObject>

SetTestPatternForegroundColour::SetTestPatternForegroundColour(ColourData const& value)
    : TestPatternPropertyCommand([] { return QObject::tr("Set Test Pattern Foreground Colour"); },
                                 &TestPatternProperties::foregroundColour, value)
{
}

SetTestPatternForegroundColour::~SetTestPatternForegroundColour() = default;

bool SetTestPatternForegroundColour::prepare()
{
    return differs();
}
