#include "status_tile_fixture.h"

#include <widgets/pipeline/tiles/camera_tile.h>
#include <models/output/output_meta_types.h>
#include <models/output/output_property_model.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <QFontMetricsF>
#include <QSignalSpy>

#include <cmath>

namespace CameraTileTestCases {

using Output = OutputPropertyModel;

using Flags = AbstractPropertyModel::Flags;

class CameraTileTest : public StatusTileTest
{
protected:
    void SetUp() override { OutputMetaTypes::registerAll(); }

    void attach(unsigned int factor, bool visible = true)
    {
        model.store(Output::OutputFrameRateProperty, 59.94);
        model.store(Output::MultiplicationFactorProperty, factor);
        model.storeFlags(Output::MultiplicationFactorProperty,
                         visible ? Flags(AbstractPropertyModel::Visible) : Flags());
        tile.setPropertyModel(&model);
    }
    void blinkward(unsigned int viewer, unsigned int mode)
    {
        model.put(Output::BlinkwardViewerProperty, QVariant::fromValue(BlinkwardSettings::BlinkwardViewer(viewer)));
        model.put(Output::BlinkwardModeProperty, QVariant::fromValue(BlinkwardSettings::BlinkwardMode(mode)));
    }
    static TextRecorder::Item itemOf(TextRecorder const& recorder, QString const& text)
    {
        for (TextRecorder::Item const& item : recorder.items()) {
            if (item.text == text)
                return item;
        }
        ADD_FAILURE() << "no text " << text.toStdString();
        return {};
    }
    static double widthOf(QString const& text) { return QFontMetricsF(PipelineTile::font()).horizontalAdvance(text); }
    // The board's text area in tile coordinates, as the body lays it out.
    QRectF textArea() const
    {
        double const m = 3;
        double const header = tile.titleRect(QRectF(m, m, 70, 70), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap)
                                  .height();
        QRectF const body(m, header + m, 70, 76 - header - 2 * m);
        double const dx = (body.width() - 66) / 2;
        double const sticks = tile.sticksPixmap().height();
        return QRectF(body.x() + dx + 1, body.y() + sticks - 2 + 1, 64, 28);
    }

