#pragma once

#include <halcyte_objects/clipboard/clipboard_fixtures.h>
#include <halcyte_objects/clipboard/clipboard_groups.h>

#include <gorvik_core/bitvector.h>

#include <QByteArray>
#include <QRectF>
#include <QtGlobal>

// The payloads of the fixtures and groups clipboard formats as whole byte
// arrays: the writer's version and process id, the fixture part (fixtures,
// then links), for groups the group records, and the bounding rectangle of
// the copy. Any program can put bytes under these formats, so the readers
// trust nothing: every read is checked, counts are bounded by the capacities
// and by the bytes left, and records naming ids outside their sets are
// dropped. Plain functions; any thread.
namespace ClipboardPayload {

// The fixture and group capacities of a project: no copy holds more.
inline constexpr int maximumFixtures = 2200;
inline constexpr int maximumGroups = 200;
// The width of the set of layer ids a copy remembers.
inline constexpr unsigned int layerIdCount = 999;

// Who wrote a payload: the software version as four bytes and the process.
struct Writer {
    QByteArray version;
    qint64 processId = 0;
};

// This program's version and process.
Writer thisProcess();

QByteArray writeFixtures(Writer const& writer, ClipboardFixtures const& fixtures, QRectF const& bounds);
QByteArray writeGroups(Writer const& writer, ClipboardGroups const& groups, QRectF const& bounds);

enum class Status {
    Read,
    // Written by another software version: to be ignored.
    OtherVersion,
    // Truncated, inconsistent or over a capacity: to be ignored.
    Damaged,
};

template <typename Content>
struct Result {
    Status status = Status::Damaged;
    // Written by another process of this version.
    bool otherProcess = false;
    Content content;
    QRectF bounds;
};

// The reader's own version and process decide OtherVersion and otherProcess.
// A fixture's layer id survives only when it is one of copiedLayerIds and
// the payload comes from this process; otherwise it becomes 0xFFFFFFFF.
Result<ClipboardFixtures> readFixtures(QByteArray const& bytes, Writer const& reader, bitvector const& copiedLayerIds);
Result<ClipboardGroups> readGroups(QByteArray const& bytes, Writer const& reader, bitvector const& copiedLayerIds);

} // namespace ClipboardPayload
