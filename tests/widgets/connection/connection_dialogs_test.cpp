/*
 * Runs the connection dialogs and checks their result codes, texts, layout and password digest.
 * Since exec blocks, the tests that need a result queue a click or key with a zero timer first,
 * and it fires inside the dialog's own event loop. The four choice dialogs are made through
 * functions returning their common base, so one table drives the same checks for each. The
 * password dialog takes its inputs from fields set before exec and gives its digest afterwards.
 */
#include <widgets/connection/authentication_dialog.h>
#include <widgets/connection/close_project_dialog.h>
#include <widgets/connection/disconnect_dialog.h>
#include <widgets/connection/exit_dialog.h>
#include <widgets/connection/shutdown_dialog.h>

#include <gtest/gtest.h>

#include <QCommandLinkButton>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace ConnectionDialogsTestCases {

// Every choice dialog: each button's result, Cancel, Escape and closing the
// window give 0, Enter presses Cancel (the default), and the texts.
TEST(ConnectionDialogsTest, EachChoiceAndEachWayOutGivesItsResult)
{
    struct Case {
        char const* name;
        // Returns a new dialog that the caller owns; a fresh one is made for each run, so no
        // result carries over.
        std::function<ChoiceDialog*()> make;
        // Object names in the order of their results: the first gives 2, the next 3, and so on.
        QStringList buttons;
        QString title;
    };
    Case const cases[] = {
        {"disconnect", [] { return new DisconnectDialog; }, {"disconnectButton", "shutdownButton"}, "Disconnect"},
        {"shutdown", [] { return new ShutdownDialog; }, {"disconnectButton", "shutdownButton"}, "Exit"},
        {"exit", [] { return new ExitDialog; }, {"disconnectButton", "closeButton", "shutdownButton"},
         "Exit Quorvel Remote"},
        {"close project", [] { return new CloseProjectDialog; }, {"closeButton", "disconnectButton", "shutdownButton"},
         "Close Project"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Read for its texts and default button, never executed.
        std::unique_ptr<ChoiceDialog> probe(c.make());
        EXPECT_EQ(probe->windowTitle(), c.title);
        EXPECT_EQ(probe->form().titleLabel->text(), c.title);
        EXPECT_TRUE(probe->form().messageLabel->text().contains(QStringLiteral("processor")));
        EXPECT_TRUE(probe->form().cancelButton->isDefault());
        for (int index = 0; index < c.buttons.size(); ++index) {
            std::unique_ptr<ChoiceDialog> dialog(c.make());
            // The button is found by object name, so renaming it in the form breaks this lookup;
            // the assertion keeps a null pointer out of the click.
            auto* const button = dialog->findChild<QCommandLinkButton*>(c.buttons[index]);
            ASSERT_NE(button, nullptr) << c.buttons[index].toStdString();
            // Queued before exec, which does not return until the dialog is done. With the dialog
            // as context, the call is dropped if the dialog goes first.
            QTimer::singleShot(0, dialog.get(), [button] { QTest::mouseClick(button, Qt::LeftButton); });
            // Choices start at 2, clear of QDialog's Rejected (0) and Accepted (1). The number
            // belongs to the position and not to the name: disconnectButton gives 2 in the exit
            // dialog but 3 in the close project dialog.
            EXPECT_EQ(dialog->exec(), index + 2);
        }
        // Return is sent to the dialog itself and not to a button, so it tests the default button;
        // Escape and close go through QDialog's own rejection.
        std::vector<std::function<void(ChoiceDialog&)>> const ways = {
            [](ChoiceDialog& d) { QTest::mouseClick(d.form().cancelButton, Qt::LeftButton); },
            [](ChoiceDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
            [](ChoiceDialog& d) { QTest::keyClick(&d, Qt::Key_Return); },
            [](ChoiceDialog& d) { d.close(); },
        };
        for (auto const& way : ways) {
            std::unique_ptr<ChoiceDialog> dialog(c.make());
            ChoiceDialog* const raw = dialog.get();
            QTimer::singleShot(0, raw, [raw, way] { way(*raw); });
            EXPECT_EQ(dialog->exec(), 0);
        }
    }
}

// Each choice's text and description are shown whole however the fonts wrap
// them: the dialog grows to fit its content when it is shown.
TEST(ConnectionDialogsTest, EachChoiceIsShownWhole)
{
    std::function<ChoiceDialog*()> const makers[] = {
        [] { return new DisconnectDialog; },
        [] { return new ShutdownDialog; },
        [] { return new ExitDialog; },
        [] { return new CloseProjectDialog; },
    };
    for (auto const& make : makers) {
        std::unique_ptr<ChoiceDialog> dialog(make());
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        // Shown without exec, as just the geometry is needed and that is settled once the window
        // is exposed.
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        for (QCommandLinkButton* const button : dialog->form().choiceButtons) {
            SCOPED_TRACE(button->objectName().toStdString());
            // QCommandLinkButton makes heightForWidth protected, while it is public in QWidget;
            // the virtual call through the base still reaches the button's own version.
            QWidget const* const widget = button;
            EXPECT_GE(button->height(), widget->heightForWidth(button->width()));
            // A button's geometry is in its parent's coordinates, so this comparison needs the
            // buttons to be direct children of the dialog.
            EXPECT_TRUE(dialog->rect().contains(button->geometry()));
        }
        // The layout's total includes its margins, so the whole content is covered and not the
        // buttons alone.
        EXPECT_GE(dialog->height(), dialog->layout()->totalHeightForWidth(dialog->width()));
        dialog->hide();
    }
}

// Gives the raw digest bytes, not hex text.
QByteArray connectionDialogsMd5(QByteArray const& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

TEST(ConnectionDialogsTest, ThePasswordDialogGivesTheDigestOfTheUtf8Password)
{
    struct Case {
        char const* name;
        QString password;
        QByteArray digest;
    };
    // The non-ASCII row tells encodings apart: its two letters are four bytes in UTF-8 but two in
    // Latin-1, which would give another digest.
    Case const cases[] = {
        {"plain", QStringLiteral("secret"), connectionDialogsMd5("secret")},
        {"non-ASCII letter", QString::fromUtf8("gr\xc3\xbc\xc3\x9f"), connectionDialogsMd5("gr\xc3\xbc\xc3\x9f")},
        {"empty", QString(), connectionDialogsMd5(QByteArray())},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        AuthenticationDialog dialog;
        EXPECT_EQ(dialog.form().passwordEdit->echoMode(), QLineEdit::Password);
        // Capturing by reference is fine here: exec returns before the dialog or the case goes out
        // of scope.
        QTimer::singleShot(0, &dialog, [&dialog, &c] {
            dialog.form().passwordEdit->insert(c.password);
            QTest::mouseClick(dialog.form().buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.authDigest(), c.digest);
        // An MD5 digest has 16 bytes whatever the password's length; as hex text it would have 32.
        EXPECT_EQ(dialog.authDigest().size(), 16);
    }
}

TEST(ConnectionDialogsTest, ThePasswordDialogsCaptionSaysWhetherAPasswordWasRefused)
{
    for (bool first : {true, false}) {
        AuthenticationDialog dialog;
        dialog.processorName = QStringLiteral("Stage (SIM7)");
        // Both fields are set before exec, so they are in place when the caption is read.
        dialog.firstAttempt = first;
        QString caption;
        // The caption is read while the dialog runs, so text composed as late as on showing is
        // still seen; Cancel then ends exec.
        QTimer::singleShot(0, &dialog, [&dialog, &caption] {
            caption = dialog.form().captionLabel->text();
            QTest::mouseClick(dialog.form().buttonBox->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Authentication required"));
        EXPECT_EQ(caption, first ? QStringLiteral("The processor Stage (SIM7) requires a password")
                                 : QStringLiteral("The password for processor Stage (SIM7) was incorrect"));
    }
}

} // namespace ConnectionDialogsTestCases
