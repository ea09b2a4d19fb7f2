#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

namespace Gorvik {

// The largest image, in pixels a side, that is ever decoded from outside
// bytes: beyond it a crafted header of a few bytes would claim more memory
// than any machine holds.
constexpr int maximumImageSide = 16384;

// The largest image, in pixels in all, that is ever decoded from outside
// bytes (8192 x 8192, 256 MB at four bytes a pixel): within the side limit
// alone a header could still claim a gigabyte. Where a bound in pixels is
// given, it also bounds the bytes: as many bytes as that many pixels take at
// four bytes each, counted by decodedImageBytes, so that an image of deeper
// pixels is allowed fewer of them.
constexpr qint64 maximumImagePixels = qint64(8192) * 8192;

// The most bytes an image's decoder may keep beside its pixels, where a
// file declares what it keeps: a JPEG of several scans (a progressive one
// above all) is decoded only once every scan is read, so its decoder keeps
// every coefficient, two bytes each; a TIFF's decoder reads its directory's
// values whole and copies them (a layered picture's layers, which a tag of
// their own holds). Those of three components at full resolution for
// maximumImagePixels pixels (384 MB), so that every colour JPEG within the
// pixel bound is read; a file past them (a JPEG of four components at full
// resolution near the bound, a TIFF of more than 192 MB of layers) is
// refused before decoding. Where a smaller bound in pixels is given, in
// proportion to it.
constexpr qint64 maximumImageDecoderBytes = maximumImagePixels * 3 * 2;

// The bytes that an image of the size takes once decoded into the format:
// a pixel counts four bytes at least (what showing it converts it to), and
// a pixel of more than four bytes (as 16-bit colour decodes to) its own
// bytes. Read at 8 bits a channel, such an image is narrowed where it
// stands once decoded, so no second copy is counted. An unknown format
// counts four bytes a pixel.
qint64 decodedImageBytes(QSize const& size, QImage::Format format);

// The size that decoding the bytes allocates, read from the headers before
// any pixel is decoded. It is the reader's size, except where a format
// allocates more than the reader reports: a GIF is decoded onto its logical
// screen, or onto the extent of its first frame where the screen is left
// out; an icon or cursor image at the size its embedded image declares
// (a PNG's own header, a bitmap's info header), not its directory entry; an
// icon family's entries at the size of their PNG's header or, for raw
// pixels, the size their type and length give. A bitmap stored top row
// first declares a negative height: its magnitude counts. The largest of
// those counts. Invalid when the headers do not tell, and for what is only
// known once decoding has begun (compressed vector graphics, animations of
// chunks, vector graphics that refer to outside data or embed images beyond
// the bounds, JPEG 2000 inside an icon family).
// format: the format to try first, as QImageReader takes it; empty decides
// from the bytes. Any thread.
QSize declaredImageSize(QByteArray const& bytes, QByteArray const& format = QByteArray());

// Why the bytes are not decoded within the bounds, in words for the user;
// empty when they may be. The same check as decodeBoundedImage makes before
// decoding, for a caller that decodes with a reader of its own. Any thread.
QString declaredImageRefusal(QByteArray const& bytes, QByteArray const& format, int maximumSide,
                             qint64 maximumPixels);

// Why an image of the given declared size is not decoded, in words for the
// user; empty when it may be. An invalid size (the header could not be
// read) and a size without width or height are refused: nothing that can be
// checked has been declared.
QString imageSizeRefusal(QSize const& size, int maximumSide = maximumImageSide,
                         qint64 maximumPixels = maximumImagePixels);

// How deep the samples of a decoded image are kept.
enum class ImageDepth {
    // At most 8 bits a channel: wider samples (16-bit colour) are narrowed
    // where they stand, for an image the program shows and keeps no deeper.
    EightBits,
    // As decoded, for an image kept at its own depth.
    AsDecoded,
};

// What reading outside bytes as an image gave: the image, or why there is
// none. A plain value.
struct BoundedImage
{
    // Null when refused or undecodable; of the depth asked for.
    QImage image;
    // Why there is no image, in words for the user; empty with an image.
    QString refusal;
    // No reader takes the bytes as an image at all.
    bool notAnImage = false;
    // The format the bytes decoded to, before any narrowing; invalid
    // without an image.
    QImage::Format decodedFormat = QImage::Format_Invalid;
    // The file format the bytes were read as, as the image readers name it
    // ("png", "jpeg", ...); empty when no reader takes them.
    QByteArray fileFormat;
    // The read was given up at the caller's cancel, not refused.
    bool cancelled = false;
};

// The image encoded in bytes, decoded only when its header declares a size
// of at most maximumSide pixels a side and maximumImagePixels pixels in all,
// whose pixels take no more bytes than maximumImagePixels pixels of four.
// The bytes of a TIFF count the tile or strip its decoder allocates beside
// the image too, where that takes more than a decoder's working rows (4 MB);
// a JPEG of several scans, and a TIFF whose directory holds large values,
// are decoded only when what their decoder keeps beside the pixels is
// within maximumImageDecoderBytes.
// A size that cannot be read before decoding counts as too large. format as
// for declaredImageSize.
//
// The decoding runs in a reading process (ReadingProcess) under the limits
// of imageReadingLimits(), never in the caller's: what a decoder spends
// beyond the headers' word, or a crash of it, refuses this image only, with
// its cause. The pixels come back in memory shared with that process, so
// the caller holds the image once; in a program that reads everything here
// (ReadingProcess::setReadsHere) it is readBoundedImageHere. Any thread but
// the window's, which must not wait for a reader (WindowThreadReads is told
// of a read asked there); it waits for the process, as long as it answers (ReadingProcess), and while
// cancelled (asked on the calling thread as it waits) does not say so: then
// the image is null, with cancelled set. Bytes read ahead
// (PreparedImageReads) are not read again.
BoundedImage readBoundedImage(QByteArray const& bytes, QByteArray const& format = QByteArray(),
                              int maximumSide = maximumImageSide, ImageDepth depth = ImageDepth::EightBits,
                              std::function<bool()> const& cancelled = {});

// readBoundedImage's decoding itself, in the calling process: what the
// reading process runs, and the fuzz targets call directly. Any thread.
BoundedImage readBoundedImageHere(QByteArray const& bytes, QByteArray const& format = QByteArray(),
                                  int maximumSide = maximumImageSide, ImageDepth depth = ImageDepth::EightBits);
// The same, its pixels decoded into the caller's memory where the decoder
// takes memory given (see readNarrowedImage): the reading process decodes
// into the memory it hands over. The image then refers to that memory,
// which must outlive it.
BoundedImage readBoundedImageHere(QByteArray const& bytes, QByteArray const& format, int maximumSide,
                                  ImageDepth depth, std::function<uchar*(qint64 length)> const& memory);

// readBoundedImage's image at most 8 bits a channel: a null image for
// anything refused or undecodable, with the reason in error when one is
// given.
QImage decodeBoundedImage(QByteArray const& bytes, int maximumSide = maximumImageSide, QString* error = nullptr,
                          QByteArray const& format = QByteArray());

// The text a user is told when an image chosen from a file is refused for
// anything but not being an image at all: the file and the reader's reason.
QString boundedImageRefusalText(QString const& path, QString const& refusal);

} // namespace Gorvik
