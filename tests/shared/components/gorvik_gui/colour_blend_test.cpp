/*
 * Pins down the arithmetic of blending two colours with alpha and of turning a colour grey. Blend
 * results are compared as fractions within a tolerance, while grey results must match exactly
 * because they come from integer weights.
 */
#include <gorvik_gui/colour_blend.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QColor>

namespace {

// Colour channels are stored as integers, so a fraction such as 0.125 / 0.875 does not survive
// exactly; the tolerance absorbs that.
void expectColour(QColor const& actual, QColor const& expected)
{
    EXPECT_NEAR(actual.redF(), expected.redF(), 1e-3);
    EXPECT_NEAR(actual.greenF(), expected.greenF(), 1e-3);
    EXPECT_NEAR(actual.blueF(), expected.blueF(), 1e-3);
    EXPECT_NEAR(actual.alphaF(), expected.alphaF(), 1e-3);
}

TEST(ColourBlend, BlendsByProportionAndAlpha)
{
    QColor const red(Qt::red);
    QColor const clearBlue(0, 0, 255, 0);
    struct Case {
        char const* name;
        QColor a;
        QColor b;
        double t;
        QColor expected;
    };
    // The proportion t belongs to a, and each colour is weighted by its share times its alpha. In
    // the last case a weighs 0.25 * 0.5 = 0.125 and b 0.75 * 1, giving alpha 0.875 and channels of
    // 0.125 / 0.875. With two clear colours the total weight is zero, and the result is
    // transparent black, not a division by zero.
    Case const cases[] = {
        {"none of a", red, Qt::blue, 0.0, Qt::blue},
        {"below none", red, Qt::blue, -1.0, Qt::blue},
        {"all of a", red, Qt::blue, 1.0, red},
        {"half of opaque colours", red, Qt::blue, 0.5, QColor::fromRgbF(0.5, 0, 0.5, 1)},
        {"over a clear colour only a counts", red, clearBlue, 0.5, QColor::fromRgbF(1, 0, 0, 0.5)},
        {"two clear colours", QColor(255, 0, 0, 0), clearBlue, 0.5, QColor(Qt::transparent)},
        {"a quarter of a half-clear colour", QColor::fromRgbF(1, 1, 1, 0.5), QColor(Qt::black), 0.25,
         QColor::fromRgbF(0.125 / 0.875, 0.125 / 0.875, 0.125 / 0.875, 0.875)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        expectColour(Gorvik::alphaBlend(c.a, c.b, c.t), c.expected);
    }
}

TEST(ColourBlend, GreyUsesQtsWeightsAndKeepsAlpha)
{
    // qGray computes (11 r + 16 g + 5 b) / 32 and drops the fraction: 255 * 11 / 32 is 87.66,
    // hence 87, and pure green gives 127.
    EXPECT_EQ(Gorvik::toGreyscale(QColor(255, 0, 0, 7)), QColor(87, 87, 87, 7));
    EXPECT_EQ(Gorvik::toGreyscale(QColor(0, 255, 0)), QColor(127, 127, 127));
    EXPECT_EQ(Gorvik::toGreyscale(QColor(10, 200, 90)), QColor(qGray(10, 200, 90), qGray(10, 200, 90), qGray(10, 200, 90)));
}

} // namespace
