/*
 * Carries a snapshot request and its answer in one object. A request method stores the areas and
 * sets requestType; setSnapshot then adds the image and copies requestType into snapshotType, and
 * reset returns both to NoRequest. requestType stays set after the answer, so new requests are
 * refused until reset is called. load and save move the whole state, with the image in encoded
 * form.
 */
#include "video_snapshot_state.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_gui/bounded_image.h>

#include <QBuffer>
#include <QByteArray>

namespace {

constexpr quint16 snapshotCountVersion = 425;
constexpr quint16 frameIndexVersion = 445;
constexpr quint16 snapshotSourceVersion = 450;
constexpr quint16 formatVersion = 451;

TagFactoryRegistrar const s_videoSnapshotStateFactory(VideoSnapshotState::_getClassTag(),
                                                      &createAs<Archive::ObjectBase, VideoSnapshotState>, &typeid(Archive::ObjectBase));

// A stream flag of false leaves the value as it was.
template <typename T>
void loadOptional(InStream& in, std::optional<T>& value)
{
    // The tags and the presence flag are on the stream even when there is no value, so they are
    // read in both cases.
    in.readStartTag(_TAG_optional);
    bool present = false;
    in >> present;
    if (present) {
        T item{};
        in >> item;
        value = item;
    }
    in.readEndTag(_TAG_optional);
}

template <typename T>
void saveOptional(OutStream& out, std::optional<T> const& value)
{
    out.writeStartTag(_TAG_optional, true);
    out << value.has_value();
    if (value)
        out << *value;
    out.writeEndTag(_TAG_optional);
}

} // namespace

// A scoped enum does not convert to its underlying type by itself, so the value goes through a
// byte. loadOptional relies on this overload for snapshotSource.
InStream& operator>>(InStream& in, SnapshotSource& value)
{
    quint8 raw = 0;
    in >> raw;
    value = SnapshotSource(raw);
    return in;
}

OutStream& operator<<(OutStream& out, SnapshotSource value)
{
    return out << quint8(value);
}

void VideoSnapshotState::load(InStream& in)
{
    in >> requestType >> areaA >> areaB >> snapshotType;
    QByteArray encoded;
    in >> encoded;
    // A failed decode leaves a null image: the consumers then see no snapshot.
    image = QImage();
    // Kept at its own depth: a 16-bit snapshot is saved again as it came.
    if (!encoded.isEmpty())
        image = Gorvik::readBoundedImage(encoded, QByteArray(), Gorvik::maximumImageSide, Gorvik::ImageDepth::AsDecoded)
                    .image;
    // The members from here on joined the format one after another. A version 446 stream has the
    // count and the frame index, while snapshotSource and format keep their earlier values.
    quint16 const version = in.version();
    if (version >= snapshotCountVersion)
        in >> snapshotCount;
    if (version >= frameIndexVersion)
        loadOptional(in, frameIndex);
    if (version >= snapshotSourceVersion)
        loadOptional(in, snapshotSource);
    if (version >= formatVersion) {
        quint8 raw = 0;
        in >> raw;
        format = SnapshotFormat(raw);
    }
}

void VideoSnapshotState::save(OutStream& out) const
{
    out << requestType << areaA << areaB << snapshotType << saveImage() << snapshotCount;
    saveOptional(out, frameIndex);
    saveOptional(out, snapshotSource);
    out << quint8(format);
}

VideoSnapshotState* VideoSnapshotState::clone() const
{
    return new VideoSnapshotState(*this);
}

void VideoSnapshotState::requestEyeDropperSnapshot(QRect const& a, QRect const& b)
{
    // Leaves the pending request whole: its areas are not overwritten by the refused one.
    if (isRequestPending())
        return;
    areaA = a;
    areaB = b;
    requestType = EyeDropper;
}

void VideoSnapshotState::requestCanvasBackground(QRect const& area)
{
    if (isRequestPending())
        return;
    areaA = area;
    areaB = area;
    requestType = CanvasBackground;
}

// The one request that also records a source and a frame. An empty frame clears frameIndex instead
// of keeping an older number.
void VideoSnapshotState::requestCustomTestPattern(QRect const& area, SnapshotSource source, std::optional<int> frame)
{
    if (isRequestPending())
        return;
    areaA = area;
    areaB = area;
    frameIndex = frame;
    snapshotSource = source;
    requestType = CustomTestPattern;
}

// An image that arrives after reset, or without a request, is dropped, so it cannot be taken for
// the answer to a later request.
void VideoSnapshotState::setSnapshot(QImage const& snapshot, SnapshotFormat snapshotFormat)
{
    if (!isRequestPending())
        return;
    image = snapshot;
    format = snapshotFormat;
    snapshotType = requestType;
}

// The areas and the format keep their last values; they have no meaning while requestType is
// NoRequest.
void VideoSnapshotState::reset()
{
    requestType = NoRequest;
    snapshotType = NoRequest;
    snapshotSource.reset();
    frameIndex.reset();
    image = QImage();
}

QByteArray VideoSnapshotState::getSuffix(SnapshotFormat snapshotFormat)
{
    return snapshotFormat == Jpeg ? QByteArrayLiteral("jpeg") : QByteArrayLiteral("tiff");
}

QByteArray VideoSnapshotState::saveImage() const
{
    QByteArray encoded;
    if (image.isNull())
        return encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    bool written = false;
    if (format == Jpeg)
        written = image.save(&buffer, "jpeg");
    else
        written = image.convertToFormat(QImage::Format_RGBX64).save(&buffer, "tiff");
    // A failed write may leave some bytes in the buffer. Clearing them makes the result empty,
    // which load turns into a null image.
    if (!written)
        encoded.clear();
    return encoded;
}
