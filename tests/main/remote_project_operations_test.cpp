#include "remote_test_configuration_fixture.h"

#include <object_hex.h>

#include <appengine/halcyte_actions.h>
#include <appengine/state_machine_events.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>
#include <commands/live_controls/set_blackout_fade_time_command.h>
#include <comm/comm.h>
#include <comm/comm_synchro.h>
#include <comm/net_controller.h>
#include <commands/groups/set_group_offset_command.h>
#include <commands/transforms/move_fixtures_command.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/data_model/new_project_data.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/project/project_properties.h>
#include <main/project/project_file_format.h>
#include <main/project/project_session.h>
#include <main/remote_project_operations.h>
#include <main/remote_timings.h>
#include <models/canvas/geometry/geometry_cache.h>
#include <processor_comms/models/project_library.h>
#include <processor_comms/payloadless_packet.h>
#include <widgets/main_window/main_window.h>
#include <widgets/remote/halcyte_input_dialog.h>

#include <crafted_project_file.h>
#include <message_box_recorder.h>
#include <modal_answer.h>

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

namespace RemoteProjectOperationsTestCases {

using State = RemoteManagementApp::State;

// Runs the action on the next window of type T that shows (a name prompt, a
// file dialog, a question box), whatever shows before it: looked for whenever
// a window shows, from the event loop the window runs. None within a limit
// that only a failure reaches fails the test.
template <class T>
class RemoteProjectsAnswer : public QObject
{
public:
    explicit RemoteProjectsAnswer(std::function<void(T*)> action)
        : QObject(QCoreApplication::instance())
        , m_action(std::move(action))
    {
        QCoreApplication::instance()->installEventFilter(this);
        m_limit.setSingleShot(true);
        connect(&m_limit, &QTimer::timeout, this, [this] {
            finish();
            ADD_FAILURE() << "no " << T::staticMetaObject.className() << " showed";
        });
        m_limit.start(std::chrono::minutes(2));
        QTimer::singleShot(0, this, &RemoteProjectsAnswer::look);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<T*>(watched))
            QTimer::singleShot(0, this, &RemoteProjectsAnswer::look);
        return false;
    }

private:
    void look()
    {
        if (m_done)
            return;
        for (QWidget* const widget : QApplication::topLevelWidgets()) {
            if (auto* const window = qobject_cast<T*>(widget); window && window->isVisible()) {
                finish();
                m_action(window);
                return;
            }
        }
    }

    void finish()
    {
        m_done = true;
        m_limit.stop();
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
    }

    std::function<void(T*)> m_action;
    QTimer m_limit;
    bool m_done = false;
};

template <class T>
void remoteProjectsAnswer(std::function<void(T*)> action)
{
    new RemoteProjectsAnswer<T>(std::move(action));
}

void remoteProjectsClick(QString const& button)
{
    remoteProjectsAnswer<QMessageBox>([button](QMessageBox* box) { ModalAnswer::clickButton(box, button); });
}

class RemoteProjectOperationsTest : public RemoteTestConfigurationFixture
{
protected:
    // A launched client connected to a simulator, in "Connected".
    void connectToSimulator()
    {
        launch();
        ASSERT_TRUE(connectSimulator(m_simulator));
    }

    // Connects again after the last connection went.
    void reconnect()
    {
        QvTest::processEventsUntil([&] { return m_removals > m_removalsAtDiscovery; }, remoteStepLimit);
        unsigned int const key = discovered(QStringLiteral("SIM0001"));
        ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
        ASSERT_TRUE(m_app->connectToProcessor(key));
    }

    // Creates the project on the processor and waits for it to be connected.
    void create(QString const& name)
    {
        NewProjectData data;
        data.name = name;
        data.platform = 0;
        ASSERT_TRUE(m_app->createProject(data));
        EXPECT_EQ(m_app->state(), State::WaitingForProjectOpen);
        ASSERT_TRUE(reaches(State::ProjectConnected, remoteStepLimit))
            << State::stateName(m_app->state()) << m_app->messages.join('\n').toStdString();
        EXPECT_EQ(m_app->remoteProjectName(), name);
    }

    QString command(QString const& line) { return m_simulator.command(line); }
    int received(int type) { return command(QStringLiteral("received %1").arg(type)).mid(3).toInt(); }
    bool commandUntil(QString const& line, QString const& reply)
    {
        return QvTest::processEventsUntil([&] { return command(line) == reply; }, remoteStepLimit);
    }
    bool synced(QString const& project)
    {
        return commandUntil(QStringLiteral("status"),
                            QStringLiteral("ok peer=1 soft=0 waiting=0 project=%1 synced=1").arg(project));
    }

    static QString propertiesCommand(char const* verb)
    {
        return QStringLiteral("%1 project %2 %3")
            .arg(QLatin1String(verb))
            .arg(Halcyte::projectPropertiesTag.getArrayId())
            .arg(Halcyte::projectPropertiesTag.getObjId());
    }
    static quint8 localFadeTime()
    {
        Archive::ConstObjectPtr<ProjectProperties> const properties(Archive::get(Halcyte::projectPropertiesTag));
        return properties ? properties->blackoutFadeTime : 0xFF;
    }
    static QString localPropertiesReply()
    {
        Archive::ConstObjectPtr<ProjectProperties> const properties(Archive::get(Halcyte::projectPropertiesTag));
        return properties ? QStringLiteral("ok ") + QString::fromLatin1(ObjectHex::toHex(properties.get())) : QString();
    }

    // An edit by a command here reaches the processor's copy.
    void expectEditReachesProcessor(float seconds)
    {
        ASSERT_TRUE(m_app->executeCommand(std::make_unique<SetBlackoutFadeTimeCommand>(seconds)));
        EXPECT_EQ(localFadeTime(), quint8(seconds * 10 + 0.5f));
        EXPECT_TRUE(commandUntil(propertiesCommand("get"), localPropertiesReply()));
    }
    // An object put on the processor arrives here and is dispatched.
    void expectPutArrives(quint8 tenths)
    {
        Archive::ConstObjectPtr<ProjectProperties> const local(Archive::get(Halcyte::projectPropertiesTag));
        ASSERT_TRUE(local);
        ProjectProperties changed = *local;
        changed.blackoutFadeTime = tenths;
        int const before = m_app->projectPropertiesChanges;
        ASSERT_EQ(command(propertiesCommand("put") + QLatin1Char(' ') + QString::fromLatin1(ObjectHex::toHex(&changed))),
                  QStringLiteral("ok"));
        EXPECT_TRUE(QvTest::processEventsUntil([&] { return localFadeTime() == tenths; }, remoteStepLimit));
        EXPECT_TRUE(QvTest::processEventsUntil([&] { return m_app->projectPropertiesChanges > before; }));
    }

    // Answers the next name prompt with the text (and the overwrite
    // question, when one follows, with its button).
    static void answerName(QString const& text, char const* overwriteButton = nullptr)
    {
        remoteProjectsAnswer<HalcyteInputDialog>([text](HalcyteInputDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save Project As"));
            dialog->lineEdit()->setText(text);
            auto* const box = dialog->findChild<QDialogButtonBox*>();
            ModalAnswer::click(dialog, box ? box->button(QDialogButtonBox::Ok) : nullptr);
        });
        if (overwriteButton)
            remoteProjectsClick(QString::fromLatin1(overwriteButton));
    }

