/*
 * Lets the operator edit, export and import the list of direct connections held by a model that
 * the page does not own. Edits go to the model, whose row and reset signals bring the buttons and
 * the notices up to date; a refusal for size is read back from it and told in a box. An import
 * runs in steps: loadEntries asks for the mode and the file and starts a background read,
 * importFinished checks the outcome and hands the entries to the model, and endImport clears up
 * after a finish or a cancel. While m_importRead is set, no second import starts.
 */
#include "direct_connect_widget.h"

#include "direct_connect_delegate.h"
#include "direct_connect_import_read.h"

#include <appengine/files/file_picker.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/helpers/widget_helpers.h>
#include <processor_comms/direct_connect/direct_connect_files.h>
#include <processor_comms/direct_connect/direct_connect_model.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace DirectConnect {

namespace {

// The texts are marked with QT_TRANSLATE_NOOP in the "Widget" context.
QString directConnectWidgetText(char const* text)
{
    // QT_TRANSLATE_NOOP only marks a text; the lookup happens here at each call. The context must
    // stay the one used in the marks, or the translations are not found.
    return QCoreApplication::translate("Widget", text);
}

// A warning box over the page that the operator closes with Ok.
void directConnectWarning(QWidget* parent, QString const& title, QString const& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

// A button that holds its window's focus gives it up before it is disabled:
// Qt would pass the focus on to the next widget, the table, and the settings
// page's scroll area would scroll the table into view, and the buttons out
// of it.
void directConnectEnableButton(QPushButton* button, bool enabled)
{
    // Asks the window for its focus widget instead of calling hasFocus, which is false while the
    // window is inactive although the button would get the focus back.
    if (!enabled && button->window()->focusWidget() == button)
        button->clearFocus();
    button->setEnabled(enabled);
}

} // namespace

QString Widget::dataValidityMessage()
{
    // The closing newline lets userConfirmedImport place its question right behind this text. The
    // 1024 is also the lowest port that PortEdit accepts, so the two must change together.
    return QCoreApplication::translate("Widget", "Address value zero and port value below %1 are invalid.\n").arg(1024);
}

Widget::Widget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_add(new QPushButton(this))
    , m_duplicate(new QPushButton(this))
    , m_remove(new QPushButton(this))
    , m_export(new QPushButton(this))
    , m_import(new QPushButton(this))
    , m_table(new QTableView(this))
    , m_boundNotice(new QLabel(this))
    , m_unreadableNotice(new QLabel(this))
    , m_startNewList(new QPushButton(this))
{
    auto* const buttons = new QHBoxLayout;
    for (QPushButton* button : {m_add, m_duplicate, m_remove, m_export, m_import})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* const layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    m_boundNotice->setWordWrap(true);
    m_boundNotice->hide();
    layout->addWidget(m_boundNotice);
    auto* const unreadable = new QHBoxLayout;
    m_unreadableNotice->setWordWrap(true);
    // Lets the operator copy the file's path out of the notice.
    m_unreadableNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_unreadableNotice->hide();
    m_startNewList->hide();
    unreadable->addWidget(m_unreadableNotice, 1);
    unreadable->addWidget(m_startNewList, 0, Qt::AlignTop);
    layout->addLayout(unreadable);
    layout->addWidget(m_table);
    connect(m_add, &QPushButton::clicked, this, [this] { addNewEntry(); });
    connect(m_duplicate, &QPushButton::clicked, this, [this] { duplicateSelectedEntry(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeSelectedEntries(); });
    connect(m_export, &QPushButton::clicked, this, [this] { exportEntries(); });
    connect(m_import, &QPushButton::clicked, this, [this] { loadEntries(); });
    connect(m_startNewList, &QPushButton::clicked, this, [this] { startNewList(); });
    // Export follows the row count through updateSaveButton, which is why updateButtons leaves it
    // out.
    m_export->setEnabled(false);
    updateButtons();
    retranslate();
}

Widget::~Widget() = default;

Model* Widget::model() const
{
    return m_model.data();
}

void Widget::setModel(Model* model)
{
    // Drops the links to the previous model and its selection first; otherwise setting a model
    // twice would run the updates twice.
    for (QMetaObject::Connection const& connection : m_modelConnections)
        disconnect(connection);
    m_modelConnections.clear();
    // Remembered because the view makes a new selection model for a new model and does not delete
    // the old one.
    QItemSelectionModel* const oldSelection = m_table->selectionModel();
    m_model = model;
    m_table->setModel(model);
    if (oldSelection && oldSelection != m_table->selectionModel())
        oldSelection->deleteLater();
    m_table->verticalHeader()->hide();
    // The view does not own its delegate, so a replaced one has to be freed here. The parent test
    // limits that to delegates made by an earlier call and spares the view's own default delegate.
    QAbstractItemDelegate* const oldDelegate = m_table->itemDelegate();
    m_table->setItemDelegate(new Delegate(this));
    if (oldDelegate && oldDelegate->parent() == this)
        oldDelegate->deleteLater();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Connected anew each time, as the selection model was replaced along with the model.
    if (QItemSelectionModel* const selection = m_table->selectionModel())
        m_modelConnections.push_back(
            connect(selection, &QItemSelectionModel::selectionChanged, this, [this] { updateButtons(); }));
    updateButtons();
    m_table->horizontalHeader()->setMinimumSectionSize(int(Gorvik::dpiScaled(160)));
    updateSaveButton();
    updateBoundNotice();
    updateUnreadableNotice();
    if (model) {
        // Changed cell values need no update here: the buttons and notices depend on the number of
        // rows and on the state of the list, not on what the entries hold.
        auto const update = [this] {
            updateSaveButton();
            updateButtons();
            updateBoundNotice();
            updateUnreadableNotice();
        };
        m_modelConnections.push_back(connect(model, &QAbstractItemModel::rowsInserted, this, update));
        m_modelConnections.push_back(connect(model, &QAbstractItemModel::rowsRemoved, this, update));
        m_modelConnections.push_back(connect(model, &QAbstractItemModel::modelReset, this, update));
    }
}

void Widget::updateButtons()
{
    QItemSelectionModel* const selection = m_table->selectionModel();
    // The view has no selection model before a model is set, so there is nothing to add to, copy
    // or remove.
    if (!selection) {
        m_add->setEnabled(false);
        m_duplicate->setEnabled(false);
        m_remove->setEnabled(false);
        return;
    }
    QItemSelection const selected = selection->selection();
    // A list that could not be read takes no edit: its file is kept as it is.
    bool const unreadable = m_model && m_model->isUnreadable();
    m_table->setEnabled(!unreadable);
    // One import at a time: the next waits until the file being read is taken.
    directConnectEnableButton(m_import, !unreadable && !m_importRead);
    // A full list takes no more rows.
    bool const full = m_model && m_model->isFull();
    directConnectEnableButton(m_add, !full && !unreadable);
    // Exactly one row: rows 2 and 5 make two ranges, and rows 2 to 3 make one range of height 2,
    // so either selection turns Duplicate off.
    directConnectEnableButton(m_duplicate,
                              !full && !unreadable && selected.size() == 1 && selected.first().height() == 1);
    directConnectEnableButton(m_remove, !unreadable && !selected.isEmpty());
}

void Widget::updateUnreadableNotice()
{
    bool const unreadable = m_model && m_model->isUnreadable();
    // Set once an unreadable file has been put aside. The notice then stays, so that the operator
    // can still find the old file, but the button to start a new list goes.
    bool const kept = m_model && !m_model->keptUnreadableFile().isEmpty();
    m_unreadableNotice->setVisible(unreadable || kept);
    m_startNewList->setVisible(unreadable);
    // The unreadable state comes first, because it is the one that asks the operator to act.
    if (unreadable) {
        // The name the old file would take now; startNewList says the one it took.
        m_unreadableNotice->setText(
            directConnectWidgetText(
                QT_TRANSLATE_NOOP("Widget", "The saved connection list could not be read: %1.\nThe file %2 is kept as "
                                            "it is, and this list cannot be changed. Start a New List keeps that file "
                                            "beside it as %3 and starts an empty list."))
                .arg(m_model->unreadableReason(), QDir::toNativeSeparators(m_model->filePath()),
                     QFileInfo(keptUnreadablePath(m_model->filePath())).fileName()));
    } else if (kept) {
        m_unreadableNotice->setText(
            directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "A new connection list was started. The list that "
                                                                "could not be read is kept as %1."))
                .arg(QDir::toNativeSeparators(m_model->keptUnreadableFile())));
    }
}

