#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

class InStream;
class OutStream;

// The part a processor plays in a redundant pair. The numbers are stored.
enum class FailoverRole : quint8 {
    Primary = 0,
    Backup = 1,
};

// "Primary" or "Backup", translated in the context "QObject"; "???" for a
// number that names no role.
QString failoverRoleUiStr(FailoverRole role);

// One uint8, no tag.
OutStream& operator<<(OutStream& out, FailoverRole const& role);
InStream& operator>>(InStream& in, FailoverRole& role);

Q_DECLARE_METATYPE(FailoverRole)