    // Save As through the program's own action, the name prompt answered.
    static void saveAsThroughTheMenu(QString const& name, char const* overwriteButton = nullptr)
    {
        answerName(name, overwriteButton);
        ASSERT_TRUE(HalcyteActions::saveProjectAs->isEnabled());
        HalcyteActions::saveProjectAs->trigger();
    }
    static QString windowTitle() { return MainWindow::get() ? MainWindow::get()->windowTitle() : QString(); }

    QStringList takeMessages()
    {
        QCoreApplication::processEvents();
        QStringList const messages = m_app->messages;
        m_app->messages.clear();
        return messages;
    }

    // The processor asks for the project's sync status and goes no further;
    // an edit made here meanwhile is held back for its synchronisation.
    // Returns the edited properties as the processor should come to hold them.
    QString holdAnEditForAStalledSynchronisation()
    {
        RemoteTimings timings = m_app->timings();
        timings.peerSyncMs = int(std::chrono::milliseconds(std::chrono::hours(1)).count());
        m_app->setTimings(timings);
        EXPECT_EQ(command(QStringLiteral("send sync-status")), QStringLiteral("ok"));
        unsigned int const database = Archive::getCurrentDatabase();
        EXPECT_TRUE(QvTest::processEventsUntil(
            [&] {
                std::shared_ptr<Comm::NetController> const controller =
                    Comm::CommSynchro::instance().controllerOf(database);
                return controller && controller->isBuffering();
            },
            remoteStepLimit));
        EXPECT_TRUE(m_app->executeCommand(std::make_unique<SetBlackoutFadeTimeCommand>(4.2f)));
        EXPECT_GT(Comm::heldMessageCount(database), 0u);
        return localPropertiesReply();
    }

    static int fixtureCount()
    {
        int count = 0;
        Archive::TypedObjectIterator<Fixture> fixtures(Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, 0));
        while (fixtures.next())
            ++count;
        return count;
    }

    void expectAStalledSynchronisationSendsTheHeldEdit(int requests);

    SimulatedProcessorProcess m_simulator;
};

TEST_F(RemoteProjectOperationsTest, ACreatedProjectComesDownAndEditsTravelBothWaysAcrossSavesAs)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Fresh")));
    EXPECT_TRUE(m_app->projectSession().hasCurrentProject());
    EXPECT_EQ(m_app->currentProjectPath(), QStringLiteral("Fresh"));
    EXPECT_TRUE(synced(QStringLiteral("Fresh")));
    EXPECT_EQ(received(132), 1);
    EXPECT_NE(std::find(m_app->events.begin(), m_app->events.end(), int(StartSyncingEventType)), m_app->events.end());
    EXPECT_TRUE(takeMessages().isEmpty());

    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(3.7f));
    ASSERT_NO_FATAL_FAILURE(expectPutArrives(55));

    // Refused: a project of that name exists (after the overwrite question).
    QUuid const original = Archive::getDatabaseUniqueId(0);
    answerName(QStringLiteral("Fresh"), "Overwrite");
    m_app->saveProjectAs();
    EXPECT_TRUE(m_app->projectOperations().saveAsPending());
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !m_app->projectOperations().saveAsPending(); }, remoteStepLimit));
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return received(132) == 2; }, remoteStepLimit));
    EXPECT_EQ(takeMessages(),
              QStringList({QStringLiteral("Error: A project with the name \"Fresh\" already exists on the processor")}));
    EXPECT_EQ(Archive::getDatabaseUniqueId(0), original);
    EXPECT_EQ(m_app->state(), State::ProjectConnected);
    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(1.2f));
    ASSERT_NO_FATAL_FAILURE(expectPutArrives(66));

    // Saved: the new name and identity, and replicating under it.
    QSignalSpy names(m_app, &ManagementApp::projectNameChanged);
    answerName(QStringLiteral("Encore"));
    m_app->saveProjectAs();
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !m_app->projectOperations().saveAsPending(); }, remoteStepLimit));
    EXPECT_TRUE(synced(QStringLiteral("Encore")));
    EXPECT_EQ(received(132), 3);
    EXPECT_EQ(m_app->remoteProjectName(), QStringLiteral("Encore"));
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.at(0).at(0).toString(), QStringLiteral("Encore"));
    EXPECT_NE(Archive::getDatabaseUniqueId(0), original);
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_FALSE(m_app->projectOperationTimerRunning());
    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(0.9f));
    ASSERT_NO_FATAL_FAILURE(expectPutArrives(77));
    EXPECT_TRUE(QFile::exists(m_simulator.projectsFolder() + QStringLiteral("/Encore.hfb")));

    // Cancelled: nothing is sent.
    remoteProjectsAnswer<HalcyteInputDialog>([](HalcyteInputDialog* dialog) { dialog->reject(); });
    m_app->saveProjectAs();
    EXPECT_FALSE(m_app->projectOperations().saveAsPending());
    EXPECT_EQ(received(133), 2);
}

// A save as whose answer does not come in time: the copy is attached and
// synchronised again; when the processor has meanwhile moved on to a new
// identity the synchronisation fails, which is reported and disconnects.
TEST_F(RemoteProjectOperationsTest, ASaveAsWithoutAnswerIsBoundedAndResynchronisedOrDisconnected)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Fresh")));
    ASSERT_TRUE(synced(QStringLiteral("Fresh")));
    m_app->setTimings(remoteClientHeldAnswerTimings());
    ASSERT_EQ(command(QStringLiteral("hold 134")), QStringLiteral("ok"));

    // The processor refused (a name in use) but the answer is held.
    answerName(QStringLiteral("Fresh"), "Overwrite");
    m_app->saveProjectAs();
    ASSERT_TRUE(m_app->projectOperations().saveAsPending());
    EXPECT_TRUE(m_app->projectOperationTimerRunning());
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !m_app->projectOperations().saveAsPending(); }, remoteStepLimit));
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return received(132) == 2; }, remoteStepLimit));
    EXPECT_EQ(takeMessages(), QStringList({QStringLiteral("Error: Save project as timed out")}));
    EXPECT_NE(std::find(m_app->events.begin(), m_app->events.end(), int(FinishSavingProjectEventType)),
              m_app->events.end());
    EXPECT_EQ(m_app->state(), State::ProjectConnected);
    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(2.5f));
    // The late answer is shown, and changes nothing else.
    ASSERT_EQ(command(QStringLiteral("release 134")), QStringLiteral("ok"));
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !m_app->messages.isEmpty(); }));
    EXPECT_EQ(takeMessages(),
              QStringList({QStringLiteral("Error: A project with the name \"Fresh\" already exists on the processor")}));
    EXPECT_EQ(received(132), 2);

    // Saved under a new identity there, but the answer never comes here.
    // The processor leaves a synchronisation request for an identity it no
    // longer has unanswered: each of the resynchronisation's rounds waits
    // for the reply, so that wait is one the case waits for too.
    RemoteTimings shortSync = remoteClientHeldAnswerTimings();
    shortSync.syncReplyMs = 2000;
    m_app->setTimings(shortSync);
    ASSERT_EQ(command(QStringLiteral("hold 134")), QStringLiteral("ok"));
    answerName(QStringLiteral("Encore"));
    m_app->saveProjectAs();
    ASSERT_TRUE(m_app->projectOperations().saveAsPending());
    EXPECT_TRUE(reaches(State::Idle, std::chrono::seconds(60)));
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
    EXPECT_FALSE(m_app->isConnected());
    QStringList const messages = takeMessages();
    EXPECT_TRUE(messages.contains(QStringLiteral("Error: Save project as timed out")));
    EXPECT_TRUE(messages.contains(QStringLiteral("Project Sync: Failed to sync project with the processor")))
        << messages.join('\n').toStdString();
}

