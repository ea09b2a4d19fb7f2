#pragma once

#include <comm/message_conduit.h>
#include <comm/message_in.h>
#include <comm/message_out.h>

#include <QByteArray>
#include <QVariant>

#include <condition_variable>
#include <chrono>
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
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sent.push_back(bytes);
            if (m_failSends)
                return false;
        }
        if (m_other)
            m_other->post(bytes);
        return true;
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

    // Waits until every posted message has been handed on; false after the time-out.
    bool waitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_idle.wait_for(lock, timeout, [this] { return m_inbox.empty() && !m_delivering; });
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
    // Sends then report failure, after recording the message.
    void setFailSends(bool fail)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failSends = fail;
    }

private:
    void deliverLoop()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_inbox.empty(); });
            if (m_stopping)
                return;
            QByteArray const bytes = m_inbox.front();
            m_inbox.pop_front();
            m_delivering = true;
            lock.unlock();
            inject(bytes);
            lock.lock();
            m_delivering = false;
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
    bool m_delivering = false;
    bool m_stopping = false;
    bool m_failSends = false;
    std::thread m_delivery;
};
