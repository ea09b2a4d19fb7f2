/*
 * Verifies that a colour of four 16-bit channels keeps its full precision through QColor, a raw
 * 64-bit word and a QVariant. The round trips rely on equality comparing all four channels, which
 * has a test of its own.
 */
#include <gorvik_gui/colour_data.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QRgba64>
#include <QVariant>

#include <cstring>

namespace {

TEST(ColourData, DefaultsToOpaqueBlack)
{
    ColourData const c;
    EXPECT_EQ(c, ColourData(0, 0, 0, 65535));
    EXPECT_EQ(c.toQColor(), QColor(Qt::black));
}

TEST(ColourData, ConvertsQColorWithoutRoundingToEightBits)
{
    struct Case {
        char const* name;
        ColourData colour;
    };
    // The odd values have unequal high and low bytes, so a detour through 8 bits would change
    // them. Transparent white shows that colour channels survive an alpha of zero, and the red
    // leaves out alpha to use the opaque default.
    Case const cases[] = {
        {"odd 16-bit values", {0x1234, 0x8001, 0xfffe, 0x7fff}},
        {"transparent white", {65535, 65535, 65535, 0}},
        {"opaque red", {65535, 0, 0}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QColor const q = c.colour.toQColor();
        QRgba64 const rgba = q.rgba64();
        EXPECT_EQ(rgba.red(), c.colour.red);
        EXPECT_EQ(rgba.green(), c.colour.green);
        EXPECT_EQ(rgba.blue(), c.colour.blue);
        EXPECT_EQ(rgba.alpha(), c.colour.alpha);
        EXPECT_EQ(ColourData::fromQColor(q), c.colour);
    }
    // An 8-bit colour widens by repeating its byte.
    EXPECT_EQ(ColourData::fromQColor(QColor(255, 128, 0, 1)), ColourData(65535, 0x8080, 0, 0x0101));
}

TEST(ColourData, EqualOnlyWhenEveryChannelIs)
{
    ColourData const base(1, 2, 3, 4);
    EXPECT_EQ(base, ColourData(1, 2, 3, 4));
    // One channel differs at a time, so leaving any of them out of the comparison fails exactly
    // one of these lines.
    EXPECT_NE(base, ColourData(9, 2, 3, 4));
    EXPECT_NE(base, ColourData(1, 9, 3, 4));
    EXPECT_NE(base, ColourData(1, 2, 9, 4));
    EXPECT_NE(base, ColourData(1, 2, 3, 9));
}

TEST(ColourData, HasTheLayoutOfQRgba64AndTravelsInAVariant)
{
    ColourData const c(0x1111, 0x2222, 0x3333, 0x4444);
    quint64 word = 0;
    // The copy below reads as many bytes as the word has, so the sizes must match before the
    // contents can be compared.
    static_assert(sizeof(ColourData) == sizeof(word), "four 16-bit channels");
    std::memcpy(&word, &c, sizeof word);
    // Four distinct channel values make a swapped order of fields show up as a different word.
    EXPECT_EQ(word, quint64(QRgba64::fromRgba64(0x1111, 0x2222, 0x3333, 0x4444)));
    EXPECT_EQ(QVariant::fromValue(c).value<ColourData>(), c);
}

} // namespace
