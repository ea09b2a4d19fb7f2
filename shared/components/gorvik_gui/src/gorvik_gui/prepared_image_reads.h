#pragma once

#include "bounded_image.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace Gorvik {

// What a read as readBoundedImage(bytes) makes, with its default bounds,
// tells of the image, without its pixels: for a caller that needs only
// these (a legacy frame's migration) and may not read on its thread.
struct ImageReadFacts
{
    // The bytes were read as an image; the rest is of no image otherwise.
    bool isImage = false;
    // As image.size(): invalid without an image.
    QSize size;
    bool hasAlpha = false;
    QImage::Format decodedFormat = QImage::Format_Invalid;
    QByteArray fileFormat;

    static ImageReadFacts of(BoundedImage const& read);
};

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

    // The facts of a read of bytes made ahead (keepFacts), found by a
    // digest of the bytes, so that neither the bytes nor pixels are held
    // for them. A cancelled read is not kept.
    static void keepFacts(QByteArray const& bytes, BoundedImage const& read);
    static bool findFacts(QByteArray const& bytes, ImageReadFacts& facts);
    // The facts kept for the bytes; or, none kept, those of
    // readBoundedImage(bytes), which waits for a reader on this thread.
    static ImageReadFacts facts(QByteArray const& bytes);

    // Drops the reads and the facts kept.
    static void clear();
};

} // namespace Gorvik
