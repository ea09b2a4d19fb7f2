#pragma once

#include <halcyte_objects/video/video_input_key.h>

#include <QByteArray>
#include <QImage>

#include <functional>
#include <memory>

// Decodes the video thumbnails a processor sends (JPEG files, outside
// bytes) on a worker of its own, through a reading process, and hands each
// decoded image back on the thread that made this object (the window's),
// so that a decoder that is slow, or a reader that stops answering, never
// holds that thread. A thumbnail the reader refuses arrives as a null
// image.
//
// At most one decode runs per input, and at most one more waits: a newer
// thumbnail replaces the waiting one, and an input's results arrive in the
// order their decodes began, so a stale image never covers a newer one.
//
// The worker touches only its own copy of the bytes and the cancel mark it
// shares with this object; the result is handed back through an object of
// this one's, so it is applied only while this object lives, and only when
// no cancel came after its decode was asked for. cancel() and the
// destructor cancel every decode and wait for the running ones, which end
// within the reading process's cancel check; nothing they decoded is
// applied. Made and used on one thread, which runs an event loop.
class VideoThumbnailDecoding
{
public:
    // Applies a decoded thumbnail of the input; called on this object's
    // thread only.
    using Apply = std::function<void(VideoInputKey const& input, QImage const& image)>;
    // Decodes a thumbnail's file, giving up (with a null image) once
    // cancelled says so; called on a worker.
    using Decode = std::function<QImage(QByteArray const& jpeg, std::function<bool()> const& cancelled)>;

    // decode: the reading process's bounded read by default (a null image
    // for an empty file, read by nobody).
    explicit VideoThumbnailDecoding(Apply apply, Decode decode = {});
    ~VideoThumbnailDecoding();
    VideoThumbnailDecoding(VideoThumbnailDecoding const&) = delete;
    VideoThumbnailDecoding& operator=(VideoThumbnailDecoding const&) = delete;

    // Decodes the input's thumbnail file once the input's running decode
    // (if any) has ended, in place of any file that waits for it.
    void decode(VideoInputKey const& input, QByteArray const& jpeg);
    // Forgets the waiting files and cancels the running decodes, waiting
    // for them to end: no thumbnail asked for before is applied.
    void cancel();

private:
    struct Parts;
    void start(VideoInputKey const& input, QByteArray const& jpeg);
    void finished(VideoInputKey const& input, QImage const& image, std::shared_ptr<void const> const& batch);

    std::unique_ptr<Parts> m_parts;
};
