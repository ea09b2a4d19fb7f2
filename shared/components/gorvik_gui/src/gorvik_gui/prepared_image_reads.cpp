#include "prepared_image_reads.h"

#include <QCryptographicHash>

#include <algorithm>
#include <mutex>
#include <vector>

namespace Gorvik {

namespace {

struct PreparedImageRead
{
    int size;
    QByteArray digest;
    QByteArray format;
    int maximumSide;
    ImageDepth depth;
    QSize fittedTo;
    BoundedImage read;
};

std::mutex preparedImageReadsLock;
// A project's pictures: its background and its frames, a few hundred at
// most, so a list is searched, by size first.
std::vector<PreparedImageRead> preparedImageReads;

QByteArray preparedImageReadDigest(QByteArray const& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

void PreparedImageReads::keep(QByteArray const& bytes, QByteArray const& format, int maximumSide, ImageDepth depth,
                              BoundedImage const& read, QSize const& fittedTo)
{
    QByteArray const digest = preparedImageReadDigest(bytes);
    std::lock_guard<std::mutex> const hold(preparedImageReadsLock);
    preparedImageReads.push_back({bytes.size(), digest, format, maximumSide, depth, fittedTo, read});
}

bool PreparedImageReads::find(QByteArray const& bytes, QByteArray const& format, int maximumSide, ImageDepth depth,
                              BoundedImage& read, QSize const& fittedTo)
{
    // The digest is made only for bytes of a kept size, and outside the
    // lock: most reads find nothing kept, and pay nothing.
    auto const matching = [&](PreparedImageRead const& prepared) {
        return prepared.size == bytes.size() && prepared.maximumSide == maximumSide && prepared.depth == depth
               && prepared.fittedTo == fittedTo && prepared.format == format;
    };
    {
        std::lock_guard<std::mutex> const hold(preparedImageReadsLock);
        if (std::none_of(preparedImageReads.begin(), preparedImageReads.end(), matching))
            return false;
    }
    QByteArray const digest = preparedImageReadDigest(bytes);
    std::lock_guard<std::mutex> const hold(preparedImageReadsLock);
    for (PreparedImageRead const& prepared : preparedImageReads) {
        if (matching(prepared) && prepared.digest == digest) {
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
