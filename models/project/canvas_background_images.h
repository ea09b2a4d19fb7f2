#pragma once

#include <QByteArray>
#include <QImage>

// The images of canvas backgrounds read off the window's thread, kept for
// the bytes they were read from, so that the canvas and the scale dialog
// show a background without reading it again there: the read of the
// picture the user chose (CanvasPropertyModel::loadBackground), the
// scene's own (CanvasBackgroundReads), and the project open's
// (Gorvik::PreparedImageReads), which find() looks in too. A read refused
// is kept as a null image, so that it is neither read nor told again. The
// latest few are kept (an undo or redo of a step or two finds its
// background at once, and no more than a few full images are held); one
// older is read again on a worker. The bytes are kept shared with their
// holder, not copied. Any thread: the store is under a lock.
class CanvasBackgroundImages
{
public:
    static constexpr int kept = 4;

    // A read of bytes (image null when they were refused), in place of one
    // kept for them before.
    static void keep(QByteArray const& bytes, QImage const& image);
    // False when no read of bytes is kept; else image is the one read.
    static bool find(QByteArray const& bytes, QImage& image);
    // Drops the reads kept here (not the project open's).
    static void clear();
};