void Widget::startNewList()
{
    if (!m_model || !m_model->isUnreadable())
        return;
    // An empty string means success; otherwise it is the text to show.
    QString const error = m_model->startNewList();
    if (!error.isEmpty())
        directConnectWarning(this, directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "New List Error")), error);
    // The model announces a new list by a reset; a refusal leaves the page as it was.
    updateButtons();
    updateUnreadableNotice();
}

void Widget::updateBoundNotice()
{
    // A list kept from a version without the bound stays whole; the
    // operator is told what that means rather than finding it out.
    int const rows = m_model ? m_model->rowCount() : 0;
    // A list of exactly MaximumEntries rows is full but still searched whole, so the notice starts
    // at one row more.
    m_boundNotice->setVisible(rows > MaximumEntries);
    if (rows > MaximumEntries)
        m_boundNotice->setText(directConnectWidgetText(
                                   QT_TRANSLATE_NOOP("Widget", "The connection list holds %1 entries: only the first "
                                                               "%2 are searched for processors, and no entry can be "
                                                               "added while it holds %2 or more."))
                                   .arg(rows)
                                   .arg(MaximumEntries));
}

void Widget::updateSaveButton()
{
    // An empty list is not offered for export.
    m_export->setEnabled(m_model && m_model->rowCount() > 0);
}

