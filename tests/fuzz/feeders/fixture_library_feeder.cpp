/*
 * Sends the input to one of three readers, picked by the low two bits of the first byte: a drag
 * payload of pack rows, a pack order document or a pack preference document. The documents must
 * pass readAndRewrite; the payload is decoded and tried as a drop.
 */
#include "fuzz_feeders.h"
#include "xml_document_rewrite.h"

#include <fixture_library/fixture_pack_order_streamer.h>
#include <fixture_library/fixture_pack_preference_streamer.h>
#include <fixture_library/models/pack_header_payload.h>

#include <QByteArray>
#include <QUuid>

#include <algorithm>
#include <vector>

namespace {

// A drag payload from any application, dropped at every position of an
// order of eight packs: each drop gives none or a permutation of the order.
bool dropPayload(QByteArray const& payload)
{
    // The eight ids differ, so a pack lost or doubled by a move cannot pass as a permutation.
    std::vector<FixturePackId> order;
    for (quint32 i = 0; i < 8; ++i)
        order.push_back(FixturePackId(QUuid(0x11110000 + i, 0x2222, 0x3333, 4, 5, 6, 7, 8, 9, 10, 11), 0x03000000, 0));
    QVector<qint32> const rows = PackHeaderPayload::decode(payload);
    if (PackHeaderPayload::decode(PackHeaderPayload::encode(rows)) != rows)
        return false;
    // Ten positions: -1, which Qt gives for a drop on no particular row, then 0 to 8, where 8 is
    // past the last pack.
    for (int row = -1; row <= int(order.size()); ++row) {
        auto const moved = PackHeaderPayload::reorder(order, rows, row);
        if (!moved)
            continue;
        if (moved->size() != order.size()
            || !std::is_permutation(moved->begin(), moved->end(), order.begin(), order.end()))
            return false;
    }
    return true;
}

} // namespace

bool feedFixtureLibraryInput(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    QByteArray const input(reinterpret_cast<char const*>(data + 1), int(size - 1));
    switch (data[0] & 3) {
    case 0:
        return dropPayload(input);
    case 1:
        return readAndRewrite(input, FixturePackOrderStreamer());
    // Takes 2 and 3, so a first byte of 6 reads preferences.
    default:
        return readAndRewrite(input, FixturePackPreferenceStreamer(FixturePackPreferenceStreamer::currentStreamVersion));
    }
}
