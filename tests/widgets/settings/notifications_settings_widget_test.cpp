/*
 * Exercises the notifications page, where one table lists the e-mail recipients and another the
 * conditions, with one extra column for each recipient. Both tables work on the same settings
 * object, so a recipient added, copied or removed in one has to appear in the columns of the
 * other. The page runs its import, export and error boxes modally, so the tests set up their
 * answers before the click that opens them. Imports and exports go through files in temporary
 * folders and are compared with the settings in memory.
 */
#include <widgets/settings/notifications_settings_widget.h>

#include <message_box_recorder.h>
#include <modal_answer.h>
#include <qt_printers.h>

#include <appengine/notifications/email_settings_model.h>
#include <appengine/notifications/notification_settings_model.h>
#include <appengine/notifications/notification_settings_proxy_model.h>
#include <appengine/notifications/notifications_settings.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace NotificationsSettingsWidgetTestCases {

// The page over settings with every condition entry and a recipients model
// of its own, as a configuration gives it.
class NotificationsSettingsWidgetTest : public ::testing::Test
{
protected:
    NotificationsSettingsWidgetTest()
    {
        // Fills in the condition entries before the page and its models are built, so the
        // conditions table has rows from the start.
        settings.fixupData();
        email = std::make_unique<EmailSettingsModel>(settings, nullptr);
        page = std::make_unique<NotificationsSettingsWidget>(settings);
        page->setEmailSettingsModel(email.get());
        page->resize(900, 700);
        page->show();
    }
    // The page goes first because it shows the model, and the model goes before the settings it
    // was built on.
    ~NotificationsSettingsWidgetTest() override
    {
        page.reset();
        email.reset();
    }

    // Adds a recipient with the Add button and types its two fields.
    void addRecipient(QString const& server, QString const& address)
    {
        QTest::mouseClick(page->addButton, Qt::LeftButton);
        // A new recipient is appended as a blank last row, so its index is the row count less one.
        // Column 0 takes the server and column 1 the address; setData() returns false if an entry
        // is refused.
        int const row = email->rowCount() - 1;
        ASSERT_TRUE(email->setData(email->index(row, 0), server));
        ASSERT_TRUE(email->setData(email->index(row, 1), address));
    }

    // Taken from the view, so that row and column numbers mean what the operator sees.
    QAbstractItemModel* conditions() const { return page->notificationsSettingsView->model(); }

    // Column 3 + r is recipient r's, in the view as in the model, and a
    // check in it reaches recipient r.
    void expectColumnsInStep()
    {
        int const recipients = email->rowCount();
        EXPECT_EQ(conditions()->columnCount(), 3 + recipients);
        // The header is counted separately from the model because it learns of new and removed
        // columns through the model's signals. With three recipients both must say 6; a change
        // that was not announced would leave them apart.
        EXPECT_EQ(page->notificationsSettingsView->horizontalHeader()->count(), 3 + recipients);
        for (int r = 0; r < recipients; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(conditions()->headerData(3 + r, Qt::Horizontal).toString(),
                      email->index(r, 1).data().toString());
            // Row 0 is the processor boot condition, and 2 and 0 are the integer values of
            // Qt::Checked and Qt::Unchecked.
            EXPECT_EQ(conditions()->index(0, 3 + r).data(Qt::CheckStateRole).toInt(),
                      email->getEmailSetting(r)->isEnabledForCondition(Condition::ProcessorBoot) ? 2 : 0);
        }
    }