void Widget::tellSizeRefusal()
{
    // An edit can fail without a size reason; then there is nothing to tell and no box appears.
    if (!m_model || m_model->sizeRefusal().isEmpty())
        return;
    directConnectWarning(this, directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Edit Error")),
                         directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "The change was not made: %1."))
                             .arg(m_model->sizeRefusal()));
}

void Widget::addNewEntry()
{
    if (!m_model || m_model->isUnreadable())
        return;
    if (!m_model->insertRows(m_model->rowCount(), 1)) {
        tellSizeRefusal();
        return;
    }
    // The count is read again after the insertion: a list of 4 rows now has 5, and row 4, the new
    // one, is selected.
    m_table->selectRow(m_model->rowCount() - 1);
}

void Widget::duplicateSelectedEntry()
{
    QItemSelectionModel* const selection = m_table->selectionModel();
    if (!m_model || !selection)
        return;
    // Taken as a copy, since inserting a row shifts the live selection.
    QItemSelection const selected = selection->selection();
    // Asks for one row at the index of the selected row and copies nothing itself; what the new
    // row holds is up to the model. The refusal is told only if an insertion was tried and failed.
    if (selected.size() == 1 && selected.first().height() == 1 && !m_model->insertRows(selected.first().top(), 1))
        tellSizeRefusal();
}

void Widget::removeSelectedEntries()
{
    QItemSelectionModel* const selection = m_table->selectionModel();
    if (!m_model || !selection)
        return;
    // Bottom ranges first, so that the rows of the later ranges stay put.
    QItemSelection const selected = selection->selection();
    // A copy again, because removing rows changes the selection while the loop runs. With rows 1
    // to 2 and 5 to 6 selected, 5 to 6 go first; the other way round they would have moved to 3 to
    // 4.
    std::vector<QItemSelectionRange> ranges(selected.begin(), selected.end());
    std::sort(ranges.begin(), ranges.end(),
              [](QItemSelectionRange const& a, QItemSelectionRange const& b) { return a.top() > b.top(); });
    for (QItemSelectionRange const& range : ranges) {
        if (!m_model->removeRows(range.top(), range.height())) {
            // Ranges removed before the refusal stay removed, and the selection is left on what
            // remains.
            tellSizeRefusal();
            return;
        }
    }
    selection->clearSelection();
}

void Widget::exportEntries()
{
    if (!m_model)
        return;
    Entries const entries = m_model->entries();
    // Checked before the file name is asked for, so the operator does not choose a file for an
    // export that cannot be made. One incomplete entry stops the whole export.
    for (Entry const& entry : entries) {
        if (!entry.isComplete()) {
            directConnectWarning(
                this, directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Export Error")),
                directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "One or more IP addresses are invalid")));
            return;
        }
    }
    QString const path = promptExportFileName();
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The result needs no test here: after a failed write, commit fails too.
        file.write(QJsonDocument(entriesToJson(entries)).toJson(QJsonDocument::Indented));
        if (file.commit())
            return;
    }
    // Reached when the file could not be opened as well as when it could not be committed.
    directConnectWarning(
        this, directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Export Error")),
        directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Unable to write %1:\n%2.")).arg(path, file.errorString()));
}

QString Widget::promptExportFileName()
{
    QString const documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Suggests a file in the documents folder. An empty result means that no file was chosen, and
    // exportEntries then stops without a message.
    return FilePicker::browseForSavePath(
        this, directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Export Connection List")),
        directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "JSON file")), QStringLiteral("json"),
        QDir(documents).filePath(QStringLiteral("direct-connect.json")), QStringLiteral("File/LastDirectConnectConfig"),
        nullptr, nullptr);
}

