#include "processor_identity.h"

#include <QString>

QString processorIdentityText(QString const& name, QString const& serial)
{
    if (name.isEmpty())
        return serial;
    return name + QStringLiteral(" (") + serial + QLatin1Char(')');
}
