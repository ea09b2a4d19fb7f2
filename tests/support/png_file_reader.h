#pragma once

// Reads a PNG file with libpng rather than Qt's own reader, so that a test
// of an image export checks the file itself, not Qt reading back what Qt
// wrote. Every pixel comes out as 8-bit non-premultiplied RGBA. Header only;
// link the test with PNG::PNG.

#include <png.h>

#include <QColor>
#include <QString>

#include <cstring>
#include <vector>

namespace QvTest {

struct PngPixels {
    int width = 0;
    int height = 0;
    // Row after row, four bytes (R, G, B, A) per pixel.
    std::vector<unsigned char> rgba;
    // Empty when the file was read; libpng's message otherwise.
    QString error;

    bool isValid() const { return error.isEmpty() && width > 0 && height > 0; }
    QColor pixel(int x, int y) const
    {
        unsigned char const* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
        return QColor(p[0], p[1], p[2], p[3]);
    }
};

inline PngPixels readPngFile(QString const& path)
{
    PngPixels out;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    QByteArray const name = path.toLocal8Bit();
    if (!png_image_begin_read_from_file(&image, name.constData())) {
        out.error = QString::fromLatin1(image.message);
        return out;
    }
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        out.error = QString::fromLatin1(image.message);
        png_image_free(&image);
        return out;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    return out;
}

} // namespace QvTest
