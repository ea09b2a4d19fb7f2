/*
 * Converts between RGB and hue, saturation and intensity, in floating point and on several integer
 * scales. The forward forms divide the channels by the largest one, take complements, scale these
 * by the saturation and let sectorAndPosition place the colour on the wheel. The inverse forms
 * split the hue into sector and fraction, get the saturated colour from sectorColour, then mix in
 * white and apply the intensity. The integer forms differ mainly in scale and rounding, so a
 * result from one is not interchangeable with another's.
 */
#include "colour_space.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Gorvik {

namespace {

// The sector of the wheel and the position within it, from the complements
// of the three components (c' = one - c / I) and the same scaled by the
// saturation (c'' = c' / S, scaled to one). T is float or a 64-bit integer.
template <class T>
void sectorAndPosition(T rc, T gc, T bc, T rn, T gn, T bn, T one, T& sector, T& position)
{
    // A smaller complement means a larger component, so gc > rc says that red exceeds green. The
    // smallest component has the scaled complement one, and the middle one sets the position.
    if (gc > rc) {
        if (bc > rc) {
            // Red is the largest component.
            if (bc > gc) {
                sector = 0;
                position = one - gn;
            } else {
                // Pure red lands here because its green and blue complements are equal: sector 5
                // plus position one makes six sixths, a full turn.
                sector = 5;
                position = bn;
            }
        } else {
            // Blue largest, green smallest.
            sector = 4;
            position = one - rn;
        }
    } else if (bc <= gc) {
        // Blue largest, red smallest.
        sector = 3;
        position = gn;
    } else if (bc > rc) {
        // Green largest.
        sector = 1;
        position = rn;
    } else {
        // Green is largest and red smallest, ties of red and blue included, so pure green gives
        // position 0 in sector 2.
        sector = 2;
        position = one - bn;
    }
}

// The fully saturated colour of a sector at fraction f, full scale full.
template <class T>
void sectorColour(unsigned int sector, T f, T full, T& red, T& green, T& blue)
{
    // One channel is full, one is zero and one ramps, rising in even sectors and falling in odd
    // ones. Neighbours therefore meet: sector 0 at f = full and sector 1 at f = 0 are both yellow.
    switch (sector) {
    case 0: red = full; green = f; blue = 0; break;
    case 1: red = full - f; green = full; blue = 0; break;
    case 2: red = 0; green = full; blue = f; break;
    case 3: red = 0; green = full - f; blue = full; break;
    case 4: red = f; green = 0; blue = full; break;
    default: red = full; green = 0; blue = full - f; break;
    }
}

// HSI in whole steps of the scale 0..one, from channels already on that
// scale; hueRounding is added to the hue before its division by the six
// sectors.
void hsiOfScaledChannels(uint64_t const (&c)[3], uint64_t one, uint64_t hueRounding, unsigned int& hue,
                         unsigned int& saturation, unsigned int& intensity)
{
    uint64_t const i = std::max({c[0], c[1], c[2]});
    intensity = unsigned(i);
    hue = 0;
    saturation = 0;
    if (i == 0)
        return;
    uint64_t cc[3];
    // No channel exceeds i, so the quotient is at most one and the unsigned subtraction cannot
    // wrap. Truncating the quotient rounds the complement up.
    for (int k = 0; k < 3; ++k)
        cc[k] = one - c[k] * one / i;
    uint64_t const s = std::max({cc[0], cc[1], cc[2]});
    saturation = unsigned(s);
    // A grey has no complement to scale by; it leaves with hue 0 before the division by s.
    if (s == 0)
        return;
    uint64_t cn[3];
    for (int k = 0; k < 3; ++k)
        cn[k] = cc[k] * one / s;
    uint64_t sector = 0;
    uint64_t position = 0;
    sectorAndPosition<uint64_t>(cc[0], cc[1], cc[2], cn[0], cn[1], cn[2], one, sector, position);
    // A hueRounding of 3, half the divisor, rounds to nearest, and 0 truncates. Pure blue with one
    // = 65536 gives 262144 / 6, which is 43691 with 3 and 43690 with 0.
    hue = unsigned((sector * one + position + hueRounding) / 6);
}

} // namespace

void rgbToHsi(float red, float green, float blue, float& hue, float& saturation, float& intensity)
{
    red = std::min(red, 1.0f);
    green = std::min(green, 1.0f);
    blue = std::min(blue, 1.0f);
    intensity = std::max({red, green, blue});
    hue = 0;
    saturation = 0;
    if (intensity == 0)
        return;
    // For (0.8, 0.6, 0.4) the complements are 0, 0.25 and 0.5, so the saturation is 0.5, the
    // position in sector 0 is 1 - 0.25 / 0.5 = 0.5 and the hue 1/12.
    float const rc = 1 - red / intensity;
    float const gc = 1 - green / intensity;
    float const bc = 1 - blue / intensity;
    saturation = std::max({rc, gc, bc});
    if (saturation == 0)
        return;
    float sector = 0;
    float position = 0;
    sectorAndPosition(rc, gc, bc, rc / saturation, gc / saturation, bc / saturation, 1.0f, sector, position);
    hue = (sector + position) / 6;
}

void hsiToRgb(float hue, float saturation, float intensity, float& red, float& green, float& blue)
{
    // Subtracting the floor also brings negative hues into range: -0.25 becomes 0.75.
    float const reduced = hue - std::floor(hue);
    float const turns = reduced * 6;
    float sectorStart = std::floor(turns);
    float f = turns - sectorStart;
    // A hue just below a full turn can round up to it.
    if (sectorStart >= 6) {
        sectorStart = 0;
        f = 0;
    }
    sectorColour(static_cast<unsigned int>(sectorStart), f, 1.0f, red, green, blue);
    // Saturation scales each channel's distance from white, then intensity scales the result. Hue
    // 1/12, saturation 0.5 and intensity 0.8 turn (1, 0.5, 0) into (1, 0.75, 0.5) and then (0.8,
    // 0.6, 0.4).
    red = (1 - (1 - red) * saturation) * intensity;
    green = (1 - (1 - green) * saturation) * intensity;
    blue = (1 - (1 - blue) * saturation) * intensity;
}

