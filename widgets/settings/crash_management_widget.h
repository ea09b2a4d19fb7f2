#pragma once

#include "crash_management_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QUuid>
#include <QVariant>

class QShowEvent;

// The crash reporter's page: whether the reporter shows its dialog after a
// crash, after how many seconds the program restarts on its own, and the
// reports the reporter saved (".cdp" files in "crash_dumps" under the system
// data folder) with export, delete and delete-all. Changes made elsewhere
// show without being written back. Nothing offers the page yet; it is built
// and kept ready. GUI thread only.
class CrashManagementWidget : public TranslatableWidget<QWidget, Ui::CrashManagementWidget>
{
public:
    // The data role of an item's absolute path.
    static constexpr int PathRole = Qt::UserRole + 1;

    explicit CrashManagementWidget(QWidget* parent = nullptr);

    // The folder the reporter saves into; no trailing separator.
    static QString crashDumpFolder();
    // The notification about an unclean exit, which showing this page clears.
    static QUuid const& uncleanShutdownNotificationId();

    void handlePreferenceValueChange(uint id, QVariant const& value);
    void onShowDialogToggled(bool checked);
    void onTimeoutChanged(int value);
    void selectReports();
    // Copies never replace a file of the same name; the reports not copied
    // are named in one warning.
    void exportSelectedReports();
    void deleteSelectedReports();
    void deleteAllReports();
    void populateCrashReportList();

protected:
    void showEvent(QShowEvent* event) override;
};
