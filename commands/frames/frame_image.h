#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class FrameImageData;
class FrameImageMetadata;

// A new stored frame on its way into the frame store: its metadata, its
// compressed image bytes and the number it asks for (none: the store picks
// the lowest free one). Moved, never copied; the storing command takes the
// objects out of it.
struct FrameImage
{
    FrameImage();
    FrameImage(std::unique_ptr<FrameImageMetadata> metadata, std::unique_ptr<FrameImageData> data,
               std::optional<unsigned int> number = std::nullopt);
    FrameImage(FrameImage&&) noexcept;
    FrameImage& operator=(FrameImage&&) noexcept;
    ~FrameImage();

    // Whether the image bytes are whole: they inflate to their recorded size
    // and decode, in a reading process (Gorvik::readBoundedImage), as an
    // image of no more pixels than any image from outside may hold. The
    // outcome is kept for the bytes checked: bytes of decodedDigest, or
    // refused once, are not read again, so that a frame checked on a worker
    // is not read again when it is stored on the window's thread. On
    // failure, the reason in *error when given. Any thread, one call at a
    // time; it waits for the reading process when it reads.
    bool checkImage(QString* error = nullptr) const;

    std::unique_ptr<FrameImageMetadata> metadata;
    std::unique_ptr<FrameImageData> data;
    std::optional<unsigned int> number;
    // The digest (digestOf) of the image bytes that a reading process has
    // decoded already within the bounds the check asks for (an imported
    // file's, read at most Gorvik::maximumImagePixels, or bytes the check
    // passed); empty for a frame from elsewhere not checked yet, whose bytes
    // the check decodes. A digest rather than the bytes, which an import of
    // many files would hold twice.
    mutable QByteArray decodedDigest;

    // The digest decodedDigest holds of bytes: SHA-256.
    static QByteArray digestOf(QByteArray const& bytes);

private:
    // The bytes the check refused, and why.
    mutable QByteArray m_refusedDigest;
    mutable QString m_refusal;
};
