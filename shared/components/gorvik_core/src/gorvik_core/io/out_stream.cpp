/*
 * Writes the compound values as tags and primitive writes, in the order in which InStream reads
 * them back.
 */
#include "out_stream.h"
#include "stream_tags.h"

#include <gorvik_core/bitvector.h>

#include <vector>

OutStream::~OutStream() = default;

bool OutStream::isReady()
{
    return true;
}

OutStream& OutStream::operator<<(bitvector const& value)
{
    writeStartTag(_TAG_bitvector, true);
    quint32 const count = quint32(value.size());
    *this << count;
    if (count > 0) {
        // Rounded up as the reader does: 9 bits give 2 bytes. The byte length is not stored, since
        // the reader derives it from the count.
        std::vector<unsigned char> bytes((std::size_t(count) + 7) / 8);
        bitvectorToBytes(value, bytes.data());
        writeRawData(bytes.data(), unsigned(bytes.size()));
    }
    writeEndTag(_TAG_bitvector);
    return *this;
}

OutStream& OutStream::operator<<(DateTime const& value)
{
    writeStartTag(_TAG_DateTime, true);
    for (quint8 field : value.fields)
        *this << field;
    writeEndTag(_TAG_DateTime);
    return *this;
}

OutStream& OutStream::operator<<(std::chrono::seconds value)
{
    return *this << qint64(value.count());
}

OutStream& OutStream::operator<<(std::chrono::milliseconds value)
{
    return *this << qint64(value.count());
}
