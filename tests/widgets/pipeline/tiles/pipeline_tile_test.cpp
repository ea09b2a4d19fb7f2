/*
 * Renders tiles into off-screen images and checks their geometry, single pixels, repaint signals
 * and typed property reads. A test builds a tile on the fixture's list, usually attaches a model,
 * then changes the model, the switch action or the list and looks at a fresh render or at a signal
 * spy. The expected numbers come from a 76 by 76 square tile with a margin of 3 on each side. The
 * body rectangle in lastBody is read after a render, since it belongs to the latest painting.
 * Spies made after the model is attached leave the repaint of attaching out of their counts.
 */
#include "test_pipeline_tile.h"

#include <appengine/parts/property_widget_list.h>
#include <models/output/output_meta_types.h>
#include <models/stages/stacking_meta_types.h>
#include <standalone_property_widget_list.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>

#include <memory>

namespace PipelineTileTestCases {

// The image has the tile's own size and the painter has no offset, so a pixel coordinate in a test
// is the tile's coordinate.
QImage renderedTile(PipelineTile const& tile)
{
    QImage image(tile.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so without the fill two renders of the same tile
    // could differ wherever the tile paints nothing or blends.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    tile.render(painter);
    return image;
}

// Whether a pixel of the image's rows [top, bottom) has exactly the colour.
bool hasPixel(QImage const& image, QRgb colour, int top, int bottom)
{
    // The comparison is exact, alpha included, so a blended edge pixel of a glyph does not count;
    // at least one pixel has to be fully covered. The rows must lie within the image.
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return true;
    return false;
}

// The test framework builds a new fixture for each test, so no selection or property value carries
// over. Tiles are locals of the test bodies and are destroyed before the list and the model they
// use.
class PipelineTileTest : public ::testing::Test
{
protected:
    StandalonePropertyWidgetList m_list;
    MapPropertyModel m_model{QStringLiteral("Scaler")};
};

TEST_F(PipelineTileTest, TheFontIsTheCompiledInFreeSansBoldAndTitlesAreCapitals)
{
    // QFontInfo reports the font that was really matched, whereas QFont gives back the family that
    // was asked for. A missing FreeSans therefore shows up here and not in the checks made on the
    // QFont itself.
    QFontInfo const info(PipelineTile::font());
    EXPECT_EQ(info.family(), QStringLiteral("FreeSans"));
    EXPECT_TRUE(info.bold());
    EXPECT_EQ(PipelineTile::font().pointSize(), 9);
    EXPECT_FALSE(PipelineTile::font().italic());
    TestPipelineTile const tile(m_list, PropertyId::Scaler);
    // The capitals come from the font's capitalization, so the title string itself keeps its mixed
    // case.
    EXPECT_EQ(tile.titleFont().capitalization(), QFont::AllUppercase);
    EXPECT_EQ(tile.titleFont().family(), QStringLiteral("FreeSans"));
}

TEST_F(PipelineTileTest, GeometryFollowsTheShapeAndEveryPictureIsThere)
{
    TestPipelineTile const square(m_list, PropertyId::Scaler);
    TestPipelineTile const wide(m_list, PropertyId::DviInput0, PipelineTile::Rect);
    EXPECT_EQ(square.size(), QSizeF(76, 76));
    EXPECT_EQ(wide.size(), QSizeF(106, 76));
    EXPECT_EQ(PipelineTile::height(), 76.0);
    EXPECT_EQ(square.contentsMargins(), QMarginsF(3, 3, 3, 3));
    // The margins take 6 off each dimension: 106 - 6 = 100 and 76 - 6 = 70.
    EXPECT_EQ(wide.contentsRect(), QRectF(3, 3, 100, 70));

    EXPECT_EQ(PipelineTile::getBackgroundPixmap(PipelineTile::Square, true).size(), QSize(76, 76));
    EXPECT_EQ(PipelineTile::getBackgroundPixmap(PipelineTile::Square, false).size(), QSize(76, 76));
    EXPECT_EQ(PipelineTile::getBackgroundPixmap(PipelineTile::Rect, true).size(), QSize(106, 76));
    EXPECT_EQ(PipelineTile::getBackgroundPixmap(PipelineTile::Rect, false).size(), QSize(106, 76));
    EXPECT_EQ(PipelineTile::getSwitchPixmap(true).size(), QSize(32, 12));
    EXPECT_EQ(PipelineTile::getSwitchPixmap(false).size(), QSize(32, 12));
    // The picture is two pixels wider than the width asked for: 20 gives 22, 64 gives 66 and 96
    // gives 98.
    EXPECT_EQ(PipelineTile::getRecessPixmap(20).size(), QSize(22, 22));
    EXPECT_EQ(PipelineTile::getRecessPixmap(64).size(), QSize(66, 38));
    EXPECT_EQ(PipelineTile::getRecessPixmap(96).size(), QSize(98, 56));
    // A width without a picture of its own, here 7, gets the one for 96. Equal cache keys show
    // that both are the same pixmap, without comparing pixels.
    EXPECT_EQ(PipelineTile::getRecessPixmap(7).cacheKey(), PipelineTile::getRecessPixmap(96).cacheKey());
    // Cached: every call hands out the same picture.
    EXPECT_EQ(PipelineTile::getSwitchPixmap(true).cacheKey(), PipelineTile::getSwitchPixmap(true).cacheKey());
}

TEST_F(PipelineTileTest, TheBodyFillsTheTileBelowTheTitleWithoutASwitch)
{
    TestPipelineTile tile(m_list, PropertyId::Scaler);
    tile.setPropertyModel(&m_model);
    QImage const image = renderedTile(tile);

    // The body starts right below the title, so its top less the margin of 3 is the height the
    // title took in this render.
    double const header = tile.lastBody.top() - 3;
    EXPECT_GT(header, 0.0);
    EXPECT_NEAR(header, tile.headerRect().height(), 1.0);
    EXPECT_EQ(tile.lastBody, QRectF(3, header + 3, 70, 76 - header - 3 - 3));
    // The body ends at 76 - 3 = 73, exclusive, so row 72 is the last one filled and row 73 already
    // belongs to the margin.
    EXPECT_EQ(QColor(image.pixel(5, 72)), TestPipelineTile::bodyColour());
    EXPECT_NE(QColor(image.pixel(5, 73)), TestPipelineTile::bodyColour());
    EXPECT_EQ(tile.controlAction(), nullptr);
}

TEST_F(PipelineTileTest, ASwitchEndsTheBodyTwelveAboveTheBottomAndSitsTwoAboveIt)
{
    // The action is put into the model before the model is attached, so that the tile finds it
    // while attaching.
    QAction* const action = m_model.addSwitch();
    TestPipelineTile tile(m_list, PropertyId::Scaler);
    tile.setPropertyModel(&m_model);
    ASSERT_EQ(tile.controlAction(), action);
    QImage const image = renderedTile(tile);

    // The switch strip replaces the bottom margin: 76 - 12 = 64, against 73 without a switch. Row
    // 63 is thus the last body row.
    EXPECT_DOUBLE_EQ(tile.lastBody.bottom(), 64.0);
    EXPECT_EQ(QColor(image.pixel(5, 63)), TestPipelineTile::bodyColour());
    EXPECT_NE(QColor(image.pixel(5, 64)), TestPipelineTile::bodyColour());
    // Every opaque pixel of the off switch lands at ((76 - 32) / 2, 76 - 12 - 2).
    QImage const off = PipelineTile::getSwitchPixmap(false).toImage();
    // Only fully opaque pixels are compared, because translucent ones blend with the background
    // and no longer equal the picture.
    int opaque = 0;
    for (int y = 0; y < off.height(); ++y)
        for (int x = 0; x < off.width(); ++x)
            if (qAlpha(off.pixel(x, y)) == 255) {
                ++opaque;
                EXPECT_EQ(image.pixel(22 + x, 62 + y), off.pixel(x, y)) << x << "," << y;
            }
    // Without this count an empty or transparent picture would pass, as the loop would then
    // compare nothing.
    EXPECT_GT(opaque, 100);
}

TEST_F(PipelineTileTest, TheTitleIsWhiteWhileTheSwitchIsOnAndLightGreyOtherwise)
{
    QAction* const action = m_model.addSwitch();
    TestPipelineTile tile(m_list, PropertyId::Scaler);
    tile.ownTitle = QStringLiteral("III");
    tile.fillBody = false;
    tile.setPropertyModel(&m_model);
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    // Adding one after truncation takes in a partly covered last row: a bottom of 17.4 gives 18,
    // so rows 0 to 17 are searched. Staying within the header keeps the pixels of the switch out
    // of the search.
    int const headerBottom = int(tile.headerRect().bottom()) + 1;

    QImage const off = renderedTile(tile);
    EXPECT_TRUE(hasPixel(off, HalcyteColours::lightestGrey.rgb(), 0, headerBottom));
    EXPECT_FALSE(hasPixel(off, QColor(Qt::white).rgb(), 0, headerBottom));

    action->setChecked(true);
    // The spy was made after attaching, so the single repaint is the one caused by the toggle.
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_TRUE(tile.isActive());
    QImage const on = renderedTile(tile);
    EXPECT_TRUE(hasPixel(on, QColor(Qt::white).rgb(), 0, headerBottom));
    EXPECT_FALSE(hasPixel(on, HalcyteColours::lightestGrey.rgb(), 0, headerBottom));
}

TEST_F(PipelineTileTest, ATileListedInThePropertyWidgetListDrawsTheSelectedBackground)
{
    TestPipelineTile tile(m_list, PropertyId::Scaler);
    tile.fillBody = false;
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    // The expected colours are read from the background pictures themselves, at a point near the
    // middle of the tile where, with the body left unfilled, the background shows through.
    QRgb const selected = PipelineTile::getBackgroundPixmap(PipelineTile::Square, true).toImage().pixel(38, 40);
    QRgb const unselected = PipelineTile::getBackgroundPixmap(PipelineTile::Square, false).toImage().pixel(38, 40);
    // If both pictures had the same colour at this point, the comparisons below could not tell
    // them apart.
    ASSERT_NE(selected, unselected);

    EXPECT_FALSE(tile.isSelected());
    EXPECT_EQ(renderedTile(tile).pixel(38, 40), unselected);
    // Selection follows the list: pushing the tile's id selects it, removing the id deselects it,
    // and each change asks for one repaint.
    m_list.push(PropertyId::Scaler);
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_TRUE(tile.isSelected());
    EXPECT_EQ(renderedTile(tile).pixel(38, 40), selected);
    m_list.remove(PropertyId::Scaler);
    EXPECT_EQ(repaints.count(), 2);
    EXPECT_EQ(renderedTile(tile).pixel(38, 40), unselected);
}

// One row of the table below. An invalid mode stands for a property that is never put into the
// model.
struct StackingCase
{
    char const* name;
    QVariant mode;
    // Both flags are put in every case. In the member and leader cases they have opposite values,
    // so a tile that read the wrong one would show the wrong indicator.
    bool groupEnabled;
    bool active;
    // 0 none, 1 lit, 2 dim.
    int indicator;
};

class StackingRuleTest : public PipelineTileTest, public ::testing::WithParamInterface<StackingCase>
{
};

TEST_P(StackingRuleTest, TheIndicatorFollowsTheModeAndItsProperty)
{
    StackingCase const& c = GetParam();
    registerStackingMetaTypes();
    TestPipelineTile tile(m_list, PropertyId::Freeze);
    tile.fillBody = false;
    tile.setPropertyModel(&m_model);
    // The twin has the same id and title but a model without stacking properties, so its render is
    // the expected picture before any indicator is added. This model is declared before the twin
    // and so outlives it.
    MapPropertyModel plain{QStringLiteral("Scaler")};
    TestPipelineTile twin(m_list, PropertyId::Freeze);
    twin.fillBody = false;
    twin.setPropertyModel(&plain);
    if (c.mode.isValid())
        m_model.put(StackingTile::StackingModeProperty, c.mode);
    m_model.put(StackingTile::StackGroupEnabledProperty, c.groupEnabled);
    m_model.put(StackingTile::StackingActiveProperty, c.active);

    QImage expected = renderedTile(twin);
    if (c.indicator != 0) {
        QPixmap const pixmap(c.indicator == 1 ? QStringLiteral(":/images/style/stacking_on_13x12.png")
                                              : QStringLiteral(":/images/style/stacking_off_13x12.png"));
        // A resource that failed to load has size 0 by 0. Drawing it would leave the expected
        // image without an indicator, so the test stops here instead.
        ASSERT_EQ(pixmap.size(), QSize(13, 12));
        QPainter painter(&expected);
        // The 13 by 12 indicator sits in the bottom right corner inside the margin, with its top
        // left at (60, 61).
        painter.drawPixmap(76 - 3 - 13, 76 - 3 - 12, pixmap);
    }
    EXPECT_TRUE(renderedTile(tile) == expected);
}

// A member follows the active flag and a leader the group flag: MemberActive has the group off and
// active on and is lit, LeaderGroupOff has the same flags and is dim. A disabled, absent or
// unconvertible mode shows nothing, whatever the flags say.
INSTANTIATE_TEST_SUITE_P(
    Modes, StackingRuleTest,
    ::testing::Values(StackingCase{"NoMode", QVariant(), true, true, 0},
                      StackingCase{"Disabled", QVariant::fromValue(StackingMode::Disabled), true, true, 0},
                      StackingCase{"MemberActive", QVariant::fromValue(StackingMode::Member), false, true, 1},
                      StackingCase{"MemberInactive", QVariant::fromValue(StackingMode::Member), true, false, 2},
                      StackingCase{"LeaderGroupOn", QVariant::fromValue(StackingMode::Leader), true, false, 1},
                      StackingCase{"LeaderGroupOff", QVariant::fromValue(StackingMode::Leader), false, true, 2},
                      StackingCase{"Unconvertible", QVariant(QStringLiteral("leader")), true, true, 0}),
    [](::testing::TestParamInfo<StackingCase> const& info) { return std::string(info.param.name); });

TEST_F(PipelineTileTest, OnlyTheStackingPropertiesAskForARepaint)
{
    TestPipelineTile tile(m_list, PropertyId::Freeze);
    tile.setPropertyModel(&m_model);
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    // Five properties change but three repaints follow, so two of these ids leave the picture
    // alone.
    for (int property : {1, 2, 3, 4, 0})
        m_model.put(property, true);
    EXPECT_EQ(repaints.count(), 3);
}

TEST_F(PipelineTileTest, TypedReadsGiveTheDefaultWithoutAModelOrValue)
{
    TestPipelineTile tile(m_list, PropertyId::Freeze);
    // With no model attached, every read has to return the default that the caller passed.
    EXPECT_EQ(tile.readProperty<int>(5, 7), 7);
    EXPECT_EQ(tile.readProperty<bool>(5, true), true);
    EXPECT_EQ(tile.readProperty<StackingMode>(1, StackingMode::Leader), StackingMode::Leader);

    tile.setPropertyModel(&m_model);
    EXPECT_EQ(tile.readProperty<int>(5, 7), 7);
    EXPECT_EQ(tile.readProperty<double>(5, 2.5), 2.5);

    {
        // This model is destroyed while still attached. The tile must then forget it, so the read
        // that gave 12 inside the block gives the default 7 after it.
        MapPropertyModel gone;
        gone.put(5, 12);
        tile.setPropertyModel(&gone);
        EXPECT_EQ(tile.readProperty<int>(5, 7), 12);
    }
    EXPECT_EQ(tile.propertyModel(), nullptr);
    EXPECT_EQ(tile.readProperty<int>(5, 7), 7);
}

TEST_F(PipelineTileTest, TypedReadsConvertAndGiveZeroWhenConversionFails)
{
    registerStackingMetaTypes();
    TestPipelineTile tile(m_list, PropertyId::Freeze);
    tile.setPropertyModel(&m_model);

    m_model.put(1, QStringLiteral("12"));
    EXPECT_EQ(tile.readProperty<int>(1, 7), 12);
    EXPECT_EQ(tile.readProperty<unsigned>(1, 7u), 12u);
    EXPECT_EQ(tile.readProperty<double>(1, 2.5), 12.0);
    // The value is beyond the 32-bit range, so the read fails if it passes through int on the way.
    m_model.put(2, QStringLiteral("9000000000"));
    EXPECT_EQ(tile.readProperty<qint64>(2, 7), Q_INT64_C(9000000000));
    m_model.put(3, QStringLiteral("true"));
    EXPECT_TRUE(tile.readProperty<bool>(3, false));
    m_model.put(4, QVariant::fromValue(StackingMode::Member));
    EXPECT_EQ(tile.readProperty<StackingMode>(4, StackingMode::Leader), StackingMode::Member);
    m_model.put(5, QVariant::fromValue(BlinkwardSettings::Angle));
    EXPECT_EQ(tile.readProperty<BlinkwardSettings::BlinkwardMode>(5, BlinkwardSettings::Speed),
              BlinkwardSettings::Angle);
    m_model.put(6, QVariant::fromValue(BlinkwardSettings::Camera));
    EXPECT_EQ(tile.readProperty<BlinkwardSettings::BlinkwardViewer>(6, BlinkwardSettings::Eye),
              BlinkwardSettings::Camera);

    // Failed conversions give the zero value, not the default.
    m_model.put(7, QStringLiteral("abc"));
    // A value that is present but not a number gives 0, while a missing value would have given the
    // 7.
    EXPECT_EQ(tile.readProperty<int>(7, 7), 0);
    EXPECT_EQ(tile.readProperty<qint64>(7, 7), 0);
    EXPECT_EQ(tile.readProperty<double>(7, 2.5), 0.0);
    EXPECT_EQ(tile.readProperty<StackingMode>(7, StackingMode::Leader), StackingMode::Disabled);
    EXPECT_EQ(tile.readProperty<BlinkwardSettings::BlinkwardMode>(7, BlinkwardSettings::Speed),
              BlinkwardSettings::None);
    // A size has no conversion to bool, so the read gives false even though the default is true.
    m_model.put(8, QVariant::fromValue(QSizeF(1, 2)));
    EXPECT_FALSE(tile.readProperty<bool>(8, true));
}

TEST_F(PipelineTileTest, AttachingTheSameModelAgainDoesNothingAndNullDropsTheSwitch)
{
    m_model.addSwitch();
    TestPipelineTile tile(m_list, PropertyId::Scaler);
    // The spy exists before the first attach, so that repaint counts; the second attach of the
    // same model must add neither a repaint nor a model change.
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    tile.setPropertyModel(&m_model);
    tile.setPropertyModel(&m_model);
    EXPECT_EQ(tile.modelChanges, 1);
    EXPECT_EQ(repaints.count(), 1);
    EXPECT_NE(tile.controlAction(), nullptr);
    EXPECT_EQ(tile.getTitle(), QStringLiteral("Scaler"));

    tile.setPropertyModel(nullptr);
    EXPECT_EQ(tile.modelChanges, 2);
    EXPECT_EQ(repaints.count(), 2);
    EXPECT_EQ(tile.controlAction(), nullptr);
    EXPECT_EQ(tile.getTitle(), QString());
    // Without a model: no switch, so the body reaches the bottom margin.
    renderedTile(tile);
    EXPECT_DOUBLE_EQ(tile.lastBody.bottom(), 73.0);
}

TEST_F(PipelineTileTest, TheSwitchTriggersOnlyWhenEnabledAndAnOldSwitchIsLetGo)
{
    TestPipelineTile tile(m_list, PropertyId::Scaler);
    // No action is set yet, so the call has nothing to trigger and must simply return.
    tile.triggerControl();
    // Both actions are declared after the tile and so are destroyed before it; the tile has to
    // outlive its current control action.
    QAction first;
    first.setCheckable(true);
    tile.setControlAction(&first);
    first.setEnabled(false);
    tile.triggerControl();
    EXPECT_FALSE(first.isChecked());
    first.setEnabled(true);
    tile.triggerControl();
    EXPECT_TRUE(first.isChecked());

    QAction second;
    second.setCheckable(true);
    tile.setControlAction(&second);
    // Made after the replacement, so the counts cover toggles alone: the first action must no
    // longer reach the tile, the second must.
    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    first.setChecked(false);
    EXPECT_EQ(repaints.count(), 0);
    second.setChecked(true);
    EXPECT_EQ(repaints.count(), 1);
}

TEST_F(PipelineTileTest, SetEnabledSignalsOnlyAChange)
{
    TestPipelineTile tile(m_list, PropertyId::Scaler);
    QSignalSpy states(&tile, &PipelineTile::stateChanged);
    EXPECT_TRUE(tile.isEnabled());
    // A tile starts enabled, so this sets the state it already has and must not signal.
    tile.setEnabled(true);
    EXPECT_EQ(states.count(), 0);
    tile.setEnabled(false);
    // An assertion that stops the test, because reading the first entry below needs the list to
    // hold one.
    ASSERT_EQ(states.count(), 1);
    EXPECT_FALSE(states.at(0).at(0).toBool());
    EXPECT_FALSE(tile.isEnabled());
}

TEST_F(PipelineTileTest, ALongTitleWrapsAndPushesTheBodyDown)
{
    TestPipelineTile tile(m_list, PropertyId::Scaler);
    tile.ownTitle = QStringLiteral("Colour Replace Stage");
    renderedTile(tile);
    double const line = QFontMetricsF(tile.titleFont()).height();
    // More than one and a half line heights can only be reached with at least two lines. The wrap
    // width is 70, the tile's 76 less both margins.
    EXPECT_GT(tile.lastBody.top() - 3, 1.5 * line);
    EXPECT_NEAR(tile.lastBody.top() - 3, tile.headerRect().height(), 1.0);
    EXPECT_LE(tile.headerRect().width(), 70.0);
}

TEST_F(PipelineTileTest, OfflineIsDrawnAtTheBottomCentreOfTheRectangle)
{
    TestPipelineTile tile(m_list, PropertyId::Scaler);
    QImage image(76, 76, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The text is drawn in white, so a pen that is still red afterwards shows that the call
    // restored the painter.
    painter.setPen(Qt::red);
    QRectF const bounds = tile.renderOffline(painter, QRectF(3, 20, 70, 40));
    EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
    painter.end();
    // The rectangle ends at 20 + 40 = 60 and its middle is at 3 + 35 = 38.
    EXPECT_NEAR(bounds.bottom(), 60.0, 0.01);
    EXPECT_NEAR(bounds.center().x(), 38.0, 0.5);
    EXPECT_TRUE(hasPixel(image, QColor(Qt::white).rgb(), int(bounds.top()), int(bounds.bottom()) + 1));
}

} // namespace PipelineTileTestCases