void Widget::loadEntries()
{
    // The mode, the read and its progress note are single members, so a second import would
    // overwrite those of the first.
    if (!m_model || m_model->isUnreadable() || m_importRead)
        return;
    // With no rows there is nothing to overwrite, so the question is skipped and the entries are
    // appended.
    int const mode = m_model->rowCount() == 0 ? Append : promptLoadMode();
    if (mode == CancelLoad)
        return;
    QString const path = FilePicker::browseForDirectConnectProfile(this, nullptr);
    if (path.isEmpty())
        return;
    // Kept in a member because the answer is needed only when the read has finished, long after
    // this method has returned.
    m_importMode = LoadMode(mode);
    // Owned by the page, so closing the page also gives up the read.
    m_importRead = new ImportRead(path, this);
    connect(m_importRead, &ImportRead::finished, this, [this] { importFinished(); });
    // Shown only when the read takes a while; busy, since the JSON reader
    // tells no progress. Not modal: the page goes on meanwhile.
    m_importProgress = new QProgressDialog(
        directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Reading %1...")).arg(QFileInfo(path).fileName()),
        directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Cancel")), 0, 0, this);
    m_importProgress->setWindowTitle(directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Import Connection List")));
    // Sized to its short label alone, the note would have its title cut.
    Gorvik::fitWidthToWindowTitle(*m_importProgress);
    m_importProgress->setWindowModality(Qt::NonModal);
    m_importProgress->setMinimumDuration(500);
    // Starts the dialog's waiting time; it then shows itself if the import is still going on after
    // 500 ms.
    m_importProgress->setValue(0);
    connect(m_importProgress, &QProgressDialog::canceled, this, [this] { endImport(); });
    // Turns Import off, which works only now that m_importRead is set.
    updateButtons();
    // Started last, when the signal is connected and the note it will take down exists.
    m_importRead->start();
}

// Ends an import in either way, by Cancel or from importFinished, and may be called when the read
// or the note is already gone.
void Widget::endImport()
{
    if (m_importRead) {
        // Possibly called from its own signal: it goes once that has returned.
        // A read still running ends on its own.
        m_importRead->disconnect(this);
        m_importRead->deleteLater();
        // Cleared before updateButtons, which offers Import again only when this is null.
        m_importRead = nullptr;
    }
    if (m_importProgress) {
        // Possibly called from its own Cancel: it goes once that has returned.
        m_importProgress->disconnect(this);
        m_importProgress->deleteLater();
        m_importProgress = nullptr;
    }
    updateButtons();
}

void Widget::importFinished()
{
    // The path, the result and the mode are taken out first, because endImport below gives up the
    // read and clears the pointer to it.
    QString const path = m_importRead->path();
    ImportedFile imported = m_importRead->takeResult();
    LoadMode const mode = m_importMode;
    // Gone at once: left to a later deletion, its timer could still show it
    // over the boxes below.
    delete m_importProgress;
    // Keeps endImport from touching the note just deleted.
    m_importProgress = nullptr;
    endImport();
    // The comms may have gone meanwhile; a list that could not be read never
    // takes an import.
    if (!m_model || m_model->isUnreadable())
        return;
    if (imported.outcome == ImportedFile::NotOpened) {
        directConnectWarning(this, directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Import Error")),
                             directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Unable to read %1:\n%2."))
                                 .arg(path, imported.errorString));
        return;
    }
    if (imported.outcome == ImportedFile::TooLarge) {
        directConnectWarning(this, directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Import Error")),
                             directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "%1 is too large to be a connection list."))
                                 .arg(path));
        return;
    }
    // A reference, since userConfirmedImport may take the invalid entries out of this very list
    // before it is counted and imported.
    Entries& entries = imported.entries;
    // Also the case of a file that was read but is not a connection list: it yields no entries.
    if (entries.empty()) {
        directConnectWarning(this, directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Import Error")),
                             directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "No valid entries in %1.")).arg(path));
        return;
    }
    if (!userConfirmedImport(entries, imported.count, path))
        return;
    // The question may have taken the model with it.
    if (!m_model)
        return;
    // Refused whole, as every failed import: a cut list would drop entries unseen.
    int const total = int(entries.size()) + (mode == Overwrite ? 0 : m_model->rowCount());
    // Appending 3 entries to a list of 5 counts as 8, while overwriting it counts as 3. A total
    // equal to MaximumEntries is still taken.
    if (total > MaximumEntries) {
        directConnectWarning(
            this, directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Import Error")),
            directConnectWidgetText(QT_TRANSLATE_NOOP(
                "Widget", "Cannot import %1: the connection list holds at most %2 entries, and the import would "
                          "make it %3."))
                .arg(path)
                .arg(MaximumEntries)
                .arg(total));
        return;
    }
    bool const taken = mode == Overwrite ? m_model->setEntries(entries) : m_model->appendEntries(entries);
    // The model can refuse for size even though the number of entries has passed the test above.
    if (!taken && !m_model->sizeRefusal().isEmpty())
        directConnectWarning(this, directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Import Error")),
                             directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Cannot import %1: %2."))
                                 .arg(path, m_model->sizeRefusal()));
    updateSaveButton();
}

