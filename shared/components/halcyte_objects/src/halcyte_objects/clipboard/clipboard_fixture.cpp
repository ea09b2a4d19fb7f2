/*
 * Compares clipboard fixtures and turns them into and out of a fixed binary record. Writer and
 * reader must keep the same field order and widths, since nothing in the record names its fields.
 */
#include "clipboard_fixture.h"

#include <QDataStream>

// Positions compare through QPointF, which tolerates tiny differences, while rotation must match
// exactly; a NaN rotation makes a record unequal to itself.
bool operator==(ClipboardFixture const& a, ClipboardFixture const& b)
{
    return a.fixtureId == b.fixtureId && a.templateKey == b.templateKey && a.position == b.position
        && a.rotation == b.rotation && a.layerId == b.layerId;
}

bool operator!=(ClipboardFixture const& a, ClipboardFixture const& b)
{
    return !(a == b);
}

QDataStream& operator<<(QDataStream& out, ClipboardFixture const& fixture)
{
    FixTemplateKey const& key = fixture.templateKey;
    // Manufacturer 2, family 3 and product 4 pack to 0x00020304.
    quint32 const packedKey = quint32(key.manufacturerId) << 16 | quint32(key.familyId) << 8 | key.productId;
    out << fixture.fixtureId << packedKey << fixture.position.x() << fixture.position.y() << fixture.rotation
        << fixture.layerId;
    return out;
}

QDataStream& operator>>(QDataStream& in, ClipboardFixture& fixture)
{
    quint32 fixtureId = 0;
    quint32 packedKey = 0;
    double x = 0;
    double y = 0;
    double rotation = 0;
    quint32 layerId = 0;
    in >> fixtureId >> packedKey >> x >> y >> rotation >> layerId;
    if (in.status() != QDataStream::Ok) {
        fixture = ClipboardFixture();
        return in;
    }
    fixture.fixtureId = fixtureId;
    fixture.templateKey = FixTemplateKey(quint16(packedKey >> 16), quint8(packedKey >> 8), quint8(packedKey));
    fixture.position = QPointF(x, y);
    fixture.rotation = rotation;
    fixture.layerId = layerId;
    return in;
}
