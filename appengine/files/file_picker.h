#pragma once

#include <boost/shared_ptr.hpp>

#include <QStringList>

class MountGuard;
class QString;
class QWidget;

// The file dialogs of the whole user interface. Each starts at the path
// remembered under a settings key of the "File/" group and remembers the
// user's choice under that key, in a plain settings object of the application
// (one remembered path serves every software version). The save dialog also
// cleans the file name, enforces the suffix and asks before overwriting. All
// dialogs are modal and run on the GUI thread; every guard pointer may be null
// and is left unchanged.
class FilePicker
{
public:
    // The outcome of browseForSavePath.
    enum Result {
        // A path was chosen and may be written: nothing is there, or the
        // user agreed to replace what is.
        PathChosen = 0,
        Cancelled = 2,
        // The user declined to overwrite the existing file.
        OverwriteDeclined = 3,
    };

    FilePicker() = delete;

    // The remembered path under settingsKey. With toFolder, a remembered file
    // gives its folder; with mustExist, a missing path (or none) gives the
    // documents folder.
    static QString getDefaultBrowsePath(QString const& settingsKey, bool toFolder, bool mustExist);

    static QString browseForExistingPath(QWidget* parent, QString const& caption, QString const& filter,
                                         QString const& settingsKey, boost::shared_ptr<MountGuard>* guard);
    static QStringList browseForExistingPaths(QWidget* parent, QString const& caption, QString const& filter,
                                              QString const& settingsKey, boost::shared_ptr<MountGuard>* guard);
    static QString browseForExistingDirectory(QWidget* parent, QString const& caption, QString const& settingsKey,
                                              boost::shared_ptr<MountGuard>* guard);
    static QString browseForProject(QWidget* parent, QString const& caption, QString const& settingsKey,
                                    boost::shared_ptr<MountGuard>* guard);
    static QStringList browseForProjects(QWidget* parent, QString const& caption, QString const& settingsKey,
                                         boost::shared_ptr<MountGuard>* guard);

    static QStringList browseForLiveControlProfileTemplates(QWidget* parent, boost::shared_ptr<MountGuard>* guard);
    static QString browseForIvraSettings(QWidget* parent, boost::shared_ptr<MountGuard>* guard);
    static QString browseForFixturePack(QWidget* parent, boost::shared_ptr<MountGuard>* guard);
    static QString browseForProcessorFirmware(QWidget* parent, boost::shared_ptr<MountGuard>* guard);
    static QString browseForBackgroundImage(QWidget* parent, boost::shared_ptr<MountGuard>* guard);
    static QStringList browseForImages(QWidget* parent, boost::shared_ptr<MountGuard>* guard);
    static QString browseForMaskImage(QWidget* parent, boost::shared_ptr<MountGuard>* guard);
    static QString browseForLutFile(QWidget* parent, boost::shared_ptr<MountGuard>* guard);
    static QString browseForSolvenorProfile(QWidget* parent, boost::shared_ptr<MountGuard>* guard);
    static QString browseForDirectConnectProfile(QWidget* parent, boost::shared_ptr<MountGuard>* guard);
    static QString browseForNotificationSettingsFile(QWidget* parent, boost::shared_ptr<MountGuard>* guard);

    // The path to write, or a null string; result (may be null) receives the
    // outcome. suffix is without the dot; typeName labels the filter. A
    // confirmed existing file is left where it is: every caller writes the
    // new one beside it and replaces it only once that is whole, so that a
    // failed write (a full disk, a kill) never costs the user the old file.
    static QString browseForSavePath(QWidget* parent, QString const& caption, QString const& typeName,
                                     QString const& suffix, QString const& defaultName, QString const& settingsKey,
                                     boost::shared_ptr<MountGuard>* guard, Result* result);

    // Asks whether the existing file at path may be overwritten: 0 overwrite,
    // 1 skip (only offered with offerSkip), 2 cancel or closed.
    static int canOverwrite(QWidget* parent, QString const& path, bool offerSkip);

    // The file patterns of the first entry of a dialog filter
    // ("Images (*.png *.jpg);;All (*)" gives "*.png", "*.jpg").
    static QStringList processFilterString(QString const& filter);
};
