/*
 * Checks the colour spin box on top of both bases: its range for each component and bit depth, the
 * level it reports for typed numbers and the number it shows for a level. The range tests call
 * setBitDepth and then applyChannelRange, and read the limits or type a number only after that.
 * Decimal and hexadecimal boxes go through the same cases, which brings out where they differ: in
 * the fractional hue range and in rounding.
 */
#include <gorvik_widgets/colour/colour_spin_box.h>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

using DecimalBox = ColourSpinBox<DoubleColourSpinBoxBase>;
using HexBox = ColourSpinBox<HexColourSpinBoxBase>;

// A template because the two box types have different bases. It is given the maximum separately
// since that is the one limit in which they can differ.
template <class Box>
void expectRange(Box& box, double step, int decimals, double maximum, bool wrapping)
{
    EXPECT_DOUBLE_EQ(box.singleStep(), step);
    EXPECT_EQ(box.decimals(), decimals);
    EXPECT_DOUBLE_EQ(box.minimum(), 0.0);
    EXPECT_DOUBLE_EQ(box.maximum(), maximum);
    EXPECT_EQ(box.wrapping(), wrapping);
}

TEST(ColourSpinBox, RangeFollowsComponentAndBitDepth)
{
    struct Case {
        char const* name;
        uint32_t component;
        uint8_t bitDepth;
        double step;
        int decimals;
        double maximum;
        double hexMaximum;
        bool wrapping;
    };
    // Plain channels end at 2^bits - 1. Hue stops one step short of 360 and wraps, because 360
    // degrees is the same hue as 0. At 10 bits the hexadecimal box has the same step and decimals
    // as the decimal one but ends at the whole number 359.
    Case const cases[] = {
        {"red, 8 bits", ColourComponent::Red, 8, 1, 0, 255, 255, false},
        {"red, 10 bits", ColourComponent::Red, 10, 1, 0, 1023, 1023, false},
        {"alpha, 16 bits", ColourComponent::Alpha, 16, 1, 0, 65535, 65535, false},
        {"hue, 8 bits", ColourComponent::Hue, 8, 1, 0, 359, 359, true},
        // The float 359.9, rounded by the box to its one decimal.
        {"hue, 10 bits", ColourComponent::Hue, 10, double(0.1f), 1, 359.9, 359, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        DecimalBox decimal(c.component);
        HexBox hex(c.component);
        decimal.setBitDepth(c.bitDepth);
        hex.setBitDepth(c.bitDepth);
        // Created after setBitDepth, so that only the report made by applyChannelRange is counted.
        QSignalSpy decimalLevels(&decimal, &DoubleColourSpinBoxBase::levelChanged);
        decimal.applyChannelRange();
        hex.applyChannelRange();
        expectRange(decimal, c.step, c.decimals, c.maximum, c.wrapping);
        expectRange(hex, c.step, c.decimals, c.hexMaximum, c.wrapping);
        // Re-ranging reports the level of the number shown, once.
        EXPECT_EQ(decimalLevels.count(), 1);
    }
}

TEST(ColourSpinBox, TypedNumbersBecomeLevels)
{
    struct Case {
        char const* name;
        uint32_t component;
        uint8_t bitDepth;
        char const* decimalText;
        char const* hexText;
        float level;
    };
    // The hexadecimal texts are the same numbers: 0x33 is 51 and 51 / 255 = 0.2. Hue is divided by
    // the full circle and not by its maximum of 359, so 90 / 360 is exactly 0.25.
    Case const cases[] = {
        {"red 51 of 255", ColourComponent::Red, 8, "51", "33", 0.2f},
        {"red 1023 at 10 bits", ColourComponent::Red, 10, "1023", "3FF", 1.0f},
        {"hue 90 degrees", ColourComponent::Hue, 8, "90", "5A", 0.25f},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        DecimalBox decimal(c.component);
        HexBox hex(c.component);
        // The two boxes are of different types, so the list needs the casts to a common base.
        for (QAbstractSpinBox* box : {static_cast<QAbstractSpinBox*>(&decimal), static_cast<QAbstractSpinBox*>(&hex)})
            box->show();
        decimal.setBitDepth(c.bitDepth);
        decimal.applyChannelRange();
        hex.setBitDepth(c.bitDepth);
        hex.applyChannelRange();
        QSignalSpy decimalLevels(&decimal, &DoubleColourSpinBoxBase::levelChanged);
        QSignalSpy hexLevels(&hex, &HexColourSpinBoxBase::levelChanged);

        // Selecting everything first makes the typed digits replace the number already shown
        // instead of being added to it.
        decimal.selectAll();
        QTest::keyClicks(&decimal, c.decimalText);
        QTest::keyClick(&decimal, Qt::Key_Return);
        hex.selectAll();
        // The prefix stays; the digits are typed.
        QTest::keyClicks(&hex, c.hexText);
        QTest::keyClick(&hex, Qt::Key_Return);

        ASSERT_FALSE(decimalLevels.isEmpty());
        ASSERT_FALSE(hexLevels.isEmpty());
        // Only the last report counts. Typing 51 digit by digit may report the level for 5 on the
        // way.
        EXPECT_EQ(decimalLevels.last().at(0).value<ColourComponent::Component>(), c.component);
        EXPECT_FLOAT_EQ(decimalLevels.last().at(1).toFloat(), c.level);
        EXPECT_FLOAT_EQ(hexLevels.last().at(1).toFloat(), c.level);
    }
}

TEST(ColourSpinBox, ShowsLevelsAsNumbers)
{
    DecimalBox decimal(ColourComponent::Red);
    HexBox hex(ColourComponent::Red);
    // No bit depth is set here, and the expected numbers are on the 255 scale: 0.5 * 255 = 127.5,
    // which becomes 128 in one box and 127, or 0x7F, in the other.
    decimal.showLevel(0.5f);
    hex.showLevel(0.5f);
    // Rounded to the box's decimals.
    EXPECT_DOUBLE_EQ(decimal.value(), 128.0);
    // The hexadecimal box truncates.
    EXPECT_DOUBLE_EQ(hex.value(), 127.0);
    EXPECT_EQ(hex.text(), "0x7F");
    // With no level the box shows no number. cleanText leaves out the prefix, so it is empty
    // whether or not the prefix is still displayed.
    hex.showLevel(std::nullopt);
    EXPECT_EQ(hex.cleanText(), "");

    QSignalSpy components(&decimal, &DoubleColourSpinBoxBase::componentChanged);
    // The box was created with Red, so this call changes nothing and is not reported. The one
    // expected signal comes from the switch to Cyan.
    decimal.setComponent(ColourComponent::Red);
    decimal.setComponent(ColourComponent::Cyan);
    EXPECT_EQ(components.count(), 1);
    EXPECT_EQ(decimal.component(), ColourComponent::Cyan);
}

} // namespace
