#include <commands/frames/set_test_pattern_colours_restricted_command.h>

#include <QObject>

SetTestPatternColoursRestricted::SetTestPatternColoursRestricted(bool value)
    : TestPatternPropertyCommand([] { return QObject::tr("Set Test Pattern Colours Restricted"); },
                                 &TestPatternProperties::coloursRestricted, value)
{
}

SetTestPatternColoursRestricted::~SetTestPatternColoursRestricted() = default;
