#pragma once

#include "message_in.h"

#include <QVariant>
#include <QtGlobal>

#include <memory>

namespace Comm {

class NetController;

// A received message waiting for the synchronisation thread: its database,
// the controller of that database when it arrived, the peer it came from,
// its command and a copy of its bytes positioned just after the command.
//
// The controller is kept, not looked up again by database id at dispatch:
// ids are reused, and a message for a database that has been removed since
// is dropped rather than applied to the one that now has its id. The entry
// keeps the controller alive until the message has been handled.
struct QueuedMessage {
    unsigned int dbId = 0;
    std::shared_ptr<NetController> controller;
    QVariant peer;
    qint32 command = 0;
    MessageIn message;
};

} // namespace Comm
