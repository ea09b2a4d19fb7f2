#include "remote_client_fixture.h"
#include "remote_other_client.h"

#include <main/processor_going_down_requests.h>
#include <main/processor_message_boxes.h>
#include <main/remote_take_control.h>
#include <widgets/connection/authentication_dialog.h>
#include <processor_comms/reboot_shutdown_response_packet.h>

#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <modal_answer.h>

#include <QAction>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace RemotePromptsTakeControlTestCases {

using State = RemoteManagementApp::State;

QString const connectWarning = QStringLiteral(
    "Another user is trying to connect to the processor. You will be disconnected in %1 seconds.");

// Answers every message box as it shows, with a click on its OK button, and
// notes how many were open at once and how many of the processor's messages
// waited behind them.
class OpenMessageBoxes : public QObject
{
public:
    explicit OpenMessageBoxes(RemoteManagementApp& app)
        : m_app(app)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    int shown = 0;
    int open = 0;
    int mostOpen = 0;
    int mostWaiting = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* const box = qobject_cast<QMessageBox*>(watched);
        if (box && event->type() == QEvent::Show) {
            ++shown;
            mostOpen = std::max(mostOpen, ++open);
            mostWaiting = std::max(mostWaiting, m_app.processorMessages().waiting());
            QPointer<QMessageBox> const shownBox(box);
            QTimer::singleShot(0, this, [shownBox] {
                if (shownBox)
                    QTest::mouseClick(shownBox->button(QMessageBox::Ok), Qt::LeftButton);
            });
        } else if (box && event->type() == QEvent::Hide) {
            --open;
        }
        return false;
    }

private:
    RemoteManagementApp& m_app;
};

class RemotePromptsTakeControlTest : public RemoteClientFixture
{
protected:
    void TearDown() override
    {
        if (m_callback != 0)
            NotificationController::removeCallback(m_callback);
        // The notification bar lets go of a notification's button later:
        // that has to happen while the application still runs.
        NotificationController::clear(QUuid());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RemoteClientFixture::TearDown();
    }

    bool connectToSimulator(int tickMs)
    {
        launch();
        RemoteTimings timings = remoteClientScaledTimings();
        timings.takeControlTickMs = tickMs;
        m_app->setTimings(timings);
        if (!connectSimulator(m_simulator))
            return false;
        // Every text the take-control notification shows, as it is shown.
        m_callback = NotificationController::installCallback(
            [this](QUuid const& id, NotificationController::SignalType type, void*) {
                if (id != RemoteManagementApp::disconnectNotificationId)
                    return;
                if (type == NotificationController::Added || type == NotificationController::Changed) {
                    if (auto const shown = NotificationController::notification(id))
                        m_warnings << shown->text();
                }
            },
            nullptr);
        return true;
    }

    bool command(QString const& line) { return m_simulator.command(line) == QLatin1String("ok"); }
    QString simulatorStatus() { return m_simulator.command(QStringLiteral("status")); }
    bool simulatorShows(QString const& part)
    {
        return QvTest::processEventsUntil([&] { return simulatorStatus().contains(part); }, remoteStepLimit);
    }
    bool warned() { return QvTest::processEventsUntil([&] { return !m_warnings.isEmpty(); }); }
    std::shared_ptr<Notification> takeControlNotification()
    {
        return NotificationController::notification(RemoteManagementApp::disconnectNotificationId);
    }

    SimulatedProcessorProcess m_simulator;
    unsigned int m_callback = 0;
    QStringList m_warnings;
};

// Another user connecting: the warning counts down from 10 and this client
// gives way on the tenth tick; the other user gets the processor.
TEST_F(RemotePromptsTakeControlTest, TheCountdownReachingZeroDisconnects)
{
    ASSERT_TRUE(connectToSimulator(40));
    RemoteOtherClient other;
    ASSERT_TRUE(other.connectTo(m_simulator.port()));
    ASSERT_TRUE(warned());

    std::shared_ptr<Notification> const shown = takeControlNotification();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->type, Notification::Error);
    EXPECT_EQ(shown->flags, 29u);
    ASSERT_NE(shown->action, nullptr);
    EXPECT_EQ(shown->action->text(), QStringLiteral("Reject"));

    ASSERT_TRUE(reaches(State::Idle));
    QStringList expected;
    for (int seconds = 10; seconds >= 1; --seconds)
        expected << connectWarning.arg(seconds);
    EXPECT_EQ(m_warnings, expected);
    EXPECT_FALSE(m_app->takeControl().running());
    EXPECT_FALSE(NotificationController::exists(RemoteManagementApp::disconnectNotificationId));
    EXPECT_FALSE(m_app->isConnected());
    // The other user holds the processor now.
    EXPECT_TRUE(simulatorShows(QStringLiteral("peer=1 soft=0 waiting=0")));
}

