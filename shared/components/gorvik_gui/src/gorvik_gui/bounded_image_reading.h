#pragma once

#include <gorvik_core/reading/reading_limits.h>

#include <QImage>
#include <QRgb>
#include <QVector>
#include <QtGlobal>

class QDataStream;
class QString;
class ReadingChannel;
struct ReadingMessage;

namespace Gorvik {

// What a reading process may spend decoding one image: the memory of the
// largest image readBoundedImage lets through (256 MB of pixels, a 16-bit
// image at the bound narrowed where it stands) with a decoder's working
// memory beside it, a minute of processor time (an image at the bound
// decodes in seconds), and output no larger than those pixels.
ReadingLimits imageReadingLimits();

// The reading process's server for an image request: decodes the bytes the
// request's descriptor holds with readBoundedImageHere and answers with the
// result and the pixels in a memory file. Returns the exit status.
int serveBoundedImageRead(ReadingChannel& channel, QDataStream& request, int fd);

// A memory file holding the bytes, sealed against any change of its size or
// bytes, for the other process to map; -1 when one could not be made.
int boundedImageMemoryFile(char const* name, char const* data, qint64 size);

// The image whose pixels the reading process left in the memory file, as
// its result describes it, mapped where it stands; null when the
// description does not fit what a decoded image within the bounds asked for
// can be (maximumSide a side, the pixels' bytes of readBoundedImage), when
// the file is not of the pixels' length exactly, or when it is not sealed
// against changes (a process that kept a descriptor could shrink it under
// the mapping). The descriptor stays the caller's.
QImage boundedImageFromMemoryFile(int fd, int width, int height, int format, qint64 bytesPerLine,
                                  QVector<QRgb> const& colours, int maximumSide);

struct BoundedImage;

// The fields of an image read's result as the reading process sends them
// and boundedImageFromResult reads them, one layout for both sides: the
// refusal, the image's description, texts and colour space (by name: see
// writeToldColourSpace) and the file format. The pixels go in the result's
// memory file, not here.
void writeBoundedImageResult(QDataStream& reply, BoundedImage const& read);

// The reading process's answer to an image request, read as outside input
// within the request's bounds (maximumSide), each count and length checked
// before anything is made of it: the result, with the image's pixels mapped
// from the answer's memory file and its colour space built from the names
// told (readToldColourSpace), no profile parsed. False with what was wrong
// when the answer is not one a decoding gives (the process is not doing
// what it was asked). The answer's descriptor stays the caller's.
bool boundedImageFromResult(ReadingMessage const& answer, int maximumSide, BoundedImage& result, QString& cause);

} // namespace Gorvik
