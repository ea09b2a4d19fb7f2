#include <commands/frames/frame_image.h>

#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>

#include <gorvik_gui/bounded_image.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>

#include <limits>

namespace {

bool frameImageFails(QString* error, QString const& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

FrameImage::FrameImage() = default;

FrameImage::FrameImage(std::unique_ptr<FrameImageMetadata> metadata, std::unique_ptr<FrameImageData> data,
                       std::optional<unsigned int> number)
    : metadata(std::move(metadata))
    , data(std::move(data))
    , number(number)
{
}

FrameImage::FrameImage(FrameImage&&) noexcept = default;
FrameImage& FrameImage::operator=(FrameImage&&) noexcept = default;
FrameImage::~FrameImage() = default;

QByteArray FrameImage::digestOf(QByteArray const& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

bool FrameImage::checkImage(QString* error) const
{
    if (!metadata || !data)
        return frameImageFails(error, QObject::tr("The frame has no image."));
    QByteArray const bytes = data->imageData();
    if (bytes.isNull())
        return frameImageFails(error, QObject::tr("The compressed image data is damaged."));
    // The same bytes checked once already, within these bounds: a second
    // read would only spend the reader's time again.
    QByteArray const digest = digestOf(bytes);
    if (digest == decodedDigest)
        return true;
    if (digest == m_refusedDigest)
        return frameImageFails(error, m_refusal);
    // Decoded by the reading process within the bounds of every image from
    // outside, never here: the check needs only to know that the bytes
    // decode, and the pixels that come back are never touched. A side has
    // no bound of its own, only the pixels in all.
    Gorvik::BoundedImage const read
        = Gorvik::readBoundedImage(bytes, metadata->format, std::numeric_limits<int>::max());
    if (read.image.isNull()) {
        m_refusedDigest = digest;
        m_refusal = read.notAnImage ? QObject::tr("The image data is not an image that can be read.") : read.refusal;
        return frameImageFails(error, m_refusal);
    }
    decodedDigest = digest;
    return true;
}
