#include "processor_going_down_requests.h"
#include "app_texts.h"
#include "processor_message_boxes.h"
#include "remote_management_app.h"

#include <os/debug.h>
#include <processor_comms/models/discovered_processors_model.h>
#include <processor_comms/processor_comms_trace.h>
#include <processor_comms/reboot_shutdown_response_packet.h>
#include <processor_comms/system_packets.h>

#include <QCoreApplication>
#include <QTimerEvent>

namespace {

DiscoveredProcessorsModel* goingDownRequestsProcessors()
{
    auto* const comms = qobject_cast<RemoteProcessorComms*>(ProcessorComms::instance());
    return comms ? comms->discoveredProcessors() : nullptr;
}

// Collects the "already going down" answers that arrive together.
constexpr int goingDownRequestsNoticeMs = 1000;

} // namespace

ProcessorGoingDownRequests::ProcessorGoingDownRequests(RemoteManagementApp& app)
    : m_app(app)
{
}

ProcessorGoingDownRequests::~ProcessorGoingDownRequests() = default;

void ProcessorGoingDownRequests::send(unsigned int id, ProcessorCommsPacket const& request,
                                               char const* failure)
{
    DiscoveredProcessorsModel* const processors = goingDownRequestsProcessors();
    DiscoveredProcessor::State const state = processors ? processors->processorState(id) : DiscoveredProcessor::Unknown;
    // A processor already going down gets the request again from the timer.
    if (state == DiscoveredProcessor::ShuttingDown || state == DiscoveredProcessor::Rebooting) {
        noteAlreadyGoingDown(id);
        return;
    }
    ProcessorComms* const comms = ProcessorComms::instance();
    if (comms && comms->sendPacket(id, &request, ProcessorComms::packetTimeoutMs)) {
        m_requests[id] = request.packetType() == RebootPacket::TypeCode ? 0 : 1;
        return;
    }
    if (_trace_ProcessorComms >= 2)
        _gDebugTrace(_trace_ProcessorComms, "%s", failure);
}

void ProcessorGoingDownRequests::noteAlreadyGoingDown(unsigned int id)
{
    // The answers of the processors ("already going down") are collected
    // the same way, so both land in one message.
    if (m_noticeTimer == -1)
        startNoticeTimer();
    m_notices.push_back(id);
}

void ProcessorGoingDownRequests::handleResponse(unsigned int socketId, RebootShutdownResponsePacket const* packet)
{
    if (m_app.state() != RemoteManagementApp::State::Idle)
        return;
    // Nobody asked this processor (or not on this connection, or not for
    // this operation): an unsolicited answer must neither change what the
    // list shows nor ask the user for a password.
    auto const asked = m_requests.find(socketId);
    if (asked == m_requests.end() || asked->second != packet->operation)
        return;
    if (packet->result >= 2)
        m_requests.erase(asked);
    DiscoveredProcessorsModel* const processors = goingDownRequestsProcessors();
    ProcessorComms* const comms = ProcessorComms::instance();
    switch (packet->result) {
    case 0:
    case 1: {
        if (!m_app.passwords().authenticate(socketId, packet->result == 0) || !comms) {
            m_requests.erase(socketId);
            return;
        }
        // The dialog ran an event loop: the connection may have gone.
        if (!m_requests.count(socketId))
            return;
        QString const serial = processors ? processors->serial(socketId) : QString();
        QByteArray const digest = serial.isEmpty() ? QByteArray() : m_app.passwords().cachedDigest(serial);
        if (packet->operation == 0) {
            RebootPasswordPacket const request(digest);
            if (!comms->sendPacket(socketId, &request, ProcessorComms::packetTimeoutMs) && _trace_ProcessorComms >= 2)
                _gDebugTrace(_trace_ProcessorComms, "Failed to send reboot\n");
        } else if (packet->operation == 1) {
            ShutdownPasswordPacket const request(digest);
            if (!comms->sendPacket(socketId, &request, ProcessorComms::packetTimeoutMs) && _trace_ProcessorComms >= 2)
                _gDebugTrace(_trace_ProcessorComms, "Failed to send shutdown\n");
        }
        return;
    }
    case 2:
        if (processors)
            processors->setState(socketId, packet->operation == 0   ? DiscoveredProcessor::Rebooting
                                           : packet->operation == 1 ? DiscoveredProcessor::ShuttingDown
                                                                    : DiscoveredProcessor::Online);
        return;
    case 3:
        if (m_noticeTimer == -1)
            startNoticeTimer();
        m_notices.push_back(socketId);
        return;
    case 4:
        if (processors)
            processors->setTemporaryState(socketId, DiscoveredProcessor::RebootShutdownFailed);
        return;
    default:
        return;
    }
}

void ProcessorGoingDownRequests::startNoticeTimer()
{
    stopNoticeTimer();
    m_noticeTimer = startTimer(goingDownRequestsNoticeMs, Qt::CoarseTimer);
}

void ProcessorGoingDownRequests::stopNoticeTimer()
{
    if (m_noticeTimer != -1)
        killTimer(m_noticeTimer);
    m_noticeTimer = -1;
}

void ProcessorGoingDownRequests::reportRefusals()
{
    stopNoticeTimer();
    DiscoveredProcessorsModel* const processors = goingDownRequestsProcessors();
    QStringList identities;
    for (unsigned int const socketId : m_notices) {
        identities << RemoteManagementApp::makeProcessorIdentityString(processors ? processors->userName(socketId) : QString(),
                                                  processors ? processors->serial(socketId) : QString());
    }
    m_notices.clear();
    identities.sort(Qt::CaseSensitive);
    // One box for all that answered within the notice's time, in turn with
    // the processors' other boxes.
    m_app.processorMessages().report(
        remoteAppText("Error"), QCoreApplication::translate("RemoteManagementApp",
                                                            "%n processor(s) are already rebooting or shutting down: %1",
                                                            nullptr, int(identities.size()))
                                    .arg(identities.join(QStringLiteral(", "))));
}

void ProcessorGoingDownRequests::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_noticeTimer) {
        reportRefusals();
        return;
    }
    QObject::timerEvent(event);
}