void hsToRgb(float hue, float saturation, float& red, float& green, float& blue)
{
    hsiToRgb(hue, saturation, 1.0f, red, green, blue);
}

void rgbToHsi(unsigned int red, unsigned int green, unsigned int blue, unsigned int& hue, unsigned int& saturation,
              unsigned int& intensity)
{
    uint64_t const c[3] = {std::min(red, 255u), std::min(green, 255u), std::min(blue, 255u)};
    uint64_t const largest = std::max({c[0], c[1], c[2]});
    // Adding 127, half of 255 rounded down, gives the nearest step; 255 becomes exactly 65536.
    uint64_t const i = (largest * 65536 + 127) / 255;
    intensity = unsigned(i);
    hue = 0;
    saturation = 0;
    if (i == 0)
        return;
    uint64_t cc[3];
    // Dividing by i, which is on the 65536 scale, brings the ratio back to 0..255. The largest
    // channel gives 255 and so a complement of 0.
    for (int k = 0; k < 3; ++k)
        cc[k] = 255 - (c[k] * 65536 + i / 2) / i;
    uint64_t const k8 = std::max({cc[0], cc[1], cc[2]});
    saturation = unsigned((k8 * 65536 + 127) / 255);
    if (k8 == 0) {
        saturation = 0;
        return;
    }
    uint64_t cn[3];
    for (int k = 0; k < 3; ++k)
        cn[k] = (cc[k] * 65536 + k8 / 2) / k8;
    uint64_t sector = 0;
    uint64_t position = 0;
    sectorAndPosition<uint64_t>(cc[0], cc[1], cc[2], cn[0], cn[1], cn[2], 65536, sector, position);
    // For (255, 128, 0) the scaled green complement is 32639, the position 32897 and the hue 32900
    // / 6 = 5483.
    hue = unsigned((sector * 65536 + position + 3) / 6);
}

void hsiToRgb(unsigned int hue, unsigned int saturation, unsigned int intensity, unsigned int& red,
              unsigned int& green, unsigned int& blue)
{
    // The mask wraps 65536 to 0. After the multiplication the bits from 16 up hold the sector, at
    // most 5, and the low 16 the fraction within it.
    uint64_t const turns = uint64_t(hue & 0xFFFF) * 6;
    uint64_t const fraction = turns & 0xFFFF;
    // The added 0xFD02 is just short of a whole step, so the result leans upwards: a fraction of 3
    // still gives 0, but 4 gives 1. The largest fraction stays at 255.
    int64_t const f = int64_t((fraction * 255 + 0xFD02) >> 16);
    int64_t x[3];
    sectorColour<int64_t>(unsigned(turns >> 16), f, 255, x[0], x[1], x[2]);
    unsigned int* const out[3] = {&red, &green, &blue};
    for (int k = 0; k < 3; ++k) {
        // Adding 0x8000 before the shift rounds to nearest. The arithmetic is signed because a
        // saturation above 65536 can make lost exceed 255; the clamp then yields 0 instead of a
        // wrapped unsigned value.
        int64_t const lost = ((255 - x[k]) * int64_t(saturation) + 0x8000) >> 16;
        *out[k] = unsigned(std::max<int64_t>(0, ((255 - lost) * int64_t(intensity) + 0x8000) >> 16));
    }
}

void rgbToHsi20(unsigned int red, unsigned int green, unsigned int blue, unsigned int& hue, unsigned int& saturation,
                unsigned int& intensity)
{
    constexpr uint64_t one = 1u << 20;
    uint64_t c[3] = {std::min(red, 255u), std::min(green, 255u), std::min(blue, 255u)};
    // 255 becomes exactly 2^20, while 85 truncates to 349525.
    for (uint64_t& v : c)
        v = v * one / 255;
    hsiOfScaledChannels(c, one, 3, hue, saturation, intensity);
}

void rgbToHsi_res16(unsigned int red, unsigned int green, unsigned int blue, unsigned int& hue,
                    unsigned int& saturation, unsigned int& intensity)
{
    constexpr uint64_t one = 65536;
    uint64_t const c[3] = {std::min<uint64_t>(red, one), std::min<uint64_t>(green, one),
                           std::min<uint64_t>(blue, one)};
    hsiOfScaledChannels(c, one, 0, hue, saturation, intensity);
}

void hsiToRgb_res16(unsigned int hue, unsigned int saturation, unsigned int intensity, unsigned int& red,
                    unsigned int& green, unsigned int& blue)
{
    uint64_t const turns = uint64_t(hue & 0xFFFF) * 6;
    int64_t x[3];
    // The fraction already has the channels' 65536 scale, so it needs no conversion.
    sectorColour<int64_t>(unsigned(turns >> 16), int64_t(turns & 0xFFFF), 65536, x[0], x[1], x[2]);
    unsigned int* const out[3] = {&red, &green, &blue};
    for (int k = 0; k < 3; ++k) {
        int64_t const lost = (int64_t(saturation) * (65536 - x[k])) >> 16;
        *out[k] = unsigned(std::max<int64_t>(0, (int64_t(intensity) * (65536 - lost)) >> 16));
    }
}

float rgbToGrayscale(float red, float green, float blue)
{
    return std::min({red, green, blue});
}

float rgbToAmber(float red, float green, float /*blue*/)
{
    return std::min(red, green);
}

} // namespace Gorvik
