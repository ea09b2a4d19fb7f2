#pragma once

#include <main/remote_management_app.h>

#include "remote_app_arguments.h"
#include "test_management_app.h"

#include <appengine/parts/log_filter_model.h>
#include <comm/comm.h>
#include <appengine/parts/log_model.h>
#include <halcyte_objects/data_model/new_project_data.h>
#include <processor_comms/direct_connect/direct_connect_model.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/remote_processor_comms.h>

#include <process_events_until.h>
#include <simulated_processor_process.h>

#include <os/logging.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

// The log and its filter as the remote client feeds them, recorded.
struct RemoteClientLogRecord {
    struct Entry {
        unsigned int level;
        QString text;
        bool local;
    };
    std::vector<Entry> entries;
    int removals = 0;
    std::vector<bool> connectedFlags;
};

class RemoteClientRecordingLog : public LogModel
{
public:
    explicit RemoteClientRecordingLog(RemoteClientLogRecord& record)
        : m_record(record)
    {
    }
    bool saveLog(QString const&) const override { return false; }
    void prependMessage(unsigned int level, QDateTime const&, QString const& text, bool local) override
    {
        m_record.entries.push_back({level, text, local});
    }
    void removeRemoteMessages() override { ++m_record.removals; }

private:
    RemoteClientLogRecord& m_record;
};

class RemoteClientRecordingFilter : public LogFilterModel
{
public:
    explicit RemoteClientRecordingFilter(RemoteClientLogRecord& record)
        : m_record(record)
    {
    }
    void setConnected(bool connected) override { m_record.connectedFlags.push_back(connected); }

private:
    RemoteClientLogRecord& m_record;
};

// The real application object with the test's communications set-up, its
// waits scaled, its user messages, states entered, state-machine events and
// main-window prompts recorded, the processor projects it is asked to open noted and the
// project properties' changes that reach it counted.
class RemoteClientTestApp : public RemoteManagementApp
{
public:
    RemoteClientTestApp(int& argc, char** argv)
        : RemoteManagementApp(argc, argv)
    {
    }

    using RemoteManagementApp::calculateConnectionChangeEvent;
    using RemoteManagementApp::cleanup;
    using RemoteManagementApp::handleConnectionStateChange;
    using RemoteManagementApp::initialisePostflight;
    using RemoteManagementApp::shutdownPrivate;

    RemoteProcessorComms::Options commsOptions;
    QStringList messages;
    // For each message, whether a processor was connected when it was shown.
    std::vector<bool> connectedWhenTold;
    // Every state entered, in order.
    std::vector<State::Id> statesEntered;
    std::vector<int> events;
    QStringList prompts;
    QStringList openRequests;

    int projectPropertiesChanges = 0;
    // The processors' packets handled, by type: what came before one of them
    // on its connection has been handled too.
    std::map<quint16, int> handledPackets;

    // How often the wait for the next part of an incoming file was started:
    // a notice that keeps a transfer alive starts it again.
    int transferTimerStarts = 0;
    void startIncomingFileTimer() override
    {
        ++transferTimerStarts;
        RemoteManagementApp::startIncomingFileTimer();
    }

    void handleProcessorCommsPacket(unsigned int socketId, ProcessorCommsPacket const* packet) override
    {
        ++handledPackets[packet->packetType()];
        RemoteManagementApp::handleProcessorCommsPacket(socketId, packet);
    }

    // Runs as a project starts to close, before anything of it goes.
    std::function<void()> aboutToClose;
    void onProjectAboutToBeClosed() override
    {
        if (aboutToClose)
            aboutToClose();
        RemoteManagementApp::onProjectAboutToBeClosed();
    }

    bool openProject(QString const& path, bool recover) override
    {
        if (mode() == RemoteMode)
            openRequests << path;
        return RemoteManagementApp::openProject(path, recover);
    }
    void onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal) override
    {
        ++projectPropertiesChanges;
        RemoteManagementApp::onProjectPropertiesChange(signal);
    }

protected:
    void onStateChange(State::Id from, State::Id to) override
    {
        statesEntered.push_back(to);
        RemoteManagementApp::onStateChange(from, to);
    }
    RemoteProcessorComms::Options remoteCommsOptions() const override { return commsOptions; }
    void postHalcyteEvent(int type) override
    {
        events.push_back(type);
        RemoteManagementApp::postHalcyteEvent(type);
    }
    void promptOnMainWindow(QString const& text) override { prompts << text; }
    void handleNotifyMessage(QString const& caption, QString const& text) override
    {
        messages << caption + QStringLiteral(": ") + text;
        connectedWhenTold.push_back(isConnected());
        if (told)
            told(messages.constLast());
        if (showMessageBoxes)
            RemoteManagementApp::handleNotifyMessage(caption, text);
    }

