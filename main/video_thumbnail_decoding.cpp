#include "video_thumbnail_decoding.h"

#include <gorvik_gui/bounded_image.h>
#include <os/happens_before.h>

#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <map>
#include <utility>

namespace {

// Thumbnails come in a few at a time, one per input shown: two workers keep
// one slow input from holding the others, and leave the reading processes
// to the program's other reads.
constexpr int videoThumbnailDecodingWorkers = 2;

QImage videoThumbnailDecodingRead(QByteArray const& jpeg, std::function<bool()> const& cancelled)
{
    if (jpeg.isEmpty())
        return QImage();
    return Gorvik::readBoundedImage(jpeg, QByteArrayLiteral("JPG"), Gorvik::maximumImageSide,
                                    Gorvik::ImageDepth::EightBits, cancelled)
        .image;
}

} // namespace

struct VideoThumbnailDecoding::Parts
{
    // An input's decodes: whether one runs, and the file that waits for it.
    struct Input
    {
        bool waiting = false;
        QByteArray jpeg;
    };

    Apply apply;
    Decode decode;
    // The results are handed back through it: a result posted as it goes
    // is never delivered.
    QObject context;
    QThreadPool workers;
    // The cancel mark of the decodes asked for since the last cancel; a
    // result of another mark's decode is stale.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    // The inputs with a running decode.
    std::map<VideoInputKey, Input> running;
};

VideoThumbnailDecoding::VideoThumbnailDecoding(Apply apply, Decode decode)
    : m_parts(std::make_unique<Parts>())
{
    m_parts->apply = std::move(apply);
    m_parts->decode = decode ? std::move(decode) : Decode(videoThumbnailDecodingRead);
    m_parts->workers.setMaxThreadCount(videoThumbnailDecodingWorkers);
}

VideoThumbnailDecoding::~VideoThumbnailDecoding()
{
    cancel();
}

void VideoThumbnailDecoding::decode(VideoInputKey const& input, QByteArray const& jpeg)
{
    auto const running = m_parts->running.find(input);
    if (running == m_parts->running.end()) {
        m_parts->running.emplace(input, Parts::Input());
        start(input, jpeg);
        return;
    }
    running->second.waiting = true;
    running->second.jpeg = jpeg;
}

void VideoThumbnailDecoding::cancel()
{
    m_parts->cancelled->store(true);
    m_parts->cancelled = std::make_shared<std::atomic<bool>>(false);
    m_parts->running.clear();
    // Each decode asks the mark every few milliseconds as it waits for its
    // reading process, which is ended once it says so.
    m_parts->workers.waitForDone();
    // The pool's wait synchronises inside Qt's library: what the workers
    // did is taken over here.
    HappensBefore::takeOver(m_parts.get());
}

void VideoThumbnailDecoding::start(VideoInputKey const& input, QByteArray const& jpeg)
{
    // The worker gets its own copies of the bytes, the decoding and the
    // mark, and reaches this object only through the posted result, which
    // runs on this object's thread while its context lives.
    std::shared_ptr<std::atomic<bool>> const mark = m_parts->cancelled;
    std::shared_ptr<void const> const batch = mark;
    m_parts->workers.start(HappensBefore::handedOver(
        [this, input, jpeg, mark, batch, decode = m_parts->decode, context = &m_parts->context, parts = m_parts.get()] {
            QImage const image = decode(jpeg, [mark] { return mark->load(); });
            QMetaObject::invokeMethod(
                context, HappensBefore::handedOver([this, input, image, batch] { finished(input, image, batch); }),
                Qt::QueuedConnection);
            HappensBefore::handOver(parts);
        }));
}

void VideoThumbnailDecoding::finished(VideoInputKey const& input, QImage const& image,
                                      std::shared_ptr<void const> const& batch)
{
    if (batch != m_parts->cancelled)
        return;
    m_parts->apply(input, image);
    // Applying may have cancelled.
    if (batch != m_parts->cancelled)
        return;
    auto const running = m_parts->running.find(input);
    if (running == m_parts->running.end())
        return;
    if (!running->second.waiting) {
        m_parts->running.erase(running);
        return;
    }
    QByteArray const jpeg = std::move(running->second.jpeg);
    running->second = Parts::Input();
    start(input, jpeg);
}
