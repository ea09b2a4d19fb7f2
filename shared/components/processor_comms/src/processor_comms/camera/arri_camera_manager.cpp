#include "arri_camera_manager.h"

#include "arri_cap_packet.h"
#include "arri_cap_packet_builder.h"
#include "arri_cap_packet_extractor.h"

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/camera_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>
#include <archive/object_transponder.h>

#include <os/logging.h>
#include <os/network.h>
#include <os/time.h>

#include <QCryptographicHash>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The user-visible log's error, warning and informational levels.
constexpr unsigned int logError = Logging::UserLogFlag | 3;
constexpr unsigned int logWarning = Logging::UserLogFlag | 4;
constexpr unsigned int logInfo = Logging::UserLogFlag | 6;

constexpr quint16 cameraTypeVariable = 1;
constexpr quint16 sensorFrameRateVariable = 97;
constexpr quint16 shutterAngleVariable = 99;

constexpr quint16 welcomeTooManyClients = 8;
constexpr quint16 passwordWrong = 4;

quint8 cameraStateFor(ArriCameraManager::State state)
{
    switch (state) {
    case ArriCameraManager::Running:
        return CameraState::Connected;
    case ArriCameraManager::RefusedTooManyClients:
        return CameraState::TooManyClients;
    case ArriCameraManager::RefusedWrongPassword:
        return CameraState::WrongPassword;
    default:
        return CameraState::Disconnected;
    }
}

// A variable id: an integer value from 0 to 65535.
bool readId(QVariant const& value, quint16& id)
{
    if (value.userType() != QMetaType::Int && value.userType() != QMetaType::UInt)
        return false;
    qlonglong const number = value.toLongLong();
    if (number < 0 || number > 0xFFFF)
        return false;
    id = quint16(number);
    return true;
}

void videoPropertiesChanged(void* manager, Archive::ObjectChangeSignal const& signal)
{
    static_cast<ArriCameraManager*>(manager)->onVideoPropertiesChange(signal);
}

} // namespace

ArriCameraManager::ArriCameraManager(QObject* parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
    , m_tickTimer(new QTimer(this))
    , m_clock(&Time::millisecsSinceBoot)
{
    connect(m_socket, &QTcpSocket::connected, this, &ArriCameraManager::onConnect);
    connect(m_socket, &QTcpSocket::disconnected, this, &ArriCameraManager::onDisconnect);
    connect(m_socket, &QTcpSocket::readyRead, this, &ArriCameraManager::readPacket);
    connect(m_socket, &QAbstractSocket::errorOccurred, this, &ArriCameraManager::onError);
    connect(m_tickTimer, &QTimer::timeout, this, &ArriCameraManager::tick);
}

ArriCameraManager::~ArriCameraManager()
{
    // The socket's last notifications must not reach a half-destroyed manager.
    m_socket->disconnect(this);
}

void ArriCameraManager::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition)
{
    m_clientName = definition ? Halcyte::getPlatformString(definition->getPlatform()) : QString();
}

void ArriCameraManager::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&Time::millisecsSinceBoot);
}

void ArriCameraManager::setMaxPayload(quint32 bytes)
{
    m_reader = ArriCap::PacketReader(bytes);
}

bool ArriCameraManager::isRunning() const
{
    return m_tickTimer->isActive();
}

void ArriCameraManager::onProjectOpened()
{
    stop();
    m_videoWatch.reset();
    BlinkwardSettings settings;
    try {
        Archive::ConstObjectPtr<VideoProperties> const video = Archive::get(Halcyte::videoPropertiesTag);
        if (video)
            settings = video->cameraSettings().blinkwardSettings;
    } catch (Archive::archive_exception const& e) {
        Logging::_gLog(logError, "Cannot read the camera settings of the project: %s\n", e.what());
        return;
    }
    try {
        if (m_watchesVideoProperties)
            watchVideoProperties();
    } catch (Archive::archive_exception const& e) {
        Logging::_gLog(logError, "Cannot follow the camera settings of the project: %s\n", e.what());
    }
    m_cameraAddress = settings.cameraAddress;
    m_password = settings.cameraPassword;
    if (settings.mode == cameraControlledMode)
        start();
}

void ArriCameraManager::watchVideoProperties()
{
    auto watch = std::make_unique<Archive::ObjectTransponder>(Halcyte::videoPropertiesTag.getArrayId(),
                                                              Halcyte::videoPropertiesTag.getObjId(), 0);
    watch->userData = this;
    watch->callback = &videoPropertiesChanged;
    m_videoWatch = std::move(watch);
}

void ArriCameraManager::onProjectClosed()
{
    stop();
    m_videoWatch.reset();
}

void ArriCameraManager::stop()
{
    abortConnection();
}

void ArriCameraManager::abortConnection()
{
    m_socket->abort();
    m_tickTimer->stop();
}

