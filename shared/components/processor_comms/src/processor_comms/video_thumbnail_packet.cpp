/*
 * Streams a thumbnail as input key, 32-bit byte count and raw JPEG bytes; write() encodes from
 * image while read() fills jpeg, so a packet just read has no image to send on.
 */
#include "video_thumbnail_packet.h"

#include "payload_in_stream.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QBuffer>

bool VideoThumbnailPacket::read(InStream& in)
{
    quint32 size = 0;
    in >> input >> size;
    // The size comes from the peer: never allocate more than the payload holds.
    if (!PayloadInStream::holds(in, size))
        return false;
    jpeg = QByteArray(int(size), Qt::Uninitialized);
    if (size > 0)
        in.readRawData(reinterpret_cast<unsigned char*>(jpeg.data()), size);
    return true;
}

bool VideoThumbnailPacket::write(OutStream& out) const
{
    // The JPEG is built in memory because its size goes out first, and so that a failed encoding
    // returns before anything reaches the stream.
    QByteArray bytes;
    if (!image.isNull()) {
        QImage const converted = image.depth() == 32 ? image : image.convertToFormat(QImage::Format_RGB32);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!converted.save(&buffer, "JPG"))
            return false;
    }
    out << input << quint32(bytes.size());
    if (!bytes.isEmpty())
        out.writeRawData(reinterpret_cast<unsigned char const*>(bytes.constData()), unsigned(bytes.size()));
    return true;
}

ProcessorCommsPacket* VideoThumbnailPacket::create()
{
    return new VideoThumbnailPacket;
}
