#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class ProgressHandler;

// The pictures a project holds that its views show as soon as it opens
// (the canvas background, the frames' thumbnails), read while the project
// opens on a worker thread, never on the window's, which runs its events meanwhile, so that
// the window keeps drawing and the progress page's Cancel is heard. Each
// outcome is kept (Gorvik::PreparedImageReads) for the views that show the
// picture once the project is active, so that none of them waits for a
// reader or reads again; a picture that could not be read is told with its
// cause, and its stored bytes stay as they are. Window's thread only.
class ProjectPictureReading
{
public:
    struct Picture
    {
        // What the user calls it ("the canvas background").
        QString name;
        // The image file's bytes; or, with compressed not null, those that
        // compressed inflates to (uncompressedSize of them, as a stored
        // frame's, FrameImageData), inflated on the worker.
        QByteArray bytes;
        QByteArray compressed;
        int uncompressedSize = 0;
        // Not empty: the views show the picture only fitted into this size
        // (FrameThumbnail), and only that is kept of it, found by compressed
        // when it is given.
        QSize fittedTo;
    };

    // The pictures of the current database that the views show: the
    // background, then the frames in the frame list's order.
    static std::vector<Picture> pictures();

    // Reads the pictures, reporting to handler (whose cancel ends the
    // reads); false when cancelled. windowShowsProgress: the window shows
    // handler, and runs its events meanwhile (see OffWindowThread).
    // unshown: a line for each picture that could not be read, with its
    // name and why.
    static bool read(std::vector<Picture> const& pictures, ProgressHandler* handler, bool windowShowsProgress,
                     QStringList& unshown);
};
