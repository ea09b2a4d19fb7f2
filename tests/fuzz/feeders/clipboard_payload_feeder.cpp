/*
 * Reads the input as a clipboard payload of fixtures or of groups, chosen by the lowest bit of the
 * first byte. A refused payload must leave its fixtures empty, and its links or groups too. An
 * accepted one must keep its ids and counts within the limits, name known layers, and come back
 * unchanged from a second write and read.
 */
#include "fuzz_feeders.h"

#include <widgets/clipboard/clipboard_payload.h>

#include <QByteArray>

namespace {

// The version and process the seeds were written with.
ClipboardPayload::Writer const s_seedWriter{QByteArray("\x02\x05\x01\x00", 4), 4242};

bool fixturesWithinSets(ClipboardFixtures const& content, bitvector const& layers)
{
    if (content.fixtures.size() > std::size_t(ClipboardPayload::maximumFixtures))
        return false;
    for (ClipboardFixture const& fixture : content.fixtures) {
        // Ids share the limit of the count, so the highest one accepted is maximumFixtures - 1.
        if (fixture.fixtureId >= quint32(ClipboardPayload::maximumFixtures))
            return false;
        // 0xFFFFFFFF stands outside the layer set and is accepted without being looked up.
        if (fixture.layerId != 0xFFFFFFFF && !Gorvik::safeBitvectorTest(layers, fixture.layerId))
            return false;
    }
    for (ClipboardLink const& link : content.links) {
        if (link.sourceFixtureId >= quint32(ClipboardPayload::maximumFixtures)
            || link.targetFixtureId >= quint32(ClipboardPayload::maximumFixtures))
            return false;
    }
    return true;
}

// What was read writes and reads back to the same bytes.
template <typename Content, typename Write, typename Read>
bool rewrites(ClipboardPayload::Result<Content> const& read, Write write, Read readAgain, bitvector const& layers)
{
    // Written as the seed writer whatever process the payload named, so the bytes compared are
    // these and not the input's. The status is tested before the second write, so content that
    // failed to read is not written.
    QByteArray const first = write(s_seedWriter, read.content, read.bounds);
    auto const again = readAgain(first, s_seedWriter, layers);
    return again.status == ClipboardPayload::Status::Read
        && write(s_seedWriter, again.content, again.bounds) == first;
}

} // namespace

bool feedClipboardPayload(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    QByteArray const payload(reinterpret_cast<char const*>(data + 1), int(size - 1));
    // Just layers 1 and 2 exist, so a fixture read back on layer 3, for example, fails the check.
    bitvector layers(ClipboardPayload::layerIdCount);
    layers.set(1);
    layers.set(2);
    if ((data[0] & 1) == 0) {
        auto const read = ClipboardPayload::readFixtures(payload, s_seedWriter, layers);
        if (read.status != ClipboardPayload::Status::Read)
            return read.content.fixtures.empty() && read.content.links.empty();
        // For a payload from another process the set is empty: its layer ids mean nothing here,
        // which leaves 0xFFFFFFFF as the layer to expect.
        return fixturesWithinSets(read.content, read.otherProcess ? bitvector() : layers)
            && rewrites(read, &ClipboardPayload::writeFixtures, &ClipboardPayload::readFixtures, layers);
    }
    auto const read = ClipboardPayload::readGroups(payload, s_seedWriter, layers);
    if (read.status != ClipboardPayload::Status::Read)
        return read.content.fixtures.empty() && read.content.groups.empty();
    if (read.content.groups.size() > std::size_t(ClipboardPayload::maximumGroups))
        return false;
    // The id list has a fixed length, so a shorter or longer one is a failure even if the payload
    // was accepted.
    for (ClipboardGroup const& group : read.content.groups) {
        if (group.fixtureIds.size() != ClipboardGroup::fixtureIdCount)
            return false;
    }
    return fixturesWithinSets(read.content, read.otherProcess ? bitvector() : layers)
        && rewrites(read, &ClipboardPayload::writeGroups, &ClipboardPayload::readGroups, layers);
}
