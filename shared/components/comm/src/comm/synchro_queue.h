#pragma once

#include "queued_message.h"

#include <gorvik_core/fifo_base.h>

#include <array>

namespace Comm {

// The synchronisation thread's queue: a ring of four places between one
// writer (the receiving side, under the synchro mutex) and one reader (the
// synchronisation thread). It takes no lock: the module's free-place and
// queued-message semaphores hand each place from one side to the other, so
// the writer fills back() and calls put() only with a free place, and the
// reader uses front() and calls take() only with a queued one.
//
// The places are made once and filled again for each message: a message
// costs no allocation of its own, and take() lets go of its bytes.
class SynchroQueue : public FifoBase
{
public:
    static constexpr int Capacity = 4;

    QueuedMessage& back()
    {
        check(!m_queued[m_back]);
        return m_places[m_back];
    }

    // Queues the message filled into back().
    void put()
    {
        check(!m_queued[m_back]);
        m_queued[m_back] = true;
        m_back = (m_back + 1) % Capacity;
    }

    QueuedMessage& front()
    {
        check(m_queued[m_front]);
        return m_places[m_front];
    }

    // Frees the front place once its message has been handled.
    void take()
    {
        check(m_queued[m_front]);
        QueuedMessage& place = m_places[m_front];
        place.message.setData(QByteArray());
        place.peer = QVariant();
        place.controller.reset();
        m_queued[m_front] = false;
        m_front = (m_front + 1) % Capacity;
    }

private:
    std::array<QueuedMessage, Capacity> m_places;
    std::array<bool, Capacity> m_queued{};
    int m_front = 0;
    int m_back = 0;
};

} // namespace Comm
