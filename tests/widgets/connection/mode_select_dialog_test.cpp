/*
 * Runs the dialog modally once for each listed way of leaving it and compares what exec() returns,
 * then checks the texts, icons, default button and size of a dialog that is never shown. Every
 * case builds a fresh dialog, so one result cannot leak into the next.
 */
#include <widgets/connection/mode_select_dialog.h>

#include <gorvik_widgets/buttons/command_button.h>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ModeSelectDialogTestCases {

TEST(ModeSelectDialogTest, EachWayOfLeavingGivesItsResult)
{
    struct Case
    {
        char const* what;
        std::function<void(ModeSelectDialog&)> act;
        int result;
    };
    Case const cases[] = {
        {"remote button", [](ModeSelectDialog& d) { QTest::mouseClick(d.form().remoteButton, Qt::LeftButton); },
         ModeSelectDialog::Remote},
        {"offline button", [](ModeSelectDialog& d) { QTest::mouseClick(d.form().offlineButton, Qt::LeftButton); },
         ModeSelectDialog::Offline},
        {"close button", [](ModeSelectDialog& d) { QTest::mouseClick(d.form().closeButton, Qt::LeftButton); },
         ModeSelectDialog::Closed},
        {"Escape", [](ModeSelectDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, ModeSelectDialog::Closed},
        {"window closed", [](ModeSelectDialog& d) { d.close(); }, ModeSelectDialog::Closed},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        ModeSelectDialog dialog;
        // exec() blocks in its own event loop, so the action is queued first and runs once that
        // loop turns. Called directly before exec(), it would act on a dialog that is not yet
        // open. The dialog is the timer's context object, so the call is dropped if the dialog
        // goes away first.
        QTimer::singleShot(0, &dialog, [&] { c.act(dialog); });
        EXPECT_EQ(dialog.exec(), c.result);
    }
}

TEST(ModeSelectDialogTest, ShowsTheTwoProgramsAndClose)
{
    ModeSelectDialog dialog;
    EXPECT_EQ(dialog.parent(), nullptr);
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Quorvel Remote - Select Mode");
    EXPECT_EQ(dialog.form().remoteButton->text().toStdString(), "Start Quorvel Remote");
    EXPECT_EQ(dialog.form().offlineButton->text().toStdString(), "Start Quorvel Offline Editor");
    EXPECT_EQ(dialog.form().offlineButton->description().toStdString(),
              "Quorvel Offline allows editing of project files");
    EXPECT_FALSE(dialog.form().remoteButton->icon().isNull());
    EXPECT_FALSE(dialog.form().offlineButton->icon().isNull());
    // An autoDefault button becomes the default while it has focus. With that off for the remote
    // button, Return still means Close when the remote button is focused.
    EXPECT_TRUE(dialog.form().closeButton->isDefault());
    EXPECT_FALSE(dialog.form().remoteButton->autoDefault());
    EXPECT_EQ(dialog.size(), QSize(482, 227));
}

} // namespace ModeSelectDialogTestCases
