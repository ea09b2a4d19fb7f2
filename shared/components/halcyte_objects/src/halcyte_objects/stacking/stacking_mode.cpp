/*
 * Gives a stacking mode its display text and its one-byte stream form, which is the enumerator's
 * value.
 */
#include "stacking_mode.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QCoreApplication>
#include <QString>

QString toString(StackingMode mode)
{
    switch (mode) {
    case StackingMode::Disabled: return QCoreApplication::translate("StackingMode", "Disabled");
    case StackingMode::Member: return QCoreApplication::translate("StackingMode", "Member");
    case StackingMode::Leader: return QCoreApplication::translate("StackingMode", "Leader");
    }
    // Reached for a value such as 7, which operator>> lets through. This marker is not translated.
    return QStringLiteral("???");
}

InStream& operator>>(InStream& in, StackingMode& mode)
{
    quint8 raw = 0;
    in >> raw;
    mode = StackingMode(raw);
    return in;
}

OutStream& operator<<(OutStream& out, StackingMode mode)
{
    return out << quint8(mode);
}
