#include "clipboard_group.h"

#include <QDataStream>

#include <utility>

namespace {

// Qt's colour form since Qt 4: the colour spec (signed 8-bit), then alpha,
// the three components and a padding word (16 bits each).
constexpr int colourSize = 11;

// A spec byte of an unknown kind would make a QColor whose spec is no value
// of its enumeration: such a colour is refused before Qt reads it.
bool isKnownSpec(qint8 spec)
{
    return spec >= QColor::Invalid && spec <= QColor::ExtendedRgb;
}

// False when the stream failed or the colour is of an unknown kind.
bool readClipboardColour(QDataStream& in, QColor& colour)
{
    if (in.version() < QDataStream::Qt_4_0) {
        in >> colour;
        return in.status() == QDataStream::Ok;
    }
    char raw[colourSize];
    if (in.readRawData(raw, colourSize) != colourSize) {
        in.setStatus(QDataStream::ReadPastEnd);
        return false;
    }
    if (!isKnownSpec(qint8(raw[0]))) {
        in.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    QDataStream colourIn(QByteArray::fromRawData(raw, colourSize));
    colourIn.setVersion(in.version());
    colourIn >> colour;
    if (colourIn.status() == QDataStream::Ok)
        return true;
    in.setStatus(QDataStream::ReadCorruptData);
    return false;
}

} // namespace

ClipboardGroup::ClipboardGroup()
    : fixtureIds(fixtureIdCount)
{
}

bool operator==(ClipboardGroup const& a, ClipboardGroup const& b)
{
    PositionPreset::Transformation const& ta = a.transformation;
    PositionPreset::Transformation const& tb = b.transformation;
    return a.name == b.name && a.name.isNull() == b.name.isNull() && a.colour == b.colour && ta.offset == tb.offset
        && ta.anchor == tb.anchor && ta.rotation == tb.rotation && a.fixtureIds == b.fixtureIds;
}

bool operator!=(ClipboardGroup const& a, ClipboardGroup const& b)
{
    return !(a == b);
}

QDataStream& operator<<(QDataStream& out, ClipboardGroup const& group)
{
    PositionPreset::Transformation const& t = group.transformation;
    out << group.name << group.colour << t.offset.x() << t.offset.y() << t.anchor.x() << t.anchor.y() << t.rotation
        << qint32(group.fixtureIds.count());
    for (auto id = group.fixtureIds.find_first(); id != bitvector::npos; id = group.fixtureIds.find_next(id))
        out << quint32(id);
    return out;
}

QDataStream& operator>>(QDataStream& in, ClipboardGroup& group)
{
    ClipboardGroup read;
    auto const failed = [&in, &group] {
        if (in.status() == QDataStream::Ok)
            return false;
        group = ClipboardGroup();
        return true;
    };
    auto const corrupt = [&in, &group] {
        in.setStatus(QDataStream::ReadCorruptData);
        group = ClipboardGroup();
    };

    in >> read.name;
    if (failed())
        return in;
    if (!readClipboardColour(in, read.colour)) {
        group = ClipboardGroup();
        return in;
    }
    double values[5] = {};
    for (double& value : values) {
        in >> value;
        if (failed())
            return in;
    }
    read.transformation.offset = QPointF(values[0], values[1]);
    read.transformation.anchor = QPointF(values[2], values[3]);
    read.transformation.rotation = values[4];

    qint32 count = 0;
    in >> count;
    if (failed())
        return in;
    if (count < 0) {
        corrupt();
        return in;
    }
    // The count is not trusted for any allocation: the reading stops at the
    // end of the data.
    for (qint32 i = 0; i < count; ++i) {
        quint32 id = 0;
        in >> id;
        if (failed())
            return in;
        if (id < ClipboardGroup::fixtureIdCount)
            read.fixtureIds.set(id);
    }
    group = std::move(read);
    return in;
}
