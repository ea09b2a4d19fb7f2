#pragma once

#include <QSize>

#include <functional>

class FrameImageData;
class QByteArray;
class QImage;

// The picture a stored frame is shown as in the frame lists: its image
// fitted into 100 x 56 screen pixels, its aspect kept. A project's open
// makes its frames' thumbnails off the window's thread and keeps them
// (Gorvik::PreparedImageReads, fitted to size(), by the frame's stored
// bytes), where the frame list finds them as it is filled without inflating
// or reading the file again; a frame added later is read as it comes.
class FrameThumbnail
{
public:
    // The size the thumbnails fit in. Window's thread (it follows the
    // screen's resolution).
    static QSize size();
    // image fitted into size, smoothly; null for a null image. Any thread.
    static QImage fitted(QImage const& image, QSize const& size);
    // Whether a thumbnail is kept for the stored frame's (compressed)
    // bytes at the size; then it is in thumbnail, null for a file that did
    // not read. Any thread; it reads nothing.
    static bool prepared(FrameImageData const& data, QSize const& size, QImage& thumbnail);
    // The thumbnail of a stored frame's image file, its stored bytes
    // (compressed, inflating to uncompressedSize bytes) inflated and read
    // through a reader as the open reads them, then fitted into size; null
    // for a file that does not read and once cancelled (asked on the
    // calling thread as the read waits) says so. It waits for the reader:
    // any thread but the window's.
    static QImage read(QByteArray const& compressed, int uncompressedSize, QSize const& size,
                       std::function<bool()> const& cancelled = {});
};
