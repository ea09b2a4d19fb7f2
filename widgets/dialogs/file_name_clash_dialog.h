#pragma once

#include <QMessageBox>

class QCheckBox;

// Asks what to do with a file to be written that exists already: replace
// it, keep both (write under a new name), skip it or cancel the batch, with
// "Apply to all" for the clashes still to come. The caller runs exec() and
// then reads choice() and getDoNotOpenDialogFlag(). Declares no meta-object
// of its own, so its texts are translated as "QMessageBox".
class FileNameClashDialog : public QMessageBox
{
public:
    enum Choice {
        Replace = 0,
        KeepBoth = 1,
        Skip = 2,
        Cancel = 3,
    };

    explicit FileNameClashDialog(QString fileName);
    ~FileNameClashDialog() override;

    // Cancel until a button is clicked, also when the box is closed otherwise.
    int choice() const { return m_choice; }
    // Whether "Apply to all" is ticked.
    bool getDoNotOpenDialogFlag() const;

private:
    QCheckBox* m_applyToAll;
    int m_choice = Cancel;
};
