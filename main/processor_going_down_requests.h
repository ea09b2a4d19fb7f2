#pragma once

#include <QObject>

#include <list>
#include <map>

class ProcessorCommsPacket;
class RebootShutdownResponsePacket;
class RemoteManagementApp;

// The reboots and shutdowns the remote client asks of processors in its
// list: each request is remembered until the processor answers on the
// connection it was asked on, a password is asked for when the processor
// wants one, and processors that answer "already going down" are reported
// together after a second. Owned by the application object; GUI thread only.
class ProcessorGoingDownRequests : public QObject
{
public:
    explicit ProcessorGoingDownRequests(RemoteManagementApp& app);
    ~ProcessorGoingDownRequests() override;

    // Sends a shutdown or reboot request to connection id; failure is the
    // trace's text when it cannot be sent.
    void send(unsigned int id, ProcessorCommsPacket const& request, char const* failure);
    void handleResponse(unsigned int socketId, RebootShutdownResponsePacket const* packet);
    // A connection that went: its request will not be answered.
    void forget(unsigned int socketId) { m_requests.erase(socketId); }

    bool noticePending() const { return m_noticeTimer != -1; }
    bool pending(unsigned int id) const { return m_requests.count(id) != 0; }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // A processor already going down: reported with the others of the
    // same second.
    void noteAlreadyGoingDown(unsigned int id);
    void startNoticeTimer();
    void stopNoticeTimer();
    void reportRefusals();

    RemoteManagementApp& m_app;
    // Processors that answered with "already going down", reported
    // together after a second.
    int m_noticeTimer = -1;
    std::list<unsigned int> m_notices;
    // The reboot (0) or shutdown (1) asked of each processor of the list and
    // not yet answered; an answer is taken only for one of these, from the
    // connection it was asked on.
    std::map<unsigned int, quint8> m_requests;
};
