/*
 * Checks three helpers of the style: the flashing colour, the hatched brush and the device
 * pictures. Each result is turned into colours or images and compared with fixed cases, so no
 * window is shown and no time has to pass.
 */
#include <widgets/style/halcyte_style.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QVariantAnimation>

#include <string>

namespace DrawingHelpersTestCases {

namespace {

// The text form includes alpha, so transparent and opaque black differ, and a failure prints
// readable colours.
std::string hex(QColor const& colour)
{
    return colour.name(QColor::HexArgb).toStdString();
}

// The level falls from 20 to 0 over 400 ms and sets the share of the flash colour. At 200 ms it is
// 10, so half of (200, 100, 40) over black gives (100, 50, 20).
TEST(DrawingHelpersTest, FlashColourFollowsTheAnimationLevel)
{
    QObject owner;
    QVariantAnimation* animation = HalcyteStyle::makeFlashAnimation(&owner);
    EXPECT_EQ(animation->parent(), &owner);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(animation->duration(), 400);

    QColor const rest(0, 0, 0);
    QColor const flash(200, 100, 40);
    struct Case {
        int time;
        int level;
        QColor expected;
    } const cases[] = {
        {0, 20, flash},
        {200, 10, QColor(100, 50, 20)},
        {400, 0, rest},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.time);
        // Setting the time directly updates the value without starting the animation or running an
        // event loop.
        animation->setCurrentTime(c.time);
        EXPECT_EQ(animation->currentValue().toInt(), c.level);
        EXPECT_EQ(hex(HalcyteStyle::makeFlashColour(*animation, rest, flash)), hex(c.expected));
    }
}

TEST(DrawingHelpersTest, HatchingBrushDrawsRisingStripesOfEqualWidth)
{
    QColor const first(10, 20, 30);
    QColor const second(200, 210, 220);
    // The first colour changes its part: alone it paints the stripes over a transparent gap, but
    // with a valid second colour it fills the gap and the second paints the stripes.
    struct Case {
        QColor second;
        QColor gap;
        QColor stripe;
    } const cases[] = {
        {QColor(), QColor(Qt::transparent), first},
        {second, first, second},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(hex(c.second));
        QBrush const brush = HalcyteStyle::makeHatchingBrush(16, first, c.second);
        QImage const tile = brush.texture().toImage();
        // The tile is twice the stripe width, one stripe and one gap. The points below reach 30,
        // so a smaller tile must stop the test here.
        ASSERT_EQ(tile.size(), QSize(32, 32));
        // Stripes lie where x + y is in [16, 32] or at least 48.
        for (QPoint p : {QPoint(2, 2), QPoint(20, 20), QPoint(29, 9)}) {
            SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
            EXPECT_EQ(hex(tile.pixelColor(p)), hex(c.gap));
        }
        // The sums 24, 22 and 26 lie in the middle stripe and 60 in the corner one, while the gap
        // points above sum to 4, 40 and 38.
        for (QPoint p : {QPoint(12, 12), QPoint(30, 30), QPoint(2, 20), QPoint(25, 1)}) {
            SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
            EXPECT_EQ(hex(tile.pixelColor(p)), hex(c.stripe));
        }
    }
}

TEST(DrawingHelpersTest, DeviceRendersByPlatformEachLoadedOnce)
{
    QImage const outline = HalcyteStyle::getDeviceRenderPixmap(Platform::None).toImage();
    ASSERT_EQ(outline.size(), QSize(640, 180));
    EXPECT_EQ(HalcyteStyle::getDeviceRenderPixmap(Platform::PC).toImage(), outline);
    EXPECT_EQ(HalcyteStyle::getDeviceRenderPixmap(static_cast<Platform>(5)).toImage(), outline);

    // Second reference picture: the other platforms must differ from both this one and the
    // outline, but they are not compared with each other.
    QImage const w6 = HalcyteStyle::getDeviceRenderPixmap(Platform::W6).toImage();
    for (Platform p : {Platform::W6, Platform::Q7, Platform::J4, Platform::KV70, Platform::X9}) {
        SCOPED_TRACE(static_cast<unsigned>(p));
        QPixmap const first = HalcyteStyle::getDeviceRenderPixmap(p);
        EXPECT_EQ(first.size(), QSize(640, 180));
        EXPECT_NE(first.toImage(), outline);
        if (p != Platform::W6) {
            EXPECT_NE(first.toImage(), w6);
        }
        // A second request hands out the cached picture, not a new load.
        EXPECT_EQ(HalcyteStyle::getDeviceRenderPixmap(p).cacheKey(), first.cacheKey());
    }
}

} // namespace

} // namespace DrawingHelpersTestCases
