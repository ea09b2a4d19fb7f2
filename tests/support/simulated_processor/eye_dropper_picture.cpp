#include "eye_dropper_picture.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <algorithm>

QImage simulatedEyeDropperPicture(QSize const& size)
{
    QImage picture(size, QImage::Format_RGB32);
    int const across = std::max(1, size.width() - 1);
    int const down = std::max(1, size.height() - 1);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixelColor(x, y, QColor(x * 255 / across, y * 255 / down, 96));
    return picture;
}