// The notification's "Reject" keeps the processor; the other user is refused.
TEST_F(RemotePromptsTakeControlTest, RejectingKeepsTheProcessor)
{
    ASSERT_TRUE(connectToSimulator(60000));
    RemoteOtherClient other;
    ASSERT_TRUE(other.connectTo(m_simulator.port()));
    ASSERT_TRUE(warned());
    EXPECT_TRUE(m_app->takeControl().running());
    EXPECT_EQ(m_app->takeControl().countdown(), 10);

    takeControlNotification()->action->trigger();
    EXPECT_FALSE(m_app->takeControl().running());
    EXPECT_FALSE(NotificationController::exists(RemoteManagementApp::disconnectNotificationId));
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&] { return m_simulator.command(QStringLiteral("received 157")) == QLatin1String("ok 1"); }));
    EXPECT_TRUE(simulatorShows(QStringLiteral("waiting=0")));
    EXPECT_EQ(m_app->state(), State::Connected);
    EXPECT_TRUE(m_app->isConnected());
}

// The other user gives up: the processor withdraws the request. A second
// request during a countdown restarts it with its reason's text; a
// withdrawal when no countdown runs changes nothing.
TEST_F(RemotePromptsTakeControlTest, AWithdrawnOrRepeatedRequest)
{
    ASSERT_TRUE(connectToSimulator(60000));
    RemoteOtherClient other;
    ASSERT_TRUE(other.connectTo(m_simulator.port()));
    ASSERT_TRUE(warned());
    other.send(CancelRemoteTakeControlPacket());
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !m_app->takeControl().running(); }));
    EXPECT_FALSE(NotificationController::exists(RemoteManagementApp::disconnectNotificationId));
    EXPECT_EQ(m_app->state(), State::Connected);

    m_warnings.clear();
    ASSERT_TRUE(command(QStringLiteral("send take-control 2")));
    ASSERT_TRUE(warned());
    EXPECT_EQ(m_warnings.last(), QStringLiteral("Another user is trying to reboot the processor. You will be "
                                                 "disconnected in 10 seconds."));
    ASSERT_TRUE(command(QStringLiteral("send take-control 1")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return m_warnings.size() == 2; }));
    EXPECT_EQ(m_warnings.last(), QStringLiteral("Another user is trying to shutdown the processor. You will be "
                                                "disconnected in 10 seconds."));
    // An unknown reason keeps the text.
    ASSERT_TRUE(command(QStringLiteral("send take-control 9")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return m_warnings.size() == 3; }));
    EXPECT_EQ(m_warnings[2], m_warnings[1]);
    EXPECT_TRUE(m_app->takeControl().running());

    ASSERT_TRUE(command(QStringLiteral("send cancel-take-control")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !m_app->takeControl().running(); }));
    ASSERT_TRUE(command(QStringLiteral("send cancel-take-control")));
    ASSERT_TRUE(command(QStringLiteral("send alert Marker Done")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return m_app->messages.contains(QStringLiteral("Marker: Done")); }));
    EXPECT_EQ(m_warnings.size(), 3);
    EXPECT_EQ(m_app->state(), State::Connected);
}

// The processor's questions open a box on the main window; its answer goes
// back: OK 1, Cancel 2. A box closed by its time-out answers 0.
TEST_F(RemotePromptsTakeControlTest, PromptsAreAnsweredThroughTheBoxButtons)
{
    ASSERT_TRUE(connectToSimulator(60000));
    struct Case {
        QMessageBox::StandardButton button;
        char const* answers;
    };
    Case const cases[] = {{QMessageBox::Ok, "ok 1"}, {QMessageBox::Cancel, "ok 1 2"}};
    for (Case const& c : cases) {
        QString title;
        QString text;
        ModalAnswer::next<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            ModalAnswer::click(box, box->button(c.button));
        });
        ASSERT_TRUE(command(QStringLiteral("send prompt Power \"Turn it off?\"")));
        ASSERT_TRUE(QvTest::processEventsUntil(
            [&] { return m_simulator.command(QStringLiteral("prompt-answers")) == QLatin1String(c.answers); }));
        EXPECT_EQ(title, QStringLiteral("Power"));
        EXPECT_EQ(text, QStringLiteral("Turn it off?"));
    }
    EXPECT_EQ(m_app->prompt(QStringLiteral("Power"), QStringLiteral("Unanswered"), 50), 0);
}