public:
    // Runs as each message is told, from the event loop that shows it (a
    // nested one of a synchronisation step, for example).
    std::function<void(QString const&)> told;
    // The messages also open the program's own boxes, for a case that
    // answers them.
    bool showMessageBoxes = false;
};

// The waits of a connected client in a test: none of them is what a case
// waits for, so each is one that only a lost answer reaches. A sanitised
// simulated processor on a loaded 2-core machine takes seconds to answer, and
// a whole connect (session database, logs, lists) longer; shorter limits than
// these ended connects there ("Connection process timed out").
inline RemoteTimings remoteClientScaledTimings()
{
    RemoteTimings timings;
    timings.connectAttemptMs = 60000;
    timings.remoteDisconnectMs = 60000;
    timings.projectOperationMs = 60000;
    timings.transferMs = 60000;
    timings.closeAcknowledgementMs = 60000;
    timings.connectionProcessMs = 120000;
    timings.shutdownPauseMs = 0;
    timings.emailTestMs = 50;
    // The session database's first pull: one that runs out ends the connect
    // in Idle with only a main-window prompt.
    timings.sessionSyncMs = 60000;
    timings.syncReplyMs = 60000;
    timings.projectSyncMs = 60000;
    return timings;
}

// How long a case waits for the next step of the client or of a simulated
// processor (found, connected, an answer, a project open). Only a failure
// reaches it: on a loaded 2-core machine, beside another shard and its
// simulators, steps that take a second alone took over 20 s, and limits of
// 10 to 40 s failed cases that were only slow.
inline constexpr std::chrono::seconds remoteStepLimit{120};

// Short project waits for a case that holds the processor's answer and waits
// for the time-out: it fires whatever the load.
inline RemoteTimings remoteClientHeldAnswerTimings()
{
    RemoteTimings timings = remoteClientScaledTimings();
    timings.projectOperationMs = 2000;
    timings.transferMs = 2000;
    timings.closeAcknowledgementMs = 2000;
    return timings;
}

// The messages the client process logs while a case runs (state changes,
// closed connections, time-outs), each with its wall-clock time, so that a
// failed connect can be read beside the simulator's time-stamped lines.
class RemoteClientProcessLog
{
public:
    RemoteClientProcessLog() { Logging::installLogCallback(&RemoteClientProcessLog::sink, this); }
    ~RemoteClientProcessLog() { Logging::removeLogCallback(&RemoteClientProcessLog::sink, this); }
    RemoteClientProcessLog(RemoteClientProcessLog const&) = delete;
    RemoteClientProcessLog& operator=(RemoteClientProcessLog const&) = delete;

    std::string text() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_text;
    }

private:
    static void sink(unsigned int level, long, char const* text, void* self)
    {
        if (Logging::isTraceLevel(level))
            return;
        auto* const log = static_cast<RemoteClientProcessLog*>(self);
        std::string line = "[client " + QDateTime::currentDateTimeUtc().toString(QStringLiteral("hh:mm:ss.zzz")).toStdString()
                           + "] " + text;
        if (line.empty() || line.back() != '\n')
            line += '\n';
        std::lock_guard<std::mutex> lock(log->m_mutex);
        log->m_text += line;
    }
    mutable std::mutex m_mutex;
    std::string m_text;
};

