/*
 * Runs one background read at a time on a single worker and keeps only the newest request waiting
 * behind it. read() records the wanted bytes, startNext() hands them over when nothing runs, and
 * finished(), back on the window's thread, either reports the outcome or starts the request that
 * waited. A non-null cancel flag is what marks a read as running, so it is cleared in finished()
 * alone, even after a cancel.
 */
#include "canvas_background_reads.h"

#include "canvas_background_images.h"

#include <models/prompts/user_prompts.h>

#include <gorvik_gui/bounded_image.h>
#include <os/happens_before.h>

#include <QMetaObject>
#include <QRunnable>

CanvasBackgroundReads::CanvasBackgroundReads(QObject* parent)
    : QObject(parent)
{
    m_worker.setMaxThreadCount(1);
}

CanvasBackgroundReads::~CanvasBackgroundReads()
{
    if (m_runningCancelled)
        m_runningCancelled->store(true);
    // The worker's queued result, if any, is dropped with this object.
    m_worker.waitForDone();
}

void CanvasBackgroundReads::read(QByteArray const& bytes)
{
    if (!m_asked.isNull() && m_asked == bytes)
        return;
    m_asked = bytes;
    if (m_runningCancelled && m_running != bytes)
        m_runningCancelled->store(true);
    // Does nothing while a read runs; finished() calls it again once that one has ended.
    startNext();
}

void CanvasBackgroundReads::forget()
{
    m_asked = QByteArray();
    if (m_runningCancelled)
        m_runningCancelled->store(true);
}

void CanvasBackgroundReads::startNext()
{
    if (m_runningCancelled || m_asked.isNull())
        return;
    m_running = m_asked;
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    m_runningCancelled = cancelled;
    // Both hand-overs, to the worker and back, synchronise inside Qt.
    m_worker.start(QRunnable::create(HappensBefore::handedOver([this, bytes = m_running, cancelled] {
        Gorvik::BoundedImage const read
            = Gorvik::readBoundedImage(bytes, QByteArray(), Gorvik::maximumImageSide, Gorvik::ImageDepth::EightBits,
                                       [&cancelled] { return cancelled->load(); });
        if (!read.cancelled)
            CanvasBackgroundImages::keep(bytes, read.image);
        bool const ended = read.cancelled;
        QString const refusal = read.image.isNull() && !read.notAnImage ? read.refusal : QString();
        QMetaObject::invokeMethod(
            this, HappensBefore::handedOver([this, bytes, ended, refusal] { finished(bytes, ended, refusal); }),
            Qt::QueuedConnection);
    })));
}

void CanvasBackgroundReads::finished(QByteArray const& bytes, bool cancelled, QString const& refusal)
{
    m_runningCancelled.reset();
    m_running = QByteArray();
    // A read cancelled for bytes asked again since is read again.
    if (m_asked.isNull() || m_asked != bytes || cancelled) {
        // After forget() nothing is asked, so this leaves the worker idle and the outcome untold.
        startNext();
        return;
    }
    // Cleared before the signal: a slot then sees isPending() false, and a read it asks for is not
    // wiped afterwards.
    m_asked = QByteArray();
    QImage image;
    // The null image kept by the worker is how a failure is recognised here.
    bool const kept = CanvasBackgroundImages::find(bytes, image);
    emit backgroundRead(bytes);
    // Last: the message runs the window's events until it is answered.
    if (kept && image.isNull())
        UserPrompts::current().warning(
            tr("Pictures Not Shown"),
            tr("The canvas background could not be shown. It is kept in the project as it is, and is shown when it "
               "can be read.\n%1")
                .arg(refusal.isEmpty() ? tr("It is not an image.") : refusal));
}
