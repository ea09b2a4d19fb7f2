#pragma once

class QDialog;
class QDialogButtonBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;

namespace Ui {

// The device layout export's form: the instruction, the list of every column
// and the list of the columns to export with the buttons that move columns
// between them, and OK and Cancel.
class ExportFixturesWidget
{
public:
    void setupUi(QDialog* form);
    void retranslateUi(QDialog* form);

    QVBoxLayout* verticalLayout_2 = nullptr;
    QLabel* label = nullptr;
    QFrame* line_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QListWidget* listAll = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
    QToolButton* selectButton = nullptr;
    QToolButton* unselectButton = nullptr;
    QSpacerItem* verticalSpacer_2 = nullptr;
    QListWidget* listSelected = nullptr;
    QSpacerItem* horizontalSpacer_2 = nullptr;
    QFrame* line = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui
