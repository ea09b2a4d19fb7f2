/*
 * Runs the notifications settings page against a simulated processor and compares what the client
 * holds with what the processor holds. The fixture puts the default settings into the simulator
 * before it connects the client, so both start from the same conditions. The test then works
 * through the page's buttons and models, and reads the processor's copy back over the simulator's
 * command channel. Edits arrive there with a delay, so the comparison polls while events are
 * processed. Later steps build on the recipients that the earlier ones left behind.
 */
#include "remote_client_fixture.h"

#include <widgets/settings/notifications_settings_widget.h>

#include <modal_answer.h>
#include <object_hex.h>
#include <qt_printers.h>

#include <appengine/notifications/email_settings_model.h>
#include <appengine/notifications/notification_settings_model.h>
#include <appengine/notifications/notification_settings_proxy_model.h>
#include <appengine/notifications/notifications_settings.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <halcyte_session_data/session_notifications_settings.h>
#include <platform_configurations/platform_configuration.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace NotificationsPageEndToEndTestCases {

using State = RemoteManagementApp::State;

// The notifications page of the settings dialog, as the remote client builds
// it, against a simulated processor the client is connected to.
class NotificationsPageEndToEndTest : public RemoteClientFixture
{
protected:
    // Returns false at the first step that fails, for the test to assert on. The settings are put
    // between starting the simulator and connecting to it, so they are in place before the client
    // can read them.
    bool connectSimulator()
    {
        launch();
        if (!startSimulator(m_simulator))
            return false;
        // The processor holds an entry for every condition, as after its
        // first start.
        NotificationsSettings defaults;
        defaults.fixupData();
        SessionNotificationsSettings seeded;
        seeded.data = defaults.data();
        // The object travels as hex text at the end of the command; a reply other than exactly
        // "ok" counts as failure.
        if (m_simulator.command(QStringLiteral("put session 3 0 ") + QString::fromLatin1(ObjectHex::toHex(&seeded)))
            != QLatin1String("ok"))
            return false;
        if (!connectStarted(m_simulator))
            return false;
        // Only the email test's limit departs from the scaled timings: it is set to 10000
        // directly, so scaling does not touch it.
        RemoteTimings timings = remoteClientScaledTimings();
        timings.emailTestMs = 10000;
        m_app->setTimings(timings);
        return true;
    }

    // The page the settings stack built, given the connected processor's
    // configuration as the main window forwards it.
    NotificationsSettingsWidget* page()
    {
        // Searches the widgets of the whole application, as the test holds no pointer to the page.
        // The first match wins, so the answer is definite only while one such page exists; null
        // means none was built.
        for (QWidget* const widget : QApplication::allWidgets()) {
            if (auto* const found = qobject_cast<NotificationsSettingsWidget*>(widget))
                return found;
        }
        return nullptr;
    }

    // Fetches a fresh copy on every call, so a result kept from an earlier call does not follow
    // later edits.
    std::unique_ptr<SessionNotificationsSettings> stored()
    {
        QString const reply = m_simulator.command(QStringLiteral("get session 3 0"));
        // The prefix is three characters with its space, which is why decoding starts at mid(3):
        // "ok 0a1b" leaves "0a1b".
        if (!reply.startsWith(QLatin1String("ok ")))
            return nullptr;
        QString error;
        std::unique_ptr<Archive::ObjectBase> object = ObjectHex::fromHex(reply.mid(3).toLatin1(), error);
        return std::unique_ptr<SessionNotificationsSettings>(
            dynamic_cast<SessionNotificationsSettings*>(object.release()));
    }

    // Both sides may still move while this waits: the client's settings are held by reference and
    // the processor's copy is read again on each poll. False means they had not become equal
    // within remoteStepLimit.
    bool simulatorHoldsTheSettings()
    {
        NotificationsSettings const& settings = *m_app->engine().notificationsSettings;
        return QvTest::processEventsUntil(
            [&] {
                // A failed read counts as not equal yet, so the polling goes on.
                auto const object = stored();
                return object && object->data == settings.data();
            },
            remoteStepLimit);
    }

    // The assertions here end only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well.
    void addRecipient(NotificationsSettingsWidget& on, QString const& server, QString const& address)
    {
        EmailSettingsModel* const email = on.emailSettingsModel();
        QTest::mouseClick(on.addButton, Qt::LeftButton);
        // The added recipient is taken to be the last row: with one already there, the click makes
        // rowCount 2 and the row is 1.
        int const row = email->rowCount() - 1;
        ASSERT_TRUE(email->setData(email->index(row, 0), server));
        ASSERT_TRUE(email->setData(email->index(row, 1), address));
    }

    SimulatedProcessorProcess m_simulator;
    QTemporaryDir m_files;
};

TEST_F(NotificationsPageEndToEndTest, RecipientsConditionsTestsAndFilesReachTheProcessor)
{
    ASSERT_TRUE(connectSimulator());
    m_app->setPlatformConfiguration(Platform::W6, false);
    NotificationsSettingsWidget* const settingsPage = page();
    ASSERT_NE(settingsPage, nullptr);
    ASSERT_NE(settingsPage->emailSettingsModel(), nullptr);
    // The page has to edit the model of the application's configuration; edits to a separate one
    // would not be the client's settings.
    EXPECT_EQ(settingsPage->emailSettingsModel(), m_app->getPlatformConfiguration()->emailSettingsModel());
    // Both models hold their commits back for a delay; a short one keeps the polls below short.
    settingsPage->emailSettingsModel()->setCommitDelay(20);
    settingsPage->notificationsModel()->setCommitDelay(20);
    settingsPage->resize(900, 700);
    settingsPage->show();

    // A recipient and a condition for it, made on the page.
    ASSERT_NO_FATAL_FAILURE(addRecipient(*settingsPage, "smtp.example.com", "ops@example.com"));
    QAbstractItemModel* const conditions = settingsPage->notificationsSettingsView->model();
    // Recipients' columns start at 3, each headed by its address, after three fixed ones.
    ASSERT_EQ(conditions->headerData(3, Qt::Horizontal).toString(), QStringLiteral("ops@example.com"));
    QModelIndex const cell = conditions->index(0, 3);
    QString const condition = conditions->index(0, 0).data().toString();
    ASSERT_TRUE(conditions->setData(cell, Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(simulatorHoldsTheSettings());
    auto const object = stored();
    ASSERT_EQ(object->data.emailSettings.size(), 1u);
    EXPECT_EQ(object->data.emailSettings[0].smtpServer, QStringLiteral("smtp.example.com"));
    NotificationsSettings const& settings = *m_app->engine().notificationsSettings;
    // The view shows a proxy, whose rows need not match the order of the settings, so the cell is
    // mapped to its source row before the condition is looked up.
    std::optional<Condition> const first = settings.getCondition(
        settingsPage->notificationsProxy()->mapToSource(cell).row());
    ASSERT_TRUE(first);
    EXPECT_EQ(settings.getConditionString(*first), condition);
    EXPECT_TRUE(object->data.emailSettings[0].isEnabledForCondition(*first));

    // A server that refuses: the processor answers that the test failed.
    ASSERT_NO_FATAL_FAILURE(addRecipient(*settingsPage, "smtp.example.invalid", "night@example.com"));
    QString informative;
    QTimer watcher;
    // The result box comes at some moment after the click, so a timer looks for it every 5 ms. The
    // texts are read before accept() closes the box.
    QObject::connect(&watcher, &QTimer::timeout, [&informative] {
        if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            informative = box->windowTitle() + QLatin1Char('|') + box->informativeText();
            box->accept();
        }
    });
    watcher.start(5);
    // Column 2 of a recipient's row carries its test button; row 1 is the recipient just added.
    auto* const button = qobject_cast<QPushButton*>(
        settingsPage->emailSettingsView->indexWidget(settingsPage->emailSettingsModel()->index(1, 2)));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !informative.isEmpty(); }, remoteStepLimit));
    // Left running, the watcher would also accept the question box that the import opens below.
    watcher.stop();
    EXPECT_EQ(informative,
              QStringLiteral("Test Email Failed|Test email to 'smtp.example.invalid:night@example.com' was unsuccessful"));
    ASSERT_TRUE(simulatorHoldsTheSettings());

    // Exported, changed, imported: the processor holds the exported settings again.
    NotificationsSettingsData const exported = settings.data();
    QString const path = m_files.filePath(QStringLiteral("notifications_settings.xml"));
    ASSERT_TRUE(settingsPage->exportButton->isEnabled());
    // The answer is set up before the click, because the dialog runs while the click is being
    // handled.
    ModalAnswer::next<QFileDialog>([&path](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
    QTest::mouseClick(settingsPage->exportButton, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(path));
    settingsPage->emailSettingsView->selectRow(0);
    QTest::mouseClick(settingsPage->removeButton, Qt::LeftButton);
    // Row 0 was the first recipient, so the one with the refusing server remains.
    ASSERT_EQ(settings.emailSettingCount(), 1);
    ASSERT_TRUE(simulatorHoldsTheSettings());
    EXPECT_EQ(stored()->data.emailSettings.size(), 1u);

    // Two dialogs follow one click: the question, then the file dialog. The second answer is set
    // up before Yes is pressed, since that press leads to the file dialog.
    ModalAnswer::next<QMessageBox>([&path](QMessageBox* question) {
        ModalAnswer::next<QFileDialog>([&path](QFileDialog* dialog) { ModalAnswer::enter(dialog, path); });
        ModalAnswer::clickButton(question, QStringLiteral("Yes"));
    });
    QTest::mouseClick(settingsPage->importButton, Qt::LeftButton);
    EXPECT_EQ(settings.data(), exported);
    EXPECT_EQ(settingsPage->emailSettingsModel()->rowCount(), 2);
    // Three fixed columns and one for each of the two recipients that are back.
    EXPECT_EQ(conditions->columnCount(), 5);
    ASSERT_TRUE(simulatorHoldsTheSettings());
    EXPECT_EQ(stored()->data, exported);
}

} // namespace NotificationsPageEndToEndTestCases
