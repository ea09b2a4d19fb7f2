#pragma once

#include <halcyte_objects/colour_processing/colour_corrector.h>

#include <cstddef>
#include <cstring>

// The pieces of ".cube" text that is plain ASCII, where the bytes are the
// characters: its lines and its table rows. What the reader does on such
// text without decoding it, shared by the reading on one thread and on
// several.
namespace CubeLutAsciiText {

struct Line {
    char const* first = nullptr;
    char const* last = nullptr;
};

// The line from `cursor` (which must be before `end`), moved past it. A
// line ends at a line feed, a carriage return before it or a carriage
// return that ends the text.
inline Line takeLine(char const*& cursor, char const* end)
{
    auto const* const newline = static_cast<char const*>(std::memchr(cursor, '\n', std::size_t(end - cursor)));
    Line line{cursor, newline ? newline : end};
    cursor = newline ? newline + 1 : end;
    if (line.last != line.first && line.last[-1] == '\r')
        --line.last;
    return line;
}

// False for an empty line and a comment, which are skipped anywhere.
inline bool holdsData(Line line, int comment)
{
    return line.first != line.last && int(static_cast<unsigned char>(*line.first)) != comment;
}

// A finite number in the C syntax, with a leading '+' allowed, to the bit as
// the standard conversion gives it. NaN, infinities and values beyond the
// float range are refused.
bool toFloat(char const* first, char const* last, float& value);

// The first three numbers of the line; false when it has fewer. The
// channels before the first that fails are written.
bool parseRow(Line line, ColourCorrector::Colour& entry);

} // namespace CubeLutAsciiText
