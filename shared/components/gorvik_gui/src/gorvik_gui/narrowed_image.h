#pragma once

#include <QImage>

#include <functional>

class QImageReader;

namespace Gorvik {

// The reader's image at most 8 bits a channel. An image the reader
// declares deeper (16-bit colour) is decoded into memory of its own and
// narrowed there row by row, each row of 32-bit pixels written over the
// wider pixels already read, and the memory the wider pixels needed beyond
// the narrowed ones given back: reading never holds more than the decoded
// image, where narrowing a copy would hold half as much again. Null when
// the reader fails. decoded, when given, is set to the format the reader
// decoded to. Any thread; the reader is the caller's.
//
// memory, when given, is asked for the memory of an image at most 8 bits a
// channel, by its length (rows padded to four bytes); a decoder given an
// image of the size and format it decodes to decodes into it. The image
// then refers to that memory, which stays the caller's and must outlive it;
// where memory gives none, or the decoder allocates its own, the image has
// its own.
QImage readNarrowedImage(QImageReader& reader, QImage::Format* decoded = nullptr,
                         std::function<uchar*(qint64 length)> const& memory = {});
// The reader's image as decoded, into memory as readNarrowedImage does.
QImage readImageInto(QImageReader& reader, std::function<uchar*(qint64 length)> const& memory);

} // namespace Gorvik
