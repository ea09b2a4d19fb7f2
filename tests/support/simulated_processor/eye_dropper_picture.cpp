#include "eye_dropper_picture.h"

#include <QImage>
#include <QRgb>
#include <QSize>

#include <algorithm>

QImage simulatedEyeDropperPicture(QSize const& size)
{
    QImage picture(size, QImage::Format_RGB32);
    int const across = std::max(1, size.width() - 1);
    int const down = std::max(1, size.height() - 1);
    // Written a line at a time: a colour object per pixel made a full-HD
    // answer take the sanitised simulator seconds of its main thread, long
    // enough on a loaded machine for the client's wait to end first.
    for (int y = 0; y < size.height(); ++y) {
        auto* const line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        int const green = y * 255 / down;
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x * 255 / across, green, 96);
    }
    return picture;
}
