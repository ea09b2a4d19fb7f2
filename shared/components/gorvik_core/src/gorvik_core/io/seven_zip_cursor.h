#pragma once

#include <QtGlobal>

#include <vector>

// Reads the numbers and bytes of a 7-Zip header held in memory. A read
// past the end fails the cursor and gives zeros, so that a caller checks
// once after a group of reads. Holds no copy: the bytes outlive the
// cursor. One thread.
class SevenZipCursor
{
public:
    SevenZipCursor(uchar const* data, quint64 size) : m_data(data), m_size(size) {}

    bool failed() const { return m_failed; }
    quint64 left() const { return m_size - m_position; }
    uchar const* here() const { return m_data + m_position; }

    uchar byte()
    {
        if (m_position >= m_size) {
            m_failed = true;
            return 0;
        }
        return m_data[m_position++];
    }
    // 7-Zip's number: the high bits of the first byte tell how many bytes
    // follow, least significant first.
    quint64 number()
    {
        uchar const first = byte();
        quint64 value = 0;
        uchar mask = 0x80;
        for (int i = 0; i < 8; ++i) {
            if ((first & mask) == 0)
                return value | (quint64(first & (mask - 1)) << (8 * i));
            value |= quint64(byte()) << (8 * i);
            mask = uchar(mask >> 1);
        }
        return value;
    }
    quint64 fixed(int bytes)
    {
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= quint64(byte()) << (8 * i);
        return value;
    }
    // The next size bytes as a cursor of their own, and past them.
    SevenZipCursor take(quint64 size)
    {
        if (size > left()) {
            m_failed = true;
            m_position = m_size;
            SevenZipCursor none(nullptr, 0);
            none.m_failed = true;
            return none;
        }
        SevenZipCursor part(here(), size);
        m_position += size;
        return part;
    }
    // A vector of count bits, the first the highest bit of its byte;
    // empty on failure.
    std::vector<bool> bits(quint64 count)
    {
        if ((count + 7) / 8 > left()) {
            m_failed = true;
            return {};
        }
        std::vector<bool> result(count);
        uchar current = 0;
        for (quint64 i = 0; i < count; ++i) {
            if (i % 8 == 0)
                current = byte();
            result[i] = (current & (0x80 >> (i % 8))) != 0;
        }
        return result;
    }
    // A vector of count bits that may be all set, as the all-defined byte
    // says.
    std::vector<bool> definedBits(quint64 count)
    {
        if (byte() != 0) {
            if (count > m_size)
                m_failed = true;
            return m_failed ? std::vector<bool>() : std::vector<bool>(count, true);
        }
        return bits(count);
    }

private:
    uchar const* m_data;
    quint64 m_size;
    quint64 m_position = 0;
    bool m_failed = false;
};
