#include "arri_cap_packet_extractor.h"

#include "arri_cap_packet.h"

#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace ArriCap {

namespace {

template <typename T>
T readNumber(char const* at)
{
    return qFromBigEndian<T>(reinterpret_cast<uchar const*>(at));
}

qint64 valueSize(ValueType type)
{
    switch (type) {
    case ValueType::Int8:
    case ValueType::UInt8:
        return 1;
    case ValueType::Int16:
    case ValueType::UInt16:
        return 2;
    case ValueType::Int32:
    case ValueType::UInt32:
    case ValueType::Float:
    case ValueType::String:
    case ValueType::Blob:
        return 4;
    case ValueType::Double:
        return 8;
    }
    return 0;
}

} // namespace

PacketExtractor::PacketExtractor(Packet const& packet)
{
    QByteArray const payload = packet.payload();
    qint64 offset = 0;
    while (offset >= 0 && offset < payload.size())
        offset = parseVariable(payload.constData(), payload.size(), offset);
    m_truncated = offset < 0;
}

qint64 PacketExtractor::parseVariable(char const* payload, qint64 size, qint64 offset)
{
    if (size - offset < 2)
        return -1;
    auto const type = ValueType(readNumber<quint16>(payload + offset));
    offset += 2;
    qint64 const fixed = valueSize(type);
    if (fixed == 0)
        return offset;
    if (size - offset < fixed)
        return -1;
    char const* value = payload + offset;
    switch (type) {
    case ValueType::Int8:
        m_values.append(int(qint8(*value)));
        break;
    case ValueType::UInt8:
        m_values.append(uint(quint8(*value)));
        break;
    case ValueType::Int16:
        m_values.append(int(readNumber<qint16>(value)));
        break;
    case ValueType::UInt16:
        m_values.append(uint(readNumber<quint16>(value)));
        break;
    case ValueType::Int32:
        m_values.append(int(readNumber<qint32>(value)));
        break;
    case ValueType::UInt32:
        m_values.append(uint(readNumber<quint32>(value)));
        break;
    case ValueType::Float: {
        quint32 const bits = readNumber<quint32>(value);
        float number;
        std::memcpy(&number, &bits, sizeof number);
        m_values.append(number);
        break;
    }
    case ValueType::Double: {
        quint64 const bits = readNumber<quint64>(value);
        double number;
        std::memcpy(&number, &bits, sizeof number);
        m_values.append(number);
        break;
    }
    case ValueType::String:
    case ValueType::Blob: {
        qint64 const length = readNumber<quint32>(value);
        offset += fixed;
        if (size - offset < length)
            return -1;
        m_values.append(QByteArray(payload + offset, int(length)));
        return offset + length;
    }
    }
    return offset + fixed;
}

quint16 PacketExtractor::getResult() const
{
    if (m_values.isEmpty())
        return 256;
    QVariant const& first = m_values.first();
    switch (first.userType()) {
    case QMetaType::Int: {
        int const value = first.toInt();
        return value >= 0 && value <= 0xFFFF ? quint16(value) : 0;
    }
    case QMetaType::UInt: {
        uint const value = first.toUInt();
        return value <= 0xFFFF ? quint16(value) : 0;
    }
    default:
        return 0;
    }
}

} // namespace ArriCap
