#include "processor_identity.h"

#include <QString>

QString processorIdentityText(QString const& name, QString const& serial)
{
    if (name.isEmpty())
        return serial;
    // A processor that has not told its serial yet is named without empty brackets.
    if (serial.isEmpty())
        return name;
    return name + QStringLiteral(" (") + serial + QLatin1Char(')');
}
