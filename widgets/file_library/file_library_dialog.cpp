/*
 * Runs the shared behaviour of a file library dialog. Selection changes reach cacheSelected(),
 * which stores the single chosen index and enables the buttons from it; button clicks go to the
 * virtual operations a subclass supplies. The mode decides which standard buttons exist and what a
 * double click does.
 */
#include "file_library_dialog.h"

#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>

FileLibraryDialog::FileLibraryDialog(QWidget* parent)
    : TranslatableWidget(parent)
{
    // Nothing is selected yet; cacheSelected() later enables all of these but Import.
    for (QCommandLinkButton* button : {importButton, exportButton, activateButton, deleteButton})
        button->setEnabled(false);
    libraryList->setSelectionMode(QAbstractItemView::ExtendedSelection);

    connect(importButton, &QAbstractButton::clicked, this, &FileLibraryDialog::import);
    connect(exportButton, &QAbstractButton::clicked, this, &FileLibraryDialog::exportSelected);
    connect(activateButton, &QAbstractButton::clicked, this, &FileLibraryDialog::activateSelected);
    connect(deleteButton, &QAbstractButton::clicked, this, &FileLibraryDialog::deleteSelected);
    connect(libraryList, &QAbstractItemView::doubleClicked, this, &FileLibraryDialog::handleDoubleClick);

    buttonBox->setStandardButtons(QDialogButtonBox::Close);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    resize(600, 451);
}

FileLibraryDialog::~FileLibraryDialog() = default;

void FileLibraryDialog::setMode(Mode mode)
{
    m_mode = mode;
    // Unique connections: switching modes back and forth must not close twice.
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject, Qt::UniqueConnection);
    if (mode == Choose) {
        activateButton->hide();
        connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept, Qt::UniqueConnection);
        // Setting the standard buttons creates them anew, so OK has to be disabled after this
        // call. It stays so until the next cacheSelected().
        buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    } else {
        activateButton->show();
        buttonBox->setStandardButtons(QDialogButtonBox::Close);
        disconnect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    }
}

void FileLibraryDialog::cacheSelected()
{
    // A view has no selection model until it is given a model; that case counts as an empty
    // selection.
    QItemSelectionModel const* const selection = libraryList->selectionModel();
    QModelIndexList const selected = selection ? selection->selectedIndexes() : QModelIndexList();
    // Two selected files leave the index invalid: Export, Activate and OK go off while Delete
    // stays on.
    m_cachedIndex = selected.size() == 1 ? selected.first() : QModelIndex();
    bool const singledOut = m_cachedIndex.isValid();

    exportButton->setEnabled(singledOut);
    activateButton->setEnabled(singledOut);
    // Manage mode has no OK button, so the lookup returns null there.
    if (QPushButton* const ok = buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(singledOut);
    deleteButton->setEnabled(!selected.isEmpty());
}

void FileLibraryDialog::handleDoubleClick(QModelIndex const& index)
{
    // The clicked file is stored first, so that activateSelected() or the caller can read it from
    // cachedIndex().
    m_cachedIndex = index;
    switch (m_mode) {
    case Manage:
        accept();
        activateSelected();
        break;
    case Choose:
        accept();
        break;
    }
}
