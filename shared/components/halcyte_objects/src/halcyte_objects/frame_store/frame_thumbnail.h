#pragma once

#include <QSize>

class FrameImageData;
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
    // The thumbnail of a stored frame's image file: the one kept for its
    // stored (compressed) bytes, or else the file read now through a
    // reader; null for a file that does not read. Any thread.
    static QImage of(FrameImageData const& data, QSize const& size);
};
