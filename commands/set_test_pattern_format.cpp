#include "set_test_pattern_format.h"

#include <QObject>

SetTestPatternFormat::SetTestPatternFormat(HdrFormat value)
    : TestPatternPropertyCommand([] { return QObject::tr("Set Test Pattern Format"); },
                                 &TestPatternProperties::format, value)
{
}

SetTestPatternFormat::~SetTestPatternFormat() = default;