int Widget::promptLoadMode()
{
    QMessageBox box(QMessageBox::Question,
                    directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Overwrite Confirmation")),
                    directConnectWidgetText(
                        QT_TRANSLATE_NOOP("Widget", "The connection list is not empty. What would you like to do?")),
                    QMessageBox::NoButton, this);
    QPushButton* const append =
        box.addButton(directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Append")), QMessageBox::AcceptRole);
    QPushButton* const overwrite =
        box.addButton(directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Overwrite")), QMessageBox::AcceptRole);
    box.addButton(directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Cancel")), QMessageBox::RejectRole);
    // Enter picks the choice that keeps the present entries.
    box.setDefaultButton(append);
    box.exec();
    // The clicked button is compared because Append and Overwrite share one role, so the role
    // could not tell them apart. Cancel, and closing the box, fall through to CancelLoad.
    if (box.clickedButton() == append)
        return Append;
    if (box.clickedButton() == overwrite)
        return Overwrite;
    return CancelLoad;
}

bool Widget::userConfirmedImport(Entries& entries, int count, QString const& fileName)
{
    // The count is the number of elements in the file's list, which can be higher than the number
    // of entries read from it, so both are needed to find how many are invalid.
    int const invalid = invalidEntriesCount(entries, count);
    if (invalid == 0)
        return true;
    // The number selects the plural form of the text. The name and the message are filled in by
    // one arg call, so a percent sign followed by a digit in a file name is not taken for a place
    // marker.
    QMessageBox box(
        QMessageBox::Warning, directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Import Invalid Data Confirmation")),
        QCoreApplication::translate("Widget", "%n invalid entry(s) in file \"%1\".\n%2What do you want to import?",
                                    nullptr, invalid)
            .arg(fileName, dataValidityMessage()),
        QMessageBox::NoButton, this);
    QPushButton* const all = box.addButton(
        directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "All, and edit invalid data")), QMessageBox::AcceptRole);
    QPushButton* const valid = box.addButton(directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Only valid entries")),
                                             QMessageBox::AcceptRole);
    box.addButton(directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Cancel")), QMessageBox::RejectRole);
    // Enter leaves the invalid entries out.
    box.setDefaultButton(valid);
    box.exec();
    if (box.clickedButton() == valid) {
        auto& list = entries.get<0>();
        // The step is made in the body: erase returns the entry after the removed one, and a kept
        // entry is simply passed.
        for (auto it = list.begin(); it != list.end();)
            it = it->isValid() ? std::next(it) : list.erase(it);
    } else if (box.clickedButton() != all) {
        // Cancel or a closed box; the caller then drops the import without a further message.
        return false;
    }
    // Keeping only valid entries may leave none, and an empty import is treated like a cancelled
    // one. Otherwise Overwrite would clear the list.
    return !entries.empty();
}

bool Widget::isDataValid() const
{
    // Without a model there are no entries to complain about.
    if (!m_model)
        return true;
    for (Entry const& entry : m_model->entries()) {
        if (!entry.isValid())
            return false;
    }
    return true;
}

void Widget::informOnDataValidity()
{
    if (isDataValid())
        return;
    directConnectWarning(this, directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Errors in data")),
                         directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Invalid data in highlighted cells.\n%1"))
                             .arg(dataValidityMessage()));
}

void Widget::showEvent(QShowEvent* event)
{
    TranslatableWidget<QWidget, Ui::NoForm>::showEvent(event);
    // The data is checked at the first showing only, so returning to the page does not bring the
    // box up again.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Put off until the event loop runs again, so the page's show event ends before the box blocks
    // it. With the page as context, the call is dropped if the page goes first.
    QTimer::singleShot(0, this, [this] { informOnDataValidity(); });
}

void Widget::retranslate()
{
    m_add->setText(directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Add")));
    m_duplicate->setText(directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Duplicate")));
    m_remove->setText(directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Remove")));
    m_export->setText(directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Export")));
    m_import->setText(directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Import")));
    m_startNewList->setText(directConnectWidgetText(QT_TRANSLATE_NOOP("Widget", "Start a New List")));
    // The notices are put together from translated text and present figures, so they are built
    // again and not just given a new label.
    updateBoundNotice();
    updateUnreadableNotice();
}

} // namespace DirectConnect