// What the overflow notice counts, by its lines: messages dropped and
// questions answered Cancel unseen.
std::pair<int, int> overflowCounts(QStringList const& messages)
{
    QString const caption = QStringLiteral("Processor Messages: ");
    int dropped = 0;
    int cancelled = 0;
    for (QString const& message : messages) {
        if (!message.startsWith(caption))
            continue;
        for (QString const& line : message.mid(caption.size()).split(QLatin1Char('\n'))) {
            int const count = line.startsWith(QLatin1String("A ")) ? 1 : line.section(QLatin1Char(' '), 0, 0).toInt();
            if (line.contains(QLatin1String("were not shown")) || line.contains(QLatin1String("was not shown")))
                dropped += count;
            else if (line.contains(QLatin1String("answered Cancel without being shown")))
                cancelled += count;
            else
                ADD_FAILURE() << "unexpected notice line: " << line.toStdString();
        }
    }
    return {dropped, cancelled};
}

// A processor that floods the client with questions or messages: the boxes
// open one at a time, never inside one another, with at most the bound
// waiting behind them; every question is answered (OK for those shown,
// Cancel at once for those beyond the bound), the user is told how many
// were dropped or answered unseen, and the client stays connected and goes
// on handling what the processor sends.
TEST_F(RemotePromptsTakeControlTest, AFloodOfPromptsOrAlertsOpensOneBoxAtATime)
{
    ASSERT_TRUE(connectToSimulator(60000));
    m_app->showMessageBoxes = true;
    int const flood = 2000;
    for (char const* const kind : {"prompt", "alert"}) {
        SCOPED_TRACE(kind);
        m_app->messages.clear();
        quint16 const type = QLatin1String(kind) == QLatin1String("prompt") ? 195 : 8;
        int const handledBefore = m_app->handledPackets[type];
        OpenMessageBoxes boxes(*m_app);
        ASSERT_TRUE(command(QStringLiteral("flood %1 %2 Flood \"Go on?\"").arg(flood).arg(QLatin1String(kind))));
        ASSERT_TRUE(QvTest::processEventsUntil(
            [&] {
                return m_app->handledPackets[type] == handledBefore + flood && m_app->processorMessages().waiting() == 0
                       && boxes.open == 0;
            },
            remoteStepLimit));
        EXPECT_EQ(boxes.mostOpen, 1);
        EXPECT_LE(boxes.mostWaiting, type == 195 ? ProcessorMessageBoxes::maxWaitingQuestions
                                                 : ProcessorMessageBoxes::maxWaitingMessages);
        EXPECT_GE(boxes.shown, 1);
        auto const [dropped, cancelled] = overflowCounts(m_app->messages);
        int const notices = int(m_app->messages.filter(QRegularExpression(QStringLiteral("^Processor Messages: "))).size());
        EXPECT_GE(notices, 1);
        if (type == 8) {
            EXPECT_EQ(m_app->messages.size(), boxes.shown);
            EXPECT_EQ(cancelled, 0);
            EXPECT_EQ(dropped, flood - (boxes.shown - notices)) << "every alert shown or counted as dropped";
        } else {
            EXPECT_EQ(m_app->messages.size(), notices);
            EXPECT_EQ(dropped, 0);
            QStringList answers;
            ASSERT_TRUE(QvTest::processEventsUntil([&] {
                answers = m_simulator.command(QStringLiteral("prompt-answers")).mid(3).split(QLatin1Char(' '));
                return answers.size() == flood;
            }));
            EXPECT_EQ(answers.count(QStringLiteral("1")), boxes.shown - notices);
            EXPECT_EQ(answers.count(QStringLiteral("2")), flood - (boxes.shown - notices));
            EXPECT_EQ(cancelled, answers.count(QStringLiteral("2"))) << "every Cancel given unseen was told";
        }
        EXPECT_TRUE(m_app->isConnected());
        ASSERT_TRUE(command(QStringLiteral("send alert Marker Done")));
        EXPECT_TRUE(QvTest::processEventsUntil(
            [&] { return m_app->messages.contains(QStringLiteral("Marker: Done")) && boxes.open == 0; }));
    }
    EXPECT_EQ(m_app->state(), State::Connected);
}