// Two requests out at once: the answer to the first, refused after its wait
// had timed out, comes while the second waits. Each answer ends only its own
// request: the refusal names its project and changes nothing, the second's
// success renames the project and it synchronises under the new name.
TEST_F(RemoteProjectOperationsTest, ALateSaveAsAnswerEndsOnlyItsOwnRequest)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("First")));
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Demo")));
    ASSERT_TRUE(synced(QStringLiteral("Demo")));
    takeMessages();
    m_app->setTimings(remoteClientHeldAnswerTimings());
    ASSERT_EQ(command(QStringLiteral("hold save-as")), QStringLiteral("ok"));

    // "First" is in use: refused, but the answer is held past the wait.
    int const syncedBefore = received(132);
    saveAsThroughTheMenu(QStringLiteral("First"), "Overwrite");
    ASSERT_TRUE(m_app->projectOperations().saveAsPending());
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !m_app->projectOperations().saveAsPending(); }, remoteStepLimit));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return received(132) == syncedBefore + 1; }, remoteStepLimit));
    EXPECT_EQ(takeMessages(), QStringList({QStringLiteral("Error: Save project as timed out")}));

    // "Second" is saved there at once; both answers come while it waits.
    m_app->setTimings(remoteClientScaledTimings());
    QSignalSpy names(m_app, &ManagementApp::projectNameChanged);
    saveAsThroughTheMenu(QStringLiteral("Second"));
    ASSERT_TRUE(m_app->projectOperations().saveAsPending());
    ASSERT_EQ(command(QStringLiteral("release save-as")), QStringLiteral("ok"));
    EXPECT_TRUE(synced(QStringLiteral("Second")));
    EXPECT_FALSE(m_app->projectOperations().saveAsPending());
    EXPECT_EQ(m_app->remoteProjectName(), QStringLiteral("Second"));
    ASSERT_EQ(names.count(), 1);
    EXPECT_EQ(names.at(0).at(0).toString(), QStringLiteral("Second"));
    EXPECT_TRUE(windowTitle().startsWith(QStringLiteral("Second - "))) << windowTitle().toStdString();
    EXPECT_EQ(takeMessages(),
              QStringList({QStringLiteral("Error: A project with the name \"First\" already exists on the processor")}));
    EXPECT_TRUE(m_app->isConnected());
    EXPECT_EQ(m_app->state(), State::ProjectConnected);
    EXPECT_FALSE(m_app->projectOperationTimerRunning());
    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(1.6f));
    ASSERT_NO_FATAL_FAILURE(expectPutArrives(44));
}

// A success that comes after the wait has timed out, while the copy is
// being synchronised again under its old identity: adopted, the project
// synchronises under the new name and the connection stays.
TEST_F(RemoteProjectOperationsTest, ALateSaveAsSuccessIsAdoptedWithoutAFailureOrADisconnection)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Demo")));
    ASSERT_TRUE(synced(QStringLiteral("Demo")));
    takeMessages();
    m_app->setTimings(remoteClientHeldAnswerTimings());
    ASSERT_EQ(command(QStringLiteral("hold save-as")), QStringLiteral("ok"));
    // The answer goes when the time-out is told, which happens in the
    // resynchronisation's loop: it arrives while that synchronisation runs.
    auto const released = std::make_shared<QString>();
    m_app->told = [this, released](QString const& message) {
        if (message == QStringLiteral("Error: Save project as timed out"))
            *released = command(QStringLiteral("release save-as"));
    };
    // Gone before the simulator is, whatever ends the case.
    std::shared_ptr<void> const untell(nullptr, [this](void*) { m_app->told = nullptr; });

    QSignalSpy names(m_app, &ManagementApp::projectNameChanged);
    saveAsThroughTheMenu(QStringLiteral("Third"));
    ASSERT_TRUE(m_app->projectOperations().saveAsPending());
    EXPECT_TRUE(synced(QStringLiteral("Third")));
    EXPECT_EQ(*released, QStringLiteral("ok"));
    EXPECT_FALSE(m_app->projectOperations().saveAsPending());
    EXPECT_TRUE(m_app->isConnected());
    EXPECT_EQ(m_app->state(), State::ProjectConnected);
    EXPECT_EQ(m_app->remoteProjectName(), QStringLiteral("Third"));
    ASSERT_GE(names.count(), 1);
    EXPECT_EQ(names.last().at(0).toString(), QStringLiteral("Third"));
    EXPECT_TRUE(windowTitle().startsWith(QStringLiteral("Third - "))) << windowTitle().toStdString();
    EXPECT_EQ(takeMessages(),
              QStringList({QStringLiteral("Error: Save project as timed out"),
                           QStringLiteral("Save Project As: The processor saved the project as \"Third\" after the "
                                          "wait for its answer had timed out; the project continues under that "
                                          "name.")}));
    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(2.1f));
    ASSERT_NO_FATAL_FAILURE(expectPutArrives(88));
}

// A name typed with the project suffix in other capitals, or twice: the
// processor saves the project under the requested name without its one
// suffix and answers with that name at once. The answer is the request's: it
// ends the wait, the project goes on under that name, and the connection
// stays. The wait is short, so that an answer taken for nobody's shows as a
// time-out.
TEST_F(RemoteProjectOperationsTest, ASaveAsNameWithTheSuffixInOtherCapitalsOrTwiceEndsOnTheProcessorsName)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Demo")));
    ASSERT_TRUE(synced(QStringLiteral("Demo")));
    takeMessages();
    m_app->setTimings(remoteClientHeldAnswerTimings());
    struct Case
    {
        char const* typed;
        char const* saved;
    };
    Case const cases[] = {
        {"Mixed.Hfb", "Mixed.Hfb"},
        {"Upper.HFB", "Upper.HFB"},
        {"Double.hfb.hfb", "Double.hfb"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.typed);
        QString const saved = QString::fromLatin1(c.saved);
        QSignalSpy names(m_app, &ManagementApp::projectNameChanged);
        saveAsThroughTheMenu(QString::fromLatin1(c.typed));
        ASSERT_TRUE(m_app->projectOperations().saveAsPending());
        ASSERT_TRUE(synced(saved)) << m_app->messages.join('\n').toStdString();
        EXPECT_FALSE(m_app->projectOperations().saveAsPending());
        EXPECT_EQ(m_app->remoteProjectName(), saved);
        ASSERT_EQ(names.count(), 1);
        EXPECT_EQ(names.at(0).at(0).toString(), saved);
        EXPECT_TRUE(windowTitle().startsWith(saved + QStringLiteral(" - "))) << windowTitle().toStdString();
        EXPECT_TRUE(QFile::exists(m_simulator.projectsFolder() + QLatin1Char('/') + saved + QStringLiteral(".hfb")));
        EXPECT_TRUE(takeMessages().isEmpty());
        EXPECT_TRUE(m_app->isConnected());
        EXPECT_EQ(m_app->state(), State::ProjectConnected);
        EXPECT_FALSE(m_app->projectOperationTimerRunning());
    }
    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(1.4f));
    ASSERT_NO_FATAL_FAILURE(expectPutArrives(33));
}

