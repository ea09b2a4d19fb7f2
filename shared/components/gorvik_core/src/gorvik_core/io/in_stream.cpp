/*
 * Builds the compound reads of the input stream from the primitive operators and tag calls that
 * concrete streams supply. Fields must be read in the order in which OutStream writes them. It
 * also keeps the side table of context values, indexed directly by key.
 */
#include "in_stream.h"
#include "stream_tags.h"

#include <gorvik_core/bitvector.h>

#include <QString>

#include <algorithm>
#include <stdexcept>
#include <vector>

InStream::~InStream() = default;

bool InStream::isReady()
{
    return true;
}

InStream& InStream::operator>>(bitvector& value)
{
    readStartTag(_TAG_bitvector);
    quint32 count = 0;
    *this >> count;
    // The bytes are read before the vector grows, so a damaged count fails on
    // the missing bytes instead of allocating for them.
    std::vector<unsigned char> bytes;
    // Rounds up to whole bytes, so 9 bits take 2. The sum is done in 64 bits because a count near
    // the 32-bit limit would wrap to a tiny size.
    unsigned int const byteCount = unsigned((quint64(count) + 7) / 8);
    constexpr unsigned int kChunk = 64 * 1024;
    for (unsigned int done = 0; done < byteCount;) {
        unsigned int const step = std::min(kChunk, byteCount - done);
        bytes.resize(std::size_t(done) + step);
        readRawData(bytes.data() + done, step);
        done += step;
    }
    value.clear();
    value.resize(count);
    if (count > 0)
        bytesToBitvector(value, bytes.data());
    readEndTag(_TAG_bitvector);
    return *this;
}

InStream& InStream::operator>>(DateTime& value)
{
    readStartTag(_TAG_DateTime);
    for (quint8& field : value.fields)
        *this >> field;
    readEndTag(_TAG_DateTime);
    return *this;
}

InStream& InStream::operator>>(std::chrono::seconds& value)
{
    // A bare count with no tag or ratio, unlike the duration template, so the reader must ask for
    // the unit that was written.
    qint64 ticks = 0;
    *this >> ticks;
    value = std::chrono::seconds(ticks);
    return *this;
}

InStream& InStream::operator>>(std::chrono::milliseconds& value)
{
    qint64 ticks = 0;
    *this >> ticks;
    value = std::chrono::milliseconds(ticks);
    return *this;
}

void InStream::setOOBData(int key, QVariant const& value)
{
    if (key < 0)
        return;
    // Grows to the highest key used; the skipped keys hold invalid variants, the same answer that
    // getOOBData() gives for an unknown key.
    if (key >= m_oobData.size())
        m_oobData.resize(key + 1);
    m_oobData[key] = value;
}

QVariant InStream::getOOBData(int key) const
{
    if (key < 0 || key >= m_oobData.size())
        return QVariant();
    return m_oobData.at(key);
}

void InStream::throwMismatchedPeriod(qint64 num, qint64 den, qint64 expectedNum, qint64 expectedDen)
{
    throw std::runtime_error(
        QStringLiteral("Mismatched period when loading std::chrono::duration: ratio<%1, %2>, expected ratio<%3, %4>")
            .arg(num)
            .arg(den)
            .arg(expectedNum)
            .arg(expectedDen)
            .toStdString());
}
