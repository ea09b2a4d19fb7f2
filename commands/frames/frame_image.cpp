#include <commands/frames/frame_image.h>

#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>

#include <gorvik_gui/bounded_image.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QObject>

#include <limits>

namespace {

// A decoded frame may take no more memory than the largest image file the
// store accepts, at four bytes a pixel; a file that claims more is refused
// before anything is allocated for it.
constexpr qint64 frameImageMaxPixels = qint64(FrameImageData::maxUncompressedSize) / 4;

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

bool FrameImage::checkImage(QString* error) const
{
    if (!metadata || !data)
        return frameImageFails(error, QObject::tr("The frame has no image."));
    QByteArray bytes = data->imageData();
    if (bytes.isNull())
        return frameImageFails(error, QObject::tr("The compressed image data is damaged."));

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, metadata->format);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return frameImageFails(error, QObject::tr("The image data is not an image that can be read."));
    // What the decoder will allocate, not the reader's size alone: a GIF is
    // decoded onto its logical screen, an icon at its embedded image's size.
    QString const refusal = Gorvik::declaredImageRefusal(bytes, metadata->format, std::numeric_limits<int>::max(),
                                                         frameImageMaxPixels);
    if (!refusal.isEmpty())
        return frameImageFails(error, refusal);
    QImage const image = reader.read();
    if (image.isNull())
        return frameImageFails(error, QObject::tr("The image data is damaged: %1").arg(reader.errorString()));
    return true;
}
