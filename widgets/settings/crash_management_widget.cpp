/*
 * Lets the operator set two crash reporter preferences and manage the saved report files. Edits in
 * the controls go through the slots into HalcytePreferences, and its valueChanged signal leads
 * back to handlePreferenceValueChange; signal blockers there and in showEvent keep a value that is
 * only being displayed from being written again. The list mirrors the dump folder as
 * populateCrashReportList last read it, and each item carries its file's path under PathRole, from
 * which export and delete work.
 */
#include "crash_management_widget.h"

#include "crash_report_delegate.h"

#include <widgets/style/halcyte_style.h>

#include <appengine/files/file_management.h>
#include <appengine/files/file_picker.h>
#include <appengine/halcyte_preferences.h>
#include <gorvik_core/watchdog.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <os/file_system.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include <boost/shared_ptr.hpp>

CrashManagementWidget::CrashManagementWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::CrashManagementWidget>(parent)
{
    gridLayout->setContentsMargins(0, 0, 0, 0);
    savedReportsLabel->setProperty(HalcyteStyle::LabelStyleProperty, 1);

    QPalette palette = crashReportList->palette();
    // The transparent base lets whatever lies behind the list show through. Setting it for all
    // colour groups keeps the look the same in an inactive window or a disabled page.
    palette.setColor(QPalette::All, QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::All, QPalette::Text, Qt::white);
    crashReportList->setPalette(palette);
    // A view does not take ownership of its delegate, so the page is made the parent and deletes
    // it.
    crashReportList->setItemDelegate(new CrashReportDelegate(this));
    crashReportList->setMouseTracking(true);
    // Export and delete act on every selected report.
    crashReportList->setSelectionMode(QAbstractItemView::ExtendedSelection);

    populateCrashReportList();

    connect(showCrashDialogEdit, &QCheckBox::toggled, this, [this](bool checked) { onShowDialogToggled(checked); });
    // The int form of valueChanged is named because the signal can be overloaded.
    connect(restartTimeoutEdit, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int value) { onTimeoutChanged(value); });
    connect(crashReportList, &QListWidget::itemSelectionChanged, this, [this] { selectReports(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportSelectedReports(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteSelectedReports(); });
    connect(deleteAllButton, &QPushButton::clicked, this, [this] { deleteAllReports(); });
    // The page is the context object, so the connection ends with the page even if the preferences
    // object lives on.
    connect(HalcytePreferences::get(), &Preferences::valueChanged, this,
            [this](uint id, QVariant const& value) { handlePreferenceValueChange(id, value); });

    // selectReports runs only when the selection changes, so the state for "nothing selected" is
    // set by hand. The Delete All button already got its state from populateCrashReportList.
    exportButton->setEnabled(false);
    deleteButton->setEnabled(false);
}

QString CrashManagementWidget::crashDumpFolder()
{
    return FileManagement::systemDataPath() + QStringLiteral("/crash_dumps");
}

// The id is created at the first call and stays the same until the program ends, so a notification
// posted under it can be found again and cleared by showEvent.
QUuid const& CrashManagementWidget::uncleanShutdownNotificationId()
{
    static QUuid const id = NotificationController::createNotificationId();
    return id;
}

// Rebuilds the list from the folder. Clearing first keeps a second call from doubling the entries;
// a missing or empty folder leaves an empty list with Delete All disabled.
void CrashManagementWidget::populateCrashReportList()
{
    crashReportList->clear();
    QDir const folder(crashDumpFolder());
    QFileIconProvider const icons;
    // QDir::Time puts the most recently modified report first.
    for (QFileInfo const& file :
         folder.entryInfoList({QStringLiteral("*.cdp")}, QDir::Files, QDir::Time)) {
        QIcon icon = icons.icon(file);
        // Without an icon for this file type, the generic file icon is used.
        if (icon.isNull())
            icon = icons.icon(QFileIconProvider::File);
        // Giving the list to the item's constructor both appends the item and hands it to the list
        // to own.
        auto* const item = new QListWidgetItem(icon, file.fileName(), crashReportList);
        item->setData(PathRole, file.absoluteFilePath());
    }
    deleteAllButton->setEnabled(crashReportList->count() > 0);
}

// Reads both preferences afresh at each show, so the controls do not depend on having seen every
// earlier change.
void CrashManagementWidget::showEvent(QShowEvent* event)
{
    TranslatableWidget<QWidget, Ui::CrashManagementWidget>::showEvent(event);
    HalcytePreferences* const preferences = HalcytePreferences::get();
    bool const showDialog = preferences->value(HalcytePreferences::ShowCrashDialog).toBool();
    unsigned int const timeout = preferences->value(HalcytePreferences::CrashRestartTimeout).toUInt();
    {
        // Unblocked, setChecked and setValue would run the edit slots, and merely opening the page
        // would write the preferences and switch UseDefaultCrashSettings off.
        QSignalBlocker const dialogBlocker(showCrashDialogEdit);
        QSignalBlocker const timeoutBlocker(restartTimeoutEdit);
        showCrashDialogEdit->setChecked(showDialog);
        // The spin box limits the value to its range of 0 to 3600: a stored 5000 shows as 3600,
        // while the preference keeps 5000 because no signal goes out.
        restartTimeoutEdit->setValue(int(timeout));
    }
    restartTimeoutEdit->setEnabled(showDialog);
    // The note is hidden only for a timeout of 0 with the dialog on. A timeout of 30, or the
    // dialog switched off, shows it.
    autoSaveInfoLabel->setVisible(timeout != 0 || !showDialog);
    NotificationController::clear(uncleanShutdownNotificationId());
}

// Runs for changes made in the check box itself, since the code that sets it from the preferences
// blocks its signals. Such a change also ends the use of the default crash settings.
void CrashManagementWidget::onShowDialogToggled(bool checked)
{
    HalcytePreferences* const preferences = HalcytePreferences::get();
    preferences->setValue(HalcytePreferences::ShowCrashDialog, checked);
    preferences->setValue(HalcytePreferences::UseDefaultCrashSettings, false);
    restartTimeoutEdit->setEnabled(checked);
    autoSaveInfoLabel->setVisible(!checked || restartTimeoutEdit->value() > 0);
}

// The spin box is disabled while the dialog is off, so the value alone decides about the note
// here: 0 hides it, 15 shows it.
void CrashManagementWidget::onTimeoutChanged(int value)
{
    HalcytePreferences* const preferences = HalcytePreferences::get();
    preferences->setValue(HalcytePreferences::CrashRestartTimeout, value);
    preferences->setValue(HalcytePreferences::UseDefaultCrashSettings, false);
    autoSaveInfoLabel->setVisible(value > 0);
}

// Brings a change of either preference into its control with the signals blocked; other ids are
// ignored.
void CrashManagementWidget::handlePreferenceValueChange(uint id, QVariant const& value)
{
    switch (id) {
    case HalcytePreferences::CrashRestartTimeout: {
        QSignalBlocker const blocker(restartTimeoutEdit);
        restartTimeoutEdit->setValue(value.toInt());
        break;
    }
    case HalcytePreferences::ShowCrashDialog: {
        QSignalBlocker const blocker(showCrashDialogEdit);
        showCrashDialogEdit->setChecked(value.toBool());
        restartTimeoutEdit->setEnabled(value.toBool());
        break;
    }
    default:
        break;
    }
}

void CrashManagementWidget::selectReports()
{
    bool const any = !crashReportList->selectedItems().isEmpty();
    exportButton->setEnabled(any);
    deleteButton->setEnabled(any);
}

void CrashManagementWidget::exportSelectedReports()
{
    // Declared at function level so that whatever the picker puts into it is held until the last
    // copy is done.
    boost::shared_ptr<MountGuard> guard;
    QString const folder = FilePicker::browseForExistingDirectory(this, tr("Export crash reports"),
                                                                  QStringLiteral("File/LastCrashReportExport"), &guard);
    // A null folder ends the export before anything is copied.
    if (folder.isNull())
        return;
    QDir const target(folder);
    QStringList notCopied;
    for (QListWidgetItem const* const item : crashReportList->selectedItems()) {
        QString const source = item->data(PathRole).toString();
        QString const name = QFileInfo(source).fileName();
        QString const destination = target.absoluteFilePath(name);
        // A report already there is never replaced.
        bool const existed = QFileInfo::exists(destination);
        // The copy blocks the calling thread, so the watchdog's timeout is overridden around each
        // file and the override is lifted straight afterwards.
        Watchdog::overrideTimeout(60);
        // QFile::copy also refuses an existing destination, but its result alone could not tell a
        // name clash from another failure, which the warning does.
        bool const copied = !existed && QFile::copy(source, destination);
        Watchdog::clearTimeoutOverride();
        if (!copied)
            notCopied << (existed ? tr("%1 (a file of that name is already there)").arg(name) : name);
    }
    if (notCopied.isEmpty())
        return;
    QMessageBox::warning(this, tr("Export crash reports"),
                         tr("These crash reports were not copied to %1:\n%2")
                             .arg(QDir::toNativeSeparators(folder), notCopied.join(QLatin1Char('\n'))));
}

void CrashManagementWidget::deleteSelectedReports()
{
    // The item pointers stay valid through the loop because the list is rebuilt only after it.
    for (QListWidgetItem const* const item : crashReportList->selectedItems())
        QFile::remove(item->data(PathRole).toString());
    // Reading the folder again, rather than dropping the items, means that a file that could not
    // be removed appears in the list again.
    populateCrashReportList();
}

// Works on the dump folder as a whole, not on the listed items, and then empties the list without
// reading the folder again.
void CrashManagementWidget::deleteAllReports()
{
    FileSystem::recursiveDelete(crashDumpFolder(), true);
    crashReportList->clear();
    deleteAllButton->setEnabled(false);
}