// The remote client launched in remote mode with a home of its own, its SLP
// searches sent where nobody answers and its direct-connect list naming
// simulated processors on loopback.
class RemoteClientFixture : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ManagementApp::destroy();
        m_app = nullptr;
        // The replication module outlives the application object.
        Comm::setSyncReplyTimeout(std::chrono::milliseconds(RemoteTimings().syncReplyMs));
    }

    // Makes and launches the application object; without "--remote" among
    // the arguments the launch asks for the mode first (a test answers that
    // dialog before it calls this). beforeLaunch, when given, runs once the
    // object exists and before its launch starts (to watch what the launch
    // shows).
    RemoteClientTestApp* launch(std::initializer_list<QByteArray> arguments = {"--remote"},
                                std::function<void(RemoteClientTestApp&)> const& beforeLaunch = {})
    {
        m_arguments = std::make_unique<RemoteAppArguments>(arguments);
        m_app = new RemoteClientTestApp(m_arguments->argc(), m_arguments->argv());
        m_statesWaitedFor = 0;
        ManagementApp::setInstance(m_app);
        useTestCommunications();
        m_app->engine().factories.logModel = [this](HalcyteAppEngine&) {
            return std::make_unique<RemoteClientRecordingLog>(m_log);
        };
        m_app->engine().factories.logFilterModel = [this](HalcyteAppEngine&) {
            return std::make_unique<RemoteClientRecordingFilter>(m_log);
        };
        if (beforeLaunch)
            beforeLaunch(*m_app);
        QCoreApplication::sendPostedEvents(m_app);
        // The heartbeat keeps the product's ticks: at a tenth of them a
        // simulated processor that a loaded machine holds back for a few
        // hundred milliseconds was dropped as silent mid-connect.
        if (comms()) {
            QObject::connect(&processors(), &DiscoveredProcessorsModel::processorRemoved,
                             [this](DiscoveredProcessor const&) { ++m_removals; });
        }
        return m_app;
    }

    // The settings stack's status page asks where to save every status file
    // the processor sends; a test that takes the files itself leaves the
    // page out, so that no save dialog waits for an answer.
    void leaveStatusFilesToTheTest()
    {
        for (QWidget* const widget : QApplication::allWidgets()) {
            if (widget->inherits("ProcessorStatusWidget"))
                QObject::disconnect(m_app, nullptr, widget, nullptr);
        }
    }

    // The test's communications set-up on the application object: SLP
    // searches sent where nobody answers, the direct-connect list in the
    // test's folder, quick polling and scaled waits.
    void useTestCommunications()
    {
        if (m_slpPort == 0) {
            m_silentSlp.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
            m_slpTarget = QStringLiteral("127.0.0.1");
            m_slpPort = m_silentSlp.localPort();
        }
        QFile conf(m_dir.filePath(QStringLiteral("slp.conf")));
        EXPECT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("net.slp.port = %1\nnet.slp.targets = %2\nnet.slp.multicastTimeouts = 200,200\n")
                       .arg(m_slpPort)
                       .arg(m_slpTarget)
                       .toUtf8());
        conf.close();
        m_app->commsOptions.slpPropertyFile = conf.fileName();
        m_app->commsOptions.directConnectFile = m_dir.filePath(QStringLiteral("direct.json"));
        m_app->commsOptions.discoveryIntervalMs = 300;
        m_app->commsOptions.pollIntervalMs = 20;
        m_app->setTimings(remoteClientScaledTimings());
    }

    // The client's SLP searches go to the simulator's own SLP answers (a
    // simulator started with --slp-address); called before launch().
    void searchWithSlpAt(QString const& address, quint16 port)
    {
        m_slpTarget = address;
        m_slpPort = port;
    }

    RemoteProcessorComms* comms() const { return qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance()); }
    DiscoveredProcessorsModel& processors() const { return *comms()->discoveredProcessors(); }

    // Starts a simulated processor and lists it for direct connection.
    bool startSimulator(SimulatedProcessorProcess& simulator, QStringList const& options = {})
    {
        if (!simulator.start(options)) {
            ADD_FAILURE() << simulator.errorText().toStdString();
            return false;
        }
        m_entries.push_back({QStringLiteral("Sim %1").arg(m_entries.size()), 0x7F000001, simulator.port()});
        comms()->directConnectModel()->setEntries(m_entries);
        comms()->findServices();
        return true;
    }

    // The simulator's key once discovery has found it again; NoKey when it
    // did not within the limit.
    unsigned int discovered(QString const& serial, int platform = 0)
    {
        unsigned int key = DiscoveredProcessorsModel::NoKey;
        QvTest::processEventsUntil(
            [&] {
                key = processors().key(quint8(platform), serial);
                return key != DiscoveredProcessorsModel::NoKey;
            },
            remoteStepLimit);
        m_removalsAtDiscovery = m_removals;
        return key;
    }

    // Starts the simulator, waits until discovery finds it and connects;
    // false, with the failing step reported, where a step does not happen.
    bool connectSimulator(SimulatedProcessorProcess& simulator, QStringList const& options = {}, int platform = 0)
    {
        return startSimulator(simulator, options) && connectStarted(simulator, platform);
    }

    // Waits until discovery finds the started simulator and connects, as
    // connectSimulator() does.
    bool connectStarted(SimulatedProcessorProcess& simulator, int platform = 0)
    {
        unsigned int const key = discovered(QStringLiteral("SIM0001"), platform);
        if (key == DiscoveredProcessorsModel::NoKey) {
            ADD_FAILURE() << "the simulator was not discovered";
            return false;
        }
        if (!m_app->connectToProcessor(key)) {
            ADD_FAILURE() << "the connection was refused: " << connectionReport(simulator);
            return false;
        }
        if (!reaches(RemoteManagementApp::State::Connected)) {
            ADD_FAILURE() << "not connected: " << connectionReport(simulator);
            return false;
        }
        return true;
    }

    // Connects to the processor of the key as the user does; where the
    // attempt fails, says where it ended and what the client and the
    // simulator reported, so that a failure under load tells its cause.
    ::testing::AssertionResult connects(unsigned int key, SimulatedProcessorProcess& simulator)
    {
        if (m_app->connectToProcessor(key))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the connection ended in " << connectionReport(simulator);
    }

    // Where a connection stands and how it got there: the state, what the
    // client told the user (messages and main-window prompts), what it
    // logged, and the simulator's own lines.
    std::string connectionReport(SimulatedProcessorProcess& simulator)
    {
        return std::string(RemoteManagementApp::State::stateName(m_app->state())) + "\nmessages: "
               + m_app->messages.join(QStringLiteral(" | ")).toStdString()
               + "\nprompts: " + m_app->prompts.join(QStringLiteral(" | ")).toStdString() + "\nclient log:\n"
               + m_processLog.text() + "simulator:\n" + simulator.diagnostics().toStdString();
    }

    // Creates a project on the connected processor as the user does and
    // waits until it is open here.
    bool openNewProcessorProject(QString const& name, quint8 platform = 0)
    {
        NewProjectData data;
        data.name = name;
        data.platform = platform;
        if (!m_app->createProject(data)) {
            ADD_FAILURE() << "the project was not asked for";
            return false;
        }
        if (!reaches(RemoteManagementApp::State::ProjectConnected, remoteStepLimit)) {
            ADD_FAILURE() << RemoteManagementApp::State::stateName(m_app->state())
                          << m_app->messages.join('\n').toStdString();
            return false;
        }
        return true;
    }

    // Runs the event loop until the client is in the state or has entered it
    // since the last wait: a state it passes through within one pass of the
    // event loop (a quick project sync) is read from the recorded states,
    // never seen as the current one.
    bool reaches(RemoteManagementApp::State::Id state, std::chrono::milliseconds limit = remoteStepLimit)
    {
        std::vector<RemoteManagementApp::State::Id> const& entered = m_app->statesEntered;
        bool const reached = QvTest::processEventsUntil(
            [&] {
                return m_app->state() == state
                       || std::find(entered.begin() + std::ptrdiff_t(m_statesWaitedFor), entered.end(), state)
                              != entered.end();
            },
            limit);
        m_statesWaitedFor = entered.size();
        return reached;
    }

    // The process's open descriptors by what they lead to (sockets and
    // pipes by kind, files by path), sorted, leaving
    // out what comes and goes on its own time or stays by design: the event,
    // epoll, timer and inotify descriptors of worker threads, their pools and
    // file watchers, and the system's read-only files that Qt keeps open
    // once first used (fonts, the MIME database, font caches).
    static QStringList openDescriptorTargets()
    {
        QStringList targets;
        // The listing's own descriptor is left out with the rest of /proc.
        for (QString const& name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System | QDir::AllEntries)) {
            char buffer[4096];
            ssize_t const length = ::readlink(QByteArray("/proc/self/fd/" + name.toLatin1()).constData(), buffer, sizeof buffer);
            if (length <= 0)
                continue;
            QString const target = QString::fromLocal8Bit(buffer, int(length));
            if (target.startsWith(QLatin1String("anon_inode:")) || target.startsWith(QLatin1String("/usr/"))
                || target.startsWith(QLatin1String("/var/cache/")) || target.startsWith(QLatin1String("/proc/")))
                continue;
            // Sockets and pipes by kind: a search round may close one and open another.
            if (target.startsWith(QLatin1String("socket:")))
                targets << QStringLiteral("socket");
            else if (target.startsWith(QLatin1String("pipe:")))
                targets << QStringLiteral("pipe");
            else
                targets << target;
        }
        targets.sort();
        return targets;
    }

    RemoteClientProcessLog m_processLog;
    TemporaryHome m_home;
    QTemporaryDir m_dir;
    QUdpSocket m_silentSlp;
    // Where the SLP searches go: the silent socket unless a test named another.
    QString m_slpTarget;
    quint16 m_slpPort = 0;
    std::unique_ptr<RemoteAppArguments> m_arguments;
    RemoteClientTestApp* m_app = nullptr;
    RemoteClientLogRecord m_log;
    DirectConnect::Entries m_entries;
    // The states the application object had entered by the last wait for one.
    std::size_t m_statesWaitedFor = 0;
    // Processors removed from the list so far, and when one was last found.
    int m_removals = 0;
    int m_removalsAtDiscovery = 0;
};
