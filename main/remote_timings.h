#pragma once

#include <QObject>

// The waits of the remote client's connection, in milliseconds; the defaults
// are the program's, tests scale them.
struct RemoteTimings {
    // A connect request's answer.
    int connectAttemptMs = 10000;
    // Another client giving way.
    int remoteDisconnectMs = 25000;
    // A create or open request on the processor.
    int projectOperationMs = 20000;
    // The processor's acknowledgement of a project close.
    int closeAcknowledgementMs = 40000;
    // Each step of a file transfer from the processor.
    int transferMs = 30000;
    // A whole blocking connect.
    int connectionProcessMs = 40000;
    // The pause after asking a processor to shut down.
    int shutdownPauseMs = 200;
    // The answer to a test e-mail request.
    int emailTestMs = 500;
    // One second of the take-control countdown.
    int takeControlTickMs = 1000;
    // The synchronisation step of the session database's first pull.
    int sessionSyncMs = 10000;
    // A replicated database's answer to a status or delayed-messages request.
    int syncReplyMs = 5000;
    // The synchronisation step of an opened project.
    int projectSyncMs = 5000;
    // How long a synchronisation that the processor began may hold this
    // side's edits back before the connection is given up.
    int peerSyncMs = 120000;
};

// Stops the owner's timer, when it runs, and marks it stopped (-1).
inline void stopRemoteTimer(QObject& owner, int& timerId)
{
    if (timerId != -1)
        owner.killTimer(timerId);
    timerId = -1;
}