TEST_F(RemoteProjectOperationsTest, AfterADroppedConnectionTheProjectComesDownAgainWithTheProcessorsChanges)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Fresh")));
    ASSERT_TRUE(synced(QStringLiteral("Fresh")));
    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(4.2f));

    ASSERT_EQ(command(QStringLiteral("drop")), QStringLiteral("ok"));
    ASSERT_TRUE(reaches(State::Idle));
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
    EXPECT_TRUE(m_app->remoteProjectName().isEmpty());
    takeMessages();

    // Changed on the processor while nobody is connected.
    ASSERT_TRUE(QvTest::processEventsUntil([&] {
        QString const status = command(QStringLiteral("status"));
        return status.contains(QStringLiteral("peer=0")) && status.contains(QStringLiteral("project=Fresh"));
    })) << command(QStringLiteral("status")).toStdString();
    QString const stored = command(propertiesCommand("get"));
    ASSERT_TRUE(stored.startsWith(QStringLiteral("ok ")));
    QString error;
    std::unique_ptr<Archive::ObjectBase> object = ObjectHex::fromHex(stored.mid(3).toLatin1(), error);
    auto* const properties = dynamic_cast<ProjectProperties*>(object.get());
    ASSERT_NE(properties, nullptr) << error.toStdString();
    EXPECT_EQ(properties->blackoutFadeTime, 42) << "the edit made here was kept";
    properties->blackoutFadeTime = 99;
    ASSERT_EQ(command(propertiesCommand("put") + QLatin1Char(' ') + QString::fromLatin1(ObjectHex::toHex(properties))),
              QStringLiteral("ok"));

    ASSERT_NO_FATAL_FAILURE(reconnect());
    ASSERT_TRUE(reaches(State::ProjectConnected, remoteStepLimit))
        << State::stateName(m_app->state()) << "\n" << m_simulator.diagnostics().toStdString();
    EXPECT_EQ(m_app->remoteProjectName(), QStringLiteral("Fresh"));
    EXPECT_EQ(localFadeTime(), 99);
    EXPECT_TRUE(synced(QStringLiteral("Fresh")));
    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(1.1f));
}

// Disconnected as the user asks for it and connected again: the processor
// kept its project open with the edits made here (a panel moved, a group
// dragged, a property), and the project comes down with them; the
// synchronisation takes none of them back on either side.
TEST_F(RemoteProjectOperationsTest, EditsMadeHereSurviveADisconnectAndAReconnect)
{
    launch();
    ASSERT_TRUE(startSimulator(m_simulator));
    ASSERT_EQ(command(QStringLiteral("new-project Demo")), QStringLiteral("ok"));
    ASSERT_EQ(command(QStringLiteral("populate 12 2")), QStringLiteral("ok"));
    unsigned int const key = discovered(QStringLiteral("SIM0001"));
    ASSERT_NE(key, DiscoveredProcessorsModel::NoKey);
    ASSERT_TRUE(m_app->connectToProcessor(key));
    ASSERT_TRUE(reaches(State::ProjectConnected, remoteStepLimit)) << State::stateName(m_app->state());
    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    window->resize(1280, 800);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(synced(QStringLiteral("Demo")));
    unsigned int moved = 0xFFFFFFFFu;
    ASSERT_TRUE(QvTest::processEventsUntil([&] {
        Archive::TypedObjectIterator<Fixture> fixtures(Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, 0));
        if (fixtures.next())
            moved = fixtures.current()->getObjectId();
        return moved != 0xFFFFFFFFu;
    }, remoteStepLimit));
    auto const localFixture = [&moved] {
        Archive::ConstObjectPtr<Archive::ObjectBase> const object(Archive::get(Halcyte::FIXTURE_ARRAY_ID, moved, 0));
        return object ? QStringLiteral("ok ") + QString::fromLatin1(ObjectHex::toHex(object.get())) : QString();
    };
    auto const fixtureCommand = QStringLiteral("get project %1 %2").arg(Halcyte::FIXTURE_ARRAY_ID).arg(moved);
    ASSERT_TRUE(commandUntil(fixtureCommand, localFixture()));

    Archive::ConstObjectPtr<Fixture> const before(Archive::get(Halcyte::FIXTURE_ARRAY_ID, moved, 0));
    ASSERT_TRUE(before);
    QPointF const target = before->position() + QPointF(160, 90);
    ASSERT_TRUE(m_app->executeCommand(std::make_unique<MoveFixturesCommand>(
        std::map<unsigned, QPointF>{{moved, target}}, 0xFFFFFFFFu)));
    QString const movedHex = localFixture();
    ASSERT_TRUE(commandUntil(fixtureCommand, movedHex));
    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(2.3f));
    QString const properties = localPropertiesReply();

    // A group dragged on the canvas: its placement in the edit preset.
    unsigned int group = 0xFFFFFFFFu;
    {
        Archive::TypedObjectIterator<Group> groups(Archive::getIterator(Halcyte::GROUP_ARRAY_ID, 0));
        ASSERT_TRUE(groups.next());
        group = groups.current()->getObjectId();
    }
    ASSERT_TRUE(m_app->executeCommand(
        std::make_unique<SetGroupOffsetCommand>(Gorvik::makeBitvector(200, group), QPointF(64, 32), 7)));
    auto const localPreset = [] {
        Archive::ConstObjectPtr<Archive::ObjectBase> const object(Archive::get(Halcyte::editPresetTag));
        return object ? QStringLiteral("ok ") + QString::fromLatin1(ObjectHex::toHex(object.get())) : QString();
    };
    auto const presetCommand = QStringLiteral("get project %1 %2")
                                   .arg(Halcyte::editPresetTag.getArrayId())
                                   .arg(Halcyte::editPresetTag.getObjId());
    QString const placed = localPreset();
    ASSERT_TRUE(commandUntil(presetCommand, placed));
    auto const groupOffset = [group] {
        Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
        return preset && preset->positionPreset() ? preset->positionPreset()->transformation(group).offset : QPointF();
    };
    ASSERT_EQ(groupOffset(), QPointF(64, 32)) << "the group is placed by the edit preset";
    ASSERT_EQ(Archive::ConstObjectPtr<Fixture>(Archive::get(Halcyte::FIXTURE_ARRAY_ID, moved, 0))->groupId(), group);
    // The canvas draws the moved panel with its group's offset.
    QPointF const drawnAt = target + QPointF(64.5, 32.5);
    ASSERT_EQ(GeometryCache::get()->fixtureTransform(moved, true).map(QPointF()), drawnAt);

    m_app->disconnectFromProcessorInternal();
    ASSERT_TRUE(reaches(State::Idle));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return command(QStringLiteral("status")).contains(QStringLiteral("peer=0")); }));
    ASSERT_NO_FATAL_FAILURE(reconnect());
    ASSERT_TRUE(reaches(State::ProjectConnected, remoteStepLimit))
        << State::stateName(m_app->state()) << "\n" << m_simulator.diagnostics().toStdString();
    EXPECT_TRUE(synced(QStringLiteral("Demo")));

    Archive::ConstObjectPtr<Fixture> const after(Archive::get(Halcyte::FIXTURE_ARRAY_ID, moved, 0));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->position(), target);
    EXPECT_EQ(localFixture(), movedHex);
    EXPECT_EQ(command(fixtureCommand), movedHex);
    EXPECT_EQ(localPropertiesReply(), properties);
    EXPECT_EQ(command(propertiesCommand("get")), properties);
    EXPECT_EQ(localPreset(), placed);
    EXPECT_EQ(command(presetCommand), placed);
    EXPECT_EQ(groupOffset(), QPointF(64, 32));
    EXPECT_EQ(GeometryCache::get()->fixtureTransform(moved, true).map(QPointF()), drawnAt);
}

