/*
 * Lays out the library dialog on a grid of three columns and five rows: the button row and the
 * list span the full width, and the button box sits in the middle column with spacers around it.
 * setupUi ends with retranslateUi, which needs all four command buttons to exist. The button box
 * is left empty here, for the dialog to fill according to its mode.
 */
#include "file_library_dialog_form.h"

#include <QCommandLinkButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListView>
#include <QSpacerItem>

namespace Ui {

void FileLibraryDialog::setupUi(QDialog* form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("FileLibraryDialog"));
    form->resize(708, 376);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // Without spacing or margins the list reaches the dialog's edges; the button row and the
    // button box bring their own inset of 9.
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(9, 9, 9, 9);
    // The pointer is taken by reference so that the form's own member is set. Buttons appear from
    // left to right in the order of the calls, and one made without largeIcon keeps the default
    // icon size.
    auto makeButton = [&](QCommandLinkButton*& button, char const* name, bool largeIcon) {
        button = new QCommandLinkButton(form);
        button->setObjectName(QLatin1String(name));
        if (largeIcon)
            button->setIconSize(QSize(32, 32));
        horizontalLayout->addWidget(button);
    };
    makeButton(importButton, "importButton", true);
    makeButton(exportButton, "exportButton", true);
    makeButton(activateButton, "activateButton", false);
    makeButton(deleteButton, "deleteButton", true);
    gridLayout->addLayout(horizontalLayout, 0, 0, 1, 3);

    libraryList = new QListView(form);
    libraryList->setObjectName(QStringLiteral("libraryList"));
    gridLayout->addWidget(libraryList, 1, 0, 1, 3);

    // Fixed height leaves the spare height of a taller dialog to the list in row 1.
    verticalSpacerAbove = new QSpacerItem(20, 9, QSizePolicy::Minimum, QSizePolicy::Fixed);
    gridLayout->addItem(verticalSpacerAbove, 2, 1);
    // Columns 0 and 2 are held at 9 wide, so the button box in column 1 takes up the rest of the
    // width.
    horizontalSpacerLeft = new QSpacerItem(9, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    gridLayout->addItem(horizontalSpacerLeft, 3, 0);
    buttonBox = new QDialogButtonBox(form);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    gridLayout->addWidget(buttonBox, 3, 1);
    horizontalSpacerRight = new QSpacerItem(9, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
    gridLayout->addItem(horizontalSpacerRight, 3, 2);
    verticalSpacerBelow = new QSpacerItem(20, 9, QSizePolicy::Minimum, QSizePolicy::Fixed);
    gridLayout->addItem(verticalSpacerBelow, 4, 1);

    retranslateUi(form);
}

// Only texts and tool tips are set, so this can be run again after a change of language.
void FileLibraryDialog::retranslateUi(QDialog*)
{
    importButton->setText(QCoreApplication::translate("FileLibraryDialog", "Import..."));
    importButton->setToolTip(QCoreApplication::translate("FileLibraryDialog", "Import files from removable media"));
    exportButton->setText(QCoreApplication::translate("FileLibraryDialog", "Export..."));
    exportButton->setToolTip(QCoreApplication::translate("FileLibraryDialog", "Export file to removable media"));
    activateButton->setText(QCoreApplication::translate("FileLibraryDialog", "Activate"));
    activateButton->setToolTip(QCoreApplication::translate("FileLibraryDialog", "Activate the selected file"));
    deleteButton->setText(QCoreApplication::translate("FileLibraryDialog", "Delete"));
    deleteButton->setToolTip(QCoreApplication::translate("FileLibraryDialog", "Delete files from the processor"));
}

} // namespace Ui
