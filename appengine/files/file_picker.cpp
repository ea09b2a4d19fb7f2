/*
 * Runs the modal Qt file dialogs and keeps one remembered path per settings key. The pickers for
 * particular file types pass on a caption, a filter and a key to browseForExistingPath or
 * browseForExistingPaths, which ask getDefaultBrowsePath for the start, show the dialog and call
 * remember() when something was picked. browseForSavePath uses the same remembered paths, then
 * cleans, completes and checks the chosen name in an order where each step works on the path left
 * by the one before. The settings objects are built without arguments, so the application's names
 * must be set before a dialog opens.
 */
#include "file_picker.h"

#include <halcyte_objects/vocabulary/file_type.h>
#include <os/file_system.h>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace {

QString documentsPath()
{
    QStringList const paths = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    return paths.isEmpty() ? QString() : paths.first();
}

// The path itself when it names a folder, else the folder that holds it.
QString folderOf(QString const& path)
{
    // isDir() is false for a path that no longer exists, so a deleted folder /a/b is treated like
    // a file and gives /a. Relative paths are resolved against the current directory.
    QFileInfo const info(path);
    return info.isDir() ? info.absoluteFilePath() : info.absolutePath();
}

// Stores the path with its file name, so the next dialog under this key can open in that folder
// with the file preselected.
void remember(QString const& settingsKey, QString const& path)
{
    QSettings settings;
    settings.setValue(settingsKey, path);
}

QString imageFilter()
{
    return QObject::tr("Images ") + QStringLiteral("(*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff)");
}

} // namespace

QString FilePicker::getDefaultBrowsePath(QString const& settingsKey, bool toFolder, bool mustExist)
{
    QString path = QSettings().value(settingsKey).toString();
    if (path.isEmpty())
        return documentsPath();
    // Done before the existence test, so a remembered file that was deleted still gives its
    // folder: /a/x.png gives /a, which passes the test below if it exists.
    if (toFolder)
        path = folderOf(path);
    if (mustExist && !QFileInfo::exists(path))
        return documentsPath();
    // Without mustExist the path may be stale; the dialogs in this class all pass false and leave
    // that to Qt.
    return path;
}

QString FilePicker::browseForExistingPath(QWidget* parent, QString const& caption, QString const& filter,
                                          QString const& settingsKey, boost::shared_ptr<MountGuard>*)
{
    QString const path = QFileDialog::getOpenFileName(parent, caption,
                                                      getDefaultBrowsePath(settingsKey, false, false), filter);
    // Cancelling gives a null string, which must not replace the remembered path.
    if (!path.isNull())
        remember(settingsKey, path);
    return path;
}

QStringList FilePicker::browseForExistingPaths(QWidget* parent, QString const& caption, QString const& filter,
                                               QString const& settingsKey, boost::shared_ptr<MountGuard>*)
{
    QStringList const paths = QFileDialog::getOpenFileNames(parent, caption,
                                                            getDefaultBrowsePath(settingsKey, false, false), filter);
    // An empty list means the dialog was cancelled. One key holds one path, so the first file
    // stands for the whole selection.
    if (!paths.isEmpty())
        remember(settingsKey, paths.first());
    return paths;
}

QString FilePicker::browseForExistingDirectory(QWidget* parent, QString const& caption, QString const& settingsKey,
                                               boost::shared_ptr<MountGuard>*)
{
    QString const path = QFileDialog::getExistingDirectory(
        parent, caption, getDefaultBrowsePath(settingsKey, false, false), QFileDialog::ShowDirsOnly);
    if (!path.isNull())
        remember(settingsKey, path);
    return path;
}

QString FilePicker::browseForProject(QWidget* parent, QString const& caption, QString const& settingsKey,
                                     boost::shared_ptr<MountGuard>* guard)
{
    return browseForExistingPath(parent, caption, QStringLiteral("*.%1").arg(Halcyte::fileSuffix(FileType::Project)),
                                 settingsKey, guard);
}

