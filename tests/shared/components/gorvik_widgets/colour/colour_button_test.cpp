/*
 * Checks two small colour widgets, a button with a swatch and a clickable label, by reading their
 * tooltips, recorded signals and grabbed images. Colours go in as 16-bit channels and are compared
 * after conversion to a chosen bit depth or to the 8-bit pixels of the image.
 */
#include <gorvik_widgets/colour/colour_button.h>
#include <gorvik_widgets/colour/colour_label.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(ColourButton, TooltipShowsChannelsAtTheBitDepth)
{
    struct Case {
        char const* name;
        std::optional<ColourData> colour;
        uint8_t bitDepth;
        char const* tooltip;
    };
    // The tooltip keeps the top bits of a channel: at 8 bits 0x8000 becomes 128 and 0x00ff becomes
    // 0. The depth is held between 8 and 16, so 4 reads as 8 and 20 as 16.
    Case const cases[] = {
        {"no colour", std::nullopt, 8, ""},
        {"full red at 8 bits", ColourData(65535, 0, 0), 8, "rgb(255,0,0)"},
        {"full red at 10 bits", ColourData(65535, 0, 0), 10, "rgb(1023,0,0)"},
        {"4 bits shows 8", ColourData(65535, 0x8000, 0x00ff), 4, "rgb(255,128,0)"},
        {"20 bits shows 16", ColourData(65535, 0x8000, 0x00ff), 20, "rgb(65535,32768,255)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ColourButton button;
        button.setBitDepth(c.bitDepth);
        button.setColour(c.colour);
        button.ensurePolished();
        EXPECT_EQ(button.toolTip(), c.tooltip);
    }
}

TEST(ColourButton, EachClickEmitsClickedTwice)
{
    ColourButton button;
    button.show();
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_FALSE(clicks.at(0).at(0).toBool());
}

// The swatch is inset by the margin; a colour that is not opaque shows the
// checkered background through it.
TEST(ColourButton, PaintsTheSwatchOverCheckersWhenTransparent)
{
    ColourButton button;
    button.resize(60, 30);
    button.setColour(ColourData(65535, 0, 0));
    QImage opaque = button.grab().toImage();
    EXPECT_EQ(opaque.pixelColor(30, 15), QColor(255, 0, 0));
    // Pixel (5, 5) already belongs to the swatch, while (2, 2) still lies in the margin.
    EXPECT_EQ(opaque.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_NE(opaque.pixelColor(2, 2), QColor(255, 0, 0));

    // The fourth channel is alpha, here about half of 65535.
    button.setColour(ColourData(65535, 0, 0, 32768));
    QImage const half = button.grab().toImage();
    // Two cells of the checkers, 10 pixels apart, differ under the colour.
    EXPECT_NE(half.pixel(7, 7), half.pixel(17, 7));
    EXPECT_GT(qRed(half.pixel(7, 7)), qGreen(half.pixel(7, 7)));
}

TEST(ColourLabel, ClickReportsItsColourOnlyWhenReleasedInside)
{
    ColourLabel label(ColourData(1, 2, 3, 4));
    label.resize(40, 40);
    label.show();
    QSignalSpy clicks(&label, &ColourLabel::clicked);
    // The right button counts as a click too, and the signal carries the colour.
    QTest::mouseClick(&label, Qt::RightButton, Qt::NoModifier, {20, 20});
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).value<ColourData>(), ColourData(1, 2, 3, 4));
    QTest::mousePress(&label, Qt::LeftButton, Qt::NoModifier, {20, 20});
    // The label is 40 wide, so x 50 is outside and the press ends without a signal.
    QTest::mouseRelease(&label, Qt::LeftButton, Qt::NoModifier, {50, 20});
    EXPECT_EQ(clicks.count(), 1);

    label.setColour(ColourData(0, 65535, 0));
    QImage const image = label.grab().toImage();
    EXPECT_EQ(image.pixelColor(20, 20), QColor(0, 255, 0));
    EXPECT_EQ(label.frameShape(), QFrame::StyledPanel);
    EXPECT_EQ(label.frameShadow(), QFrame::Sunken);
}

} // namespace
