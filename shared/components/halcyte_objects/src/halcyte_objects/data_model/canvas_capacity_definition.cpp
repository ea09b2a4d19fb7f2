/*
 * Builds the label for a canvas capacity from its size, optional name and frame rate; only the "up
 * to" part is translated.
 */
#include "canvas_capacity_definition.h"

#include <QCoreApplication>

QString CanvasCapacityDefinition::displayName() const
{
    QString const sizeText = QStringLiteral("%1 x %2").arg(capacity.size.width()).arg(capacity.size.height());
    QString const head = name.isEmpty() ? sizeText : QStringLiteral("%1 (%2)").arg(name, sizeText);
    return head + QLatin1Char(' ')
           + QCoreApplication::translate("QObject", "up to %1").arg(capacity.frameRate.toString());
}
