#include "remote_app_arguments.h"
#include "test_management_app.h"

#include <modal_answer.h>

#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace RemoteProjectHooksTestCases {

// Saves the box as the user sees it when QV_SCREENSHOT_DIR names a folder.
void remoteProjectHooksScreenshot(QWidget* box, QString const& name)
{
    QString const folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    box->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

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
                remoteProjectHooksScreenshot(box, QStringLiteral("prompt"));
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
                remoteProjectHooksScreenshot(box, QStringLiteral("stop_video_") + QString::fromLatin1(c.button));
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

TEST_F(RemoteProjectHooksTest, TheBackupBoxStopsTheLoadOnlyWhenCancelled)
{
    QTemporaryDir folder;
    QString const path = folder.filePath(QStringLiteral("show.hfb"));
    struct Case {
        char const* name;
        QMessageBox::StandardButton button;
        bool result;
    };
    Case const cases[] = {
        {"ignore", QMessageBox::Ignore, true},
        {"cancel", QMessageBox::Cancel, false},
        {"save, then the file dialog closed", QMessageBox::Save, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString text;
        QString proposed;
        ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            remoteProjectHooksScreenshot(box, QStringLiteral("backup_box"));
            if (c.button == QMessageBox::Save) {
                ModalAnswer::next<QFileDialog>([&](QFileDialog* dialog) {
                    QLineEdit const* const edit = ModalAnswer::fileNameEdit(dialog);
                    proposed = edit ? edit->text() : QString();
                    ModalAnswer::cancel(dialog);
                });
            }
            ModalAnswer::click(box, box->button(c.button));
        });
        EXPECT_EQ(app->projectSession().backupWithUserCheck(path, QStringLiteral("v1.2")), c.result);
        EXPECT_EQ(text, QStringLiteral("The project %1 was last saved in an old software version (v1.2).").arg(path));
        if (c.button == QMessageBox::Save) {
            EXPECT_EQ(proposed, QStringLiteral("show.bck_v1.2.hfb"));
        }
    }
}

} // namespace RemoteProjectHooksTestCases