QStringList FilePicker::browseForProjects(QWidget* parent, QString const& caption, QString const& settingsKey,
                                          boost::shared_ptr<MountGuard>* guard)
{
    return browseForExistingPaths(parent, caption,
                                  QStringLiteral("*.%1").arg(Halcyte::fileSuffix(FileType::Project)), settingsKey,
                                  guard);
}

QStringList FilePicker::browseForLiveControlProfileTemplates(QWidget* parent, boost::shared_ptr<MountGuard>* guard)
{
    return browseForExistingPaths(parent, QObject::tr("Import live control profile"), QStringLiteral("*.xml"),
                                  QStringLiteral("File/LastLiveControlProfileTemplate"), guard);
}

QString FilePicker::browseForIvraSettings(QWidget* parent, boost::shared_ptr<MountGuard>* guard)
{
    return browseForExistingPath(parent, QObject::tr("Select IVRA settings to import"),
                                 Halcyte::fileFilter(FileType::IvraSettings), QStringLiteral("File/LastIvraSettings"),
                                 guard);
}

QString FilePicker::browseForFixturePack(QWidget* parent, boost::shared_ptr<MountGuard>* guard)
{
    return browseForExistingPath(parent, QObject::tr("Select fixture pack"), Halcyte::fileFilter(FileType::FixturePack),
                                 QStringLiteral("File/LastFixturePack"), guard);
}

QString FilePicker::browseForProcessorFirmware(QWidget* parent, boost::shared_ptr<MountGuard>* guard)
{
    return browseForExistingPath(parent, QObject::tr("Select processor firmware"),
                                 Halcyte::fileFilter(FileType::ProcessorFirmware),
                                 QStringLiteral("File/LastProcessorFirmware"), guard);
}

QString FilePicker::browseForBackgroundImage(QWidget* parent, boost::shared_ptr<MountGuard>* guard)
{
    // The background, mask and multiple image pickers share the filter but not the key, so each
    // comes back to its own last folder.
    return browseForExistingPath(parent, QObject::tr("Select an image"), imageFilter(),
                                 QStringLiteral("File/LastBackgroundFile"), guard);
}

QStringList FilePicker::browseForImages(QWidget* parent, boost::shared_ptr<MountGuard>* guard)
{
    return browseForExistingPaths(parent, QObject::tr("Select images"), imageFilter(), QStringLiteral("File/LastImage"),
                                  guard);
}

QString FilePicker::browseForMaskImage(QWidget* parent, boost::shared_ptr<MountGuard>* guard)
{
    return browseForExistingPath(parent, QObject::tr("Select an image"), imageFilter(),
                                 QStringLiteral("File/LastMaskFile"), guard);
}

QString FilePicker::browseForLutFile(QWidget* parent, boost::shared_ptr<MountGuard>* guard)
{
    return browseForExistingPath(parent, QObject::tr("Select an LUT"), QObject::tr("LUTs (*.cube)"),
                                 QStringLiteral("File/LastLutFile"), guard);
}

QString FilePicker::browseForSolvenorProfile(QWidget* parent, boost::shared_ptr<MountGuard>* guard)
{
    return browseForExistingPath(parent, QObject::tr("Select a Solvenor profile"),
                                 QObject::tr("Solvenor profile (*.svp)"), QStringLiteral("File/LastSolvenorFile"),
                                 guard);
}

QString FilePicker::browseForDirectConnectProfile(QWidget* parent, boost::shared_ptr<MountGuard>* guard)
{
    return browseForExistingPath(parent, QObject::tr("Import Connection List"), QObject::tr("JSON file(*.json)"),
                                 QStringLiteral("File/LastDirectConnectConfig"), guard);
}

QString FilePicker::browseForNotificationSettingsFile(QWidget* parent, boost::shared_ptr<MountGuard>* guard)
{
    return browseForExistingPath(parent, QObject::tr("Import notifications settings file"), QStringLiteral("*.xml"),
                                 QStringLiteral("File/LastNotificationsSettingsFile"), guard);
}

