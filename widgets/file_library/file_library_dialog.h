#pragma once

#include "file_library_dialog_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QDialog>
#include <QModelIndex>

// The common frame of a dialog over a library of files kept on a processor:
// import, export, activate and delete buttons above the file list. In
// Manage mode (the start) the button box offers only Close; in Choose mode
// the Activate button is hidden and OK confirms the one file singled out.
// The frame owns the buttons, their enabling and the mode; a concrete
// library gives the list its model, connects the list's selection changes to
// cacheSelected(), decides when Import is enabled and supplies the four file
// operations. Owned by whoever opens it; GUI thread only.
class FileLibraryDialog : public TranslatableWidget<QDialog, Ui::FileLibraryDialog>
{
    Q_OBJECT
public:
    enum Mode {
        Manage = 0,
        Choose = 1,
    };

    explicit FileLibraryDialog(QWidget* parent = nullptr);
    ~FileLibraryDialog() override;

    Mode mode() const { return m_mode; }
    // Switches the button box's buttons; meant for before the dialog is shown.
    void setMode(Mode mode);

    // The file last singled out; invalid when none.
    QModelIndex cachedIndex() const { return m_cachedIndex; }

public slots:
    virtual void import() = 0;
    virtual void exportSelected() = 0;
    virtual void activateSelected() = 0;
    virtual void deleteSelected() = 0;

    // Caches the one selected file and enables the buttons that need a
    // file (export, activate, OK) or a selection (delete).
    void cacheSelected();
    // Manage: closes as accepted, then activates the file. Choose: closes as accepted.
    void handleDoubleClick(QModelIndex const& index);

private:
    Mode m_mode = Manage;
    QModelIndex m_cachedIndex;
};
