#pragma once

#include "message_in.h"

#include <QVariant>
#include <QtGlobal>

namespace Comm {

// A received message waiting for the synchronisation thread: its database,
// the peer it came from, its command and a copy of its bytes positioned just
// after the command.
struct QueuedMessage {
    unsigned int dbId = 0;
    QVariant peer;
    qint32 command = 0;
    MessageIn message;
};

} // namespace Comm
