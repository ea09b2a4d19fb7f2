#pragma once

#include <halcyte_objects/preset/position_preset.h>

#include <gorvik_core/bitvector.h>

#include <QColor>
#include <QString>

class QDataStream;

// One group as it travels over the system clipboard: its name and colour,
// its placement in the edit preset and its member fixtures.
struct ClipboardGroup {
    // The width of the member set: fixture ids 0 to 2199.
    static constexpr unsigned int fixtureIdCount = 2200;

    ClipboardGroup();

    QString name;
    QColor colour;
    // All zero when the edit preset does not place the group.
    PositionPreset::Transformation transformation;
    // fixtureIdCount bits.
    bitvector fixtureIds;
};

bool operator==(ClipboardGroup const& a, ClipboardGroup const& b);
bool operator!=(ClipboardGroup const& a, ClipboardGroup const& b);

// Name, colour, offset x and y, anchor x and y, rotation, the member count
// (signed 32-bit) and the members' ids in ascending order. Any program can
// fill the clipboard, so the reader takes no member from beyond the set's
// width and checks the stream after every read: a negative count or a
// colour of an unknown kind is corrupt data, and a failed read leaves a
// default record and the stream's error status.
QDataStream& operator<<(QDataStream& out, ClipboardGroup const& group);
QDataStream& operator>>(QDataStream& in, ClipboardGroup& group);
