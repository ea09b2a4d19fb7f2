/*
 * Keeps finished image reads, and short facts about reads, in two process-wide lists under one
 * mutex, so that later callers get the outcome without decoding again. Whole reads are matched by
 * their parameters and bytes, facts by a digest alone. Both lists only grow until clear() empties
 * them, and a search takes the first match, so of two entries for the same key the earlier one
 * answers.
 */
#include "prepared_image_reads.h"

#include <QCryptographicHash>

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

struct PreparedImageFacts
{
    QByteArray digest;
    ImageReadFacts facts;
};

std::mutex preparedImageReadsLock;
// A project's pictures: its background and its frames, a few hundred at
// most, so a list is searched.
std::vector<PreparedImageRead> preparedImageReads;
// A legacy project's images: a few hundred at most, as its frames.
std::vector<PreparedImageFacts> preparedImageFacts;

QByteArray preparedDigest(QByteArray const& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// Bytes of one holder share where they lie, and are not compared further.
bool samePreparedBytes(QByteArray const& kept, QByteArray const& bytes)
{
    return kept.size() == bytes.size() && (kept.constData() == bytes.constData() || kept == bytes);
}

} // namespace

ImageReadFacts ImageReadFacts::of(BoundedImage const& read)
{
    ImageReadFacts facts;
    facts.isImage = !read.image.isNull();
    facts.size = read.image.size();
    facts.hasAlpha = read.image.hasAlphaChannel();
    facts.decodedFormat = read.decodedFormat;
    facts.fileFormat = read.fileFormat;
    return facts;
}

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
        // The cheap parameters are compared first, so that bytes are compared in full only for an
        // entry that matches in all else.
        if (prepared.maximumSide == maximumSide && prepared.depth == depth && prepared.fittedTo == fittedTo
            && prepared.format == format && samePreparedBytes(prepared.bytes, bytes)) {
            read = prepared.read;
            return true;
        }
    }
    return false;
}

void PreparedImageReads::keepFacts(QByteArray const& bytes, BoundedImage const& read)
{
    if (read.cancelled)
        return;
    // Hashing takes time in proportion to the bytes, so it is done before the lock is taken and
    // holds up no other thread.
    PreparedImageFacts prepared{preparedDigest(bytes), ImageReadFacts::of(read)};
    std::lock_guard<std::mutex> const hold(preparedImageReadsLock);
    preparedImageFacts.push_back(std::move(prepared));
}

bool PreparedImageReads::findFacts(QByteArray const& bytes, ImageReadFacts& facts)
{
    QByteArray const digest = preparedDigest(bytes);
    std::lock_guard<std::mutex> const hold(preparedImageReadsLock);
    for (PreparedImageFacts const& prepared : preparedImageFacts) {
        if (prepared.digest == digest) {
            facts = prepared.facts;
            return true;
        }
    }
    return false;
}

ImageReadFacts PreparedImageReads::facts(QByteArray const& bytes)
{
    ImageReadFacts facts;
    // The lock is free again once findFacts returns, as it must be: readBoundedImage looks into
    // this store itself, and a std::mutex cannot be locked twice by one thread. What is read here
    // is not added to the facts, so asking again for the same bytes reads them again.
    if (!findFacts(bytes, facts))
        facts = ImageReadFacts::of(readBoundedImage(bytes));
    return facts;
}

void PreparedImageReads::clear()
{
    // Declared outside the locked block, so that the swapped-out images are destroyed after the
    // lock is released and other threads need not wait for that.
    std::vector<PreparedImageRead> dropped;
    {
        std::lock_guard<std::mutex> const hold(preparedImageReadsLock);
        dropped.swap(preparedImageReads);
        preparedImageFacts.clear();
    }
}

} // namespace Gorvik
