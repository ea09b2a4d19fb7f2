/*
 * Checks three modal dialogs: a table of failed files, a prompt for a clashing file name, and a
 * message handler that gathers lines for one box. Because exec() blocks until the dialog closes, a
 * test that opens one first queues an answer with ModalAnswer::next. The answering lambda reads or
 * clicks while the dialog is up, and the results are checked after it has closed.
 */
#include <widgets/dialogs/error_box_message_handler.h>
#include <widgets/dialogs/error_dialog.h>
#include <widgets/dialogs/file_name_clash_dialog.h>

#include <debug_capture.h>
#include <modal_answer.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace ErrorDialogsTestCases {

TEST(ErrorDialogTest, ListsEachFileWithItsErrorUnderTwoHeaders)
{
    ErrorDialog dialog({{QStringLiteral("01-a.png"), QStringLiteral("Permission denied")},
                        {QStringLiteral("02-b.jpeg"), QStringLiteral("No space left on device")}});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Errors"));
    QTableWidget* const table = dialog.table();
    ASSERT_EQ(table->rowCount(), 2);
    ASSERT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("02-b.jpeg"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("No space left on device"));
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Filename"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Error"));
    EXPECT_EQ(table->horizontalHeaderItem(0)->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft));
    EXPECT_TRUE(table->verticalHeader()->isHidden());

    auto* const dismiss = dialog.findChild<QPushButton*>();
    ASSERT_NE(dismiss, nullptr);
    EXPECT_EQ(dismiss->text(), QStringLiteral("Dismiss"));
    ModalAnswer::next<QDialog>([dismiss](QDialog* d) { ModalAnswer::click(d, dismiss); });
    EXPECT_EQ(dialog.exec(), int(QDialog::Accepted));
}

TEST(ErrorDialogTest, AnEmptyListShowsTheHeadersOnly)
{
    ErrorDialog dialog({});
    EXPECT_EQ(dialog.table()->rowCount(), 0);
    EXPECT_EQ(dialog.table()->horizontalHeaderItem(1)->text(), QStringLiteral("Error"));
}

TEST(FileNameClashDialogTest, EachButtonGivesItsChoice)
{
    struct Case {
        char const* button;
        int choice;
        bool tick;
    };
    // The choice numbers run from 0 for Replace to 3 for Cancel. The box is ticked in two of the
    // four cases, so that the flag is seen to follow the check box and not the choice; the tick is
    // kept even with Cancel.
    Case const cases[] = {{"Replace", 0, false}, {"Keep Both", 1, true}, {"Skip", 2, false}, {"Cancel", 3, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.button);
        FileNameClashDialog dialog(QStringLiteral("a.png"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("File name conflict"));
        EXPECT_EQ(dialog.text(), QStringLiteral("File named \"a.png\" already exists in the specified directory."));
        ASSERT_NE(dialog.checkBox(), nullptr);
        EXPECT_EQ(dialog.checkBox()->text(), QStringLiteral("Apply to all"));
        // Cancel is the choice before anyone has answered, so a dialog closed without a button
        // does not read as Replace.
        EXPECT_EQ(dialog.choice(), 3);
        QString const text = QString::fromLatin1(c.button);
        bool const tick = c.tick;
        // The dialog has no meta-object of its own: it is found as a message box.
        ModalAnswer::next<QMessageBox>([text, tick](QMessageBox* d) {
            // The tick comes first, since clicking a button closes the box.
            if (tick)
                QTest::mouseClick(d->checkBox(), Qt::LeftButton);
            ModalAnswer::clickButton(d, text);
        });
        dialog.exec();
        EXPECT_EQ(dialog.choice(), c.choice);
        EXPECT_EQ(dialog.getDoNotOpenDialogFlag(), c.tick);
    }
}

TEST(FileNameClashDialogTest, EscapeLeavesCancel)
{
    FileNameClashDialog dialog(QStringLiteral("b.png"));
    ModalAnswer::next<QMessageBox>([](QMessageBox* d) { QTest::keyClick(d, Qt::Key_Escape); });
    dialog.exec();
    EXPECT_EQ(dialog.choice(), 3);
    EXPECT_FALSE(dialog.getDoNotOpenDialogFlag());
}

TEST(ErrorBoxMessageHandlerTest, ShowsTheCollectedLinesInOneBoxAndLogsEachMessage)
{
    LogCapture log;
    QString shownTitle;
    QString shownText;
    ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
        shownTitle = box->windowTitle();
        shownText = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        ModalAnswer::clickButton(box, QStringLiteral("OK"));
    });
    {
        // The box opens when the handler is destroyed at the end of this scope, so its title and
        // text are copied into variables that outlive the handler.
        ErrorBoxMessageHandler handler(nullptr, QStringLiteral("Fixture packs"));
        handler.handleStringMessage(QStringLiteral("one\ntwo\nthree"));
        handler.handleCaptionedMessage(QStringLiteral("caption"), QStringLiteral("100%d done"));
        // The first message splits into three lines and the second adds one, without its caption.
        // The log takes one entry per message, hence 2 entries for 4 lines.
        EXPECT_EQ(handler.lines().size(), 4);
    }
    EXPECT_EQ(shownTitle, QStringLiteral("Fixture packs"));
    EXPECT_EQ(shownText, QStringLiteral("one\ntwo\nthree\n100%d done"));
    auto const entries = log.taken();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].level, 131u);
    EXPECT_NE(entries[1].text.find("100%d done"), std::string::npos) << "logged literally";
}

TEST(ErrorBoxMessageHandlerTest, KeepsThirtyOneLinesAndMarksTheCut)
{
    LogCapture log;
    QStringList shown;
    ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
        shown = box->text().split(QLatin1Char('\n'));
        ModalAnswer::clickButton(box, QStringLiteral("OK"));
    });
    {
        ErrorBoxMessageHandler handler(nullptr, QStringLiteral("t"));
        for (int i = 0; i < 40; ++i)
            handler.handleStringMessage(QStringLiteral("line %1").arg(i));
    }
    ASSERT_EQ(shown.size(), 32);
    EXPECT_EQ(shown[30], QStringLiteral("line 30"));
    EXPECT_EQ(shown[31], QStringLiteral("..."));
    EXPECT_EQ(log.taken().size(), 32u);
}

TEST(ErrorBoxMessageHandlerTest, ShowsNothingWithoutMessages)
{
    // A box would be left unanswered and fail on the next test's modal wait.
    ErrorBoxMessageHandler handler(nullptr, QStringLiteral("t"));
    EXPECT_TRUE(handler.lines().isEmpty());
}

} // namespace ErrorDialogsTestCases
