/*
 * Builds the display label of a processor, such as "Left (A1)" or plain "A1".
 */
#include "stacking_label.h"

#include <QString>

namespace Stacking {

QString processorLabel(QString const& name, QString const& identifier)
{
    if (name.isEmpty())
        return identifier;
    return name + QStringLiteral(" (") + identifier + QLatin1Char(')');
}

} // namespace Stacking
