#pragma once

#include "arri_cap_packet_reader.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class PlatformDefinition;
class QTcpSocket;
class QTimer;

namespace Archive {
class ObjectChangeSignal;
class ObjectTransponder;
} // namespace Archive

namespace ArriCap {
class Packet;
}

// Follows the camera named by the project's shutter-synchronisation settings
// over the camera's TCP control port: logs in with the project's camera
// password, subscribes to the sensor frame rate and the shutter angle, and
// writes the connection state and those values into the project's camera
// state object. Its owner gives it the platform definition and tells it when
// a project opens and closes; while a project is open it watches the video
// properties itself (unless the owner forwards their changes) and follows
// them. A tick every second sends the
// keep-alive once running, or drops and redials a connection that has not got
// there in time. Lives on the thread that edits the project database (the GUI
// thread): socket notifications, ticks and database writes all run there.
// The camera password and its digest are never logged.
class ArriCameraManager : public QObject
{
public:
    // The protocol states; the camera state shows 0 "Disconnected" until Running.
    enum State {
        NotConnected = 0,
        AwaitingWelcome = 1,
        AwaitingChallenge = 2,
        AwaitingPasswordVerdict = 3,
        LoggedIn = 4,
        Running = 5,
        RefusedTooManyClients = 6,
        RefusedWrongPassword = 7,
    };

    static constexpr quint16 defaultPort = 5055;
    static constexpr int tickIntervalMs = 1000;
    // A connection attempt, or a connection that has not reached Running,
    // is given this long (from the stamp) before the tick starts over.
    static constexpr qint64 reconnectDelayMs = 10000;
    // The shutter-synchronisation mode in which the camera is followed.
    static constexpr quint32 cameraControlledMode = 3;

    // The clock of the reconnect rule, in milliseconds.
    using Clock = std::function<qint64()>;

    explicit ArriCameraManager(QObject* parent = nullptr);
    ~ArriCameraManager() override;

    // The client's name for the camera becomes the platform's name; empty without a definition.
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition);
    // Reads the camera address and password from the current database's
    // video properties, starts watching them, and starts the client when the
    // camera-controlled mode is set.
    void onProjectOpened();
    // Stops the client and the watch; call before the database goes.
    void onProjectClosed();
    // Follows a change of the video properties (also called by the watch).
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal);

    // Dials the camera and starts the tick.
    void start();
    // Drops the connection at once, without a graceful close, and stops the tick.
    void stop();
    // What the tick timer drives: the keep-alive in Running, else the reconnect rule.
    void tick();

    // The camera's control port; tests give another.
    void setPort(quint16 port) { m_port = port; }
    // The tick's period from the next start; tests drive the tick themselves.
    void setTickInterval(int ms) { m_tickIntervalMs = ms; }
    void setClock(Clock clock);
    // The bytes the reader may hold for one message.
    void setMaxPayload(quint32 bytes);
    // An owner that forwards the video properties' changes itself turns the
    // manager's own watch off, so that each change is followed once. Takes
    // effect from the next project opened.
    void setWatchesVideoProperties(bool watches) { m_watchesVideoProperties = watches; }

    State state() const { return m_state; }
    bool isRunning() const;
    QString const& clientName() const { return m_clientName; }
    quint32 cameraAddress() const { return m_cameraAddress; }

private:
    void onConnect();
    void onDisconnect();
    void onError();
    void readPacket();
    void processPacket(ArriCap::Packet const& packet);
    void handleWelcome(ArriCap::Packet const& packet);
    void handleChallenge(ArriCap::Packet const& packet);
    void handlePasswordReply(ArriCap::Packet const& packet);
    void handleRequestVariablesReply(ArriCap::Packet const& packet);
    void handleGetVariableReply(ArriCap::Packet const& packet);
    void handleEvent(ArriCap::Packet const& packet);
    void sendPacket(ArriCap::Packet const& packet);
    void updateCameraArchiveState() const;
    void abortConnection();
    void watchVideoProperties();

    QString m_clientName;
    quint32 m_cameraAddress = 0;
    QString m_password;
    State m_state = NotConnected;
    QTcpSocket* m_socket;
    QTimer* m_tickTimer;
    qint64 m_stamp = 0;
    quint16 m_port = defaultPort;
    int m_tickIntervalMs = tickIntervalMs;
    Clock m_clock;
    ArriCap::PacketReader m_reader;
    std::unique_ptr<Archive::ObjectTransponder> m_videoWatch;
    bool m_watchesVideoProperties = true;
};
