#pragma once

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

namespace Ui {

// The notifications page: import and export, the e-mail recipients with
// their buttons, and the conditions table.
class NotificationsSettingsWidget
{
public:
    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* exportButton = nullptr;
    QFrame* line_1 = nullptr;
    QLabel* emailLabel = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* duplicateButton = nullptr;
    QPushButton* removeButton = nullptr;
    QGridLayout* emailLayout = nullptr;
    QTableView* emailSettingsView = nullptr;
    QFrame* line = nullptr;
    QLabel* notificationsLabel = nullptr;
    QTableView* notificationsSettingsView = nullptr;
};

} // namespace Ui