TEST_F(RemoteProjectOperationsTest, CreateOpenAndCloseFollowTheStatesAndTheProcessorsAnswers)
{
    launch();
    NewProjectData data;
    data.name = QStringLiteral("Early");
    EXPECT_FALSE(m_app->createProject(data)) << "not connected";
    EXPECT_FALSE(m_app->openProject(QStringLiteral("Early"), false));
    ASSERT_TRUE(connectSimulator(m_simulator));

    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("One")));
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Two")));
    // The open one again: nothing is asked.
    EXPECT_TRUE(m_app->openProject(QStringLiteral("Two"), false));
    EXPECT_EQ(received(129), 0);

    // While the processor opens, no other open is taken.
    ASSERT_EQ(command(QStringLiteral("hold 130")), QStringLiteral("ok"));
    EXPECT_TRUE(m_app->openProject(QStringLiteral("One"), false));
    EXPECT_EQ(m_app->state(), State::WaitingForProjectOpen);
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject()) << "closed here once asked";
    EXPECT_FALSE(m_app->openProject(QStringLiteral("Two"), false));
    ASSERT_EQ(command(QStringLiteral("release 130")), QStringLiteral("ok"));
    ASSERT_TRUE(reaches(State::ProjectConnected, remoteStepLimit));
    EXPECT_EQ(m_app->remoteProjectName(), QStringLiteral("One"));
    EXPECT_TRUE(synced(QStringLiteral("One")));

    // A name in use: not created, back to "Connected", and the user is told.
    NewProjectData used;
    used.name = QStringLiteral("Two");
    ASSERT_TRUE(m_app->createProject(used));
    ASSERT_TRUE(reaches(State::Connected)) << State::stateName(m_app->state()) << "\n"
                                           << m_simulator.diagnostics().toStdString();
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("Error: The processor could not create the project "
                                                         "\"Two\" (result 1). The processor's log may say why.")});
    // A missing project likewise.
    EXPECT_TRUE(m_app->openProject(QStringLiteral("Missing"), false));
    ASSERT_TRUE(reaches(State::Connected));
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("Error: The processor could not open the project "
                                                         "\"Missing\" (result 1). The processor's log may say why.")});

    // Closed with the processor's acknowledgement.
    EXPECT_TRUE(m_app->openProject(QStringLiteral("Two"), false));
    ASSERT_TRUE(reaches(State::ProjectConnected, remoteStepLimit));
    m_app->closeProject(true);
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
    EXPECT_TRUE(m_app->remoteProjectName().isEmpty());
    EXPECT_TRUE(commandUntil(QStringLiteral("status"), QStringLiteral("ok peer=1 soft=0 waiting=0 project=- synced=0")));
    EXPECT_TRUE(takeMessages().isEmpty());

    // Without it: reported and disconnected.
    EXPECT_TRUE(m_app->openProject(QStringLiteral("Two"), false));
    ASSERT_TRUE(reaches(State::ProjectConnected, remoteStepLimit));
    m_app->setTimings(remoteClientHeldAnswerTimings());
    ASSERT_EQ(command(QStringLiteral("hold 154")), QStringLiteral("ok"));
    m_app->closeProject(true);
    EXPECT_EQ(m_app->state(), State::Idle);
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
    EXPECT_FALSE(m_app->isConnected());
    QStringList const messages = takeMessages();
    EXPECT_TRUE(messages.contains(QStringLiteral("Error: Close project timed out"))) << messages.join('\n').toStdString();
}

namespace {

QByteArray remoteProjectsBytesOf(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool remoteProjectsWrite(QString const& path, QByteArray const& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

// Each kind of project that the processor cannot open, put on it by Import
// Projects and opened from its list: the user is told which project the
// processor refused, with its result, and is back at the list, connected,
// with nothing open.
TEST_F(RemoteProjectOperationsTest, AProjectTheProcessorCannotOpenIsToldByName)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Whole")));
    ASSERT_TRUE(synced(QStringLiteral("Whole")));
    m_app->closeProject(true);
    ASSERT_EQ(m_app->state(), State::Connected);
    QByteArray const whole = remoteProjectsBytesOf(m_simulator.projectsFolder() + QStringLiteral("/Whole.hfb"));
    ASSERT_GT(whole.size(), Halcyte::projectHeaderSize);

    QByteArray random(4096, '\0');
    QRandomGenerator generator(183);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    // The header's format version, big-endian after the magic number.
    QByteArray newer = whole;
    newer[5] = char(Halcyte::projectFileVersion + 1);
    QByteArray const damaged = craftedProjectFileChanged(whole, [](QByteArray const& name, QByteArray data) {
        bool const stored = name.startsWith(QByteArray(Halcyte::archiveFolderName) + '/')
                            && !name.endsWith(Halcyte::archiveHiddenFileName);
        if (stored) {
            for (char& byte : data)
                byte = char(byte ^ 0x5A);
        }
        return data;
    });
    ASSERT_FALSE(damaged.isEmpty());

    struct Case {
        char const* name;
        char const* project;
        QByteArray bytes;
    };
    Case const cases[] = {
        {"cut in half", "Half", whole.left(whole.size() / 2)},
        {"random bytes", "Noise", random},
        {"a newer format", "Newer", newer},
        {"a damaged database", "Damaged", damaged},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const name = QString::fromLatin1(c.project);
        QString const file = m_dir.filePath(name + QStringLiteral(".hfb"));
        ASSERT_TRUE(remoteProjectsWrite(file, c.bytes));
        remoteProjectsAnswer<QFileDialog>([&](QFileDialog* dialog) { ModalAnswer::enter(dialog, file); });
        m_app->importProject();
        ASSERT_TRUE(QvTest::processEventsUntil([&] { return ProjectLibrary::instance()->projectExists(name); },
                                               remoteStepLimit));
        EXPECT_TRUE(takeMessages().isEmpty()) << "the import was accepted";

        ASSERT_TRUE(m_app->openProject(name, false));
        ASSERT_TRUE(QvTest::processEventsUntil([&] { return !m_app->messages.isEmpty(); }, remoteStepLimit))
            << State::stateName(m_app->state());
        EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("Error: The processor could not open the project "
                                                             "\"%1\" (result 1). The processor's log may say why.")
                                                  .arg(name)});
        EXPECT_EQ(m_app->state(), State::Connected);
        EXPECT_TRUE(m_app->isConnected());
        EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
        EXPECT_TRUE(m_app->remoteProjectName().isEmpty());
    }
}

