#pragma once

class QCheckBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;

namespace Ui {

// The crash reports page: the crash reporter's two settings and the list of
// saved reports with their commands.
class CrashManagementWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* showCrashDialogLabel = nullptr;
    QCheckBox* showCrashDialogEdit = nullptr;
    QLabel* crashTimeoutLabel = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QSpinBox* restartTimeoutEdit = nullptr;
    QLabel* autoSaveInfoLabel = nullptr;
    QFrame* line = nullptr;
    QLabel* savedReportsLabel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* deleteAllButton = nullptr;
    QListWidget* crashReportList = nullptr;
};

} // namespace Ui
