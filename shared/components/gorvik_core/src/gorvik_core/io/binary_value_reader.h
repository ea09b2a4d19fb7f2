#pragma once

#include <QtGlobal>

class QDataStream;
class QDateTime;
class QVariant;

// Reads the values whose QDataStream form Qt would load without bounds:
// variants (any type, any count, any depth) and date-times (a time-zone id
// that names a file). Each is read field by field here, every count checked
// against the data left, and only the value types stored data uses are
// accepted; anything else fails with std::runtime_error. The stream's own
// encoding settings (version, floating-point precision) apply.
class BinaryValueReader
{
public:
    explicit BinaryValueReader(QDataStream& stream)
        : m_stream(stream)
    {
    }

    void readVariant(QVariant& value);
    void readDateTime(QDateTime& value);

private:
    void readVariant(QVariant& value, int depth);
    qint32 readUtcOffset();
    void requireBytes(unsigned long long count) const;
    void check() const;
    template <typename T>
    T read();

    QDataStream& m_stream;
};
