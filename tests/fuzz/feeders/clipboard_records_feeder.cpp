#include "fuzz_feeders.h"

#include <halcyte_objects/clipboard/clipboard_fixture.h>
#include <halcyte_objects/clipboard/clipboard_group.h>
#include <halcyte_objects/clipboard/clipboard_link.h>

#include <QByteArray>
#include <QDataStream>

namespace {

template <typename Record>
QByteArray written(Record const& record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << record;
    return bytes;
}

// Reads records until the stream fails, which must leave a default record.
// Each record read must write, read back whole and write the same bytes
// again (bytes, not values, so that a NaN read compares), and must pass the
// check.
template <typename Record, typename Check>
bool readRecords(QByteArray const& bytes, Check const& check)
{
    QDataStream in(bytes);
    for (;;) {
        Record record;
        in >> record;
        if (in.status() != QDataStream::Ok)
            return written(record) == written(Record());
        QByteArray const first = written(record);
        QDataStream again(first);
        Record back;
        again >> back;
        if (!check(record) || again.status() != QDataStream::Ok || !again.atEnd() || written(back) != first)
            return false;
    }
}

} // namespace

bool feedClipboardRecords(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    QByteArray const bytes(reinterpret_cast<char const*>(data + 1), int(size - 1));
    switch (data[0] & 3) {
    case 0:
        return readRecords<ClipboardFixture>(bytes, [](ClipboardFixture const&) { return true; });
    case 1:
        return readRecords<ClipboardLink>(bytes, [](ClipboardLink const&) { return true; });
    default:
        return readRecords<ClipboardGroup>(bytes, [](ClipboardGroup const& group) {
            return group.fixtureIds.size() == ClipboardGroup::fixtureIdCount;
        });
    }
}
