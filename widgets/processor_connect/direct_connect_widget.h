#pragma once

#include <gorvik_widgets/translation/translatable_widget.h>
#include <processor_comms/direct_connect/direct_connect_entry.h>

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QProgressDialog;
class QPushButton;
class QTableView;

namespace DirectConnect {

class ImportRead;
class Model;

// The "Direct Connect" settings page: edits the operator's list of
// processors reached by address (add, duplicate, remove, edit in a table)
// and exports or imports it as a JSON file. The list belongs to the remote
// communications' model, which outlives the page; the page keeps nothing of
// its own. A saved list that could not be read is shown as such, with the
// reason, and can be neither edited nor imported into until the operator
// starts a new list (which keeps the old file under a name the page shows).
// GUI thread only; its dialogs are modal. An imported file is read off the
// GUI thread (ImportRead), with a busy note that can cancel it, and what was
// read is taken on the GUI thread; meanwhile the page goes on, only Import
// waits.
class Widget : public TranslatableWidget<QWidget, Ui::NoForm>
{
public:
    // The load modes of promptLoadMode.
    enum LoadMode { Append = 0, Overwrite = 1, CancelLoad = 2 };

    // In the language of the translator installed when it is called.
    static QString dataValidityMessage();

    explicit Widget(QWidget* parent = nullptr);
    ~Widget() override;

    void setModel(Model* model);
    Model* model() const;

    void updateButtons();
    void updateSaveButton();
    // Shows, for a list past MaximumEntries, what of it is searched.
    void updateBoundNotice();
    // Shows why the saved list could not be read and offers a new list, or
    // where the old file was kept once a new list was started.
    void updateUnreadableNotice();
    void startNewList();
    void addNewEntry();
    void duplicateSelectedEntry();
    void removeSelectedEntries();
    void exportEntries();
    QString promptExportFileName();
    // Asks how to load and which file, then starts reading it; what was read
    // is taken once the read has finished (importRead()'s finished()).
    void loadEntries();
    int promptLoadMode();
    // Decides what of the read entries to take (may remove the invalid ones);
    // count is the number of array elements in the file.
    bool userConfirmedImport(Entries& entries, int count, QString const& fileName);
    bool isDataValid() const;
    void informOnDataValidity();

    QPushButton* addButton() const { return m_add; }
    QPushButton* duplicateButton() const { return m_duplicate; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* importButton() const { return m_import; }
    QTableView* tableView() const { return m_table; }
    QLabel* boundNotice() const { return m_boundNotice; }
    QLabel* unreadableNotice() const { return m_unreadableNotice; }
    QPushButton* startNewListButton() const { return m_startNewList; }
    // While an imported file is being read: the read, and its busy note.
    ImportRead* importRead() const { return m_importRead; }
    QProgressDialog* importProgress() const { return m_importProgress; }

protected:
    void showEvent(QShowEvent* event) override;
    void retranslate() override;

private:
    void importFinished();
    void endImport();
    // Tells why the model refused a change, when it was for the list's size.
    void tellSizeRefusal();

    // The comms own the model; it may go before the page does.
    QPointer<Model> m_model;
    QPushButton* m_add;
    QPushButton* m_duplicate;
    QPushButton* m_remove;
    QPushButton* m_export;
    QPushButton* m_import;
    QTableView* m_table;
    QLabel* m_boundNotice;
    QLabel* m_unreadableNotice;
    QPushButton* m_startNewList;
    ImportRead* m_importRead = nullptr;
    QProgressDialog* m_importProgress = nullptr;
    LoadMode m_importMode = Append;
    bool m_shownOnce = false;
    std::vector<QMetaObject::Connection> m_modelConnections;
};

} // namespace DirectConnect
