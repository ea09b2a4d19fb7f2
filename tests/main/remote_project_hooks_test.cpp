#include "remote_app_arguments.h"
#include "test_management_app.h"

#include <modal_answer.h>

#include <main/remote_management_app.h>

#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace RemoteProjectHooksTestCases {

// The offline editor's application object, made but not launched.
class RemoteProjectHooksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_arguments = std::make_unique<RemoteAppArguments>(std::initializer_list<QByteArray>{"--offline"});
        app = static_cast<RemoteManagementApp*>(RemoteManagementApp::create(m_arguments->argc(), m_arguments->argv()));
        // Not launched: the dialogs' event loops must not start the launch.
        QCoreApplication::removePostedEvents(app);
    }
    void TearDown() override { ManagementApp::destroy(); }

    RemoteManagementApp* app = nullptr;

private:
    TemporaryHome m_home;
    std::unique_ptr<RemoteAppArguments> m_arguments;
};

TEST_F(RemoteProjectHooksTest, APromptAnswersOneForOkTwoForCancelAndZeroWhenItTimesOut)
{
    struct Case {
        char const* name;
        int timeoutMs;
        std::function<void(QMessageBox*)> answer;
        int expected;
    };
    Case const cases[] = {
        {"ok", 0, [](QMessageBox* box) { ModalAnswer::click(box, box->button(QMessageBox::Ok)); }, 1},
        {"cancel", 0, [](QMessageBox* box) { ModalAnswer::click(box, box->button(QMessageBox::Cancel)); }, 2},
        {"escape", 0, [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, 2},
        {"time-out", 1, {}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString title;
        if (c.answer) {
            ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
                title = box->windowTitle();
                c.answer(box);
            });
        }
        EXPECT_EQ(app->prompt(QStringLiteral("Recover Project"), QStringLiteral("Recover?"), c.timeoutMs), c.expected);
        if (c.answer) {
            EXPECT_EQ(title, QStringLiteral("Recover Project"));
        }
    }
}

TEST_F(RemoteProjectHooksTest, NotificationsReplaceEachOtherUnderOneIdAndTheProgramsOwnCarryTheirText)
{
    QUuid const id = QUuid::createUuid();
    app->showNotification(id, QStringLiteral("first"), Notification::Warning);
    app->showNotification(id, QStringLiteral("second"), Notification::Error);
    std::shared_ptr<Notification> const shown = NotificationController::notification(id);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QStringLiteral("second"));
    EXPECT_EQ(shown->type, Notification::Error);
    EXPECT_EQ(shown->action, nullptr);
    EXPECT_EQ(shown->flags, 0u);

    app->showNotification(ManagementApp::legacySoftwareNotificationId, QString(), Notification::Warning);
    std::shared_ptr<Notification> const legacy
        = NotificationController::notification(ManagementApp::legacySoftwareNotificationId);
    ASSERT_NE(legacy, nullptr);
    EXPECT_FALSE(legacy->text().isEmpty());
    NotificationController::cleanup();
}

TEST_F(RemoteProjectHooksTest, ClosingAskedToStopVideoDiffersOnlyInItsTexts)
{
    struct Case {
        ManagementApp::StopVideoTrigger trigger;
        char const* title;
        char const* button;
    };
    Case const cases[] = {
        {ManagementApp::CloseProject, "Close Project", "Close"},
        {ManagementApp::ShutdownProcessor, "Shutdown Processor", "Shutdown"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.title);
        for (bool confirm : {true, false}) {
            QString title;
            QString informative;
            ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
                title = box->windowTitle();
                informative = box->informativeText();
                if (confirm)
                    ModalAnswer::clickButton(box, QString::fromLatin1(c.button));
                else
                    QTest::keyClick(box, Qt::Key_Escape);
            });
            EXPECT_EQ(app->canStopVideo(c.trigger), confirm);
            EXPECT_EQ(title, QString::fromLatin1(c.title));
            EXPECT_EQ(informative, QStringLiteral("This action will stop outputting video."));
        }
    }
}

} // namespace RemoteProjectHooksTestCases
