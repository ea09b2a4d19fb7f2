/*
 * Paints an icon over a filled backdrop on a transparent pixmap, filling either the whole pixmap
 * or the rectangle fitted to the icon's own proportions.
 */
#include "frame_backdrop.h"

#include <gorvik_core/math/geometry.h>

#include <QBrush>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSize>

namespace FrameBackdrop {

QIcon over(QIcon const& icon, QSize const& size, QBrush const& backdrop, bool wholePixmap)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QRect const whole(QPoint(0, 0), size);
    QRect covered = whole;
    if (!wholePixmap) {
        covered = QRect(QPoint(0, 0), icon.actualSize(size));
        Gorvik::scaleRect(whole, Gorvik::Fit, covered);
    }
    QPainter painter(&pixmap);
    painter.fillRect(covered, backdrop);
    icon.paint(&painter, whole, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    // Painting must end before the pixmap is copied into the icon.
    painter.end();
    return QIcon(pixmap);
}

} // namespace FrameBackdrop
