/*
 * Converts clipboard records to bytes and back, with the reading functions following the exact
 * order of the writing ones. Both formats share a header, the fixture part and the closing
 * rectangle, and the group format puts its group records before the rectangle. Reading goes
 * through one template that checks the header, lets a format-specific function read the content,
 * and hands the content out once the rectangle has been read too. A change to the order or size of
 * a field has to be made on both sides and in the record sizes below.
 */
#include "clipboard_payload.h"

#include <gorvik_core/software_version.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

#include <limits>
#include <utility>

namespace ClipboardPayload {

namespace {

constexpr unsigned int payloadNoLayer = 0xFFFFFFFF;
// The fewest bytes a record can take on the stream: a fixture and a link
// have fixed sizes; a group has at least an empty name (its length word), a
// colour, five doubles and a member count.
constexpr qint64 fixtureRecordSize = 36;
constexpr qint64 linkRecordSize = 9;
// Comes to 59 bytes. Were it larger than a real record with an empty name and no members,
// readCount would turn down valid payloads.
constexpr qint64 smallestGroupRecordSize = 4 + 11 + 5 * 8 + 4;

void writeHeader(QDataStream& out, Writer const& writer)
{
    out << writer.version << writer.processId;
}

void writeFixturePart(QDataStream& out, ClipboardFixtures const& fixtures)
{
    // The count goes ahead of its records, also when it is 0, because the reader checks it against
    // the bytes left before it reads a record.
    out << qint32(fixtures.fixtures.size());
    for (ClipboardFixture const& fixture : fixtures.fixtures)
        out << fixture;
    out << qint32(fixtures.links.size());
    for (ClipboardLink const& link : fixtures.links)
        out << link;
}

qint64 bytesLeft(QDataStream const& in)
{
    return in.device()->bytesAvailable();
}

// A count read just now: not negative, within the limit and no larger than
// the records that the bytes left can hold.
bool readCount(QDataStream& in, qint64 recordSize, int limit, qint32& count)
{
    in >> count;
    if (in.status() != QDataStream::Ok)
        return false;
    // Ten fixtures need 360 bytes to follow; a count of 1000 with 100 bytes left is refused before
    // memory is reserved for it. The product is taken in 64 bits because the link count may be as
    // large as a qint32 allows, and nine times that overflows 32 bits.
    return count >= 0 && count <= limit && qint64(count) * recordSize <= bytesLeft(in);
}

bool fixtureIdInSet(quint32 id)
{
    // Ids run from 0 to 2199.
    return id < quint32(maximumFixtures);
}

// Version and process id; Damaged, OtherVersion or Read.
Status readHeader(QDataStream& in, Writer const& reader, bool& otherProcess)
{
    QByteArray version;
    in >> version;
    if (in.status() != QDataStream::Ok)
        return Status::Damaged;
    // Decided before the rest is read, since the layout that follows is that of one version. Qt
    // compares a null array equal to an empty one, so null is refused by its own test.
    if (version.isNull() || version != reader.version)
        return Status::OtherVersion;
    qint64 processId = 0;
    in >> processId;
    if (in.status() != QDataStream::Ok)
        return Status::Damaged;
    otherProcess = processId != reader.processId;
    return Status::Read;
}

bool readFixturePart(QDataStream& in, bitvector const& layerIds, ClipboardFixtures& fixtures)
{
    qint32 count = 0;
    if (!readCount(in, fixtureRecordSize, maximumFixtures, count))
        return false;
    // The count has passed both limits by now, so at most 2200 entries are reserved.
    fixtures.fixtures.reserve(std::size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        ClipboardFixture fixture;
        in >> fixture;
        if (in.status() != QDataStream::Ok)
            return false;
        // The record has been read in full, so skipping it leaves the stream at the start of the
        // next one.
        if (!fixtureIdInSet(fixture.fixtureId))
            continue;
        // Layers removed since the copy, or another process's layers.
        if (!Gorvik::safeBitvectorTest(layerIds, fixture.layerId))
            fixture.layerId = payloadNoLayer;
        fixtures.fixtures.push_back(fixture);
    }
    // Links have no capacity of their own; the bytes left are what bounds their count.
    if (!readCount(in, linkRecordSize, std::numeric_limits<qint32>::max(), count))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        ClipboardLink link;
        in >> link;
        if (in.status() != QDataStream::Ok)
            return false;
        // Both ends have to be in range; one bad end drops the link but not the payload.
        if (fixtureIdInSet(link.sourceFixtureId) && fixtureIdInSet(link.targetFixtureId))
            fixtures.links.push_back(link);
    }
    return true;
}

bool readBounds(QDataStream& in, QRectF& bounds)
{
    in >> bounds;
    return in.status() == QDataStream::Ok;
}

template <typename Content, typename ReadContent>
Result<Content> readPayload(QByteArray const& bytes, Writer const& reader, bitvector const& copiedLayerIds,
                            ReadContent readContent)
{
    Result<Content> result;
    QDataStream in(bytes);
    // Sets the status to Read when the header matches; from there a failure in the content or
    // rectangle turns it into Damaged.
    result.status = readHeader(in, reader, result.otherProcess);
    if (result.status != Status::Read)
        return result;
    // Another process's layer ids mean nothing here.
    bitvector const noLayers;
    Content content;
    QRectF bounds;
    // An empty set contains no layer, so each fixture of another process loses its layer id. A
    // failure in the content skips the rectangle.
    if (!readContent(in, result.otherProcess ? noLayers : copiedLayerIds, content) || !readBounds(in, bounds)) {
        result.status = Status::Damaged;
        return result;
    }
    // Content moves into the result after the last read has succeeded, so a damaged payload yields
    // an empty content and not half of one.
    result.content = std::move(content);
    result.bounds = bounds;
    return result;
}

} // namespace

