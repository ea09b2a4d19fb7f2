#include "simulated_processor_process.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace {

// The port a line "<key> <port>" names, 0 when the line is something else.
quint16 portFrom(QString const& line, QLatin1String key)
{
    QStringList const words = line.split(QLatin1Char(' '));
    if (words.size() != 2 || words[0] != key)
        return 0;
    bool ok = false;
    uint const port = words[1].toUInt(&ok);
    return ok && port <= 65535 ? quint16(port) : 0;
}

// The heartbeat period the helper starts the program with unless told: no
// passing run reaches four of its ticks between a connect request and the
// client's handling of the answer.
constexpr int simulatorHeartbeatIntervalMs = 60000;

} // namespace

SimulatedProcessorProcess::SimulatedProcessorProcess() = default;

SimulatedProcessorProcess::~SimulatedProcessorProcess()
{
    stop();
}

bool SimulatedProcessorProcess::start(QStringList const& options, int limitMs)
{
    stop();
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid()) {
        m_error = QStringLiteral("Cannot make a projects folder: %1").arg(m_folder->errorString());
        return false;
    }
    m_process = std::make_unique<QProcess>();
    m_process->setProgram(program());
    QStringList arguments{QStringLiteral("--projects"), m_folder->path()};
    // A test's library starts empty unless the test names the packs.
    if (!options.contains(QStringLiteral("--builtin-packs")))
        arguments << QStringLiteral("--builtin-packs") << QString();
    // A client answers heartbeats only once it has handled the connect
    // answer; a sanitised client on a loaded machine can take longer than
    // the product's four one-second ticks to get there, and the processor
    // would drop it mid-connect. Tests of a lost heartbeat drive the
    // client's side, or name an interval of their own.
    if (!options.contains(QStringLiteral("--heartbeat-interval")))
        arguments << QStringLiteral("--heartbeat-interval") << QString::number(simulatorHeartbeatIntervalMs);
    m_process->setArguments(arguments + options);
    m_process->start();
    if (!m_process->waitForStarted(limitMs)) {
        m_error = QStringLiteral("The program did not start: %1").arg(m_process->errorString());
        return false;
    }
    m_port = portFrom(readLine(limitMs), QLatin1String("port"));
    m_heartbeatPort = portFrom(readLine(limitMs), QLatin1String("heartbeat-port"));
    if (m_port == 0 || m_heartbeatPort == 0) {
        m_error = QStringLiteral("The program printed no ports: %1").arg(diagnostics());
        return false;
    }
    if (options.contains(QStringLiteral("--slp-address"))) {
        m_slpPort = portFrom(readLine(limitMs), QLatin1String("slp-port"));
        if (m_slpPort == 0) {
            m_error = QStringLiteral("The program printed no SLP port: %1").arg(diagnostics());
            return false;
        }
    }
    return true;
}

QString SimulatedProcessorProcess::program()
{
    return QStringLiteral(QV_SIMULATED_PROCESSOR_PROGRAM);
}

QString SimulatedProcessorProcess::readLine(int limitMs)
{
    return readLine(QDeadlineTimer(limitMs));
}

QString SimulatedProcessorProcess::readLine(QDeadlineTimer const& deadline)
{
    while (!m_process->canReadLine()) {
        if (m_process->state() == QProcess::NotRunning || deadline.hasExpired())
            return QString();
        m_process->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    return QString::fromUtf8(m_process->readLine()).trimmed();
}

QString SimulatedProcessorProcess::command(QString const& line, int limitMs)
{
    if (!isRunning())
        return QString();
    QDeadlineTimer const deadline(limitMs);
    // The tag ties the reply to this command: the late reply of an earlier
    // command that ran out of time is read and dropped here.
    QString const tag = QStringLiteral("#%1").arg(++m_sequence);
    m_process->write((tag + QLatin1Char(' ') + line).toUtf8() + '\n');
    m_process->waitForBytesWritten(limitMs);
    for (;;) {
        QString const reply = readLine(deadline);
        if (reply.isEmpty())
            return QString();
        if (reply == tag)
            return QString();
        if (reply.startsWith(tag + QLatin1Char(' ')))
            return reply.mid(tag.size() + 1);
    }
}

QString SimulatedProcessorProcess::diagnostics()
{
    if (m_process)
        m_stderr += QString::fromUtf8(m_process->readAllStandardError());
    return m_stderr;
}

void SimulatedProcessorProcess::stop()
{
    if (isRunning()) {
        m_process->write("quit\n");
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(20000))
            kill();
    }
    m_process.reset();
    m_folder.reset();
}

void SimulatedProcessorProcess::kill()
{
    if (!isRunning())
        return;
    m_process->kill();
    m_process->waitForFinished(20000);
}