// A burst of messages (one per fault at connection) never takes the place
// of a question: the question that follows is shown and answered by the
// user, whatever number of messages waits.
TEST_F(RemotePromptsTakeControlTest, MessagesNeverTakeAQuestionsPlace)
{
    ASSERT_TRUE(connectToSimulator(60000));
    m_app->showMessageBoxes = true;
    int const burst = 3 * ProcessorMessageBoxes::maxWaitingMessages;
    int const alertsBefore = m_app->handledPackets[8];
    int const promptsBefore = m_app->handledPackets[195];
    std::unique_ptr<OpenMessageBoxes> boxes;
    ModalAnswer::next<QMessageBox>([&](QMessageBox* first) {
        // The first message's box stays up while the burst and the question arrive.
        ASSERT_TRUE(command(QStringLiteral("flood %1 alert Port Fault").arg(burst - 1)));
        ASSERT_TRUE(command(QStringLiteral("send prompt Power \"Turn it off?\"")));
        ASSERT_TRUE(QvTest::processEventsUntil(
            [&] {
                return m_app->handledPackets[8] == alertsBefore + burst
                       && m_app->handledPackets[195] == promptsBefore + 1;
            },
            remoteStepLimit));
        EXPECT_EQ(m_app->processorMessages().waitingQuestions(), 1);
        boxes = std::make_unique<OpenMessageBoxes>(*m_app);
        boxes->open = 1; // this one
        ModalAnswer::click(first, first->button(QMessageBox::Ok));
    });
    ASSERT_TRUE(command(QStringLiteral("send alert Port Fault")));
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] { return m_simulator.command(QStringLiteral("prompt-answers")) != QLatin1String("ok"); },
        remoteStepLimit));
    EXPECT_EQ(m_simulator.command(QStringLiteral("prompt-answers")), QStringLiteral("ok 1"));
    ASSERT_TRUE(QvTest::processEventsUntil(
        [&] { return boxes && boxes->open == 0 && m_app->processorMessages().waiting() == 0; }, remoteStepLimit));
    auto const [dropped, cancelled] = overflowCounts(m_app->messages);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(dropped, burst - 1 - ProcessorMessageBoxes::maxWaitingMessages);
    EXPECT_EQ(boxes->mostOpen, 1);
}

// Answers to requests this client never made (a save as, an import, a
// colour-uniformity profile) open no box and change nothing, however many
// come.
TEST_F(RemotePromptsTakeControlTest, AnswersNobodyAskedForOpenNoBox)
{
    ASSERT_TRUE(connectToSimulator(60000));
    m_app->showMessageBoxes = true;
    struct Case {
        char const* answer;
        quint16 type;
    };
    Case const cases[] = {{"saved 0 Taken", 134},
                          {"saved 1 Taken", 134},
                          {"imported 0 Taken", 136},
                          {"imported 1 Taken", 136},
                          {"profile-added 0", 208}};
    int const flood = 500;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.answer);
        m_app->messages.clear();
        auto const eventsBefore = m_app->events.size();
        int const handledBefore = m_app->handledPackets[c.type];
        OpenMessageBoxes boxes(*m_app);
        ASSERT_TRUE(command(QStringLiteral("flood %1 %2").arg(flood).arg(QLatin1String(c.answer))));
        // An alert after them: once it is shown, they have all been handled.
        ASSERT_TRUE(command(QStringLiteral("send alert Marker Done")));
        ASSERT_TRUE(QvTest::processEventsUntil(
            [&] { return m_app->messages.contains(QStringLiteral("Marker: Done")) && boxes.open == 0; },
            remoteStepLimit));
        EXPECT_EQ(m_app->handledPackets[c.type], handledBefore + flood);
        EXPECT_EQ(m_app->messages, QStringList{QStringLiteral("Marker: Done")});
        EXPECT_EQ(boxes.shown, 1);
        EXPECT_EQ(m_app->events.size(), eventsBefore) << "no saving display ended";
        EXPECT_EQ(m_app->state(), State::Connected);
    }
}