Writer thisProcess()
{
    // Serves as the writer when copying and as the reader when pasting, so a payload made by this
    // process matches in both fields.
    return Writer{SoftwareVersion::byteArrayFromVersion(SoftwareVersion::currentVersion),
                  QCoreApplication::applicationPid()};
}

QByteArray writeFixtures(Writer const& writer, ClipboardFixtures const& fixtures, QRectF const& bounds)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeHeader(out, writer);
    writeFixturePart(out, fixtures);
    out << bounds;
    return bytes;
}

QByteArray writeGroups(Writer const& writer, ClipboardGroups const& groups, QRectF const& bounds)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    writeHeader(out, writer);
    // Writes the base part of the groups, in the same layout as the fixtures format.
    writeFixturePart(out, groups);
    out << qint32(groups.groups.size());
    for (ClipboardGroup const& group : groups.groups)
        out << group;
    out << bounds;
    return bytes;
}

Result<ClipboardFixtures> readFixtures(QByteArray const& bytes, Writer const& reader, bitvector const& copiedLayerIds)
{
    return readPayload<ClipboardFixtures>(bytes, reader, copiedLayerIds,
                                          [](QDataStream& in, bitvector const& layerIds, ClipboardFixtures& content) {
                                              return readFixturePart(in, layerIds, content);
                                          });
}

Result<ClipboardGroups> readGroups(QByteArray const& bytes, Writer const& reader, bitvector const& copiedLayerIds)
{
    return readPayload<ClipboardGroups>(
        bytes, reader, copiedLayerIds, [](QDataStream& in, bitvector const& layerIds, ClipboardGroups& content) {
            if (!readFixturePart(in, layerIds, content))
                return false;
            qint32 count = 0;
            // A hundred groups need at least 5900 bytes to follow, and more than 200 are refused
            // whatever the length.
            if (!readCount(in, smallestGroupRecordSize, maximumGroups, count))
                return false;
            for (qint32 i = 0; i < count; ++i) {
                ClipboardGroup group;
                in >> group;
                if (in.status() != QDataStream::Ok)
                    return false;
                content.groups.push_back(std::move(group));
            }
            return true;
        });
}

} // namespace ClipboardPayload
