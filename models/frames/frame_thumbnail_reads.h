#pragma once

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <map>
#include <memory>

class QImage;

// The thumbnails of frames that come after a project's open (an undo of a
// removal, a redo of an import, frames from a connected processor), made
// off the window's thread: each frame's stored bytes inflated and read
// through a reader by one worker, one frame at a time, the others queued
// in the order they came, each frame once (asked again, its latest bytes
// are read). thumbnailRead() tells each on the window's thread, for the
// latest bytes asked for that frame only: a frame forgotten or asked again
// meanwhile is never told an older read.
//
// The worker touches only what it was handed (the bytes, shared and never
// written; the size) and the read's own cancel flag, which it shares; it
// tells its result through a queued call on this object. Forgetting the
// frame being read cancels that read (within a second, at the reader's
// cancel); the destructor cancels it, drops the queue and waits for the
// worker to end, so no worker outlives this object and no queued result
// reaches it once destroyed. Window's thread only.
class FrameThumbnailReads : public QObject
{
    Q_OBJECT

public:
    explicit FrameThumbnailReads(QObject* parent = nullptr);
    ~FrameThumbnailReads() override;

    // Reads the frame's stored bytes (compressed, inflating to
    // uncompressedSize bytes) fitted into size, in place of any read asked
    // for the frame before.
    void read(unsigned int frameId, QByteArray const& compressed, int uncompressedSize, QSize const& size);
    // No thumbnail is told for the frame until it is asked again.
    void forget(unsigned int frameId);
    // forget() of every frame.
    void clear();
    // Whether a read is queued or running for the frame.
    bool isPending(unsigned int frameId) const;

signals:
    // The thumbnail of the frame's latest bytes; null for a file that does
    // not read.
    void thumbnailRead(unsigned int frameId, QImage const& thumbnail);

private:
    struct Request
    {
        unsigned int frameId;
        quint64 ticket;
        QByteArray compressed;
        int uncompressedSize;
        QSize size;
    };

    void startNext();
    void finished(unsigned int frameId, quint64 ticket, QImage const& thumbnail);

    std::deque<Request> m_queue;
    // The ticket of the latest read asked for each frame not forgotten.
    std::map<unsigned int, quint64> m_latest;
    quint64 m_nextTicket = 1;
    // The running read's frame and cancel flag; no flag while none runs.
    unsigned int m_runningFrame = 0;
    std::shared_ptr<std::atomic<bool>> m_runningCancelled;
    QThreadPool m_worker;
};
