#pragma once

#include "bounded_image.h"

#include <QByteArray>

namespace Gorvik {

// Image reads made ahead of their use, off the window's thread: a reader
// that has read bytes as readBoundedImage would (a project's pictures, read
// while it opens) keeps the outcome here, image or refusal, and
// readBoundedImage gives it for the same bytes and parameters instead of
// reading them again, until clear(). So a view that decodes its picture as
// it is set up does not wait for a reader on the window's thread, nor read
// again what could not be read. Any thread: the store is under a lock.
class PreparedImageReads
{
public:
    static void keep(QByteArray const& bytes, QByteArray const& format, int maximumSide, ImageDepth depth,
                     BoundedImage const& read);
    // False when nothing is kept for the bytes and parameters.
    static bool find(QByteArray const& bytes, QByteArray const& format, int maximumSide, ImageDepth depth,
                     BoundedImage& read);
    static void clear();
};

} // namespace Gorvik