// A project the processor opens but whose file does not open here (the
// processor sends what its folder holds, cut in half): the refusal names the
// project, never the temporary file it came in, and nothing stays open on
// either side, as after a refused open. A project the processor ran before
// the connection runs on: nobody asked for it to stop.
TEST_F(RemoteProjectOperationsTest, ADownloadThatDoesNotOpenNamesTheProjectAndLeavesNothingOpen)
{
    auto const cutInHalf = [this](QString const& project) {
        QString const path = m_simulator.projectsFolder() + QLatin1Char('/') + project + QStringLiteral(".hfb");
        QByteArray const bytes = remoteProjectsBytesOf(path);
        return bytes.size() > Halcyte::projectHeaderSize && remoteProjectsWrite(path, bytes.left(bytes.size() / 2));
    };
    // The next box that shows, from now on.
    MessageBoxRecorder boxes;
    auto const refusal = [&](auto const& cause) {
        int const before = boxes.boxes().size();
        boxes.start();
        cause();
        bool const shown = QvTest::processEventsUntil([&] { return boxes.boxes().size() > before; }, remoteStepLimit);
        boxes.stop();
        return shown ? boxes.boxes().at(before) : QString();
    };

    // The processor's own project, made on it before anyone connected,
    // which the connection finds running.
    launch();
    ASSERT_TRUE(startSimulator(m_simulator));
    ASSERT_EQ(command(QStringLiteral("new-project Gala")), QStringLiteral("ok"));
    ASSERT_TRUE(cutInHalf(QStringLiteral("Gala")));
    QString const running = refusal([&] { EXPECT_TRUE(connectStarted(m_simulator)); });
    EXPECT_TRUE(running.startsWith(QStringLiteral("Error|Gala failed to load\n"))) << running.toStdString();
    EXPECT_FALSE(running.contains(QStringLiteral("project_import"))) << running.toStdString();
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
    EXPECT_EQ(m_app->remoteProjectName(), QStringLiteral("Gala")) << "the project the processor runs";
    EXPECT_EQ(command(QStringLiteral("status")), QStringLiteral("ok peer=1 soft=0 waiting=0 project=Gala synced=0"));
    EXPECT_EQ(received(135), 0);

    // Opened at the user's request: the processor opens it, and its file is
    // cut before it comes down.
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Show")));
    ASSERT_TRUE(synced(QStringLiteral("Show")));
    m_app->closeProject(true);
    ASSERT_EQ(m_app->state(), State::Connected);
    ASSERT_EQ(command(QStringLiteral("hold 130")), QStringLiteral("ok"));
    ASSERT_TRUE(m_app->openProject(QStringLiteral("Show"), false));
    ASSERT_TRUE(
        commandUntil(QStringLiteral("status"), QStringLiteral("ok peer=1 soft=0 waiting=0 project=Show synced=0")));
    ASSERT_TRUE(cutInHalf(QStringLiteral("Show")));
    QString const asked
        = refusal([&] { EXPECT_EQ(command(QStringLiteral("release 130")), QStringLiteral("ok")); });
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Error|Show failed to load\n"))) << asked.toStdString();
    EXPECT_FALSE(asked.contains(QStringLiteral("project_import"))) << asked.toStdString();
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_TRUE(m_app->isConnected());
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
    EXPECT_TRUE(m_app->remoteProjectName().isEmpty());
    EXPECT_TRUE(
        commandUntil(QStringLiteral("status"), QStringLiteral("ok peer=1 soft=0 waiting=0 project=- synced=0")));
    EXPECT_EQ(received(135), 2) << "the user's close, then the one after the refusal";
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return m_app->handledPackets[ProjectClosedAckPacket::TypeCode] == 1; },
                                           remoteStepLimit))
        << "its acknowledgement comes, and is nobody's";
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(RemoteProjectOperationsTest, ExportImportAndDelete)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Fresh")));
    ASSERT_TRUE(synced(QStringLiteral("Fresh")));
    QString const source = m_simulator.projectsFolder() + QStringLiteral("/Fresh.hfb");
    auto bytesOf = [](QString const& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // Cancelled at the dialog: nothing is asked.
    remoteProjectsAnswer<QFileDialog>([](QFileDialog* dialog) { ModalAnswer::cancel(dialog); });
    m_app->exportProject(QStringLiteral("Fresh"));
    EXPECT_EQ(received(131), 1);
    EXPECT_EQ(m_app->state(), State::ProjectConnected);

    // To a new file.
    QString const target = m_dir.filePath(QStringLiteral("Copy.hfb"));
    remoteProjectsAnswer<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose a location to save the project to"));
        ModalAnswer::enter(dialog, target);
    });
    m_app->exportProject(QStringLiteral("Fresh"));
    EXPECT_EQ(m_app->state(), State::ProjectConnected);
    EXPECT_FALSE(m_app->projectOperations().exportRunning());
    EXPECT_TRUE(m_app->projectOperations().exportDestination().isEmpty());
    QByteArray const project = bytesOf(source);
    ASSERT_FALSE(project.isEmpty());
    EXPECT_EQ(bytesOf(target), project);
    EXPECT_EQ(takeMessages(), QStringList({QStringLiteral("Export Project: The project file was exported successfully")}));

    // Onto an existing file, confirmed: replaced.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older export");
    old.close();
    remoteProjectsAnswer<QFileDialog>([&](QFileDialog* dialog) {
        remoteProjectsClick(QStringLiteral("Overwrite"));
        ModalAnswer::enter(dialog, target);
    });
    m_app->exportProject(QStringLiteral("Fresh"));
    EXPECT_EQ(bytesOf(target), bytesOf(source));
    EXPECT_EQ(takeMessages(), QStringList({QStringLiteral("Export Project: The project file was exported successfully")}));

    // Onto an existing file that cannot be replaced (no room for the file
    // written beside it): the old file stays whole.
    QString const longName = m_dir.filePath(QString(246, QLatin1Char('x')) + QStringLiteral(".hfb"));
    QFile kept(longName);
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("keep me");
    kept.close();
    remoteProjectsAnswer<QFileDialog>([&](QFileDialog* dialog) {
        remoteProjectsClick(QStringLiteral("Overwrite"));
        ModalAnswer::enter(dialog, longName);
    });
    m_app->exportProject(QStringLiteral("Fresh"));
    EXPECT_EQ(bytesOf(longName), QByteArray("keep me"));
    EXPECT_EQ(takeMessages(),
              QStringList({QStringLiteral("Export Project: Unable to save the exported project to %1").arg(longName)}));
    EXPECT_EQ(m_app->state(), State::ProjectConnected);

    // Import of a new name: it appears in the processor's list.
    QString const imported = m_dir.filePath(QStringLiteral("Imported.hfb"));
    ASSERT_TRUE(QFile::copy(target, imported));
    remoteProjectsAnswer<QFileDialog>([&](QFileDialog* dialog) { ModalAnswer::enter(dialog, imported); });
    m_app->importProject();
    EXPECT_TRUE(QvTest::processEventsUntil([] { return ProjectLibrary::instance()->projectExists(QStringLiteral("Imported")); },
                                           remoteStepLimit));
    EXPECT_EQ(bytesOf(m_simulator.projectsFolder() + QStringLiteral("/Imported.hfb")), bytesOf(imported));
    EXPECT_TRUE(takeMessages().isEmpty());

    // Again: the overwrite question; cancelled sends nothing.
    remoteProjectsAnswer<QFileDialog>([&](QFileDialog* dialog) {
        remoteProjectsAnswer<QMessageBox>([](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Import Project"));
            EXPECT_EQ(box->text(), QStringLiteral("A project already exists on the processor with the name Imported."));
            EXPECT_EQ(box->informativeText(), QStringLiteral("Do you want to overwrite it?"));
            ModalAnswer::click(box, box->button(QMessageBox::Cancel));
        });
        ModalAnswer::enter(dialog, imported);
    });
    m_app->importProject();
    QCoreApplication::processEvents();
    EXPECT_TRUE(takeMessages().isEmpty());
    // Confirmed: sent, and the processor's refusal is shown.
    remoteProjectsAnswer<QFileDialog>([&](QFileDialog* dialog) {
        remoteProjectsClick(QStringLiteral("Overwrite"));
        ModalAnswer::enter(dialog, imported);
    });
    m_app->importProject();
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return !m_app->messages.isEmpty(); }, remoteStepLimit));
    EXPECT_EQ(takeMessages(),
              QStringList({QStringLiteral("Error: A project with the name Imported already exists on the processor")}));

    // Deleted on the processor.
    m_app->deleteProjects({QStringLiteral("Imported")});
    EXPECT_TRUE(QvTest::processEventsUntil([] { return !ProjectLibrary::instance()->projectExists(QStringLiteral("Imported")); },
                                           remoteStepLimit));
    EXPECT_FALSE(QFile::exists(m_simulator.projectsFolder() + QStringLiteral("/Imported.hfb")));
    EXPECT_EQ(m_app->state(), State::ProjectConnected);
}

