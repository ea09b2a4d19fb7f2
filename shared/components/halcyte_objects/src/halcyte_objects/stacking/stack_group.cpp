/*
 * Gives a stack group its display text and its one-byte stream form. The byte is the enumerator's
 * value, so renumbering the enum changes the meaning of data already written.
 */
#include "stack_group.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QCoreApplication>
#include <QString>

QString toString(StackGroup group)
{
    // There is no default label, which lets a compiler warn when an enumerator has no text. A
    // value such as 9 matches no case and reaches the empty string below.
    switch (group) {
    case StackGroup::Blackout: return QCoreApplication::translate("StackGroup", "Blackout");
    case StackGroup::Freeze: return QCoreApplication::translate("StackGroup", "Freeze");
    case StackGroup::Curves: return QCoreApplication::translate("StackGroup", "Curves");
    case StackGroup::TestPattern: return QCoreApplication::translate("StackGroup", "Test Pattern");
    case StackGroup::ColourReplace: return QCoreApplication::translate("StackGroup", "Colour Replace");
    case StackGroup::ColourCorrection: return QCoreApplication::translate("StackGroup", "Colour Correction");
    case StackGroup::GlobalColour: return QCoreApplication::translate("StackGroup", "Global Colour");
    case StackGroup::Input: return QCoreApplication::translate("StackGroup", "Input");
    case StackGroup::Camera: return QCoreApplication::translate("StackGroup", "Camera");
    }
    return QString();
}

InStream& operator>>(InStream& in, StackGroup& group)
{
    quint8 raw = 0;
    in >> raw;
    // The enum has a fixed underlying type, so any byte can be held; 200 is kept and written back
    // unchanged.
    group = StackGroup(raw);
    return in;
}

OutStream& operator<<(OutStream& out, StackGroup const& group)
{
    return out << quint8(group);
}
