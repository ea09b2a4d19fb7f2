/*
 * Drives the direct connect page over models kept in temporary files and checks its buttons,
 * import, export, table editing and its handling of invalid, oversized or unreadable lists. Boxes
 * and file dialogs are modal, so a test queues its answers before the call that opens them; that
 * call does not go on until they are closed. Import reads its file on another thread, so a test
 * waits for the end of the read or for inserted rows before it looks at the model. The last tests
 * use the port editor by itself, with neither page nor model.
 */
#include <widgets/processor_connect/direct_connect_import_read.h>
#include <widgets/processor_connect/direct_connect_port_edit.h>
#include <widgets/processor_connect/direct_connect_widget.h>

#include "../../appengine/settings_sandbox.h"

#include <crafted_direct_connect_list.h>
#include <modal_answer.h>
#include <title_bar.h>

#include <gorvik_widgets/input/entry_refusal_notice.h>
#include <gorvik_widgets/input/ip_address_edit.h>
#include <processor_comms/direct_connect/direct_connect_files.h>
#include <processor_comms/direct_connect/direct_connect_model.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

namespace DirectConnectWidgetTestCases {

using DirectConnect::Entries;
using DirectConnect::Entry;

// The address is one number with the first octet on top: 0x0A000001 is 10.0.0.1. An address of 0
// makes an entry invalid, and no port means no override.
Entry directEntry(char const* name, quint32 ip, std::optional<quint16> port = std::nullopt)
{
    return Entry{QString::fromLatin1(name), ip, port};
}

QStringList names(DirectConnect::Model const& model)
{
    QStringList list;
    for (Entry const& entry : model.entries())
        list << entry.name;
    return list;
}

// The page on a model of its own, with settings and the user's folders in a
// temporary place.
class DirectConnectWidgetTest : public ::testing::Test
{
protected:
    // HOME is read into m_oldHome before the body replaces it.
    DirectConnectWidgetTest()
        : m_oldHome(qgetenv("HOME"))
        , m_model(nullptr, m_files.filePath(QStringLiteral("entries.json")))
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        // So long a delay keeps the model from saving on its own while a test runs.
        m_model.setSaveDelay(600000);
        m_widget.setModel(&m_model);
        m_widget.resize(700, 400);
    }
    // The environment belongs to the whole process, so later tests would otherwise look for their
    // home in a folder already removed.
    ~DirectConnectWidgetTest() override { qputenv("HOME", m_oldHome); }

