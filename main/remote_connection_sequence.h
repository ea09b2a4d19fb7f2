#pragma once

#include <processor_comms/processor_props.h>

#include <QFuture>
#include <QObject>

#include <optional>

class ConnectResponsePacket;
class LogMessagePacket;
class LogSyncPacket;
class ProcessorPropertiesPacket;
class ProcessorStatusResponsePacket;
class QUuid;
class RemoteManagementApp;
class RemotePartsHost;
template <typename T>
class QFutureWatcher;

// The remote client's connection sequence with one processor: the connect
// answer (authenticating when asked), then the session database, the logs,
// the processor's properties and status, its clock and its project and
// firmware lists, each asked for when the one before has arrived, until the
// connection stands. It holds what the sequence keeps between its steps (the
// session database's synchronisation, the log receive, the properties this
// computer had before); the connection's state stays on the application
// object. Owned by the application object; GUI thread only.
class RemoteConnectionSequence : public QObject
{
public:
    // The host is the application object's private face for its parts.
    RemoteConnectionSequence(RemoteManagementApp& app, RemotePartsHost& host);
    ~RemoteConnectionSequence() override;

    // The processor's answer to the connect request.
    void handleConnectResponse(unsigned int socketId, ConnectResponsePacket const* packet);
    void handleSessionInfo(unsigned int socketId, QUuid const& sessionId);
    void handleLogSyncPacket(unsigned int socketId, LogSyncPacket const* packet);
    void handleLogMessage(unsigned int socketId, LogMessagePacket const* packet);
    void handleProcessorProperties(unsigned int socketId, ProcessorPropertiesPacket const* packet);
    void handleProcessorStatusResponse(unsigned int socketId, ProcessorStatusResponsePacket const* packet);
    void handleDateTime();
    void handleProjectLibrarySent();
    void handleFirmwareLibrarySent();

    bool receivingLogs() const { return m_receivingLogs; }
    // The time limit of a connect request's answer: started as the request
    // goes, ended with the attempt (which also forgets the session
    // database's synchronisation).
    void startAttempt();
    void endAttempt();
    bool attemptTimerRunning() const { return m_attemptTimer != -1; }
    // Ends a log receive that a disconnection cut short.
    void endLogReceive();
    // Puts back the properties this computer had before the connection.
    void restoreProcessorProperties();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void stopWatchingSessionSync();
    void requestSessionDatabase();
    void watchSessionDatabaseSync(QFuture<int> future);
    void onSessionDatabaseSynced(int result);

    RemoteManagementApp& m_app;
    RemotePartsHost& m_host;
    int m_attemptTimer = -1;
    QFutureWatcher<int>* m_sessionSyncWatcher = nullptr;
    bool m_receivingLogs = false;
    std::optional<ProcessorProps::DataV2> m_savedProcessorProperties;
};
