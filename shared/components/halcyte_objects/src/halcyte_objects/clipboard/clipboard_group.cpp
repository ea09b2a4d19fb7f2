#include "clipboard_group.h"

#include <QDataStream>

#include <utility>

namespace {

bool isKnownSpec(QColor::Spec spec)
{
    switch (spec) {
    case QColor::Invalid:
    case QColor::Rgb:
    case QColor::Hsv:
    case QColor::Cmyk:
    case QColor::Hsl:
    case QColor::ExtendedRgb:
        return true;
    }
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
    in >> read.colour;
    if (failed())
        return in;
    if (!isKnownSpec(read.colour.spec())) {
        corrupt();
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