    // Replaces a file of the same name. The bytes are on disk when the path is returned, because
    // the QFile closes as it goes out of scope.
    QString writeFile(QString const& name, QByteArray const& bytes)
    {
        QFile file(m_files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString writeEntries(QString const& name, Entries const& entries)
    {
        return writeFile(name, QJsonDocument(DirectConnect::entriesToJson(entries)).toJson());
    }
    // Answers the load-mode question with a button, or closes it.
    static void answerMode(QString const& button)
    {
        // The button is captured by value: the answer runs later, when the box is up and this
        // function has long returned.
        ModalAnswer::next<QMessageBox>([button](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Overwrite Confirmation"));
            EXPECT_EQ(box->text(), QStringLiteral("The connection list is not empty. What would you like to do?"));
            if (button.isEmpty())
                box->reject();
            else
                ModalAnswer::clickButton(box, button);
        });
    }
    static void chooseFile(QString const& path)
    {
        ModalAnswer::next<QFileDialog>([path](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
    }
    static void expectWarning(QString const& title, QString const& text)
    {
        ModalAnswer::next<QMessageBox>([title, text](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), title);
            EXPECT_EQ(box->text(), text);
            box->accept();
        });
    }
    // Imports as the Import button does, and waits until what the file held
    // is taken (or no read was started).
    void importList()
    {
        // Returns with the load mode and the file already chosen. A null importRead() afterwards
        // means the user backed out, and there is nothing to wait for.
        m_widget.loadEntries();
        if (DirectConnect::ImportRead* const read = m_widget.importRead()) {
            // Waiting runs the event loop, which lets the result in. A question about what the
            // file holds comes up during this wait, so its answer has to be queued before
            // importList() too.
            QSignalSpy done(read, &DirectConnect::ImportRead::finished);
            // A timeout leaves this helper but not the test that called it, which goes on to its
            // own checks.
            ASSERT_TRUE(done.wait(120000));
        }
    }
    void select(std::initializer_list<int> rows)
    {
        QItemSelectionModel* const selection = m_widget.tableView()->selectionModel();
        // An empty list of rows therefore just clears the selection.
        selection->clearSelection();
        for (int row : rows)
            selection->select(m_model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    SettingsSandbox m_settings;
    QTemporaryDir m_home;
    QTemporaryDir m_files;
    QByteArray m_oldHome;
    // Needs the path from m_files, so it is declared after it, and it stands before m_widget so
    // that the page is destroyed while its model still exists.
    DirectConnect::Model m_model;
    DirectConnect::Widget m_widget;
};

TEST_F(DirectConnectWidgetTest, ButtonsFollowTheSelectionAndTheRows)
{
    EXPECT_TRUE(m_widget.addButton()->isEnabled());
    EXPECT_FALSE(m_widget.duplicateButton()->isEnabled());
    EXPECT_FALSE(m_widget.removeButton()->isEnabled());
    EXPECT_FALSE(m_widget.exportButton()->isEnabled());
    QTest::mouseClick(m_widget.addButton(), Qt::LeftButton);
    QTest::mouseClick(m_widget.addButton(), Qt::LeftButton);
    EXPECT_EQ(m_model.rowCount(), 2);
    EXPECT_TRUE(m_widget.exportButton()->isEnabled());
    // Remove works on any number of selected rows, Duplicate on exactly one: it is off for two
    // rows here and for none below.
    select({0, 1});
    EXPECT_TRUE(m_widget.removeButton()->isEnabled());
    EXPECT_FALSE(m_widget.duplicateButton()->isEnabled());
    select({});
    EXPECT_FALSE(m_widget.removeButton()->isEnabled());
    EXPECT_FALSE(m_widget.duplicateButton()->isEnabled());

    m_model.setEntries(Entries{directEntry("a", 0x0A000001), directEntry("b", 0x0A000002), directEntry("c", 0x0A000003)});
    select({1});
    QTest::mouseClick(m_widget.duplicateButton(), Qt::LeftButton);
    // The copy goes in right below its source, not at the end.
    EXPECT_EQ(names(m_model), (QStringList{"a", "b", "b", "c"}));
    // Two separate ranges go without disturbing each other.
    select({0, 3});
    QTest::mouseClick(m_widget.removeButton(), Qt::LeftButton);
    // Rows 0 and 3 were a and c. Once row 0 is gone, c sits at row 2, so a removal that still went
    // by the number 3 would miss it.
    EXPECT_EQ(names(m_model), (QStringList{"b", "b"}));
    EXPECT_FALSE(m_widget.tableView()->selectionModel()->hasSelection());
}

TEST_F(DirectConnectWidgetTest, ImportAppendsOverwritesOrCancels)
{
    QString const file = writeEntries(QStringLiteral("two.json"),
                                      Entries{directEntry("x", 0x0A000001), directEntry("y", 0x0A000002, 4000)});
    // An empty list asks nothing and appends.
    chooseFile(file);
    importList();
    EXPECT_EQ(names(m_model), (QStringList{"x", "y"}));
    EXPECT_TRUE(m_widget.exportButton()->isEnabled());

    // The list has rows from here on, so the question about the load mode comes before the file
    // dialog and both answers are queued.
    answerMode(QStringLiteral("Append"));
    chooseFile(file);
    importList();
    EXPECT_EQ(names(m_model), (QStringList{"x", "y", "x", "y"}));

    answerMode(QStringLiteral("Overwrite"));
    chooseFile(file);
    importList();
    EXPECT_EQ(names(m_model), (QStringList{"x", "y"}));
    // The port makes the trip through the file as well as the name.
    EXPECT_EQ(m_model.entries()[1].port, std::optional<quint16>(4000));

    // The empty string closes the box without a button. No file is queued for either round, since
    // the import must end before a file dialog opens.
    for (QString const& button : {QStringLiteral("Cancel"), QString()}) {
        answerMode(button);
        importList();
        EXPECT_EQ(m_model.rowCount(), 2);
    }
    // Cancelling the file dialog is silent.
    answerMode(QStringLiteral("Append"));
    ModalAnswer::next<QFileDialog>(&ModalAnswer::cancel);
    importList();
    EXPECT_EQ(m_model.rowCount(), 2);
}

TEST_F(DirectConnectWidgetTest, InvalidEntriesAreAskedAbout)
{
    // The middle entry is the invalid one, having the address 0.
    QString const file = writeEntries(
        QStringLiteral("three.json"),
        Entries{directEntry("one", 0x0A000001), directEntry("zero", 0), directEntry("three", 0x0A000003)});
    struct Case
    {
        char const* button;
        QStringList expected;
    } const cases[] = {
        {"Only valid entries", {"one", "three"}},
        {"All, and edit invalid data", {"one", "zero", "three"}},
        {"Cancel", {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.button);
        // An empty list keeps the load mode question away, so the box that appears is the one
        // about invalid data.
        m_model.setEntries(Entries());
        chooseFile(file);
        QString const button = QString::fromLatin1(c.button);
        ModalAnswer::next<QMessageBox>([button, file](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Import Invalid Data Confirmation"));
            // The file is named by its full path, and the count is of invalid entries, one out of
            // the three.
            EXPECT_TRUE(box->text().startsWith(QStringLiteral("1 invalid entry(s) in file \"%1\".").arg(file)))
                << box->text().toStdString();
            EXPECT_TRUE(box->text().contains(DirectConnect::Widget::dataValidityMessage()));
            ModalAnswer::clickButton(box, button);
        });
        importList();
        EXPECT_EQ(names(m_model), c.expected);
    }

    // Only an invalid entry, and only the valid ones wanted: nothing, and
    // nothing more is said.
    QString const lonely = writeEntries(QStringLiteral("lonely.json"), Entries{directEntry("bad", 0, 80)});
    // No second answer is queued after the question, so a further box saying that nothing was
    // imported would have nobody to close it.
    m_model.setEntries(Entries());
    chooseFile(lonely);
    ModalAnswer::next<QMessageBox>(
        [](QMessageBox* box) { ModalAnswer::clickButton(box, QStringLiteral("Only valid entries")); });
    importList();
    EXPECT_EQ(m_model.rowCount(), 0);
}

TEST_F(DirectConnectWidgetTest, UnreadableOrForeignFilesImportNothing)
{
    // One row that must survive. With Overwrite chosen below, a page that cleared its list before
    // knowing what the file held would lose it.
    m_model.setEntries(Entries{directEntry("kept", 0x0A000001)});
    struct Case
    {
        char const* name;
        QByteArray bytes;
    } const cases[] = {
        {"v2.json", R"({"version": 2, "entries": [{"name": "n", "address": "10.0.0.1"}]})"},
        {"garbage.json", "\x01\x02 not json"},
        {"empty.json", ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const file = writeFile(QString::fromLatin1(c.name), c.bytes);
        answerMode(QStringLiteral("Overwrite"));
        chooseFile(file);
        expectWarning(QStringLiteral("Import Error"), QStringLiteral("No valid entries in %1.").arg(file));
        importList();
        EXPECT_EQ(names(m_model), QStringList{"kept"});
    }
    // A file that cannot be read.
    QString const locked = writeFile(QStringLiteral("locked.json"), "{}");
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    // Taking the read permission away does not stop a superuser, so this part runs only where
    // opening the file really fails.
    if (!QFile(locked).open(QIODevice::ReadOnly)) {
        answerMode(QStringLiteral("Overwrite"));
        chooseFile(locked);
        ModalAnswer::next<QMessageBox>([locked](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Import Error"));
            // Just the start is compared, because the reason after the line break comes from the
            // system and differs between platforms.
            EXPECT_TRUE(box->text().startsWith(QStringLiteral("Unable to read %1:\n").arg(locked)));
            box->accept();
        });
        importList();
        EXPECT_EQ(names(m_model), QStringList{"kept"});
    }
}

TEST_F(DirectConnectWidgetTest, ExportRefusesAnIncompleteEntryAndWritesWhatImportReads)
{
    m_model.setEntries(Entries{directEntry("ok", 0x0A000001), directEntry("none", 0)});
    // No file dialog: the warning is the only modal.
    expectWarning(QStringLiteral("Export Error"), QStringLiteral("One or more IP addresses are invalid"));
    m_widget.exportEntries();

    // Port 80 does not hold up the export, which refused the list above for its address. The same
    // port is questioned on import.
    Entries const good{directEntry("ok", 0x0A000001), directEntry("low", 0x0A000002, 80)};
    m_model.setEntries(good);
    QString const path = m_files.filePath(QStringLiteral("out.json"));
    ModalAnswer::next<QFileDialog>([path](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export Connection List"));
        // The dialog comes with a file name already filled in.
        EXPECT_TRUE(ModalAnswer::fileNameEdit(dialog)->text().endsWith(QStringLiteral("direct-connect.json")));
        ModalAnswer::enter(dialog, path);
    });
    m_widget.exportEntries();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray const bytes = file.readAll();
    EXPECT_EQ(bytes, QJsonDocument(DirectConnect::entriesToJson(good)).toJson(QJsonDocument::Indented));
    // The path just used is kept in the settings.
    EXPECT_EQ(m_settings.raw(QStringLiteral("File/LastDirectConnectConfig")).toString(), path);

    // Read back: the low port asks the question.
    m_model.setEntries(Entries());
    chooseFile(path);
    ModalAnswer::next<QMessageBox>(
        [](QMessageBox* box) { ModalAnswer::clickButton(box, QStringLiteral("All, and edit invalid data")); });
    importList();
    // Taking all entries keeps port 80 as it was written and does not raise it to a permitted one.
    EXPECT_TRUE(m_model.entries() == good);
}

TEST_F(DirectConnectWidgetTest, ExportIntoAFolderThatCannotBeWrittenSaysSo)
{
    m_model.setEntries(Entries{directEntry("ok", 0x0A000001)});
    QString const folder = m_files.filePath(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString const path = folder + QStringLiteral("/out.json");
    // Tries whether the folder is really closed to this user. A success creates the file, so it is
    // removed before the test is skipped.
    if (QFile(path).open(QIODevice::WriteOnly)) {
        QFile::remove(path);
        GTEST_SKIP() << "the folder stays writable for this user";
    }
    ModalAnswer::next<QFileDialog>([path](QFileDialog* dialog) {
        ModalAnswer::enter(dialog, path);
        // Queued from inside the answer to the file dialog, so it meets the box that comes after
        // that dialog.
        ModalAnswer::next<QMessageBox>([path](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Export Error"));
            EXPECT_TRUE(box->text().startsWith(QStringLiteral("Unable to write %1:\n").arg(path)));
            box->accept();
        });
    });
    m_widget.exportEntries();
    EXPECT_FALSE(QFile::exists(path));
    // Write access is given back before m_files clears its folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(DirectConnectWidgetTest, ShowingWarnsOnceAboutInvalidEntries)
{
    m_model.setEntries(Entries{directEntry("bad", 0)});
    // Answers every box from inside its exec(); it lives only in this test.
    QStringList seen;
    QTimer answer;
    // An interval of 0 fires whenever the event loop is free, and that includes the loop a message
    // box runs inside its own exec().
    answer.setInterval(0);
    QObject::connect(&answer, &QTimer::timeout, [&seen] {
        if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen << box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
    });
    answer.start();
    m_widget.show();
    // Retries while running the event loop, so the warning may come some time after show() has
    // returned.
    QTRY_COMPARE(seen.size(), 1);
    EXPECT_EQ(seen.front(), QStringLiteral("Errors in data|Invalid data in highlighted cells.\n")
                                + DirectConnect::Widget::dataValidityMessage());
    m_widget.hide();
    m_widget.show();
    // Gives a second warning time to turn up, as the first one may come late too. The timer is
    // still running and would note it.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    answer.stop();
    EXPECT_EQ(seen.size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DirectConnectWidgetTest, AModelThatGoesFirstIsNotUsed)
{
    // Held by pointer, so that the test can destroy it while the page is still using it.
    auto other = std::make_unique<DirectConnect::Model>(nullptr, m_files.filePath(QStringLiteral("other.json")));
    other->setSaveDelay(600000);
    m_widget.setModel(other.get());
    EXPECT_EQ(m_widget.model(), other.get());
    other.reset();
    // The page notices that its model is gone and gives null, not a pointer to a destroyed object.
    EXPECT_EQ(m_widget.model(), nullptr);
    // The buttons' actions find no model and do nothing.
    m_widget.addNewEntry();
    m_widget.duplicateSelectedEntry();
    m_widget.removeSelectedEntries();
    m_widget.exportEntries();
    // Without a model there is nothing invalid.
    EXPECT_TRUE(m_widget.isDataValid());
    m_widget.setModel(&m_model);
    EXPECT_EQ(m_widget.model(), &m_model);
}

TEST_F(DirectConnectWidgetTest, ThePortColumnEditsTheOverride)
{
    m_model.setEntries(Entries{directEntry("low", 0x0A000001, 80), directEntry("none", 0x0A000002)});
    m_widget.show();
    QModelIndex const low = m_model.index(0, DirectConnect::Model::PortColumn);
    m_widget.tableView()->edit(low);
    auto* editor = m_widget.tableView()->findChild<DirectConnect::PortEdit*>();
    ASSERT_NE(editor, nullptr);
    // 80 is below the spin box's range: it shows the lowest port.
    EXPECT_TRUE(editor->checkBox()->isChecked());
    EXPECT_EQ(editor->spinBox()->value(), 1024);
    // Stands in for the user leaving the editor. Nothing was typed, yet the 1024 on show is
    // committed over the stored 80.
    emit editor->editingFinished();
    QApplication::processEvents();
    // processEvents() leaves objects marked for deletion alone when called outside a running loop.
    // Without this line the search below could find the old editor again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_model.entries()[0].port, std::optional<quint16>(1024));

    QModelIndex const none = m_model.index(1, DirectConnect::Model::PortColumn);
    m_widget.tableView()->edit(none);
    QApplication::processEvents();
    editor = m_widget.tableView()->findChild<DirectConnect::PortEdit*>();
    ASSERT_NE(editor, nullptr);
    // An entry without a port opens with the override off and the default number shown but locked.
    EXPECT_FALSE(editor->checkBox()->isChecked());
    EXPECT_FALSE(editor->spinBox()->isEnabled());
    EXPECT_EQ(editor->spinBox()->value(), 37564);
}

TEST_F(DirectConnectWidgetTest, AnAddressTypedOutOfRangeLeavesTheEntryAsItWas)
{
    struct Case {
        char const* name;
        char const* keys;
        Qt::Key finish;
        quint32 stored;
        char const* notice; // below the cell once the editor is gone; empty: none
    } const cases[] = {
        {"an octet above 255, Return", "999.1.2.3", Qt::Key_Return, 0x0A000001,
         "999.1.2.3 is not an IP address: it is four numbers from 0 to 255 with periods between them. The address "
         "stays 10.0.0.1."},
        {"an octet above 255, Tab away", "256.1.2.3", Qt::Key_Tab, 0x0A000001,
         "256.1.2.3 is not an IP address: it is four numbers from 0 to 255 with periods between them. The address "
         "stays 10.0.0.1."},
        {"a whole address", "192.168.1.20", Qt::Key_Return, 0xC0A80114, ""},
    };
    // Gives an empty string when the notice is missing or hidden, which is what the accepted
    // address expects.
    auto const notice = [this] {
        auto const* note = m_widget.findChild<QLabel*>(QLatin1String(EntryRefusalNotice::objectName));
        return note && note->isVisible() ? note->text() : QString();
    };
    m_widget.show();
    m_widget.activateWindow();
    // Keys and changes of focus act as they would for a user only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_widget));
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_model.setEntries(Entries{directEntry("stage", 0x0A000001)});
        QModelIndex const address = m_model.index(0, DirectConnect::Model::AddressColumn);
        m_widget.tableView()->setCurrentIndex(address);
        m_widget.tableView()->edit(address);
        QApplication::processEvents();
        auto* const editor = m_widget.tableView()->findChild<IPAddressEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setFocus();
        QTest::keyClicks(editor, QString::fromLatin1(c.keys));
        QTest::keyClick(editor, c.finish);
        // An entry refused keeps its editor open until the user leaves it.
        m_widget.tableView()->setFocus();
        QApplication::processEvents();
        // Destroys the closed editor now, so that the next check can tell it is gone and the
        // notice is shown to outlive it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(m_widget.tableView()->findChild<IPAddressEdit*>(), nullptr);
        EXPECT_EQ(m_model.entries()[0].ip, c.stored);
        EXPECT_EQ(m_model.entries()[0].name, QStringLiteral("stage"));
        EXPECT_EQ(notice(), QString::fromLatin1(c.notice)) << "the refusal is told, and outlives its editor";
        // The label belongs to the page and would still be there in the next case, so it is
        // hidden.
        if (auto* note = m_widget.findChild<QLabel*>(QLatin1String(EntryRefusalNotice::objectName)))
            note->hide();
    }
}

Entries numberedEntries(int count)
{
    Entries entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(Entry{QStringLiteral("p%1").arg(i), 0x0A000001u + quint32(i), std::nullopt});
    return entries;
}

// Every listed address is probed: an import that would pass the list's
// bound is refused whole, and a full list takes no new rows.
TEST_F(DirectConnectWidgetTest, AListPastTheBoundIsRefusedAndAFullListTakesNoRows)
{
    int const most = DirectConnect::MaximumEntries;
    // Ten places are left, so eleven more would make one too many, while the ten imported at the
    // end fit exactly.
    m_model.setEntries(numberedEntries(most - 10));
    QString const eleven = writeEntries(QStringLiteral("eleven.json"), numberedEntries(11));
    QString const tooMany = writeEntries(QStringLiteral("too-many.json"), numberedEntries(most + 1));
    QString const huge = writeFile(QStringLiteral("huge.json"), "{");
    // Grows the file to one byte past the size allowed, without having to write that many bytes.
    ASSERT_TRUE(QFile(huge).resize(DirectConnect::MaximumFileSize + 1));
    auto const refusal = [](QString const& file, int total) {
        return QStringLiteral("Cannot import %1: the connection list holds at most %2 entries, and the import would "
                              "make it %3.")
            .arg(file)
            .arg(DirectConnect::MaximumEntries)
            .arg(total);
    };
    struct Case
    {
        char const* name;
        QString mode;
        QString file;
        QString warning;
    } const cases[] = {
        {"appended past the bound", QStringLiteral("Append"), eleven, refusal(eleven, most + 1)},
        {"a file past the bound", QStringLiteral("Overwrite"), tooMany, refusal(tooMany, most + 1)},
        {"a file too large to read", QStringLiteral("Overwrite"), huge,
         QStringLiteral("%1 is too large to be a connection list.").arg(huge)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        answerMode(c.mode);
        chooseFile(c.file);
        expectWarning(QStringLiteral("Import Error"), c.warning);
        importList();
        // A refused import adds nothing at all, not even the ten entries there was room for, and
        // Overwrite has not cleared the list.
        EXPECT_EQ(m_model.rowCount(), most - 10);
        EXPECT_EQ(m_model.entries()[0].name, QStringLiteral("p0"));
    }

    // Up to the bound is taken; then the list is full.
    QString const ten = writeEntries(QStringLiteral("ten.json"), numberedEntries(10));
    answerMode(QStringLiteral("Append"));
    chooseFile(ten);
    importList();
    EXPECT_EQ(m_model.rowCount(), most);
    select({0});
    EXPECT_FALSE(m_widget.addButton()->isEnabled());
    // With a single row selected Duplicate would be on, so here it is the full list that turns it
    // off.
    EXPECT_FALSE(m_widget.duplicateButton()->isEnabled());
    EXPECT_TRUE(m_widget.removeButton()->isEnabled());
    // One row less opens the page for one addition, and that addition closes it again.
    QTest::mouseClick(m_widget.removeButton(), Qt::LeftButton);
    EXPECT_TRUE(m_widget.addButton()->isEnabled());
    QTest::mouseClick(m_widget.addButton(), Qt::LeftButton);
    EXPECT_EQ(m_model.rowCount(), most);
    EXPECT_FALSE(m_widget.addButton()->isEnabled());
}

// A list kept by a version without the bound is shown whole, with a word on
// what of it is searched, and a removal on the page writes back all the
// others.
TEST_F(DirectConnectWidgetTest, AKeptListPastTheBoundIsShownWholeAndARemovalLosesNoOther)
{
    // Far enough past MaximumEntries that the list is still over it after a removal, so the notice
    // stays and only its number changes.
    int const read = 1010;
    QString const kept = writeEntries(QStringLiteral("kept.json"), numberedEntries(read));
    {
        // Lives in a block of its own so that it is destroyed before the file is read back. The
        // checks below thus cover a change that was still waiting for its save.
        DirectConnect::Model model(nullptr, kept);
        m_widget.setModel(&model);
        m_widget.show();
        EXPECT_EQ(m_widget.tableView()->model()->rowCount(), read);
        EXPECT_TRUE(m_widget.boundNotice()->isVisible());
        EXPECT_EQ(m_widget.boundNotice()->text(),
                  QStringLiteral("The connection list holds 1010 entries: only the first %1 are searched for "
                                 "processors, and no entry can be added while it holds %1 or more.")
                      .arg(DirectConnect::MaximumEntries));
        EXPECT_FALSE(m_widget.addButton()->isEnabled());
        m_widget.tableView()->selectRow(5);
        QTest::mouseClick(m_widget.removeButton(), Qt::LeftButton);
        EXPECT_EQ(model.rowCount(), read - 1);
        EXPECT_TRUE(
            m_widget.boundNotice()->text().startsWith(QStringLiteral("The connection list holds 1009 entries")));
        model.setEntries(numberedEntries(DirectConnect::MaximumEntries));
        // A list of exactly MaximumEntries is full but not past the bound, so the notice goes.
        EXPECT_FALSE(m_widget.boundNotice()->isVisible());
        // The model takes a whole list past the bound; it is adding on the page that stops there.
        model.setEntries(numberedEntries(read - 1));
        model.removeRows(5, 1);
    }
    Entries written;
    DirectConnect::Serialisation::load(written, kept);
    ASSERT_EQ(int(written.size()), read - 2);
    // Of p0 to p1008 only p5 was removed: p6 has moved up to index 5, and p1008 is last at index
    // 1007.
    EXPECT_EQ(written[5].name, QStringLiteral("p6"));
    EXPECT_EQ(written[std::size_t(read - 3)].name, QStringLiteral("p%1").arg(read - 2));
}

// The text for a file that cannot be opened keeps it apart from one that is there but empty.
QByteArray directConnectPageFileBytes(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Runs the event loop until the timers due now have fired: with a save
// delay of 0, a save that a change asked for has run by then.
void passAZeroSaveDelay()
{
    QTimer after;
    after.setSingleShot(true);
    QSignalSpy fired(&after, &QTimer::timeout);
    after.start(0);
    ASSERT_TRUE(fired.wait());
}

// A saved list that the reader refuses is told on the page with the reader's
// reason and kept byte for byte: the page offers no edit, and an Add tried
// writes nothing, through the save delay. Start a New List keeps the file
// beside it under the name the page names, and the new list, added to and
// renamed in the table, is then saved.
TEST_F(DirectConnectWidgetTest, AListThatCannotBeReadIsToldAndKeptUntilANewListIsStarted)
{
    QString const path = m_files.filePath(QStringLiteral("direct_connect.json"));
    QString const kept = m_files.filePath(QStringLiteral("direct_connect.unreadable-1.json"));
    m_widget.show();
    for (CraftedUnreadableDirectConnectList const& c :
         craftedUnreadableDirectConnectLists(DirectConnect::MaximumFileSize)) {
        SCOPED_TRACE(c.name);
        // The kept file of the case before is removed, so its name is free again and the number 1
        // in the expected text holds for each case.
        QFile::remove(kept);
        writeFile(QStringLiteral("direct_connect.json"), c.bytes);
        DirectConnect::Model model(nullptr, path);
        // With no delay, a save wrongly asked for would happen within passAZeroSaveDelay() and
        // show up in the comparison of the bytes.
        model.setSaveDelay(0);
        m_widget.setModel(&model);
        EXPECT_TRUE(m_widget.unreadableNotice()->isVisible());
        EXPECT_EQ(m_widget.unreadableNotice()->text(),
                  QStringLiteral("The saved connection list could not be read: %1.\nThe file %2 is kept as it is, and "
                                 "this list cannot be changed. Start a New List keeps that file beside it as "
                                 "direct_connect.unreadable-1.json and starts an empty list.")
                      .arg(QString::fromLatin1(c.reason), path));
        EXPECT_TRUE(m_widget.startNewListButton()->isVisible());
        EXPECT_EQ(m_widget.startNewListButton()->text(), QStringLiteral("Start a New List"));
        for (QPushButton* button : {m_widget.addButton(), m_widget.duplicateButton(), m_widget.removeButton(),
                                    m_widget.exportButton(), m_widget.importButton()})
            EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        // The button is off, so the click must leave no row behind.
        QTest::mouseClick(m_widget.addButton(), Qt::LeftButton);
        passAZeroSaveDelay();
        EXPECT_EQ(model.rowCount(), 0);
        EXPECT_EQ(directConnectPageFileBytes(path), c.bytes);

        QTest::mouseClick(m_widget.startNewListButton(), Qt::LeftButton);
        // Checked before the new list is saved to the old path, and once more after that save at
        // the end of the case.
        EXPECT_EQ(directConnectPageFileBytes(kept), c.bytes);
        EXPECT_EQ(m_widget.unreadableNotice()->text(),
                  QStringLiteral("A new connection list was started. The list that could not be read is kept as %1.")
                      .arg(kept));
        EXPECT_FALSE(m_widget.startNewListButton()->isVisible());
        QTest::mouseClick(m_widget.addButton(), Qt::LeftButton);
        ASSERT_EQ(model.rowCount(), 1);
        QTableView* const table = m_widget.tableView();
        QPoint const name = table->visualRect(model.index(0, DirectConnect::Model::NameColumn)).center();
        // An item view opens its editor when a double click lands on the item last pressed, so a
        // plain click has to come first.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, name);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, name);
        auto* const editor = table->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("Stage"));
        QTest::keyClick(editor, Qt::Key_Return);
        passAZeroSaveDelay();
        Entries written;
        DirectConnect::Serialisation::load(written, path);
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].name, QStringLiteral("Stage"));
        EXPECT_EQ(directConnectPageFileBytes(kept), c.bytes);
        // The model ends with this round of the loop, so the page is put back on the one that
        // lasts for the whole test.
        m_widget.setModel(&m_model);
    }
}

// Entries with names long enough that their file takes a while to read.
Entries longNamedEntries(int count, int nameLength)
{
    Entries entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(Entry{QString(nameLength, QLatin1Char('a' + i % 26)), 0x0A000001u + quint32(i), std::nullopt});
    return entries;
}

// The chosen file is read off the GUI thread: the page handles its events
// meanwhile (a timer started once the file was chosen fires before the
// list arrives), with Import held back and a busy note, and the list is
// taken once read.
TEST_F(DirectConnectWidgetTest, AnImportIsReadWhileThePageGoesOn)
{
    QString const file = writeEntries(QStringLiteral("large.json"), longNamedEntries(200, 40000));
    // The connections end with this object at the end of the test, while m_model lives on. Without
    // it the model would keep lambdas that refer to a list already gone.
    QObject context;
    QStringList events;
    QObject::connect(&m_model, &QAbstractItemModel::rowsInserted, &context, [&events] { events << "rows"; });
    QTimer meanwhile;
    meanwhile.setSingleShot(true);
    QObject::connect(&meanwhile, &QTimer::timeout, &context, [&events] { events << "timer"; });
    // Set up before the import starts, so an early insertion is not missed.
    QSignalSpy rows(&m_model, &QAbstractItemModel::rowsInserted);
    chooseFile(file);
    m_widget.loadEntries();
    // Started after loadEntries() has returned with the list still empty. Had the read blocked the
    // page, the rows would be in before this timer had its turn.
    meanwhile.start(0);
    EXPECT_EQ(m_model.rowCount(), 0) << "the file was read before the page went on";
    EXPECT_FALSE(m_widget.importButton()->isEnabled());
    EXPECT_NE(m_widget.findChild<QProgressDialog*>(), nullptr);
    if (rows.isEmpty()) {
        ASSERT_TRUE(rows.wait(120000));
    }
    // A single "rows" is expected, so the 200 entries must arrive in one insertion.
    EXPECT_EQ(events.join(QLatin1Char(',')).toStdString(), "timer,rows");
    EXPECT_EQ(m_model.rowCount(), 200);
    EXPECT_TRUE(m_widget.importButton()->isEnabled());
    EXPECT_EQ(m_widget.findChild<QProgressDialog*>(), nullptr);
}

// Cancelling the busy note drops the read: the list stays as it was, even
// once the read has ended, and Import is offered again.
TEST_F(DirectConnectWidgetTest, ACancelledImportTakesNothing)
{
    QString const file = writeEntries(QStringLiteral("large.json"), longNamedEntries(200, 40000));
    chooseFile(file);
    m_widget.loadEntries();
    QProgressDialog* const progress = m_widget.importProgress();
    ASSERT_NE(progress, nullptr);
    // As it shows once the read takes a while.
    progress->show();
    // Found by its type alone: the button in the dialog is the one that cancels.
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    EXPECT_TRUE(m_widget.importButton()->isEnabled());
    // The page lets go of the read at once, even though the thread may still be busy with the
    // file.
    EXPECT_EQ(m_widget.importRead(), nullptr);
    // Waits until the thread has finished, then delivers what it posted and carries out the
    // deletions. A result arriving late would have added its rows by the time they are counted.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_model.rowCount(), 0);
    EXPECT_EQ(m_widget.findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Beside a short file name, the busy note is still as wide as its title
// needs, and no wider than the smallest screen.
TEST_F(DirectConnectWidgetTest, TheImportsBusyNoteShowsItsWholeTitle)
{
    // The short name gives a narrow label, so the width has to come from the title.
    QString const file = writeEntries(QStringLiteral("a.json"), longNamedEntries(200, 40000));
    chooseFile(file);
    m_widget.loadEntries();
    QProgressDialog* const progress = m_widget.importProgress();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->labelText(), QStringLiteral("Reading a.json..."));
    progress->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(progress));
    EXPECT_EQ(titleAsShown(*progress).toStdString(), "Import Connection List");
    EXPECT_LE(progress->width(), 1366);
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    // Cancelling does not stop a thread at once, so the test waits for it and does not leave a
    // read running into the next one.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Import, held back while the chosen file is read, gives up the focus it
// took from the click: passed on to the table, the focus would take the
// settings page's scroll area down to the table, and the buttons out of view.
TEST_F(DirectConnectWidgetTest, HoldingImportBackLeavesThePageInPlace)
{
    QScrollArea area;
    // The scroll area takes over the widget set on it and deletes it, so the page is made with new
    // and m_widget is not used.
    auto* const page = new DirectConnect::Widget;
    page->setModel(&m_model);
    // Higher than the area's 400, so there is something to scroll; otherwise the bar would stay at
    // 0 whatever the focus did.
    page->setMinimumHeight(900);
    area.setWidget(page);
    area.setWidgetResizable(true);
    area.resize(700, 400);
    area.show();
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    QString const file = writeEntries(QStringLiteral("one.json"), Entries{directEntry("one", 0x0A000001)});
    chooseFile(file);
    QSignalSpy rows(&m_model, &QAbstractItemModel::rowsInserted);
    QTest::mouseClick(page->importButton(), Qt::LeftButton);
    // Checked right after the click, when Import has just been turned off, and again once the rows
    // are in and it can be used again.
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
    if (rows.isEmpty()) {
        ASSERT_TRUE(rows.wait(120000));
    }
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
    EXPECT_EQ(m_model.rowCount(), 1);
}

// A change on the page that would write the list past the bound its reader
// takes is refused with the reason, and the list stays as it was: an added
// row, an import, and a name typed longer in the table.
TEST_F(DirectConnectWidgetTest, AChangePastTheListsBoundIsRefusedWithItsReason)
{
    QString const reason = QStringLiteral("the connection list would be saved larger than 16 MiB, too large to be "
                                          "read back");
    // The model given the entries, the first name grown until the list is
    // written two bytes short of the bound.
    auto const nearTheBound = [this](Entries entries) {
        EXPECT_TRUE(m_model.setEntries(entries));
        // The entries are set once to measure them. Each added 'z' takes one byte in the file, so
        // adding the missing number of letters lands exactly two bytes below the bound.
        qint64 const shortBy = DirectConnect::MaximumFileSize - 2 - m_model.writtenSize();
        entries.modify(entries.begin(), [&](Entry& e) { e.name += QString(int(shortBy), QLatin1Char('z')); });
        EXPECT_TRUE(m_model.setEntries(entries));
        EXPECT_EQ(m_model.writtenSize(), DirectConnect::MaximumFileSize - 2);
        return entries;
    };
    // Fewer entries than the list holds.
    Entries const nearly = nearTheBound(longNamedEntries(200, 83000));
    m_widget.show();

    expectWarning(QStringLiteral("Edit Error"), QStringLiteral("The change was not made: %1.").arg(reason));
    // A new row takes more than the two bytes left, whatever is in it.
    QTest::mouseClick(m_widget.addButton(), Qt::LeftButton);
    EXPECT_TRUE(m_model.entries() == nearly);

    QString const one = writeEntries(QStringLiteral("one.json"), Entries{directEntry("one", 0x0A000001)});
    answerMode(QStringLiteral("Append"));
    chooseFile(one);
    expectWarning(QStringLiteral("Import Error"), QStringLiteral("Cannot import %1: %2.").arg(one, reason));
    importList();
    EXPECT_TRUE(m_model.entries() == nearly);

    // Names the table's editor holds whole, in a list full of them.
    Entries const full = nearTheBound(longNamedEntries(DirectConnect::MaximumEntries + 290, 30000));
    QTableView* const table = m_widget.tableView();
    // Row 1 and not row 0, whose name was lengthened to fill up the list.
    QPoint const name = table->visualRect(m_model.index(1, DirectConnect::Model::NameColumn)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, name);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, name);
    auto* const editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Moves the cursor to the end and drops any selection, so the letters are added to the name
    // and do not replace it. Three letters against two free bytes put the list one byte over.
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("abc"));
    // The delegate commits a Return from the event loop.
    QSignalSpy closed(table->itemDelegate(), &QAbstractItemDelegate::closeEditor);
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_TRUE(closed.wait());
    EXPECT_TRUE(m_model.entries() == full);
    // A refused edit is told by the notice on the page, where Add and Import use a message box.
    auto const* note = m_widget.findChild<QLabel*>(QLatin1String(EntryRefusalNotice::objectName));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("The change was not made: %1.").arg(reason));
}

class PortEditTest : public ::testing::Test
{
protected:
    DirectConnect::PortEdit m_edit;
};

TEST_F(PortEditTest, SetPortReportsOnlyChanges)
{
    QSignalSpy changed(&m_edit, &DirectConnect::PortEdit::portChanged);
    // The editor starts without a port, so the first number is a change, and the same number given
    // again is not.
    m_edit.setPort(std::optional<unsigned short>(5000));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(m_edit.port(), std::optional<unsigned short>(5000));
    EXPECT_EQ(m_edit.portVariant(), QVariant(5000));
    m_edit.setPort(std::optional<unsigned short>(5000));
    EXPECT_EQ(changed.count(), 1);
    m_edit.setPort(QVariant(6000));
    EXPECT_EQ(changed.count(), 2);
    // An invalid QVariant means no override, just as an empty optional does, and portVariant()
    // gives it back in the same form.
    m_edit.setPort(QVariant());
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(m_edit.port(), std::nullopt);
    EXPECT_FALSE(m_edit.portVariant().isValid());
    m_edit.setPort(QVariant());
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(PortEditTest, UncheckingTheOverrideRestoresTheDefault)
{
    m_edit.setPort(std::optional<unsigned short>(5000));
    QSignalSpy changed(&m_edit, &DirectConnect::PortEdit::portChanged);
    m_edit.checkBox()->setChecked(false);
    // The 5000 is forgotten and not kept for later: checking the box again below gives the
    // default. Box and number change together, yet there is one signal.
    EXPECT_EQ(m_edit.spinBox()->value(), 37564);
    EXPECT_FALSE(m_edit.spinBox()->isEnabled());
    EXPECT_EQ(changed.count(), 1);
    // Checking it again counts as a change though the number stays.
    m_edit.checkBox()->setChecked(true);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(m_edit.port(), std::optional<unsigned short>(37564));
}

TEST_F(PortEditTest, FocusMovingInsideDoesNotFinishEditing)
{
    m_edit.show();
    m_edit.activateWindow();
    QApplication::setActiveWindow(&m_edit);
    QSignalSpy finished(&m_edit, &DirectConnect::PortEdit::editingFinished);
    // Both fields belong to the same editor. If moving between them ended the edit, a table would
    // close the editor as soon as the user went from the number to the box.
    m_edit.spinBox()->setFocus();
    m_edit.checkBox()->setFocus();
    m_edit.spinBox()->setFocus();
    EXPECT_EQ(finished.count(), 0);
    // A window of its own, so that the focus leaves the editor altogether. Activating it and then
    // giving it the focus must still count as one end of editing.
    QWidget outside;
    outside.setFocusPolicy(Qt::StrongFocus);
    outside.show();
    QApplication::setActiveWindow(&outside);
    outside.setFocus();
    EXPECT_EQ(finished.count(), 1);
}

} // namespace DirectConnectWidgetTestCases
