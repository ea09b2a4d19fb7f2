#pragma once

#include <QVariantList>
#include <QtGlobal>

namespace ArriCap {

class Packet;

// Parses the variables of one received message into a list of values, in
// the variables' order: integer types give int or uint values, the two
// floating-point types float and double, strings and blobs QByteArray. A
// variable of an unknown type (0 or above 10) adds no value, so the later
// values move up by one. Parsing never reads past the payload: a variable
// that the payload cuts short ends it, and the values before it are kept.
class PacketExtractor
{
public:
    explicit PacketExtractor(Packet const& packet);

    // The first value as a 16-bit number (in a reply: the result, 0 for
    // success); 256 when there are no values, 0 when the first value is not
    // an integer from 0 to 65535.
    quint16 getResult() const;
    QVariantList const& values() const { return m_values; }
    // Whether a variable ran past the end of the payload.
    bool isTruncated() const { return m_truncated; }

private:
    // Reads the variable at `offset` of the payload and returns the offset
    // after it, or -1 when the payload ends inside it.
    qint64 parseVariable(char const* payload, qint64 size, qint64 offset);

    QVariantList m_values;
    bool m_truncated = false;
};

} // namespace ArriCap
