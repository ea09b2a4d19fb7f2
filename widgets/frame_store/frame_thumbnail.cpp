/*
 * Gives the common thumbnail size and paints an icon over a backdrop into a new pixmap.
 */
#include "frame_thumbnail.h"

#include <gorvik_core/math/geometry.h>
#include <gorvik_gui/dpi.h>

#include <QBrush>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSize>

namespace FrameThumbnail {

QSize size()
{
    return QSize(int(Gorvik::dpiScaled(100)), int(Gorvik::dpiScaled(56)));
}

QIcon overBackdrop(QIcon const& icon, QSize const& size, QBrush const& backdrop, bool wholePixmap)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QRect const whole(QPoint(0, 0), size);
    QRect covered = whole;
    if (!wholePixmap) {
        // For a size of 100 by 56 and an icon of 56 by 56, the backdrop fills 56 by 56 and the
        // other 44 columns stay transparent.
        covered = QRect(QPoint(0, 0), icon.actualSize(size));
        Gorvik::scaleRect(whole, Gorvik::Fit, covered);
    }
    QPainter painter(&pixmap);
    painter.fillRect(covered, backdrop);
    icon.paint(&painter, whole, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.end();
    return QIcon(pixmap);
}

} // namespace FrameThumbnail
