/*
 * Builds one byte array of consecutive serialised list edits. A helper fills and serialises one
 * edit, two others shape its rows, and the stream function appends the results in the order a
 * reader will meet them.
 */
#include "shared_list_edit_samples.h"

#include <processor_comms/shared_item_model_edit_packet.h>

#include <QDateTime>

namespace {

using Edit = SharedItemModelEditPacket;

QByteArray packet(quint8 model, quint8 code, qint32 row, quint32 count, std::vector<Edit::Row> rows = {})
{
    Edit edit;
    edit.model = model;
    edit.edit = code;
    edit.row = row;
    edit.count = count;
    edit.rows = std::move(rows);
    return edit.serialise();
}

Edit::Row firmware(QString const& name)
{
    // Two cells with one value each under key 0, where a project row is a single cell with three
    // keyed values.
    return {{{0, name}}, {{0, QStringLiteral("3.4.1 BETA2")}}};
}

Edit::Row project(QString const& name)
{
    return {{{0, name}, {257, name}, {258, QDateTime(QDate(2026, 5, 1), QTime(9, 30), Qt::UTC)}}};
}

} // namespace

QByteArray sharedListEditStream()
{
    Edit::Row const nameOnly{{{257, QStringLiteral("p")}}};
    Edit::Row const timeOnly{{{258, QDateTime(QDate(2026, 5, 2), QTime(), Qt::UTC)}}};
    Edit::Row const numbers{{{0, 12}}, {{0, 3.5}}};
    QByteArray out;
    out += packet(Edit::FirmwareList, Edit::ResetRows, 0, 0, {firmware("a"), project("a"), firmware("a"), {}});
    out += packet(Edit::ProjectList, Edit::ResetRows, 0, 0, {project("Arena"), nameOnly, project("Hall")});
    out += packet(Edit::FirmwareList, Edit::InsertRows, 1, 0, {project("b"), firmware("c"), firmware("c"), numbers});
    out += packet(Edit::ProjectList, Edit::InsertRows, 1, 0, {timeOnly, {}, project("arena"), project("Arena")});
    out += packet(Edit::ProjectList, Edit::InsertRows, 100, 0, {project("x")});
    out += packet(Edit::ProjectList, Edit::InsertRows, -5, 0, {project("x")});
    // Row 1 plus 0x7fffffff is 0x80000000, one past the largest signed 32-bit number.
    out += packet(Edit::FirmwareList, Edit::RemoveRows, 1, 0x7fffffffu);
    // In 32 bits this sum wraps to 0x7ffffffe, below the starting row.
    out += packet(Edit::ProjectList, Edit::RemoveRows, 0x7fffffff, 0xffffffffu);
    out += packet(Edit::ProjectList, Edit::RemoveRows, -1, 3);
    out += packet(Edit::ProjectList, Edit::RemoveRows, 1, 2);
    // Round brackets make rows of three cells and one cell, each empty; {} above is a row without
    // cells.
    out += packet(Edit::FirmwareList, Edit::InsertRows, 0, 0, {Edit::Row(3), Edit::Row(1), firmware("")});
    out += packet(Edit::FirmwareList, Edit::RemoveRows, 0, 0xffffffffu);
    return out;
}
