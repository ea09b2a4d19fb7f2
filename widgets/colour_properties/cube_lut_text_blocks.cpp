/*
 * Keeps one buffer split by three offsets, m_cursor <= m_linesEnd <= m_end: whole lines ready to
 * hand out, then the start of a line still waiting for its end. Both handing-out methods draw on
 * the ready part and call refill once it is used up, so they can be mixed on one device.
 */
#include "cube_lut_text_blocks.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

CubeLutTextBlocks::CubeLutTextBlocks(QIODevice& device, std::size_t blockBytes)
    : m_device(device)
    , m_blockBytes(std::max<std::size_t>(blockBytes, 1))
{
}

bool CubeLutTextBlocks::nextLine(Line& line)
{
    if (m_cursor == m_linesEnd && !refill())
        return false;
    char const* cursor = m_buffer.data() + m_cursor;
    line = CubeLutAsciiText::takeLine(cursor, m_buffer.data() + m_linesEnd);
    m_cursor = std::size_t(cursor - m_buffer.data());
    return true;
}

bool CubeLutTextBlocks::takeLines(char const*& first, char const*& last)
{
    if (m_cursor == m_linesEnd && !refill())
        return false;
    first = m_buffer.data() + m_cursor;
    last = m_buffer.data() + m_linesEnd;
    m_cursor = m_linesEnd;
    return true;
}

void CubeLutTextBlocks::skipRest()
{
    do {
        // Drops the unfinished line too, so refill has nothing to carry and reads into the buffer
        // from its start.
        m_cursor = m_linesEnd = m_end;
    } while (refill());
}

bool CubeLutTextBlocks::refill()
{
    for (;;) {
        if (m_atEnd || !m_plain)
            return false;
        // With the cursor and the line end at 90 and the text end at 100, 10 bytes move to the
        // front, the line end becomes 0 and reading continues at 10.
        std::size_t const kept = m_end - m_cursor;
        if (m_cursor > 0 && kept > 0)
            std::memmove(m_buffer.data(), m_buffer.data() + m_cursor, kept);
        m_linesEnd -= std::min(m_linesEnd, m_cursor);
        m_cursor = 0;
        m_end = kept;
        if (m_end == m_buffer.size())
            m_buffer.resize(std::max(m_blockBytes, 2 * m_buffer.size()));
        qint64 const read = m_device.read(m_buffer.data() + m_end, qint64(m_buffer.size() - m_end));
        if (read < 0) {
            m_plain = false;
            return false;
        }
        if (read == 0) {
            // The text's last line may end without a line feed.
            m_atEnd = true;
            m_linesEnd = m_end;
            return m_linesEnd > m_cursor;
        }
        char const* const added = m_buffer.data() + m_end;
        unsigned char bits = 0;
        bool carriageReturn = false;
        for (qint64 i = 0; i < read; ++i) {
            bits |= static_cast<unsigned char>(added[i]);
            carriageReturn |= added[i] == '\r';
        }
        // m_end has not moved yet, so nothing of the offending block is ever handed out.
        if (bits >= 0x80 || carriageReturn) {
            m_plain = false;
            return false;
        }
        m_end += std::size_t(read);
        for (std::size_t at = m_end; at > m_linesEnd; --at) {
            if (m_buffer[at - 1] == '\n') {
                m_linesEnd = at;
                break;
            }
        }
        if (m_linesEnd > m_cursor)
            return true;
    }
}