// The questions waiting when the connection ends go unasked and unanswered:
// the box shown is closed, and none of those behind it opens; the lost
// connection is told in turn, after the box.
TEST_F(RemotePromptsTakeControlTest, QuestionsWaitingWhenTheConnectionEndsAreDropped)
{
    ASSERT_TRUE(connectToSimulator(60000));
    int const handledBefore = m_app->handledPackets[195];
    int waitingAfterTheEnd = -1;
    ModalAnswer::next<QMessageBox>([&](QMessageBox*) {
        // The first question's box is up; the others wait behind it.
        ASSERT_TRUE(command(QStringLiteral("flood 4 prompt Later \"And this?\"")));
        ASSERT_TRUE(QvTest::processEventsUntil([&] { return m_app->processorMessages().waiting() == 4; }));
        ASSERT_TRUE(command(QStringLiteral("drop")));
        ASSERT_TRUE(QvTest::processEventsUntil([&] { return !m_app->isConnected(); }, remoteStepLimit));
        waitingAfterTheEnd = m_app->processorMessages().waitingQuestions();
    });
    ASSERT_TRUE(command(QStringLiteral("send prompt First \"This?\"")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return waitingAfterTheEnd != -1; }, remoteStepLimit));
    EXPECT_EQ(waitingAfterTheEnd, 0);
    EXPECT_EQ(m_app->handledPackets[195], handledBefore + 5);
    // Nothing else opens meanwhile (the modal guard would fail a box left up).
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(m_simulator.command(QStringLiteral("prompt-answers")), QStringLiteral("ok"));
    EXPECT_TRUE(QvTest::processEventsUntil([&] {
        return m_app->messages.filter(QStringLiteral("Connection Lost: ")).size() == 1
               && m_app->processorMessages().waiting() == 0;
    }));
}

// A notification from the processor shows its text with its type.
TEST_F(RemotePromptsTakeControlTest, NotificationsAreShown)
{
    ASSERT_TRUE(connectToSimulator(60000));
    std::vector<QUuid> added;
    unsigned int const handle = NotificationController::installCallback(
        [&](QUuid const& id, NotificationController::SignalType type, void*) {
            if (type == NotificationController::Added)
                added.push_back(id);
        },
        nullptr);
    ASSERT_TRUE(command(QStringLiteral("send notification 2 \"Fan failed\"")));
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !added.empty(); }));
    NotificationController::removeCallback(handle);
    std::shared_ptr<Notification> const shown = NotificationController::notification(added[0]);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), QStringLiteral("Fan failed"));
    EXPECT_EQ(shown->type, Notification::Warning);
    EXPECT_EQ(shown->action, nullptr);
}

// Answers to reboots and shutdowns asked for from the processor list come
// while no processor is connected: refusals of the same second are told
// together, a password request is answered to the asking processor only.
TEST_F(RemotePromptsTakeControlTest, RebootAndShutdownAnswersWhileNotConnected)
{
    launch();
    SimulatedProcessorProcess second;
    ASSERT_TRUE(startSimulator(m_simulator, {QStringLiteral("--user-name"), QStringLiteral("Bravo")}));
    ASSERT_TRUE(startSimulator(second, {QStringLiteral("--user-name"), QStringLiteral("Alpha"),
                                       QStringLiteral("--serial"), QStringLiteral("SIM0002")}));
    unsigned int const bravo = discovered(QStringLiteral("SIM0001"));
    unsigned int const alpha = discovered(QStringLiteral("SIM0002"));
    ASSERT_NE(bravo, DiscoveredProcessorsModel::NoKey);
    ASSERT_NE(alpha, DiscoveredProcessorsModel::NoKey);

    // Asks each processor as the processor list does, without connecting.
    auto ask = [&](SimulatedProcessorProcess& simulator, unsigned int key, ProcessorCommsPacket const& request,
                   char const* answer) {
        ASSERT_EQ(simulator.command(QStringLiteral("reboot-answer %1").arg(answer)), QStringLiteral("ok"));
        if (request.packetType() == RebootPacket::TypeCode)
            m_app->rebootProcessor(key);
        else
            m_app->shutdownProcessor(key);
        ASSERT_TRUE(m_app->goingDownRequests().pending(key));
    };
    ask(m_simulator, bravo, RebootPacket(), "3");
    ask(second, alpha, ShutdownPacket(), "3");
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !m_app->messages.isEmpty(); }));
    EXPECT_EQ(m_app->messages, QStringList({QStringLiteral(
                                   "Error: 2 processor(s) are already rebooting or shutting down: Alpha (SIM0002), "
                                   "Bravo (SIM0001)")}));

    ask(m_simulator, bravo, RebootPacket(), "2");
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&] { return processors().processorState(bravo) == DiscoveredProcessor::Rebooting; }));
    ask(second, alpha, ShutdownPacket(), "4");
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&] { return processors().processorState(alpha) == DiscoveredProcessor::RebootShutdownFailed; }));

    // A password is asked for: the digest goes with SHUTDOWN_PASSWORD to
    // the asking processor only.
    ModalAnswer::next<AuthenticationDialog>([](AuthenticationDialog* dialog) {
        QTest::keyClicks(dialog->form().passwordEdit, QStringLiteral("secret"));
        ModalAnswer::click(dialog, dialog->form().buttonBox->button(QDialogButtonBox::Ok));
    });
    ask(second, alpha, ShutdownPacket(), "0");
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&] { return second.command(QStringLiteral("received 201")) == QLatin1String("ok 1"); }));
    EXPECT_EQ(m_app->passwords().cachedDigest(QStringLiteral("SIM0002")), QCryptographicHash::hash("secret", QCryptographicHash::Md5));
    EXPECT_EQ(m_app->messages.size(), 1);
    EXPECT_EQ(m_simulator.command(QStringLiteral("received 201")), QStringLiteral("ok 0"));
    EXPECT_EQ(m_app->state(), State::Idle);
}

