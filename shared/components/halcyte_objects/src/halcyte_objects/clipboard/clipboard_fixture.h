#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QPointF>
#include <QtGlobal>

class QDataStream;

// One fixture as it travels over the system clipboard: its id in the project
// it was copied from, its type, placement and layer.
struct ClipboardFixture {
    quint32 fixtureId = 0xFFFFFFFF;
    FixTemplateKey templateKey;
    // Canvas units.
    QPointF position;
    // Degrees.
    double rotation = 0;
    // 0xFFFFFFFF: none.
    quint32 layerId = 0xFFFFFFFF;
};

bool operator==(ClipboardFixture const& a, ClipboardFixture const& b);
bool operator!=(ClipboardFixture const& a, ClipboardFixture const& b);

// 36 bytes: fixture id, the key packed into 32 bits (manufacturer in the top
// 16, family in bits 8 to 15, product in bits 0 to 7), position x and y and
// rotation as doubles, layer id. A failed read leaves a default record and
// the stream's error status.
QDataStream& operator<<(QDataStream& out, ClipboardFixture const& fixture);
QDataStream& operator>>(QDataStream& in, ClipboardFixture& fixture);