void ArriCameraManager::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<VideoProperties> const after(signal.newObject);
    if (!after)
        return;
    Archive::ConstObjectPtr<VideoProperties> const before(signal.oldObject);
    // An inserted object is measured against the settings a new project has.
    BlinkwardSettings const previous = before ? before->cameraSettings().blinkwardSettings : BlinkwardSettings();
    BlinkwardSettings const& next = after->cameraSettings().blinkwardSettings;

    bool const followsCamera = next.mode == cameraControlledMode;
    bool restart = false;
    if (previous.cameraAddress != next.cameraAddress) {
        m_cameraAddress = next.cameraAddress;
        restart = followsCamera;
    } else {
        restart = followsCamera && next.mode != previous.mode;
    }
    if (previous.cameraPassword != next.cameraPassword) {
        m_password = next.cameraPassword;
        restart = restart || followsCamera;
    }
    if ((next.mode != previous.mode && !followsCamera) || restart)
        abortConnection();
    if (restart)
        start();
}

void ArriCameraManager::start()
{
    // A start while connected or dialling starts over.
    m_socket->abort();
    m_reader.clear();
    m_socket->connectToHost(QString::fromStdString(Network::ipAddressToStdString(m_cameraAddress)), m_port,
                            QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    m_tickTimer->start(m_tickIntervalMs);
}

void ArriCameraManager::tick()
{
    if (m_state == Running) {
        sendPacket(ArriCap::PacketBuilder(0, ArriCap::CommandCode::Live).getPacket());
        return;
    }
    qint64 const now = m_clock();
    if (m_stamp + reconnectDelayMs < now) {
        m_stamp = now;
        abortConnection();
        start();
    }
}

void ArriCameraManager::onConnect()
{
    m_state = AwaitingWelcome;
    m_stamp = m_clock() + reconnectDelayMs;
    m_reader.clear();
}

void ArriCameraManager::onDisconnect()
{
    m_state = NotConnected;
    m_reader.clear();
    // The socket is inside its own notification here; the database write
    // (and the notifications it sends) waits for the event loop.
    QMetaObject::invokeMethod(this, [this] { updateCameraArchiveState(); }, Qt::QueuedConnection);
}

void ArriCameraManager::onError()
{
    // Recovery is the tick's reconnect rule.
}

void ArriCameraManager::readPacket()
{
    m_reader.append(m_socket->readAll());
    for (;;) {
        ArriCap::Packet packet;
        switch (m_reader.next(packet)) {
        case ArriCap::PacketReader::Status::Message:
            processPacket(packet);
            // A handler may have dropped the connection; what is left belonged to it.
            if (m_socket->state() != QAbstractSocket::ConnectedState)
                return;
            break;
        case ArriCap::PacketReader::Status::NeedMore:
            return;
        case ArriCap::PacketReader::Status::Oversized:
            Logging::_gLog(logError, "Dropped the camera connection: a message announced %u payload bytes (at most %u)\n",
                           unsigned(m_reader.announcedPayload()), unsigned(m_reader.maxPayload()));
            // The tick's reconnect rule starts over.
            m_socket->abort();
            return;
        }
    }
}

void ArriCameraManager::processPacket(ArriCap::Packet const& packet)
{
    ArriCap::Header const header = packet.header();
    switch (header.commandCode) {
    case ArriCap::CommandCode::None:
        if (header.messageType == ArriCap::MessageType::Event)
            handleEvent(packet);
        break;
    case ArriCap::CommandCode::RequestPasswordChallenge:
        handleChallenge(packet);
        break;
    case ArriCap::CommandCode::Password:
        handlePasswordReply(packet);
        break;
    case ArriCap::CommandCode::RequestVariables:
        handleRequestVariablesReply(packet);
        break;
    case ArriCap::CommandCode::Welcome:
        handleWelcome(packet);
        break;
    case ArriCap::CommandCode::GetVariable:
        handleGetVariableReply(packet);
        break;
    default:
        // The answers to Live and ClientName need no handling.
        break;
    }
}

void ArriCameraManager::handleWelcome(ArriCap::Packet const& packet)
{
    if (m_state != AwaitingWelcome) {
        Logging::_gLog(logInfo, "Got unexpected welcome packet\n");
        return;
    }
    ArriCap::PacketExtractor const extractor(packet);
    quint16 const result = extractor.getResult();
    if (result == welcomeTooManyClients) {
        m_state = RefusedTooManyClients;
        updateCameraArchiveState();
        return;
    }
    if (result != 0) {
        Logging::_gLog(logError, "Got unexpected welcome packet result %d\n", int(result));
        return;
    }
    if (extractor.values().size() >= 2) {
        quint16 const version = quint16(extractor.values().at(1).toUInt() & 0xFFFF);
        Logging::_gLog(logWarning, "Discovered Arri camera, protocol version %d.%d\n", version / 256, version % 256);
    }
    sendPacket(ArriCap::PacketBuilder(0, ArriCap::CommandCode::RequestPasswordChallenge).getPacket());
    m_state = AwaitingChallenge;
}

void ArriCameraManager::handleChallenge(ArriCap::Packet const& packet)
{
    if (m_state != AwaitingChallenge) {
        Logging::_gLog(logInfo, "Got unexpected password challenge reply packet\n");
        return;
    }
    ArriCap::PacketExtractor const extractor(packet);
    quint16 result = extractor.getResult();
    // A success without the challenge cannot be answered: it counts as a failure.
    if (result == 0 && extractor.values().size() < 2)
        result = 256;
    if (result != 0) {
        Logging::_gLog(logError, "Got unexpected password challenge packet result %d\n", int(result));
        return;
    }
    QByteArray const challenge = extractor.values().at(1).toByteArray();
    QCryptographicHash digest(QCryptographicHash::Md5);
    digest.addData(m_password.toLocal8Bit());
    digest.addData(challenge);
    ArriCap::PacketBuilder reply(0, ArriCap::CommandCode::Password);
    reply.addBlobVariable(digest.result());
    sendPacket(reply.getPacket());
    m_state = AwaitingPasswordVerdict;
}

void ArriCameraManager::handlePasswordReply(ArriCap::Packet const& packet)
{
    if (m_state != AwaitingPasswordVerdict) {
        Logging::_gLog(logInfo, "Got unexpected password reply packet\n");
        return;
    }
    quint16 const result = ArriCap::PacketExtractor(packet).getResult();
    if (result == passwordWrong) {
        m_state = RefusedWrongPassword;
        updateCameraArchiveState();
        return;
    }
    if (result != 0) {
        Logging::_gLog(logError, "Got unexpected password packet result %d\n", int(result));
        return;
    }
    m_state = LoggedIn;
    ArriCap::PacketBuilder name(0, ArriCap::CommandCode::ClientName);
    name.addStringVariable(m_clientName.toLocal8Bit());
    sendPacket(name.getPacket());
    ArriCap::PacketBuilder type(0, ArriCap::CommandCode::GetVariable);
    type.addVariable(cameraTypeVariable);
    sendPacket(type.getPacket());
    ArriCap::PacketBuilder subscribe(0, ArriCap::CommandCode::RequestVariables);
    subscribe.addVariable(sensorFrameRateVariable);
    subscribe.addVariable(shutterAngleVariable);
    sendPacket(subscribe.getPacket());
}

void ArriCameraManager::handleRequestVariablesReply(ArriCap::Packet const& packet)
{
    if (m_state != LoggedIn) {
        Logging::_gLog(logInfo, "Got unexpected request variable reply packet outside the log-in\n");
        return;
    }
    quint16 const result = ArriCap::PacketExtractor(packet).getResult();
    if (result != 0) {
        Logging::_gLog(logError, "Got unexpected request variable packet result %d\n", int(result));
        return;
    }
    m_state = Running;
    updateCameraArchiveState();
}

void ArriCameraManager::handleGetVariableReply(ArriCap::Packet const& packet)
{
    ArriCap::PacketExtractor const extractor(packet);
    if (extractor.getResult() != 0)
        return;
    QVariantList const& values = extractor.values();
    for (int i = 1; i + 1 < values.size(); i += 2) {
        quint16 id = 0;
        if (!readId(values.at(i), id) || id != cameraTypeVariable)
            continue;
        QByteArray type = values.at(i + 1).toByteArray();
        int const end = type.indexOf('\0');
        if (end >= 0)
            type.truncate(end);
        Logging::_gLog(logWarning, "Discovered Arri camera type \"%s\"", type.constData());
    }
}

void ArriCameraManager::handleEvent(ArriCap::Packet const& packet)
{
    if (m_state != Running)
        return;
    ArriCap::PacketExtractor const extractor(packet);
    QVariantList const& values = extractor.values();
    try {
        Archive::EditContext context(false, 0);
        Archive::ObjectPtr<CameraState> const camera = Archive::getMod(Halcyte::cameraStateTag);
        if (!camera)
            return;
        for (int i = 0; i + 1 < values.size(); i += 2) {
            quint16 id = 0;
            if (!readId(values.at(i), id))
                continue;
            QVariant const& value = values.at(i + 1);
            bool ok = false;
            float const number = value.toFloat(&ok);
            // A value that is no number leaves the state as it was.
            if (!ok || value.userType() == QMetaType::QByteArray)
                continue;
            if (id == sensorFrameRateVariable)
                camera->frameRate = double(number);
            else if (id == shutterAngleVariable)
                camera->shutterAngle = double(number);
        }
        context.commit();
    } catch (Archive::archive_exception const& e) {
        Logging::_gLog(logError, "Cannot write the camera state: %s\n", e.what());
    }
}

void ArriCameraManager::sendPacket(ArriCap::Packet const& packet)
{
    m_socket->write(packet.bytes());
}

void ArriCameraManager::updateCameraArchiveState() const
{
    try {
        Archive::EditContext context(false, 0);
        Archive::ObjectPtr<CameraState> const camera = Archive::getMod(Halcyte::cameraStateTag);
        if (!camera)
            return;
        camera->state = cameraStateFor(m_state);
        context.commit();
    } catch (Archive::archive_exception const& e) {
        Logging::_gLog(logError, "Cannot write the camera state: %s\n", e.what());
    }
}
