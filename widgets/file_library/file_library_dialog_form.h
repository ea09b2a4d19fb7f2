#pragma once

class QCommandLinkButton;
class QDialog;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QListView;
class QSpacerItem;

namespace Ui {

// The library dialog's form: the import, export, activate and delete
// buttons in a row, the file list below them and the button box under the
// list, inset by small spacers.
class FileLibraryDialog
{
public:
    void setupUi(QDialog* form);
    void retranslateUi(QDialog* form);

    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QCommandLinkButton* importButton = nullptr;
    QCommandLinkButton* exportButton = nullptr;
    QCommandLinkButton* activateButton = nullptr;
    QCommandLinkButton* deleteButton = nullptr;
    QListView* libraryList = nullptr;
    QSpacerItem* verticalSpacerAbove = nullptr;
    QSpacerItem* horizontalSpacerLeft = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QSpacerItem* horizontalSpacerRight = nullptr;
    QSpacerItem* verticalSpacerBelow = nullptr;
};

} // namespace Ui
