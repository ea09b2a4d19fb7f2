#pragma once

#include "message_in.h"

#include <os/event.h>

namespace Comm {

// The reply awaited by one synchronisation request: the receiving thread
// copies the reply into `reply` and sets `arrived`, both under the
// module's synchro mutex. Lives on the requesting
// thread's stack and is listed in its controller only while the request runs.
struct PendingReply {
    Event arrived{false, false};
    MessageIn reply;
    // A second reply under the same id is dropped.
    bool filled = false;
};

} // namespace Comm
