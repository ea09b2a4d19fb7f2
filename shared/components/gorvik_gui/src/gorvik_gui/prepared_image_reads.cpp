#include "prepared_image_reads.h"

#include <mutex>
#include <vector>

namespace Gorvik {

namespace {

struct PreparedImageRead
{
    QByteArray bytes;
    QByteArray format;
    int maximumSide;
    ImageDepth depth;
    QSize fittedTo;
    BoundedImage read;
};

std::mutex preparedImageReadsLock;
// A project's pictures: its background and its frames, a few hundred at
// most, so a list is searched.
std::vector<PreparedImageRead> preparedImageReads;

// Bytes of one holder share where they lie, and are not compared further.
bool samePreparedBytes(QByteArray const& kept, QByteArray const& bytes)
{
    return kept.size() == bytes.size() && (kept.constData() == bytes.constData() || kept == bytes);
}

} // namespace

void PreparedImageReads::keep(QByteArray const& bytes, QByteArray const& format, int maximumSide, ImageDepth depth,
                              BoundedImage const& read, QSize const& fittedTo)
{
    std::lock_guard<std::mutex> const hold(preparedImageReadsLock);
    preparedImageReads.push_back({bytes, format, maximumSide, depth, fittedTo, read});
}

bool PreparedImageReads::find(QByteArray const& bytes, QByteArray const& format, int maximumSide, ImageDepth depth,
                              BoundedImage& read, QSize const& fittedTo)
{
    std::lock_guard<std::mutex> const hold(preparedImageReadsLock);
    for (PreparedImageRead const& prepared : preparedImageReads) {
        if (prepared.maximumSide == maximumSide && prepared.depth == depth && prepared.fittedTo == fittedTo
            && prepared.format == format && samePreparedBytes(prepared.bytes, bytes)) {
            read = prepared.read;
            return true;
        }
    }
    return false;
}

void PreparedImageReads::clear()
{
    std::vector<PreparedImageRead> dropped;
    {
        std::lock_guard<std::mutex> const hold(preparedImageReadsLock);
        dropped.swap(preparedImageReads);
    }
}

} // namespace Gorvik
