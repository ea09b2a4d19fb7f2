#pragma once

#include <QByteArray>

// GIF files of a few bytes whose decoding allocates far more than their
// first frame's size shows: a GIF is decoded onto its logical screen, or,
// where the screen is 0, onto the extent of its first frame.

// 34 bytes: a logical screen of 13,392 x 14,090 pixels.
inline QByteArray oversizedScreenGif()
{
    return QByteArray::fromHex("474946383961" "5034" "0a37" "800000" "000000ffffff"
                               "2c00000000" "02ff2c00" "00" "000002013b");
}

// A screen of 0 x 4097 whose first frame reaches 65,026 pixels wide.
inline QByteArray oversizedFrameExtentGif()
{
    return QByteArray::fromHex("474946383961" "0000" "0110" "800000" "000000ffffff"
                               "2c00000000" "02fe0110" "00" "0202440100" "3b");
}

// A screen of 0 x 0 and a first frame of 0 x 0.
inline QByteArray emptyAreaGif()
{
    return QByteArray::fromHex("474946383961" "0000" "0000" "800000" "000000ffffff"
                               "2c00000000" "00000000" "00" "0202440100" "3b");
}

// A well-formed 1 x 1 GIF with a graphic control extension before its frame.
inline QByteArray onePixelGif()
{
    return QByteArray::fromHex("474946383961" "0100" "0100" "800000" "ffffff000000"
                               "21f90401000000" "00"
                               "2c00000000" "01000100" "00" "0202440100" "3b");
}
