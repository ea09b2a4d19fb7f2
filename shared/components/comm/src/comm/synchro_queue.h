#pragma once

#include "queued_message.h"

#include <gorvik_core/fifo_base.h>

#include <array>
#include <memory>

namespace Comm {

// The synchronisation thread's queue: a ring of four places between one
// writer (the receiving side, under the synchro mutex) and one reader (the
// synchronisation thread). It takes no lock: the module's free-place and
// queued-message semaphores hand each place from one side to the other, so
// put() is called only with a free place and take() only with a queued one.
class SynchroQueue : public FifoBase
{
public:
    static constexpr int Capacity = 4;

    void put(std::unique_ptr<QueuedMessage> message)
    {
        check(!m_places[m_back]);
        m_places[m_back] = std::move(message);
        m_back = (m_back + 1) % Capacity;
    }

    std::unique_ptr<QueuedMessage> take()
    {
        check(bool(m_places[m_front]));
        std::unique_ptr<QueuedMessage> message = std::move(m_places[m_front]);
        m_front = (m_front + 1) % Capacity;
        return message;
    }

private:
    std::array<std::unique_ptr<QueuedMessage>, Capacity> m_places;
    int m_front = 0;
    int m_back = 0;
};

} // namespace Comm
