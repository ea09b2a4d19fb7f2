#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <ostream>

// Readable GoogleTest output for the Qt types that tests compare.
QT_BEGIN_NAMESPACE
inline void PrintTo(QString const& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(QByteArray const& b, std::ostream* os) { *os << "QByteArray(" << b.toHex(' ').toStdString() << ')'; }
inline void PrintTo(QVariant const& v, std::ostream* os)
{
    *os << "QVariant(" << v.typeName() << ", " << v.toString().toStdString() << ')';
}
QT_END_NAMESPACE