    StatusTileModel model;
    CameraTile tile{list};
};

TEST_F(CameraTileTest, HasItsFixedIdentity)
{
    EXPECT_EQ(tile.getPropertyId(), PropertyId::CameraEditor);
    EXPECT_EQ(tile.objectName(), QStringLiteral("cameraTile"));
    EXPECT_EQ(tile.getTitle(), QStringLiteral("Camera"));
    EXPECT_EQ(tile.getShape(), PipelineTile::Square);
    EXPECT_EQ(tile.controlAction(), nullptr);
}

TEST_F(CameraTileTest, WithoutAModelShowsARateOfZeroWithItsUnit)
{
    tile.setPropertyModel(nullptr);
    tile.retranslate();
    EXPECT_EQ(tile.frameRateText(), QStringLiteral("0.00fps"));
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_EQ(penOf(recorder, "0.00fps"), HalcyteColours::lightestGrey);
    EXPECT_EQ(recorder.items().size(), 2u);
}

TEST_F(CameraTileTest, AVisibleFactorStandsRightOfTheRateWithADividerBetween)
{
    attach(2);
    EXPECT_TRUE(tile.isFactorActive());
    EXPECT_EQ(tile.frameRateText(), QStringLiteral("59.94"));
    EXPECT_EQ(tile.factorText(), QStringLiteral("x2"));
    TextRecorder recorder;
    record(tile, recorder);
    TextRecorder::Item const rate = itemOf(recorder, "59.94");
    TextRecorder::Item const factor = itemOf(recorder, "x2");
    EXPECT_EQ(rate.pen, HalcyteColours::lightestGrey);
    EXPECT_EQ(factor.pen, HalcyteColours::lightestGrey);
    QRectF const area = textArea();
    double const inset = std::max(0.0, area.width() - (widthOf("59.94") + widthOf("x2") + 3)) * 0.25;
    EXPECT_NEAR(rate.baseline.x(), area.x() + inset, 0.6);
    EXPECT_NEAR(factor.baseline.x() + widthOf("x2"), area.right() - inset, 0.6);

    QImage const image = render(tile);
    int const divider = int(std::floor((rate.baseline.x() + widthOf("59.94") + factor.baseline.x()) / 2));
    int hits = 0;
    for (int x = divider - 1; x <= divider + 1; ++x)
        hits += at(image, {x + 0.0, area.center().y()}) == HalcyteColours::lightGrey;
    EXPECT_GE(hits, 1);
}

TEST_F(CameraTileTest, AHiddenFactorKeepsTheLayoutButGivesTheRateItsUnit)
{
    attach(2, false);
    EXPECT_FALSE(tile.isFactorVisible());
    EXPECT_EQ(tile.frameRateText(), QStringLiteral("59.94fps"));
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_LT(itemOf(recorder, "59.94fps").baseline.x(), itemOf(recorder, "x2").baseline.x());

    model.setFlags(Output::MultiplicationFactorProperty, AbstractPropertyModel::Visible);
    EXPECT_EQ(tile.frameRateText(), QStringLiteral("59.94"));
}

TEST_F(CameraTileTest, AFactorOfOneIsKeptButNotDrawn)
{
    attach(1);
    EXPECT_FALSE(tile.isFactorActive());
    EXPECT_EQ(tile.factorText(), QStringLiteral("x1"));
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_FALSE(hasText(recorder, "x1"));
    TextRecorder::Item const rate = itemOf(recorder, "59.94fps");
    QRectF const area = textArea();
    EXPECT_NEAR(rate.baseline.x() + widthOf("59.94fps") / 2, area.center().x(), 0.6);

    model.put(Output::MultiplicationFactorProperty, QVariant());
    EXPECT_EQ(tile.factorText(), QStringLiteral("x1"));
    model.put(Output::MultiplicationFactorProperty, 3u);
    EXPECT_EQ(tile.factorText(), QStringLiteral("x3"));
    EXPECT_EQ(tile.frameRateText(), QStringLiteral("59.94"));
}

struct ShutterCase {
    char const* name;
    unsigned int viewer;
    unsigned int mode;
    QString shutter;
};

class CameraTileShutterTest : public CameraTileTest, public ::testing::WithParamInterface<ShutterCase>
{
};

TEST_P(CameraTileShutterTest, ShowsTheShutterBelowALineOnlyForACameraViewer)
{
    ShutterCase const& c = GetParam();
    model.store(Output::ShutterSpeedProperty, 250.0);
    model.store(Output::ShutterAngleProperty, 180.0);
    attach(1);
    blinkward(c.viewer, c.mode);
    EXPECT_EQ(tile.getBlinkwardText(BlinkwardSettings::BlinkwardMode(c.mode)),
              c.mode == 1 ? QStringLiteral("1/250.000")
                          : c.mode == 2 ? QString::fromUtf8("180.000\u00b0") : QString());
    TextRecorder recorder;
    record(tile, recorder);
    QImage const image = render(tile);
    QRectF const area = textArea();
    int const line = int(std::floor(area.y() + area.height() / 2));
    TextRecorder::Item const rate = itemOf(recorder, "59.94fps");
    if (c.shutter.isEmpty()) {
        EXPECT_EQ(recorder.items().size(), 2u);
        EXPECT_NE(at(image, {area.center().x() + 28, line + 0.0}), HalcyteColours::lightGrey);
        return;
    }
    TextRecorder::Item const shutter = itemOf(recorder, c.shutter);
    EXPECT_EQ(shutter.pen, HalcyteColours::lightestGrey);
    EXPECT_LT(rate.baseline.y(), line);
    EXPECT_GT(shutter.baseline.y(), line);
    EXPECT_EQ(at(image, {area.x() + 2, line + 0.0}), HalcyteColours::lightGrey);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraTileShutterTest,
    ::testing::Values(ShutterCase{"speed", 1, 1, "1/250.000"}, ShutterCase{"angle", 1, 2, QString::fromUtf8("180.000\u00b0")},
                      ShutterCase{"noMode", 1, 0, QString()}, ShutterCase{"eyeViewer", 0, 1, QString()},
                      ShutterCase{"otherMode", 1, 3, QString()}),
    [](::testing::TestParamInfo<ShutterCase> const& info) { return std::string(info.param.name); });

TEST_F(CameraTileTest, RepaintsForTheShutterValueOfItsModeOnly)
{
    attach(1);
    QSignalSpy repaints(&tile, &CameraTile::repaintRequested);
    model.put(Output::BlinkwardModeProperty, QVariant::fromValue(BlinkwardSettings::Speed));
    EXPECT_EQ(repaints.count(), 1);
    model.put(Output::ShutterAngleProperty, 90.0);
    EXPECT_EQ(repaints.count(), 1);
    model.put(Output::ShutterSpeedProperty, 100.0);
    EXPECT_EQ(repaints.count(), 2);

    model.put(Output::BlinkwardModeProperty, QVariant::fromValue(BlinkwardSettings::Angle));
    model.put(Output::ShutterSpeedProperty, 50.0);
    EXPECT_EQ(repaints.count(), 3);
    model.put(Output::ShutterAngleProperty, 45.0);
    EXPECT_EQ(repaints.count(), 4);

    model.put(CameraTile::StackingModeProperty, 1u);
    EXPECT_EQ(repaints.count(), 5);
    model.put(77, 1);
    EXPECT_EQ(repaints.count(), 5);

    model.store(Output::OfflineProperty, true);
    model.put(Output::ShutterAngleProperty, 30.0);
    model.put(Output::OutputFrameRateProperty, 50.0);
    EXPECT_EQ(repaints.count(), 5);
    EXPECT_EQ(tile.frameRateText(), QStringLiteral("50.00fps"));
}

TEST_F(CameraTileTest, ARateOutOfRangeIsRedAndTheFactorStaysGrey)
{
    model.storeFlags(Output::OutputFrameRateProperty, visibleWith(Output::OutOfRange));
    attach(2);
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_EQ(penOf(recorder, "59.94"), HalcyteColours::red);
    EXPECT_EQ(penOf(recorder, "x2"), HalcyteColours::lightestGrey);
}

TEST_F(CameraTileTest, OfflineShowsOnlyOffline)
{
    model.store(Output::OfflineProperty, true);
    attach(2);
    TextRecorder recorder;
    record(tile, recorder);
    EXPECT_TRUE(hasText(recorder, "Offline"));
    EXPECT_FALSE(hasText(recorder, "59.94"));
}

TEST_F(CameraTileTest, DrawsItsSticksOnceAndPaintsWithoutMakingPixmaps)
{
    QPixmap const sticks = CameraTile::getCboardSticksPixmap();
    EXPECT_EQ(sticks.size(), QSize(67, 14));
    qint64 const key = tile.sticksPixmap().cacheKey();
    attach(2);
    TextRecorder first;
    record(tile, first);
    TextRecorder second;
    record(tile, second);
    ASSERT_EQ(first.pixmaps().size(), second.pixmaps().size());
    bool sticksDrawn = false;
    for (std::size_t i = 0; i < first.pixmaps().size(); ++i) {
        EXPECT_EQ(first.pixmaps()[i].cacheKey, second.pixmaps()[i].cacheKey);
        sticksDrawn = sticksDrawn || first.pixmaps()[i].cacheKey == key;
    }
    EXPECT_TRUE(sticksDrawn);
    model.put(Output::OutputFrameRateProperty, 25.0);
    EXPECT_EQ(tile.sticksPixmap().cacheKey(), key);
    EXPECT_EQ(render(tile), render(tile));
}

} // namespace CameraTileTestCases
