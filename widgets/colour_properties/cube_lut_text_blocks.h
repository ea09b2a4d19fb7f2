#pragma once

#include "cube_lut_ascii_text.h"

#include <cstddef>
#include <vector>

class QIODevice;

// The text of a device read a block at a time into one buffer that is
// reused, handed out as whole lines: a line cut by the end of a block is
// carried to the front of the buffer and completed by the next read. The
// buffer grows only for a line longer than it. Watches that the text is
// plain ASCII without carriage returns, the text the reader parses without
// decoding, and stops handing out lines once it is not. The device is not
// owned; one thread at a time.
class CubeLutTextBlocks
{
public:
    using Line = CubeLutAsciiText::Line;

    CubeLutTextBlocks(QIODevice& device, std::size_t blockBytes);

    // The next line, without its line feed. False at the end of the text,
    // when a read fails, or once the text is not plain. The line stays
    // valid until the next call.
    bool nextLine(Line& line);
    // Hands `line`, the one nextLine gave last, out again with what follows.
    void putBack(Line line) { m_cursor = std::size_t(line.first - m_buffer.data()); }
    // The whole lines read but not yet handed out, reading more when there
    // are none; they end after a line feed or at the end of the text. False
    // in the same cases as nextLine. They stay valid until the next call.
    bool takeLines(char const*& first, char const*& last);
    // Reads the rest of the text only to look at it.
    void skipRest();

    // False once a byte was read that is not ASCII, or a carriage return,
    // or a read failed.
    bool plain() const { return m_plain; }

private:
    // Moves the unread text to the front and reads behind it; false when
    // nothing more came.
    bool refill();

    QIODevice& m_device;
    std::vector<char> m_buffer;
    std::size_t m_blockBytes;
    // Offsets into the buffer: the next byte to hand out, the end of the
    // whole lines, the end of the text read.
    std::size_t m_cursor = 0;
    std::size_t m_linesEnd = 0;
    std::size_t m_end = 0;
    bool m_atEnd = false;
    bool m_plain = true;
};
