#pragma once

#include "bounded_image.h"

#include <QByteArray>
#include <QSize>

namespace Gorvik {

// Image reads made ahead of their use, off the window's thread: a reader
// that has read bytes as readBoundedImage would (a project's pictures, read
// while it opens) keeps the outcome here, image or refusal, and
// readBoundedImage gives it for the same bytes and parameters instead of
// reading them again, until clear(). So a view that decodes its picture as
// it is set up does not wait for a reader on the window's thread, nor read
// again what could not be read. A view that shows the picture only small
// (a frame's thumbnail) finds it kept fitted into its size (fittedTo, not
// empty), so that the full image need not be kept for it; such a read is
// found by the bytes that view holds (a stored frame's compressed bytes),
// which readBoundedImage never looks for. The bytes are kept shared with
// their holder, not copied. Any thread: the store is under a lock.
class PreparedImageReads
{
public:
    static void keep(QByteArray const& bytes, QByteArray const& format, int maximumSide, ImageDepth depth,
                     BoundedImage const& read, QSize const& fittedTo = QSize());
    // False when nothing is kept for the bytes and parameters.
    static bool find(QByteArray const& bytes, QByteArray const& format, int maximumSide, ImageDepth depth,
                     BoundedImage& read, QSize const& fittedTo = QSize());
    static void clear();
};

} // namespace Gorvik