// The connection goes while a synchronisation step runs on its worker: the
// close waits for the step before the project's database goes, and the
// next connection brings the project down again.
// The processor's project is kept here in a temporary file of its own
// name; a copy is offered under the project's name.
TEST_F(RemoteProjectOperationsTest, SaveACopyOffersTheProjectsName)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Demo2")));
    EXPECT_NE(QFileInfo(m_app->projectSession().currentPath()).completeBaseName(), QStringLiteral("Demo2"));
    QString offered;
    remoteProjectsAnswer<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose a location for the backup"));
        offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        ModalAnswer::cancel(dialog);
    });
    m_app->projectSession().saveCopy();
    EXPECT_EQ(offered, QStringLiteral("Demo2.hfb"));
    EXPECT_EQ(m_app->state(), State::ProjectConnected);
}

TEST_F(RemoteProjectOperationsTest, AConnectionLostWhileSynchronisingClosesTheProjectAfterTheStep)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Fresh")));
    ASSERT_TRUE(synced(QStringLiteral("Fresh")));
    ASSERT_EQ(command(QStringLiteral("populate 400 8")), QStringLiteral("ok"));
    ASSERT_EQ(command(QStringLiteral("drop")), QStringLiteral("ok"));
    ASSERT_TRUE(reaches(State::Idle));
    takeMessages();

    // Dropped again as soon as a step of the next synchronisation runs
    // (checked from inside the step's wait).
    bool dropped = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!dropped && m_app->projectOperations().syncStepRunning()) {
            dropped = true;
            EXPECT_EQ(command(QStringLiteral("drop")), QStringLiteral("ok"));
        }
    });
    watch.start();
    ASSERT_NO_FATAL_FAILURE(reconnect());
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return dropped; }, remoteStepLimit));
    ASSERT_TRUE(reaches(State::Idle, remoteStepLimit));
    watch.stop();
    EXPECT_FALSE(m_app->projectOperations().syncStepRunning());
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
    takeMessages();

    ASSERT_NO_FATAL_FAILURE(reconnect());
    ASSERT_TRUE(reaches(State::ProjectConnected, remoteStepLimit));
    EXPECT_TRUE(synced(QStringLiteral("Fresh")));
    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(1.4f));
}

// A synchronisation that the processor stalls ends in bounded time: the
// held edit goes to the processor, the connection is closed and then the
// user is told.
TEST_F(RemoteProjectOperationsTest, AStalledProcessorSynchronisationSendsTheHeldEditAndDisconnects)
{
    expectAStalledSynchronisationSendsTheHeldEdit(1);
}

// A processor that repeats its status request (a synchronisation started
// over) keeps the edit held for the first: it still goes out.
TEST_F(RemoteProjectOperationsTest, ARepeatedSyncStatusRequestKeepsTheHeldEdit)
{
    expectAStalledSynchronisationSendsTheHeldEdit(2);
}

void RemoteProjectOperationsTest::expectAStalledSynchronisationSendsTheHeldEdit(int requests)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Fresh")));
    ASSERT_TRUE(synced(QStringLiteral("Fresh")));
    QString const edited = holdAnEditForAStalledSynchronisation();
    ASSERT_FALSE(HasFailure());
    EXPECT_NE(command(propertiesCommand("get")), edited);
    unsigned int const database = Archive::getCurrentDatabase();
    for (int repeat = 1; repeat < requests; ++repeat) {
        // The processor's edit after its request shows that the client has
        // handled the request: both come in order on one connection.
        int const fixtures = fixtureCount();
        ASSERT_EQ(command(QStringLiteral("send sync-status")), QStringLiteral("ok"));
        ASSERT_EQ(command(QStringLiteral("populate 1 1")), QStringLiteral("ok"));
        ASSERT_TRUE(QvTest::processEventsUntil([&] { return fixtureCount() > fixtures; }, remoteStepLimit));
        EXPECT_GT(Comm::heldMessageCount(database), 0u) << "the repeated request dropped the held edit";
    }

    // The time is up; the processor's next edit lets the client see it.
    RemoteTimings timings = m_app->timings();
    timings.peerSyncMs = 0;
    m_app->setTimings(timings);
    ASSERT_EQ(command(QStringLiteral("populate 2 1")), QStringLiteral("ok"));
    ASSERT_TRUE(reaches(State::Idle, remoteStepLimit));
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
    EXPECT_EQ(takeMessages(),
              QStringList({QStringLiteral("Project Sync: The processor did not complete a synchronisation of the "
                                          "project, so the connection was closed. Changes made here meanwhile were "
                                          "sent to it, but it may not have applied them.")}));
    ASSERT_FALSE(m_app->connectedWhenTold.empty());
    EXPECT_FALSE(m_app->connectedWhenTold.back()) << "told before the disconnect";
    EXPECT_TRUE(commandUntil(propertiesCommand("get"), edited)) << "the held edit reached the processor";
}

// Closing while an edit is held for the processor's synchronisation drops
// it, and says so.
TEST_F(RemoteProjectOperationsTest, ClosingWithAnEditHeldForTheProcessorsSynchronisationSaysItIsLost)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Fresh")));
    ASSERT_TRUE(synced(QStringLiteral("Fresh")));
    holdAnEditForAStalledSynchronisation();
    ASSERT_FALSE(HasFailure());
    m_app->closeProject(false);
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
    EXPECT_EQ(takeMessages(),
              QStringList({QStringLiteral("Close Project: Changes made while the processor was synchronising the "
                                          "project had not been sent to it when the project closed: the "
                                          "processor's project does not have them.")}));
}

// A disconnect asked for here: the processor closes its end while the
// project's close still handles events. That is the answer to the request,
// not a lost connection, and the clean-up under way ends it once.
TEST_F(RemoteProjectOperationsTest, TheProcessorClosingDuringAskedForDisconnectIsNoLostConnection)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Leaving")));
    takeMessages();
    int const removals = m_removals;
    bool closedMeanwhile = false;
    m_app->aboutToClose = [&] {
        // "DISCONNECT" is out: the processor's close arrives while this waits.
        closedMeanwhile = QvTest::processEventsUntil([&] { return m_removals > removals; }, remoteStepLimit);
    };
    m_app->disconnectFromProcessorInternal();
    m_app->aboutToClose = nullptr;
    EXPECT_TRUE(closedMeanwhile);
    EXPECT_EQ(m_app->state(), State::Idle);
    EXPECT_FALSE(m_app->projectSession().hasCurrentProject());
    EXPECT_FALSE(m_app->isConnected());
    EXPECT_EQ(m_removals, removals + 1);
    QStringList const messages = takeMessages();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// An export from "Project Connected" whose file is slow to come: a second
