/*
 * Checks pages and prompts for remote use and start-up failure through their real widgets. The
 * waiting and transfer pages are driven directly, and their pictures are told apart by pixmap
 * address. The text prompt and the failure page block in getText() and exec(), so those tests
 * queue a zero timer beforehand; it fires inside the nested event loop and acts as the user.
 */
#include <widgets/remote/file_transfer_widget.h>
#include <widgets/remote/halcyte_input_dialog.h>
#include <widgets/remote/initialisation_error_widget.h>
#include <widgets/remote/remote_waiting_widget.h>

#include <widgets/controls/halcyte_progress_widget.h>
#include <widgets/main_window/file_transfer_progress_handler.h>

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace RemotePagesTestCases {

TEST(RemotePagesTest, TheWaitingPageShowsItsModesPictureAndItsCancelGivesUpTheWait)
{
    RemoteWaitingWidget page;
    int cancelled = 0;
    page.setCancelHandler([&cancelled] { ++cancelled; });
    EXPECT_EQ(page.mode(), 0);
    // Addresses are compared, not image contents, so going back to the first mode must yield the
    // very same QPixmap object.
    QPixmap const* const waiting = page.pixmap();
    page.setSyncing(true);
    EXPECT_EQ(page.mode(), 1);
    QPixmap const* const syncing = page.pixmap();
    EXPECT_NE(waiting, syncing);
    page.setSyncing(false);
    EXPECT_EQ(page.pixmap(), waiting);

    page.setText(QStringLiteral("Waiting for another remote user to disconnect..."));
    EXPECT_EQ(page.progressWidget()->textLabel()->text(), QStringLiteral("Waiting for another remote user to disconnect..."));
    page.setCancelVisible(true);
    page.show();
    QTest::mouseClick(page.progressWidget()->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(cancelled, 1);
}

TEST(RemotePagesTest, TheTransferPageShowsTheExportingPictureWhileTheProcessorSends)
{
    // The page is given a pointer to the handler, so the handler is declared first and outlives
    // it.
    FileTransferProgressHandler handler;
    FileTransferWidget page(&handler);
    QPixmap const* const initial = page.pixmap();
    handler.direction = 1;
    page.setProgress(10, 100);
    EXPECT_FALSE(page.importing());
    EXPECT_EQ(page.pixmap(), initial);
    // Changed behind the page's back: the direction is picked up at the next setProgress(), where
    // 0 means importing and 1 does not.
    handler.direction = 0;
    page.setProgress(20, 100);
    EXPECT_TRUE(page.importing());
    EXPECT_NE(page.pixmap(), initial);
}

TEST(RemotePagesTest, TheTextPromptLimitsItsLengthSelectsItsTextAndTellsHowItWasLeft)
{
    struct Case {
        char const* name;
        std::function<void(HalcyteInputDialog*)> act;
        bool ok;
        QString text;
    };
    Case const cases[] = {
        {"typed beyond the limit, OK",
         [](HalcyteInputDialog* d) {
             // With "Old" fully selected, the first key replaces it. Ten letters against a limit
             // of 8 then leave "ABCDEFGH"; without the selection the text would have become
             // "OldABCDE".
             EXPECT_EQ(d->lineEdit()->selectedText(), QStringLiteral("Old"));
             QTest::keyClicks(d->lineEdit(), QStringLiteral("ABCDEFGHIJ"));
             QTest::keyClick(d->lineEdit(), Qt::Key_Return);
         },
         true, QStringLiteral("ABCDEFGH")},
        {"Cancel", [](HalcyteInputDialog* d) { d->reject(); }, false, QString()},
        {"Escape", [](HalcyteInputDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false, QString()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Queued before getText() blocks. Capturing the case by reference works because getText()
        // returns within the same loop pass.
        QTimer::singleShot(0, [&c] {
            // getText() creates the dialog itself and hands out no pointer, so it is looked up
            // among the visible top-level widgets.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* const dialog = qobject_cast<HalcyteInputDialog*>(widget); dialog && dialog->isVisible()) {
                    c.act(dialog);
                    return;
                }
            }
            ADD_FAILURE() << "no prompt";
        });
        // Starts as the opposite of the expected value, so a call that never writes the flag is
        // noticed.
        bool ok = !c.ok;
        QString const text = HalcyteInputDialog::getText(nullptr, QStringLiteral("Name"), QStringLiteral("Project name"),
                                                         8, QLineEdit::Normal, QStringLiteral("Old"), &ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(text, c.text);
        // QString's comparison treats null and empty as equal, so the null result of a cancelled
        // prompt needs its own check.
        EXPECT_EQ(text.isNull(), !c.ok);
    }
}

TEST(RemotePagesTest, TheHardwareFailurePageListsTheFailedComponentsAndEndsItsWait)
{
    struct Case {
        char const* name;
        unsigned int result;
        int lines;
        bool wrap;
    };
    // Each set bit gives one line: 0x7 is 1 + 2 + 4, hence three lines, and with them word wrap is
    // on.
    Case const cases[] = {{"one flag", 0x1, 1, false}, {"three flags", 0x7, 3, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        InitialisationErrorWidget page;
        page.setPlatformConfiguration(c.result, nullptr);
        page.show();
        EXPECT_EQ(page.listLabel()->text().split(QLatin1Char('\n')).size(), c.lines);
        EXPECT_EQ(page.listLabel()->wordWrap(), c.wrap);
        EXPECT_FALSE(page.componentsLabel()->text().isEmpty());
    }
    // Escape, hiding and OK must each end the wait; a way out that failed to do so would leave
    // exec() blocked.
    std::vector<std::function<void(InitialisationErrorWidget&)>> const ends = {
        [](InitialisationErrorWidget& p) { QTest::keyClick(&p, Qt::Key_Escape); },
        [](InitialisationErrorWidget& p) { p.hide(); },
        [](InitialisationErrorWidget& p) { QTest::mouseClick(p.okButton(), Qt::LeftButton); },
    };
    for (auto const& end : ends) {
        InitialisationErrorWidget page;
        page.show();
        // Posted before exec() so that it runs inside that loop. The page as context object
        // cancels the call if the page is destroyed first.
        QTimer::singleShot(0, &page, [&page, &end] { end(page); });
        page.exec();
        EXPECT_FALSE(page.waiting());
    }
}

} // namespace RemotePagesTestCases
