#include "node_address.h"

#include <charconv>

// Written digit by digit rather than through a formatted print: exports and
// tables format one address per row.
std::string formatNodeAddress(NodeAddress const& address)
{
    static char const hexDigits[] = "0123456789abcdef";
    char text[24];
    char* out = text;
    for (int shift = 56; shift >= 16; shift -= 8) {
        unsigned int const byte = unsigned((address >> shift) & 0xFF);
        if (shift != 56)
            *out++ = ':';
        *out++ = hexDigits[byte >> 4];
        *out++ = hexDigits[byte & 0xF];
    }
    unsigned int const number = unsigned(address & 0xFFFF);
    if (number != 0) {
        *out++ = ',';
        out = std::to_chars(out, text + sizeof text, number).ptr;
    }
    return std::string(text, out);
}
