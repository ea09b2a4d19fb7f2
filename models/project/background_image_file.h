#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// An image file read for the canvas background, checked before anything is
// stored: the file must exist, be readable, hold at most maximumFileSize
// bytes and decode to an image of at most Gorvik::maximumImageSide pixels a
// side (the size is read from the header first, so that an oversized image
// is never decoded). The stored background is always the bytes of an image file. A
// plain value; any thread (read() waits for the reading process, so the
// window runs it on a worker).
class BackgroundImageFile
{
public:
    enum class Status {
        Ok,
        Missing,
        Unreadable,
        TooLarge,
        InvalidImage,
        // The read was given up at the caller's cancel.
        Cancelled,
    };

    static constexpr qint64 maximumFileSize = 8294538;

    // cancelled is asked on the calling thread while the reading process
    // decodes; once it says so the read ends, Cancelled.
    static BackgroundImageFile read(QString const& path, std::function<bool()> const& cancelled = {});
    // As read() for bytes already in memory.
    static BackgroundImageFile fromBytes(QByteArray const& bytes, std::function<bool()> const& cancelled = {});

    Status status() const { return m_status; }
    // Why the bytes are no image for the background, in words for the user,
    // with InvalidImage; empty when they are no image at all.
    QString const& refusal() const { return m_refusal; }
    // The file's bytes as read; empty unless Ok.
    QByteArray const& bytes() const { return m_bytes; }
    QImage const& image() const { return m_image; }
    // The file format the image was read as, such as "png"; empty unless Ok.
    QByteArray const& format() const { return m_format; }

    // The image scaled to exactly size (aspect ratio ignored) and encoded in
    // the file's own format, or as PNG when Qt cannot write that format.
    // Empty only when the image cannot be encoded at all.
    QByteArray scaledTo(QSize const& size) const;

private:
    Status m_status = Status::Missing;
    QByteArray m_bytes;
    QImage m_image;
    QByteArray m_format;
    QString m_refusal;
};
