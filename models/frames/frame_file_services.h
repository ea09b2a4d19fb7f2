#pragma once

#include <boost/shared_ptr.hpp>

class MountGuard;
class ProgressHandler;
class QString;
class QStringList;
class QWidget;

// What the frame-store models ask of the application when they import and
// export frames: its file dialogs and its progress display. The models sit
// below the application engine, so the application installs its
// implementation at start-up; until then (and in the offline tools) nothing
// is installed and the imports and exports do nothing. GUI thread only.
class FrameFileServices
{
public:
    virtual ~FrameFileServices();

    // The image files to import, in the dialog's order; empty when cancelled.
    virtual QStringList browseForImages(QWidget* parent, boost::shared_ptr<MountGuard>* guard) = 0;
    // An existing folder, or an empty string when cancelled.
    virtual QString browseForExistingDirectory(QWidget* parent, QString const& caption, QString const& settingsKey,
                                               boost::shared_ptr<MountGuard>* guard) = 0;
    // The path to write, the dialog having asked before overwriting; an
    // empty string when cancelled or declined. extension is without the dot.
    virtual QString browseForSavePath(QWidget* parent, QString const& caption, QString const& description,
                                      QString const& extension, QString const& defaultName,
                                      QString const& settingsKey, boost::shared_ptr<MountGuard>* guard) = 0;
    // The application's progress handler; null when there is none.
    virtual ProgressHandler* progressHandler() = 0;

    // The installed services, or null. Not owned.
    static FrameFileServices* installed();
    static void install(FrameFileServices* services);
};
