#include "jpeg_coefficients.h"

#include <QByteArray>

#include <algorithm>

namespace Gorvik {

namespace {

int jpegByte(QByteArray const& bytes, qint64 at)
{
    return quint8(bytes.at(int(at)));
}

int jpegWord(QByteArray const& bytes, qint64 at)
{
    return jpegByte(bytes, at) << 8 | jpegByte(bytes, at + 1);
}

// A frame header's start-of-frame markers: every one but the Huffman
// tables (C4), the extension (C8) and the arithmetic conditioning (CC).
bool jpegIsFrame(int marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

bool jpegIsProgressive(int marker)
{
    return marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
}

qint64 jpegRoundUp(qint64 value, qint64 step)
{
    return (value + step - 1) / step * step;
}

struct JpegComponent
{
    int horizontal = 1;
    int vertical = 1;
};

// Every coefficient of the frame, as the decoder's whole-image buffers
// hold them: each component's 8 x 8 blocks at its sampling, rounded up to
// whole units of its sampling factors, 64 coefficients of two bytes a
// block.
qint64 jpegFrameCoefficients(qint64 width, qint64 height, JpegComponent const* components, int count)
{
    int mostHorizontal = 1;
    int mostVertical = 1;
    for (int i = 0; i < count; ++i) {
        mostHorizontal = std::max(mostHorizontal, components[i].horizontal);
        mostVertical = std::max(mostVertical, components[i].vertical);
    }
    qint64 bytes = 0;
    for (int i = 0; i < count; ++i) {
        JpegComponent const& component = components[i];
        qint64 const columns = (width * component.horizontal + qint64(mostHorizontal) * 8 - 1) / (mostHorizontal * 8);
        qint64 const rows = (height * component.vertical + qint64(mostVertical) * 8 - 1) / (mostVertical * 8);
        bytes += jpegRoundUp(columns, component.horizontal) * jpegRoundUp(rows, component.vertical) * 64 * 2;
    }
    return bytes;
}

} // namespace

qint64 jpegCoefficientBytes(QByteArray const& bytes)
{
    qint64 const size = bytes.size();
    if (size < 4 || jpegByte(bytes, 0) != 0xff || jpegByte(bytes, 1) != 0xd8)
        return 0;
    // The decoder takes at most four components; a frame of more is
    // refused before anything is kept.
    constexpr int mostComponents = 4;
    JpegComponent components[mostComponents];
    int count = 0;
    qint64 width = 0;
    qint64 height = 0;
    bool frame = false;
    bool progressive = false;
    qint64 at = 2;
    while (at + 4 <= size) {
        if (jpegByte(bytes, at) != 0xff)
            return 0;
        int const marker = jpegByte(bytes, at + 1);
        // Fill bytes before a marker.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        qint64 const length = jpegWord(bytes, at + 2);
        if (length < 2 || at + 2 + length > size)
            return 0;
        qint64 const segment = at + 4;
        if (jpegIsFrame(marker)) {
            if (frame || length < 8)
                return 0;
            frame = true;
            progressive = jpegIsProgressive(marker);
            height = jpegWord(bytes, segment + 1);
            width = jpegWord(bytes, segment + 3);
            count = jpegByte(bytes, segment + 5);
            if (count < 1 || count > mostComponents || length < 8 + 3 * count)
                return 0;
            for (int i = 0; i < count; ++i) {
                int const sampling = jpegByte(bytes, segment + 6 + 3 * i + 1);
                components[i].horizontal = std::max(1, sampling >> 4);
                components[i].vertical = std::max(1, sampling & 0x0f);
            }
        } else if (marker == 0xda) {
            // The first scan: of every component, and not progressive, it
            // is the only one and is decoded as it is read.
            if (!frame || length < 3)
                return 0;
            int const inScan = jpegByte(bytes, segment);
            if (!progressive && inScan >= count)
                return 0;
            return jpegFrameCoefficients(width, height, components, count);
        }
        at += 2 + length;
    }
    return 0;
}

} // namespace Gorvik
