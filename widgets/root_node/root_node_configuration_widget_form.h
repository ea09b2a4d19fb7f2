#pragma once

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Ui {

// The root-node dialog's form: the name row, the sub-fixture row (type,
// count, add, delete, clear all), the frame of the port widgets and the
// reset button beside Ok and Cancel.
class RootNodeConfigurationWidget
{
public:
    void setupUi(QDialog* form);
    void retranslateUi(QDialog* form);

    QGridLayout* gridLayout = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* label_2 = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QComboBox* typeEdit = nullptr;
    QLabel* label = nullptr;
    QSpinBox* countEdit = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* clearAllPortsButton = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QWidget* portWidgetFrame = nullptr;
    QVBoxLayout* portFrameLayout = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QToolButton* resetButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui
