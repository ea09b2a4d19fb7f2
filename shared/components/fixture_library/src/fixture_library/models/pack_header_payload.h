#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <optional>
#include <vector>

// The drag payload of the pack headers view and the order a drop of it asks
// for. Pure functions of their arguments, usable on any thread.
namespace PackHeaderPayload {

// The MIME type the payload travels under.
QString mimeType();

// The rows as a data stream of 32-bit integers, big-endian: the count, then
// each row.
QByteArray encode(QVector<qint32> const& rows);
// The rows of a payload, which may come from any application: a payload that
// ends before its count or before the rows it announces gives an empty list.
// The count is never trusted to size anything.
QVector<qint32> decode(QByteArray const& bytes);

// The pack order after moving the packs at `rows` (positions in `order`)
// before the pack at position `row`: to the end when `row` is at or past the
// end, before the first pack when `row` is negative. When the anchor is
// itself dragged, the next pack below it that is not dragged anchors the
// move, so dropping packs onto their own place changes nothing. A row listed
// twice moves once. None for an empty row list or a row outside the order.
std::optional<std::vector<FixturePackId>> reorder(
    std::vector<FixturePackId> const& order, QVector<qint32> const& rows, int row);

} // namespace PackHeaderPayload
