#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Runs the simulated processor program for a test: starts it on a free port
// with a projects folder of its own, reads the ports it prints, sends it
// commands and reads their replies, and stops it. Stopping, or destroying
// the helper, ends the program and removes the folder. Lives on the test's
// thread; the waits are bounded and never sleep.
class SimulatedProcessorProcess
{
public:
    SimulatedProcessorProcess();
    ~SimulatedProcessorProcess();
    SimulatedProcessorProcess(SimulatedProcessorProcess const&) = delete;
    SimulatedProcessorProcess& operator=(SimulatedProcessorProcess const&) = delete;

    // Starts the program with these options besides --projects (and without
    // built-in packs unless the options name a --builtin-packs folder); false with
    // errorText() when it does not come up within the limit. The limit is
    // generous: a sanitised build on a loaded machine can take a long time
    // to open its first project database.
    bool start(QStringList const& options = {}, int limitMs = 60000);
    // The program this helper runs.
    static QString program();
    // The reply line to the command (without "ok "/"error " removed), or an
    // empty text when none came within the limit. A reply that comes after
    // its limit is never taken for a later command's. The limit is one only a
    // failure reaches: a sanitised simulator beside other tests on a loaded
    // 2-core machine has taken over 20 s for a step that takes one alone.
    QString command(QString const& line, int limitMs = 120000);
    // Asks the program to quit and waits for it; kills it when it does not.
    void stop();
    // Kills the program at once, as a crash would.
    void kill();

    bool isRunning() const { return m_process && m_process->state() != QProcess::NotRunning; }
    // The program's process id, 0 when it does not run.
    qint64 processId() const { return m_process ? m_process->processId() : 0; }
    quint16 port() const { return m_port; }
    quint16 heartbeatPort() const { return m_heartbeatPort; }
    // The UDP port of its SLP answers, when started with --slp-address.
    quint16 slpPort() const { return m_slpPort; }
    QString projectsFolder() const { return m_folder ? m_folder->path() : QString(); }
    QString errorText() const { return m_error; }
    // What the program wrote to its standard error so far.
    QString diagnostics();

private:
    // The next line of standard output, or an empty text at the limit.
    QString readLine(int limitMs);
    QString readLine(QDeadlineTimer const& deadline);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
    quint16 m_heartbeatPort = 0;
    quint16 m_slpPort = 0;
    QString m_error;
    QString m_stderr;
    // The tag of the last command sent.
    quint64 m_sequence = 0;
};
