#include <commands/frames/set_test_pattern_format_command.h>

#include <QObject>

SetTestPatternFormat::SetTestPatternFormat(HdrFormat value)
    : TestPatternPropertyCommand([] { return QObject::tr("Set Test Pattern Format"); },
                                 &TestPatternProperties::format, value)
{
}

SetTestPatternFormat::~SetTestPatternFormat() = default;
