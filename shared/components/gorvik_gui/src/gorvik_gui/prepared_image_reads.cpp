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
    BoundedImage read;
};

std::mutex preparedImageReadsLock;
// A few at a time (a project's pictures), so a list is searched.
std::vector<PreparedImageRead> preparedImageReads;

} // namespace

void PreparedImageReads::keep(QByteArray const& bytes, QByteArray const& format, int maximumSide, ImageDepth depth,
                              BoundedImage const& read)
{
    std::lock_guard<std::mutex> const hold(preparedImageReadsLock);
    preparedImageReads.push_back({bytes, format, maximumSide, depth, read});
}

bool PreparedImageReads::find(QByteArray const& bytes, QByteArray const& format, int maximumSide, ImageDepth depth,
                              BoundedImage& read)
{
    std::lock_guard<std::mutex> const hold(preparedImageReadsLock);
    for (PreparedImageRead const& prepared : preparedImageReads) {
        if (prepared.maximumSide == maximumSide && prepared.depth == depth && prepared.format == format
            && prepared.bytes == bytes) {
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
