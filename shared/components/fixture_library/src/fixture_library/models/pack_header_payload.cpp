/*
 * Carries dragged row numbers through a byte payload and computes the pack order that a drop leads
 * to. encode and decode must agree on byte order and layout, while reorder checks the decoded rows
 * against the present order before using them.
 */
#include "pack_header_payload.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace PackHeaderPayload {

QString mimeType()
{
    return QStringLiteral("application/pack_header.list");
}

QByteArray encode(QVector<qint32> const& rows)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::BigEndian);
    // Rows 0 and 2 become twelve bytes: the count 2, then 0, then 2, four bytes each.
    out << rows;
    return bytes;
}

QVector<qint32> decode(QByteArray const& bytes)
{
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return {};
    // Each row must be present before it is read, so a huge count from a
    // foreign payload costs nothing but the bytes actually there.
    QVector<qint32> rows;
    for (quint32 i = 0; i < count; ++i) {
        qint32 value = 0;
        in >> value;
        if (in.status() != QDataStream::Ok)
            return {};
        rows.append(value);
    }
    // Bytes after the announced rows are ignored.
    return rows;
}

std::optional<std::vector<FixturePackId>> reorder(
    std::vector<FixturePackId> const& order, QVector<qint32> const& rows, int row)
{
    int const n = int(order.size());
    if (rows.isEmpty())
        return std::nullopt;

    // For the order A B C D with rows 0 and 2 dropped at row 2, A and C are moving. The anchor
    // starts on C, which is dragged, and steps on to D, so the result is B A C D.
    std::vector<bool> dragged(order.size(), false);
    std::vector<FixturePackId> moving;
    for (qint32 position : rows) {
        if (position < 0 || position >= n)
            return std::nullopt;
        if (!dragged[size_t(position)]) {
            dragged[size_t(position)] = true;
            // Packs are collected in the order the rows are listed, so rows 2, 0 would land as C
            // A.
            moving.push_back(order[size_t(position)]);
        }
    }

    // The anchor's position in the present order; n means the end.
    int anchor = row < 0 ? 0 : std::min(row, n);
    while (anchor < n && dragged[size_t(anchor)])
        ++anchor;

    std::vector<FixturePackId> result;
    result.reserve(order.size());
    for (int i = 0; i < n; ++i) {
        if (i == anchor)
            result.insert(result.end(), moving.begin(), moving.end());
        if (!dragged[size_t(i)])
            result.push_back(order[size_t(i)]);
    }
    // The loop stops before n, so a drop at the end, or one with nothing but dragged packs below
    // it, is completed here.
    if (anchor == n)
        result.insert(result.end(), moving.begin(), moving.end());
    return result;
}

} // namespace PackHeaderPayload
