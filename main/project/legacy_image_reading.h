#pragma once

#include <QString>

class ProgressHandler;

// The images a legacy project's load and conversion need to know of (the
// files of its legacy image folder, which its older frames name; the legacy
// frame image and custom test pattern it held), read while the project
// opens on a worker thread, never on the window's, which runs its events
// meanwhile, so that the window keeps drawing and the progress page's Cancel
// is heard. Only what each read tells of the image is kept
// (Gorvik::PreparedImageReads::keepFacts), no pixels, and the load and the
// conversion take it instead of reading. Window's thread only.
class LegacyImageReading
{
public:
    // Before the database is loaded: the files of the legacy image folder
    // (FrameImageMetadata::legacyImageFolder), whose names an older frame's
    // reference is, and which are only known once the load has begun. A
    // project without that folder has nothing read. A file too large to be a
    // frame's image is left out, as the load leaves it.
    static bool readFolder(QString const& folder, ProgressHandler* handler, bool windowShowsProgress);

    // Once the database is loaded, before it is converted: the legacy frame
    // image and the legacy custom test pattern that the conversion moves into
    // the frame store.
    static bool readLoaded(ProgressHandler* handler, bool windowShowsProgress);
};