// An answer nobody asked for changes nothing and asks nothing: not on the
// connection of a listed processor, not for another operation than the one
// asked, and a processor may call off only what it had accepted.
TEST_F(RemotePromptsTakeControlTest, UnsolicitedRebootAndShutdownAnswersAreIgnored)
{
    launch();
    ASSERT_TRUE(startSimulator(m_simulator, {QStringLiteral("--user-name"), QStringLiteral("Bravo")}));
    unsigned int const bravo = discovered(QStringLiteral("SIM0001"));
    ASSERT_NE(bravo, DiscoveredProcessorsModel::NoKey);
    DiscoveredProcessor::State const listed = processors().processorState(bravo);

    // Any dialog opened meanwhile is recorded and closed, so that the test goes on.
    bool dialogShown = false;
    auto answer = [&](quint8 result, quint8 operation) {
        QTimer::singleShot(0, [&dialogShown] {
            if (QWidget* const modal = QApplication::activeModalWidget()) {
                dialogShown = true;
                modal->close();
            }
        });
        RebootShutdownResponsePacket packet;
        packet.result = result;
        packet.operation = operation;
        m_app->handleProcessorCommsPacket(bravo, &packet);
        QCoreApplication::processEvents();
    };
    for (quint8 result : {quint8(0), quint8(1), quint8(2), quint8(3), quint8(4)})
        answer(result, 1);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(processors().processorState(bravo), listed);
    EXPECT_EQ(m_simulator.command(QStringLiteral("received 200")), QStringLiteral("ok 0"));
    EXPECT_EQ(m_simulator.command(QStringLiteral("received 201")), QStringLiteral("ok 0"));

    CancelRebootPacket const cancelReboot;
    m_app->handleProcessorCommsPacket(bravo, &cancelReboot);
    EXPECT_EQ(processors().processorState(bravo), listed);

    // A reboot asked: a shutdown answer is still not the answer (given
    // before the event loop runs, so before the processor's own answer).
    ASSERT_EQ(m_simulator.command(QStringLiteral("reboot-answer 2")), QStringLiteral("ok"));
    m_app->rebootProcessor(bravo);
    RebootShutdownResponsePacket shutdownAnswer;
    shutdownAnswer.result = 2;
    shutdownAnswer.operation = 1;
    m_app->handleProcessorCommsPacket(bravo, &shutdownAnswer);
    EXPECT_EQ(processors().processorState(bravo), listed);
    EXPECT_TRUE(m_app->goingDownRequests().pending(bravo));
    // The processor's own answer to the reboot is taken.
    EXPECT_TRUE(QvTest::processEventsUntil(
        [&] { return processors().processorState(bravo) == DiscoveredProcessor::Rebooting; }));
    EXPECT_FALSE(m_app->goingDownRequests().pending(bravo));
    // Now it may call the reboot off, but not a shutdown it never began.
    CancelShutdownPacket const cancelShutdown;
    m_app->handleProcessorCommsPacket(bravo, &cancelShutdown);
    EXPECT_EQ(processors().processorState(bravo), DiscoveredProcessor::Rebooting);
    m_app->handleProcessorCommsPacket(bravo, &cancelReboot);
    EXPECT_EQ(processors().processorState(bravo), DiscoveredProcessor::RebootAborted);
    EXPECT_TRUE(m_app->messages.isEmpty());
}

} // namespace RemotePromptsTakeControlTestCases
