#pragma once

#include <models/frames/frame_file_services.h>

// The frame-store models' file dialogs and progress display, through the
// application's file pickers and its progress handler. Installed once at
// start-up, for the life of the process.
class ApplicationFrameFileServices : public FrameFileServices
{
public:
    QStringList browseForImages(QWidget* parent, boost::shared_ptr<MountGuard>* guard) override;
    QString browseForExistingDirectory(QWidget* parent, QString const& caption, QString const& settingsKey,
                                       boost::shared_ptr<MountGuard>* guard) override;
    QString browseForSavePath(QWidget* parent, QString const& caption, QString const& description,
                              QString const& extension, QString const& defaultName, QString const& settingsKey,
                              boost::shared_ptr<MountGuard>* guard) override;
    ProgressHandler* progressHandler() override;
};
