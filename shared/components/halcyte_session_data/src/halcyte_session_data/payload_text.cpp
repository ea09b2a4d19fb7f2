#include "payload_text.h"

#include <QCoreApplication>

QString PayloadText::orNotSet(QString const& value)
{
    return value.isEmpty() ? QCoreApplication::translate("QObject", "(not set)") : value;
}