// export is refused, another file arriving first leaves the export waiting,
// and the export stores the project file that follows.
TEST_F(RemoteProjectOperationsTest, AWaitingExportIsNotEndedByAnotherFileNorStartedTwice)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Fresh")));
    ASSERT_TRUE(synced(QStringLiteral("Fresh")));
    leaveStatusFilesToTheTest();
    QSignalSpy statusFiles(m_app, &RemoteManagementApp::processorStatusFileReceived);
    int const requests = received(131);
    // The export's file waits at the processor until the status file has
    // overtaken it, however fast or slow the machine.
    ASSERT_EQ(command(QStringLiteral("hold-file")), QStringLiteral("ok"));
    QString const target = m_dir.filePath(QStringLiteral("Slow.hfb"));
    remoteProjectsAnswer<QFileDialog>([&](QFileDialog* dialog) { ModalAnswer::enter(dialog, target); });
    int phase = 0;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (phase == 0 && m_app->projectOperations().exportRunning() && received(131) == requests + 1) {
            phase = 1;
            m_app->exportProject(QStringLiteral("Fresh"));
            EXPECT_EQ(received(131), requests + 1) << "a second export was asked for";
            EXPECT_EQ(command(QStringLiteral("send file 13 64 status")), QStringLiteral("ok"));
        } else if (phase == 1 && statusFiles.count() == 1) {
            phase = 2;
            EXPECT_TRUE(m_app->projectOperations().exportRunning());
            EXPECT_EQ(m_app->projectOperations().exportDestination(), target);
            EXPECT_EQ(m_app->state(), State::WaitingForExport);
            EXPECT_EQ(command(QStringLiteral("release-file")), QStringLiteral("ok"));
        }
    });
    watch.start();
    m_app->exportProject(QStringLiteral("Fresh"));
    watch.stop();
    EXPECT_EQ(phase, 2);
    EXPECT_FALSE(m_app->projectOperations().exportRunning());
    EXPECT_EQ(m_app->state(), State::ProjectConnected);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(takeMessages(), QStringList({QStringLiteral("Export Project: The project file was exported successfully")}));
}

// An export from "Project Connected" that fails, is cancelled by the
// processor or times out leaves the open project connected under its name.
TEST_F(RemoteProjectOperationsTest, AnExportThatFailsLeavesTheOpenProjectConnected)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Fresh")));
    ASSERT_TRUE(synced(QStringLiteral("Fresh")));
    // The stalled transfer ends by its time-out.
    m_app->setTimings(remoteClientHeldAnswerTimings());
    struct Case {
        char const* fileMode;
        char const* message;
    };
    // The stalled file is the last: its receive stays open here.
    for (Case const& c : {Case{"file-mode stop 1024", "Error: Failed to retrieve the project from the processor"},
                          Case{"file-mode stall 1024", "Error: Export project timed out"}}) {
        SCOPED_TRACE(c.fileMode);
        ASSERT_EQ(command(QString::fromLatin1(c.fileMode)), QStringLiteral("ok"));
        QString const target = m_dir.filePath(QStringLiteral("Failed.hfb"));
        remoteProjectsAnswer<QFileDialog>([&](QFileDialog* dialog) { ModalAnswer::enter(dialog, target); });
        m_app->exportProject(QStringLiteral("Fresh"));
        EXPECT_FALSE(m_app->projectOperations().exportRunning());
        EXPECT_EQ(m_app->state(), State::ProjectConnected);
        EXPECT_EQ(m_app->remoteProjectName(), QStringLiteral("Fresh"));
        EXPECT_EQ(m_app->currentProjectPath(), QStringLiteral("Fresh"));
        EXPECT_TRUE(m_app->projectOperations().exportDestination().isEmpty());
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_TRUE(QvTest::processEventsUntil([&] { return m_app->messages.contains(QString::fromLatin1(c.message)); }))
            << m_app->messages.join('\n').toStdString();
        takeMessages();
        MainWindow::get()->fileTransferProgressHandler.clearCancel();
    }
    EXPECT_TRUE(m_app->openProject(QStringLiteral("Fresh"), false)) << "the open project is still the one asked for";
    EXPECT_EQ(m_app->state(), State::ProjectConnected);
    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(2.1f));
}

// A save as accepted by the processor whose answer comes only after the
// project was closed here renames nothing.
TEST_F(RemoteProjectOperationsTest, ASavedAnswerAfterTheCloseChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Fresh")));
    ASSERT_TRUE(synced(QStringLiteral("Fresh")));
    ASSERT_EQ(command(QStringLiteral("hold 134")), QStringLiteral("ok"));
    answerName(QStringLiteral("Encore"));
    m_app->saveProjectAs();
    ASSERT_TRUE(m_app->projectOperations().saveAsPending());
    auto finishedSaves = [&] {
        return std::count(m_app->events.begin(), m_app->events.end(), int(FinishSavingProjectEventType));
    };
    auto const finishedBefore = finishedSaves();
    m_app->closeProject(false);
    ASSERT_FALSE(m_app->projectSession().hasCurrentProject());
    EXPECT_EQ(m_app->state(), State::Connected);
    // The close ends the saving display: the answer still to come is about
    // a project no longer open here.
    EXPECT_EQ(finishedSaves(), finishedBefore + 1);
    QSignalSpy names(m_app, &ManagementApp::projectNameChanged);
    int const answersBefore = m_app->handledPackets[134];
    ASSERT_EQ(command(QStringLiteral("release 134")), QStringLiteral("ok"));
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return m_app->handledPackets[134] > answersBefore; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(finishedSaves(), finishedBefore + 1);
    EXPECT_EQ(names.count(), 0);
    EXPECT_TRUE(m_app->remoteProjectName().isEmpty());
    EXPECT_NE(m_app->currentProjectPath(), QStringLiteral("Encore"));
    EXPECT_FALSE(m_app->projectOperations().saveAsPending());
    EXPECT_EQ(m_app->state(), State::Connected);
}

// A save as whose answer comes only once another project is open here: the
// answer is about the project that closed, and the open one keeps its name
// and its identity.
TEST_F(RemoteProjectOperationsTest, ASavedAnswerForAClosedProjectLeavesTheNextOneAlone)
{
    ASSERT_NO_FATAL_FAILURE(connectToSimulator());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Fresh")));
    ASSERT_TRUE(synced(QStringLiteral("Fresh")));
    ASSERT_EQ(command(QStringLiteral("hold save-as")), QStringLiteral("ok"));
    saveAsThroughTheMenu(QStringLiteral("Encore"));
    ASSERT_TRUE(m_app->projectOperations().saveAsPending());
    m_app->closeProject(false);
    ASSERT_FALSE(m_app->projectSession().hasCurrentProject());
    ASSERT_NO_FATAL_FAILURE(create(QStringLiteral("Other")));
    ASSERT_TRUE(synced(QStringLiteral("Other")));
    takeMessages();
    QUuid const identity = Archive::getDatabaseUniqueId(0);
    QSignalSpy names(m_app, &ManagementApp::projectNameChanged);
    int const answersBefore = m_app->handledPackets[134];
    ASSERT_EQ(command(QStringLiteral("release save-as")), QStringLiteral("ok"));
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return m_app->handledPackets[134] > answersBefore; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(m_app->remoteProjectName(), QStringLiteral("Other"));
    EXPECT_EQ(Archive::getDatabaseUniqueId(0), identity);
    EXPECT_FALSE(m_app->projectOperations().saveAsPending());
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(m_app->state(), State::ProjectConnected);
    ASSERT_NO_FATAL_FAILURE(expectEditReachesProcessor(3.3f));
}

} // namespace RemoteProjectOperationsTestCases
