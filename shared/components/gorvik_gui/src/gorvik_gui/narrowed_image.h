#pragma once

#include <QImage>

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
QImage readNarrowedImage(QImageReader& reader, QImage::Format* decoded = nullptr);

} // namespace Gorvik
