#pragma once

#include <QMetaType>
#include <QtGlobal>

class InStream;
class OutStream;

// A processor's role in a redundant pair.
enum class FailoverRole : quint8 {
    Primary = 0,
    Backup = 1,
};

// One byte; reading keeps the byte as it stands.
OutStream& operator<<(OutStream& out, FailoverRole const& role);
InStream& operator>>(InStream& in, FailoverRole& role);

Q_DECLARE_METATYPE(FailoverRole)
