/*
 * Keeps an image file as a zlib stream plus the size it inflates to, and moves that pair to and
 * from the project stream. Loading inflates the data once as a check, then discards the result and
 * keeps the packed bytes; imageData inflates them again on each call. Packing and unpacking report
 * failure as a null array, which load turns into an exception. The static load status is shared by
 * all frames.
 */
#include "frame_image_data.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/zlib_buffer.h>

#include <QString>

#include <stdexcept>

namespace {

TagFactoryRegistrar const s_frameImageDataFactory(FrameImageData::_getClassTag(), &createFrameImageData,
                                                  &typeid(Archive::ObjectBase));

// Deflate never packs more than about 1032 bytes into one; a stored size
// beyond that bound cannot be the stream's and would only make us allocate.
constexpr qint64 maxDeflateRatio = 1032;
// Lets very small streams pass the ratio test: 10 packed bytes allow 10 * 1032 + 64 = 10384 bytes.
constexpr qint64 deflateSlack = 64;

QByteArray failed(QString* error, char const* text)
{
    if (error)
        *error = QString::fromLatin1(text);
    return QByteArray();
}

} // namespace

qint32 FrameImageData::loadLimitStatus = 0;
QByteArray FrameImageData::unwantedData;

void FrameImageData::load(InStream& in)
{
    qint32 size = 0;
    in >> size;
    // The bytes are read even when unwanted, since the stream must end up after them for the next
    // object. The frame then has a size but null data, so saving it would throw.
    if (loadLimitStatus == 2) {
        in >> unwantedData;
        uncompressedSize = size;
        compressedData = QByteArray();
        return;
    }
    QByteArray data;
    in >> data;
    // A damaged frame fails its load with the reason; it never ends the program.
    QString error;
    if (decompressImageData(size, data, &error).isNull())
        throw std::runtime_error(error.toStdString());
    // Assigned only after the check, so a load that throws leaves both members as they were.
    uncompressedSize = size;
    compressedData = data;
}

void FrameImageData::save(OutStream& out) const
{
    if (compressedData.isNull())
        throw std::logic_error("Assert: '!compressedImageData.isNull()' is FALSE");
    out << uncompressedSize << compressedData;
}

unsigned int FrameImageData::getInstanceTag() const
{
    return _getClassTag();
}

FrameImageData* FrameImageData::clone() const
{
    return new FrameImageData(*this);
}

QByteArray FrameImageData::compressImageData(QByteArray const& data)
{
    int const capacity = Gorvik::Zlib::getMaxCompressedLen(data.size());
    if (capacity < 0)
        return QByteArray();
    QByteArray packed(capacity, Qt::Uninitialized);
    int const result = Gorvik::Zlib::compress(data.constData(), data.size(), packed.data(), capacity, -1);
    if (result == -1)
        return QByteArray();
    packed.truncate(result);
    return packed;
}

QByteArray FrameImageData::decompressImageData(int originalSize, QByteArray const& compressed, QString* error)
{
    // The product is taken in 64 bits because an int would overflow from about 2 MB of packed
    // data. The upper limit also keeps originalSize + 1 within int.
    if (originalSize < 0 || originalSize > maxUncompressedSize
        || qint64(originalSize) > qint64(compressed.size()) * maxDeflateRatio + deflateSlack)
        return failed(error, "Assert: 'unpackedLen == originalSize' is FALSE");
    // One spare byte tells a stream that inflates to more than the size
    // from one that inflates to exactly it.
    QByteArray unpacked(originalSize + 1, Qt::Uninitialized);
    int const unpackedLen = Gorvik::Zlib::uncompress(compressed.constData(), compressed.size(), unpacked.data(),
                                                     unpacked.size());
    if (unpackedLen == -1)
        return failed(error, "Assert: 'unpackedLen != -1' is FALSE");
    if (unpackedLen != originalSize)
        return failed(error, "Assert: 'unpackedLen == originalSize' is FALSE");
    // Drops the spare byte. A size of 0 gives an empty array that is not null, so callers can tell
    // it from a failure by isNull.
    unpacked.truncate(originalSize);
    return unpacked;
}

QByteArray FrameImageData::imageData(QString* error) const
{
    return decompressImageData(uncompressedSize, compressedData, error);
}

void FrameImageData::stopLimitingLoading()
{
    // Also releases the bytes of the last skipped frame, which unwantedData would otherwise go on
    // holding.
    loadLimitStatus = 0;
    unwantedData = QByteArray();
}

void* createFrameImageData()
{
    return createAs<Archive::ObjectBase, FrameImageData>();
}