    void selectRecipients(std::vector<int> const& rows)
    {
        QItemSelectionModel* const selection = page->emailSettingsView->selectionModel();
        // Cleared once, after which each row is added to the selection. Select without a clearing
        // flag lets separate rows such as 0 and 2 be selected together, and an empty list leaves
        // nothing selected.
        selection->clearSelection();
        for (int row : rows)
            selection->select(email->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    NotificationsSettings settings;
    std::unique_ptr<EmailSettingsModel> email;
    std::unique_ptr<NotificationsSettingsWidget> page;
};

TEST_F(NotificationsSettingsWidgetTest, RecipientColumnsStayInStepThroughAddDuplicateAndRemove)
{
    EXPECT_EQ(page->emailSettingsView->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Test"));
    ASSERT_NO_FATAL_FAILURE(addRecipient("smtp.a", "a@example.test"));
    ASSERT_NO_FATAL_FAILURE(addRecipient("smtp.b", "b@example.test"));
    ASSERT_NO_FATAL_FAILURE(addRecipient("smtp.c", "c@example.test"));
    // Recipient b gets the boot condition, through its conditions column.
    ASSERT_TRUE(conditions()->setData(conditions()->index(0, 4), Qt::Checked, Qt::CheckStateRole));
    // Recipient columns start at 3, so column 4 is 3 + 1 and the check has to land on recipient 1.
    EXPECT_TRUE(email->getEmailSetting(1)->isEnabledForCondition(Condition::ProcessorBoot));
    expectColumnsInStep();
    // Every row has its open "Send Test" button.
    for (int row = 0; row < 3; ++row) {
        // The button sits in the cell as an index widget, not as item data; the cast gives null if
        // the cell has no widget or one of another type.
        auto* const button = qobject_cast<QPushButton*>(page->emailSettingsView->indexWidget(email->index(row, 2)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QStringLiteral("Send Test"));
    }

    selectRecipients({1});
    QTest::mouseClick(page->duplicateButton, Qt::LeftButton);
    ASSERT_EQ(email->rowCount(), 4);
    // The copy is placed right after its source, giving a, b, b, c, and it takes over the
    // conditions as well as the server.
    EXPECT_EQ(email->index(2, 0).data().toString(), QStringLiteral("smtp.b"));
    EXPECT_TRUE(email->getEmailSetting(2)->isEnabledForCondition(Condition::ProcessorBoot));
    expectColumnsInStep();

    // Two separate recipients: a and the copy of b.
    selectRecipients({0, 2});
    QTest::mouseClick(page->removeButton, Qt::LeftButton);
    // Rows 0 and 2 of a, b, b, c leave b and c. Taking row 0 out first moves the copy up to row 1,
    // so a removal that then used the old number 2 would take c instead; the addresses below would
    // reveal that.
    ASSERT_EQ(email->rowCount(), 2);
    EXPECT_EQ(email->index(0, 1).data().toString(), QStringLiteral("b@example.test"));
    EXPECT_EQ(email->index(1, 1).data().toString(), QStringLiteral("c@example.test"));
    expectColumnsInStep();
}

TEST_F(NotificationsSettingsWidgetTest, ButtonsFollowTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(addRecipient("smtp.a", "a@example.test"));
    ASSERT_NO_FATAL_FAILURE(addRecipient("smtp.b", "b@example.test"));
    QTest::mouseClick(page->addButton, Qt::LeftButton); // blank, so invalid
    struct Case {
        std::vector<int> rows;
        bool duplicate;
        bool remove;
    };
    // One complete recipient can be copied and removed. Two can be removed but not copied, and the
    // blank row 2 can be removed but not copied either.
    for (Case const& c : {Case{{}, false, false}, Case{{0}, true, true}, Case{{0, 1}, false, true},
                          Case{{2}, false, true}}) {
        SCOPED_TRACE(testing::PrintToString(c.rows));
        selectRecipients(c.rows);
        EXPECT_TRUE(page->addButton->isEnabled());
        EXPECT_EQ(page->duplicateButton->isEnabled(), c.duplicate);
        EXPECT_EQ(page->removeButton->isEnabled(), c.remove);
    }
    // Without a recipients model nothing can be added.
    page->setEmailSettingsModel(nullptr);
    EXPECT_FALSE(page->addButton->isEnabled());
    EXPECT_FALSE(page->removeButton->isEnabled());
}

TEST_F(NotificationsSettingsWidgetTest, InvalidEntriesAreNamedAndRefused)
{
    ASSERT_NO_FATAL_FAILURE(addRecipient("smtp.a", "a@example.test"));
    ASSERT_NO_FATAL_FAILURE(addRecipient("smtp.a", "b@example.test"));
    // Started once the recipients are in place, so that the list holds the boxes of the three
    // refused edits alone.
    MessageBoxRecorder boxes;
    boxes.start();
    // Both recipients use the server smtp.a, so giving row 1 the address of row 0 would make the
    // two identical. The next edits try an empty server and a malformed address.
    EXPECT_FALSE(email->setData(email->index(1, 1), QStringLiteral("a@example.test")));
    EXPECT_FALSE(email->setData(email->index(1, 0), QString()));
    EXPECT_FALSE(email->setData(email->index(1, 1), QStringLiteral("not an address")));
    boxes.stop();
    QString const title = QStringLiteral("Errors in email settings|");
    // One box for each refused edit, in the order of the edits.
    EXPECT_EQ(boxes.boxes(), (QStringList{title + "Email settings already exist. Please enter new settings.",
                                          title + "Email settings empty. Please enter new settings.",
                                          title + "Email settings format invalid. Please enter new settings."}));
    // A refused edit leaves the earlier address in place.
    EXPECT_EQ(email->index(1, 1).data().toString(), QStringLiteral("b@example.test"));
}

TEST_F(NotificationsSettingsWidgetTest, AModelSetTwiceServesOneBoxAndOneTestRequest)
{
    ASSERT_NO_FATAL_FAILURE(addRecipient("smtp.a", "a@example.test"));
    // The same model is given to the page three times in all: in the fixture, here, and again
    // after the other one. Connections that piled up would answer one refused edit with three
    // boxes.
    page->setEmailSettingsModel(email.get());
    EmailSettingsModel other(settings, nullptr);
    page->setEmailSettingsModel(&other);
    page->setEmailSettingsModel(email.get());
    MessageBoxRecorder boxes;
    boxes.start();
    EXPECT_FALSE(email->setData(email->index(0, 0), QString()));
    // The model no longer shown raises no box on this page.
    EXPECT_FALSE(other.setData(other.index(0, 0), QString()));
    boxes.stop();
    // Two edits were refused, but just the one on the model now shown may raise a box.
    EXPECT_EQ(boxes.boxes().size(), 1);

    QSignalSpy requests(email.get(), &EmailSettingsModel::testNotificationEventRequested);
    auto* const button = qobject_cast<QPushButton*>(page->emailSettingsView->indexWidget(email->index(0, 2)));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // One click has to yield one request, however often the model was set, with the server as
    // first argument and the address as second.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0), (QVariantList{QStringLiteral("smtp.a"), QStringLiteral("a@example.test")}));
}

TEST_F(NotificationsSettingsWidgetTest, AFailedTestEmailNamesServerAndAddress)
{
    QString informative;
    // Set up before the result is delivered, because the box is modal and handleTestEmailResult()
    // does not return until it is accepted.
    ModalAnswer::next<QMessageBox>([&informative](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Test Email Failed"));
        EXPECT_EQ(box->iconPixmap().size(), QSize(32, 32));
        informative = box->informativeText();
        box->accept();
    });
    page->handleTestEmailResult(QStringLiteral("smtp.a"), QStringLiteral("a@example.test"), false);
    EXPECT_EQ(informative, QStringLiteral("Test email to 'smtp.a:a@example.test' was unsuccessful"));
    // Success shows nothing.
    page->handleTestEmailResult(QStringLiteral("smtp.a"), QStringLiteral("a@example.test"), true);
    // No answer was set up for this second call, and no modal window may be open after it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(NotificationsSettingsWidgetTest, ImportAsksFirstAndReportsAFileThatDoesNotParse)
{
    QTemporaryDir folder;
    QString const broken = folder.filePath(QStringLiteral("broken.xml"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Neither element is closed, so the text ends before the XML is well formed.
        file.write("<notifications><unclosed>");
    }
    ASSERT_NO_FATAL_FAILURE(addRecipient("smtp.a", "a@example.test"));
    // A copy by value, so it can be compared with the settings after the import has failed.
    NotificationsSettingsData const before = settings.data();

    // "No" ends the import before any file is asked for.
    ModalAnswer::next<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Overwrite Confirmation"));
        EXPECT_EQ(box->text(), QStringLiteral("Settings are not empty. Overwrite?"));
        // "No" is the default button, so pressing Enter by habit does not overwrite anything.
        EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("No"));
        ModalAnswer::clickButton(box, QStringLiteral("No"));
    });
    QTest::mouseClick(page->importButton, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    QString failure;
    // Three windows follow one another: the question, the file dialog and the failure box. Each
    // answer sets up the next one before closing its own window, because the next appears as soon
    // as that is done. Capturing by reference works since the click returns after the last of them
    // is closed.
    ModalAnswer::next<QMessageBox>([&](QMessageBox* question) {
        ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
            ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
                failure = box->windowTitle() + QLatin1Char('|') + box->informativeText();
                box->accept();
            });
            ModalAnswer::enter(dialog, broken);
        });
        ModalAnswer::clickButton(question, QStringLiteral("Yes"));
    });
    QTest::mouseClick(page->importButton, Qt::LeftButton);
    // The cause follows: the file's name and what is wrong in it.
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Import failed|Import of this file failed due to an error.\nSettings "
                                                  "data unchanged.\n\nErrors while parsing XML data in notifications "
                                                  "settings file 'broken.xml'. This data will not be loaded. ")))
        << failure.toStdString();
    // A file that fails to parse must leave the settings exactly as they were, recipient included.
    EXPECT_EQ(settings.data(), before);
}