QString FilePicker::browseForSavePath(QWidget* parent, QString const& caption, QString const& typeName,
                                      QString const& suffix, QString const& defaultName, QString const& settingsKey,
                                      boost::shared_ptr<MountGuard>*, Result* result)
{
    // Each return below is preceded by one report(), so a caller that passes result finds it set
    // on every way out.
    auto report = [result](Result outcome) {
        if (result)
            *result = outcome;
    };

    QString start = getDefaultBrowsePath(settingsKey, false, false);
    // A suggested name replaces the remembered file name but keeps its folder: /shows/old.xml with
    // the name new gives /shows/new. Without a suggestion the remembered file itself is offered.
    // The bare name is used if there is no start path at all, not even a documents folder.
    if (!defaultName.isEmpty())
        start = start.isEmpty() ? defaultName : QDir(folderOf(start)).filePath(defaultName);

    // The dialog's own overwrite question is turned off because the name may still change below;
    // canOverwrite asks about the final path instead.
    QString path = QFileDialog::getSaveFileName(parent, caption, start,
                                                QStringLiteral("%1 (*.%2)").arg(typeName, suffix), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (path.isNull()) {
        report(Cancelled);
        return QString();
    }

    QFileInfo const chosen(path);
    QString name = chosen.fileName();
    if (FileSystem::cleanFileName(name) != chosen.fileName())
        path = chosen.absoluteDir().absoluteFilePath(name);

    // suffix() is the part after the last dot and the comparison is case-sensitive. The suffix is
    // added, not swapped: for xml, show.v2 becomes show.v2.xml and show.XML becomes show.XML.xml.
    if (QFileInfo(path).suffix() != suffix)
        path += QStringLiteral(".%1").arg(suffix);

    // Remembered before the overwrite question, so a declined or failed
    // overwrite still starts the next dialog here.
    remember(settingsKey, path);

    if (!QFileInfo::exists(path)) {
        report(PathChosen);
        return path;
    }
    // Skip is not offered here, so the answer is 0 or 2, and closing the box counts as declining.
    if (canOverwrite(parent, path, false) == 2) {
        report(OverwriteDeclined);
        return QString();
    }
    report(PathChosen);
    return path;
}

int FilePicker::canOverwrite(QWidget* parent, QString const& path, bool offerSkip)
{
    QMessageBox box(parent);
    box.setWindowTitle(QObject::tr("Overwrite Confirmation"));
    box.setText(QObject::tr("%1 already exists.").arg(path));
    box.setInformativeText(QObject::tr("Do you want to overwrite it?"));
    QPushButton* const overwrite = box.addButton(QMessageBox::Ok);
    overwrite->setText(QObject::tr("Overwrite"));
    QPushButton* const skip = offerSkip ? box.addButton(QObject::tr("Skip"), QMessageBox::NoRole) : nullptr;
    box.addButton(QMessageBox::Cancel);
    box.exec();

    QAbstractButton const* const clicked = box.clickedButton();
    if (clicked == overwrite)
        return 0;
    // The null test keeps a missing Skip button from matching a null clicked button, which would
    // turn a closed box into a skip.
    if (skip && clicked == skip)
        return 1;
    return 2;
}

QStringList FilePicker::processFilterString(QString const& filter)
{
    // split() returns at least one element even for an empty filter, so first() is valid.
    QString const entry = filter.split(QStringLiteral(";;")).first();
    // The greedy start makes the last bracket pair count: Images (all) (*.png) captures *.png.
    // Static, so the pattern is compiled once.
    static QRegularExpression const patterns(QStringLiteral("\\A.*\\((.*)\\)\\z"));
    QRegularExpressionMatch const match = patterns.match(entry);
    // A bare pattern such as *.xml has no brackets and is returned whole.
    if (!match.hasMatch())
        return {entry};
    // Doubled spaces produce no empty patterns, and empty brackets give an empty list.
    return match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
