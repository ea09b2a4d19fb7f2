#pragma once

#include <comm/message_conduit.h>
#include <comm/message_in.h>
#include <comm/message_out.h>

#include <QByteArray>
#include <QVariant>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// One end of an in-process link between two replication modules. What one
// end sends is copied and handed, in order, to the other end's receive
// handler on that end's own delivery thread, as a network connection would.
// Every sent message is also recorded for inspection.
class LoopbackConduit : public Comm::MessageConduit
{
public:
    explicit LoopbackConduit(QVariant peer)
        : m_peer(std::move(peer))
        , m_delivery([this] { deliverLoop(); })
    {
    }

    ~LoopbackConduit() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        m_delivery.join();
    }

    static void join(LoopbackConduit& a, LoopbackConduit& b)
    {
        a.m_other = &b;
        b.m_other = &a;
    }

    bool sendMessage(QVariant const&, Comm::MessageOut const& message) override
    {
        if (!message.isValid())
            return false;
        QByteArray const bytes = message.bytes();
        bool failed = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sent.push_back(bytes);
            failed = m_failSends;
        }
        if (!failed && m_other)
            m_other->post(bytes);
        {
            // Counted only once the peer's inbox holds it.
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_sentTotal;
        }
        return !failed;
    }

    // Receives bytes as if the peer had sent them, on the caller's thread.
    void inject(QByteArray const& bytes)
    {
        Comm::MessageIn message;
        message.setData(bytes);
        receive(message, m_peer);
    }

    // Queues bytes for the delivery thread.
    void post(QByteArray const& bytes)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_inbox.push_back(bytes);
        }
        m_wake.notify_all();
    }

    // Waits until every posted message has been handed on; false once none
    // has been handed on for `stall` while some wait. The bound is on a
    // stall, not on the whole wait: a burst of edits leaves tens of
    // thousands of messages queued, which a loaded machine takes longer than
    // any fixed bound to hand on one by one, while a wedged link hands on
    // none at all.
    bool waitIdle(std::chrono::milliseconds stall = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            std::size_t const handedBefore = m_handedOn;
            if (!m_idle.wait_for(lock, stall, [&] { return isIdleLocked() || m_handedOn != handedBefore; }))
                return false;
            if (isIdleLocked())
                return true;
        }
    }

    // Holds back delivery (after a delivery in progress has returned) until
    // resume(): what arrives meanwhile waits in order, none is lost.
    void hold()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_held = true;
        m_idle.wait(lock, [this] { return !m_delivering; });
    }
    void resume()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_held = false;
        }
        m_wake.notify_all();
    }

    std::vector<QByteArray> sent() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sent;
    }
    void clearSent()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sent.clear();
    }
    // Every message ever sent, clearSent() or not, once handed to the peer.
    std::size_t sentTotal() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sentTotal;
    }
    // Sends then report failure, after recording the message.
    void setFailSends(bool fail)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failSends = fail;
    }

private:
    bool isIdleLocked() const { return m_inbox.empty() && !m_delivering; }

    void deliverLoop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || (!m_held && !m_inbox.empty()); });
            if (m_stopping)
                return;
            QByteArray const bytes = m_inbox.front();
            m_inbox.pop_front();
            m_delivering = true;
            lock.unlock();
            inject(bytes);
            lock.lock();
            m_delivering = false;
            ++m_handedOn;
            m_idle.notify_all();
        }
    }

    QVariant m_peer;
    LoopbackConduit* m_other = nullptr;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<QByteArray> m_inbox;
    std::vector<QByteArray> m_sent;
    std::size_t m_sentTotal = 0;
    // Messages the delivery thread has handed to the receive handler.
    std::size_t m_handedOn = 0;
    bool m_delivering = false;
    bool m_held = false;
    bool m_stopping = false;
    bool m_failSends = false;
    std::thread m_delivery;
};