TEST_F(NotificationsSettingsWidgetTest, AnImportKeepsTheSelections)
{
    ASSERT_NO_FATAL_FAILURE(addRecipient("smtp.a", "a@example.test"));
    ASSERT_NO_FATAL_FAILURE(addRecipient("smtp.b", "b@example.test"));
    QTemporaryDir folder;
    QString const path = folder.filePath(QStringLiteral("notifications_settings.xml"));
    // The file holds b before a, and another delay: the import changes the
    // settings and resets both models.
    {
        // A separate settings object produces the file, so the page's own settings stay unchanged
        // until the import.
        NotificationsSettings changed;
        NotificationsSettingsData data = settings.data();
        // Swapping the two gives every recipient a new row, so a selection restored by row number
        // would end up on the wrong one.
        std::swap(data.emailSettings[0], data.emailSettings[1]);
        ASSERT_TRUE(changed.setData(std::move(data)));
        changed.setNotifyAfter(std::chrono::seconds(42), Condition::PanelConnectivity);
        ASSERT_TRUE(changed.saveToFile(path));
    }
    // Row 1 is recipient b at this point; in the file b is in row 0.
    selectRecipients({1});
    int const conditionRow = 2;
    page->notificationsSettingsView->selectRow(conditionRow);
    // The condition is remembered by its text, so the check after the import does not rely on its
    // row number.
    QString const condition = conditions()->index(conditionRow, 0).data().toString();

    ModalAnswer::next<QMessageBox>([&](QMessageBox* question) {
        ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
        ModalAnswer::clickButton(question, QStringLiteral("Yes"));
    });
    QTest::mouseClick(page->importButton, Qt::LeftButton);
    // Makes sure the import really took place, since selections would trivially survive one that
    // did nothing.
    ASSERT_EQ(email->index(0, 1).data().toString(), QStringLiteral("b@example.test"));
    QModelIndexList const recipients = page->emailSettingsView->selectionModel()->selectedRows();
    ASSERT_EQ(recipients.size(), 1);
    // The selection followed b from row 1 to row 0. Had it stuck to the row number, a would be
    // selected now.
    EXPECT_EQ(recipients.first().row(), 0);
    QModelIndexList const rows = page->notificationsSettingsView->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().data().toString(), condition);
}

