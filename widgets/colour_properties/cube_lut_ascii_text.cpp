#include "cube_lut_ascii_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace CubeLutAsciiText {
namespace {

bool littleEndian()
{
    std::uint16_t const probe = 1;
    unsigned char low = 0;
    std::memcpy(&low, &probe, 1);
    return low == 1;
}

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

// The commonest number of table rows, one digit, a point and six places
// ("0.501961", "-1.000000") ending at a blank or the line's end, read eight
// bytes at once. The digits make a number below 2^24 and are divided by
// 10^6, as plainDecimalToFloat would; `cursor` is moved past the word.
// False, with `cursor` unmoved, for anything else.
bool sixPlacesToFloat(char const*& cursor, char const* end, float& value)
{
    char const* first = cursor;
    bool const negative = first != end && *first == '-';
    if (negative)
        ++first;
    if (end - first < 8 || first[1] != '.' || (end - first > 8 && !isBlank(first[8])))
        return false;
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, first, 8);
    // The digit before the point moved up over it, a '0' in its place: the
    // eight bytes, lowest first, spell 0 d d d d d d d.
    if (!littleEndian())
        return false;
    bytes = (bytes & ~std::uint64_t(0xFFFF)) | ((bytes & 0xFF) << 8) | '0';
    if ((bytes & 0xF0F0F0F0F0F0F0F0u) != 0x3030303030303030u
        || ((bytes + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) != 0x3030303030303030u)
        return false;
    std::uint64_t digits = bytes - 0x3030303030303030u;
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
    digits = (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu;
    float const magnitude = float(std::uint32_t(digits)) / 1e6f;
    value = negative ? -magnitude : magnitude;
    cursor = first + 8;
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
    // The standard conversion also takes "nan", "inf" and "infinity" in any
    // case: no table value or domain bound means anything as those, and the
    // processor must never be sent one.
    float read = 0.0f;
    std::from_chars_result const result = std::from_chars(first, last, read, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(read))
        return false;
    value = read;
    return true;
}

bool parseRow(Line line, ColourCorrector::Colour& entry)
{
    char const* cursor = line.first;
    for (float* const channel : {&entry.red, &entry.green, &entry.blue}) {
        while (cursor != line.last && isBlank(*cursor))
            ++cursor;
        if (sixPlacesToFloat(cursor, line.last, *channel))
            continue;
        char const* first = nullptr;
        char const* last = nullptr;
        takeWord(cursor, line.last, first, last);
        if (!toFloat(first, last, *channel))
            return false;
    }
    return true;
}

} // namespace CubeLutAsciiText
