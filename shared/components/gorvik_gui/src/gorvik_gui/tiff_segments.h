#pragma once

#include <QtGlobal>

class QByteArray;

namespace Gorvik {

// How the first image of a TIFF is cut into segments (tiles, or strips of
// rows), as its first directory declares it, read without decoding
// anything. A decoder makes room for a whole segment, whose size the file
// declares apart from the image's: a tiny image may declare a tile of
// gigabytes. A plain value.
struct TiffSegments
{
    // The directory could be read whole.
    bool valid = false;
    bool tiled = false;
    // Each sample in a plane of its own rather than side by side.
    bool separatePlanes = false;
    // The compression decodes a strip a row at a time into the rows it is
    // given (no compression, run lengths, fax codes, LZW, JPEG, deflate,
    // LZMA, Zstandard), rather than whole into a buffer of its own.
    bool decodedByRows = true;
    // A tile's width and rows; a strip's width (the image's) and rows, at
    // most the image's height.
    quint64 segmentWidth = 0;
    quint64 segmentRows = 0;
    // The bytes of one segment decoded, of one plane where the planes are
    // separate; as large as an unsigned 64-bit value goes where the
    // declared sizes go beyond.
    quint64 segmentBytes = 0;
    // The bytes of the directory's values that do not fit in their
    // entries (a layered picture's layers in a tag of their own among
    // them), which the decoder reads whole as it reads the directory; as
    // many as the entries declare, whether the file holds them or not.
    quint64 valueBytes = 0;
};

// Whether the bytes begin as a TIFF does, classic or BigTIFF, in either
// byte order.
bool isTiff(QByteArray const& bytes);

// The segments of the first image in the TIFF in bytes. Where a tag is
// given more than once, the largest value counts; a tag whose value cannot
// be read counts as absent, as the decoder takes it. Invalid when the bytes
// are not a TIFF or its first directory is cut short. Any thread.
TiffSegments readTiffSegments(QByteArray const& bytes);

} // namespace Gorvik
