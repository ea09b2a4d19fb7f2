#pragma once

#include <gorvik_core/reading/reading_limits.h>

class QDataStream;
class ReadingChannel;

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

} // namespace Gorvik
