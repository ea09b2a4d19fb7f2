#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <memory>

// The reads of canvas backgrounds that no read has kept
// (CanvasBackgroundImages): an undo to a background of long ago, a video
// snapshot made the background. The canvas asks; one worker reads the
// bytes through a reader, never the window's thread, and keeps the
// outcome, which backgroundRead() tells on the window's thread for the
// latest bytes asked only. A read that fails is told to the user once,
// with its cause, and its bytes stay stored as they are. Owned by the
// canvas scene.
//
// The worker touches only what it was handed (the bytes, shared and never
// written) and the read's cancel flag, which it shares; it tells its result
// through a queued call on this object. A read asked in place of the one
// running cancels it (within a second, at the reader's cancel); the
// destructor cancels it and waits for the worker to end, so no worker
// outlives this object and no queued result reaches it once destroyed.
// Window's thread only.
class CanvasBackgroundReads : public QObject
{
    Q_OBJECT

public:
    explicit CanvasBackgroundReads(QObject* parent = nullptr);
    ~CanvasBackgroundReads() override;

    // Reads bytes, in place of any read asked before; nothing when they are
    // being read already.
    void read(QByteArray const& bytes);
    // No read is told until one is asked again.
    void forget();
    // Whether a read asked is yet to be told.
    bool isPending() const { return !m_asked.isNull(); }

signals:
    // The read of bytes is kept (CanvasBackgroundImages): a null image when
    // it failed, which has been told.
    void backgroundRead(QByteArray const& bytes);

private:
    void startNext();
    void finished(QByteArray const& bytes, bool cancelled, QString const& refusal);

    // The bytes the latest read asked is of, being read or waiting; null
    // when none is asked.
    QByteArray m_asked;
    // The running read's bytes and cancel flag; no flag while none runs.
    QByteArray m_running;
    std::shared_ptr<std::atomic<bool>> m_runningCancelled;
    QThreadPool m_worker;
};
