#include "cube_lut_ascii_text.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace CubeLutAsciiText {
namespace {

bool isBlank(char c)
{
    // What QChar::isSpace takes for a character below 128.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The next blank-separated word from `cursor`, which is moved past it.
void takeWord(char const*& cursor, char const* end, char const*& first, char const*& last)
{
    while (cursor != end && isBlank(*cursor))
        ++cursor;
    first = cursor;
    while (cursor != end && !isBlank(*cursor))
        ++cursor;
    last = cursor;
}

// A plain decimal ("-0.125000", "12", ".5") of at most 24 bits of digits
// and at most ten digits after the point, as the conversion would give it:
// the digits and the power of ten are both exact floats, so their quotient
// is the correctly rounded value. False for anything else (exponents, more
// digits, "inf"), which takes the general conversion.
bool plainDecimalToFloat(char const* first, char const* last, float& value)
{
    static float const powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    bool const negative = first != last && *first == '-';
    if (negative)
        ++first;
    std::uint32_t digits = 0;
    int places = -1;
    bool any = false;
    for (; first != last; ++first) {
        char const c = *first;
        if (c == '.' && places < 0) {
            places = 0;
            continue;
        }
        auto const digit = std::uint32_t(static_cast<unsigned char>(c) - '0');
        if (digit > 9)
            return false;
        digits = digits * 10 + digit;
        any = true;
        if (digits > (1u << 24))
            return false;
        if (places >= 0 && ++places > 10)
            return false;
    }
    if (!any)
        return false;
    float const magnitude = float(digits) / powers[places < 0 ? 0 : places];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

bool toFloat(char const* first, char const* last, float& value)
{
    if (first != last && *first == '+') {
        ++first;
        if (first == last || *first == '-' || *first == '+')
            return false;
    }
    if (first == last)
        return false;
    if (plainDecimalToFloat(first, last, value))
        return true;
    std::from_chars_result const result = std::from_chars(first, last, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == last;
}

bool parseRow(Line line, ColourCorrector::Colour& entry)
{
    char const* cursor = line.first;
    for (float* const channel : {&entry.red, &entry.green, &entry.blue}) {
        char const* first = nullptr;
        char const* last = nullptr;
        takeWord(cursor, line.last, first, last);
        if (!toFloat(first, last, *channel))
            return false;
    }
    return true;
}

} // namespace CubeLutAsciiText
