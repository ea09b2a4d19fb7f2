/*
 * Turns queued requests into thumbnails one at a time and drops results that have gone stale. A
 * request gets a fresh ticket, waits in the queue, runs on the pool's single thread and comes back
 * through a queued call to finished(), which compares tickets before emitting and then starts the
 * next. The shared cancel flag doubles as the busy mark: while the pointer is set, nothing else
 * starts.
 */
#include "frame_thumbnail_reads.h"

#include <halcyte_objects/frame_store/frame_thumbnail.h>

#include <os/happens_before.h>

#include <QImage>
#include <QMetaObject>
#include <QRunnable>

#include <algorithm>

FrameThumbnailReads::FrameThumbnailReads(QObject* parent)
    : QObject(parent)
{
    m_worker.setMaxThreadCount(1);
}

FrameThumbnailReads::~FrameThumbnailReads()
{
    m_queue.clear();
    if (m_runningCancelled)
        m_runningCancelled->store(true);
    // The worker's queued result, if any, is dropped with this object.
    m_worker.waitForDone();
}

void FrameThumbnailReads::read(unsigned int frameId, QByteArray const& compressed, int uncompressedSize,
                               QSize const& size)
{
    // Drops a queued request for the frame and cancels a running one, so the frame is never queued
    // twice.
    forget(frameId);
    quint64 const ticket = m_nextTicket++;
    m_latest[frameId] = ticket;
    m_queue.push_back({frameId, ticket, compressed, uncompressedSize, size});
    startNext();
}

void FrameThumbnailReads::forget(unsigned int frameId)
{
    // A queued request always has an entry here, so without one there is nothing to remove, and a
    // read still running for the frame has already been cancelled.
    if (m_latest.erase(frameId) == 0)
        return;
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                                 [frameId](Request const& request) { return request.frameId == frameId; }),
                  m_queue.end());
    if (m_runningCancelled && m_runningFrame == frameId)
        m_runningCancelled->store(true);
}

void FrameThumbnailReads::clear()
{
    m_queue.clear();
    m_latest.clear();
    // The pointer stays set until finished() runs, so a request made meanwhile waits its turn.
    if (m_runningCancelled)
        m_runningCancelled->store(true);
}

bool FrameThumbnailReads::isPending(unsigned int frameId) const
{
    return m_latest.count(frameId) != 0;
}

void FrameThumbnailReads::startNext()
{
    if (m_runningCancelled || m_queue.empty())
        return;
    Request request = std::move(m_queue.front());
    m_queue.pop_front();
    m_runningFrame = request.frameId;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_runningCancelled = cancelled;
    // Both hand-overs, to the worker and back, synchronise inside Qt.
    m_worker.start(QRunnable::create(HappensBefore::handedOver([this, request = std::move(request), cancelled] {
        QImage const thumbnail = FrameThumbnail::read(request.compressed, request.uncompressedSize, request.size,
                                                      [&cancelled] { return cancelled->load(); });
        unsigned int const frameId = request.frameId;
        quint64 const ticket = request.ticket;
        QMetaObject::invokeMethod(
            this,
            HappensBefore::handedOver([this, frameId, ticket, thumbnail] { finished(frameId, ticket, thumbnail); }),
            Qt::QueuedConnection);
    })));
}

void FrameThumbnailReads::finished(unsigned int frameId, quint64 ticket, QImage const& thumbnail)
{
    // Reset before the signal, so that a slot calling read() can start it at once; startNext()
    // below then finds a read running and returns.
    m_runningCancelled.reset();
    auto const latest = m_latest.find(frameId);
    // If frame 5 is asked again while ticket 1 runs, its entry holds ticket 2, so the result of
    // ticket 1 is dropped here.
    if (latest != m_latest.end() && latest->second == ticket) {
        m_latest.erase(latest);
        emit thumbnailRead(frameId, thumbnail);
    }
    startNext();
}