TEST_F(NotificationsSettingsWidgetTest, ExportWritesTheSettingsFile)
{
    // Export is available before there is a recipient, because the condition entries already count
    // as settings.
    EXPECT_TRUE(page->exportButton->isEnabled());
    ASSERT_NO_FATAL_FAILURE(addRecipient("smtp.a", "a@example.test"));
    QTemporaryDir folder;
    QString const path = folder.filePath(QStringLiteral("out.xml"));
    ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose a location for the data"));
        ModalAnswer::enter(dialog, path);
    });
    QTest::mouseClick(page->exportButton, Qt::LeftButton);
    // Reads the file back with the loader itself, so the test compares the data and not the layout
    // of the XML. There may be no messages, and the loaded data must equal what the page holds.
    auto const [loaded, messages] = NotificationsSettings::loadFromFile(path);
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->data(), settings.data());
}

TEST(NotificationsSettingsWidgetEmptyTest, EmptySettingsImportWithoutAskingAndDisableExport)
{
    // fixupData() is deliberately not called here: without condition entries and recipients the
    // settings count as empty.
    NotificationsSettings settings;
    EmailSettingsModel email(settings, nullptr);
    NotificationsSettingsWidget page(settings);
    page.setEmailSettingsModel(&email);
    EXPECT_TRUE(page.settingsEmpty());
    EXPECT_FALSE(page.exportButton->isEnabled());
    // The one answer set up is for a file dialog, so the import has to go straight to it without
    // the overwrite question.
    ModalAnswer::next<QFileDialog>([](QFileDialog* dialog) { ModalAnswer::cancel(dialog); });
    QTest::mouseClick(page.importButton, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The processor's settings arrive after the recipients model: Export
    // follows them.
    NotificationsSettings arrived;
    // The condition entries are built in another object and handed over in one setData() call, so
    // the page learns of them through a change of its own settings while it is already in use.
    arrived.fixupData();
    NotificationsSettingsData data = arrived.data();
    ASSERT_TRUE(settings.setData(std::move(data)));
    EXPECT_TRUE(page.exportButton->isEnabled());
}

} // namespace NotificationsSettingsWidgetTestCases
