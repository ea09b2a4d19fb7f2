#include "background_image_file.h"

#include <gorvik_gui/bounded_image.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace {

QByteArray backgroundImageEncode(QImage const& image, QByteArray const& format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return QByteArray();
    return bytes;
}

} // namespace

BackgroundImageFile BackgroundImageFile::read(QString const& path, std::function<bool()> const& cancelled)
{
    BackgroundImageFile file;
    if (!QFileInfo::exists(path)) {
        file.m_status = Status::Missing;
        return file;
    }
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        file.m_status = Status::Unreadable;
        return file;
    }
    // No more than one byte beyond the limit is read: that byte already
    // decides that the file is too large.
    QByteArray const bytes = input.read(maximumFileSize + 1);
    input.close();
    return fromBytes(bytes, cancelled);
}

BackgroundImageFile BackgroundImageFile::fromBytes(QByteArray const& bytes, std::function<bool()> const& cancelled)
{
    BackgroundImageFile file;
    if (bytes.size() > maximumFileSize) {
        file.m_status = Status::TooLarge;
        return file;
    }
    Gorvik::BoundedImage const read = Gorvik::readBoundedImage(bytes, QByteArray(), Gorvik::maximumImageSide,
                                                               Gorvik::ImageDepth::EightBits, cancelled);
    if (read.cancelled) {
        file.m_status = Status::Cancelled;
        return file;
    }
    if (read.image.isNull()) {
        file.m_status = Status::InvalidImage;
        if (!read.notAnImage)
            file.m_refusal = read.refusal;
        return file;
    }
    file.m_status = Status::Ok;
    // As the reading process told it from the bytes, which it read.
    file.m_format = read.fileFormat;
    file.m_bytes = bytes;
    file.m_image = read.image;
    return file;
}

QByteArray BackgroundImageFile::scaledTo(QSize const& size) const
{
    QImage const scaled = m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Empty bytes would clear the background, so a format that Qt cannot
    // write (GIF among them) falls back to PNG.
    if (!m_format.isEmpty() && QImageWriter::supportedImageFormats().contains(m_format.toLower())) {
        QByteArray const bytes = backgroundImageEncode(scaled, m_format);
        if (!bytes.isEmpty())
            return bytes;
    }
    return backgroundImageEncode(scaled, QByteArrayLiteral("png"));
}
