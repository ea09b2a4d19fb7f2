/*
 * Checks the video input and scaler tiles on models handed out by an opened configuration, so that
 * property ids, model and tile are tested together. A change to an input state goes into the
 * database, comes out as an array change signal and is passed to the configuration, whose model
 * then updates the tile. Expected names and texts are mostly read from the model, so the tests do
 * not fix their wording.
 */
#include "family_tile_fixture.h"
#include "test_active_area.h"

#include <widgets/pipeline/tiles/scaler_tile.h>
#include <widgets/pipeline/tiles/video_input_tile.h>
#include <models/stages/scaler_property_model.h>
#include <models/stages/video_input_property_model.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <QSignalSpy>

#include <memory>

namespace InputTilesFamilyTestCases {

// The input and scaler tiles over the models of a real W6 configuration with
// its project open on a real database (a 1280 x 720 canvas, a DVI input
// state with object id 3), as for a connected processor; the input states'
// changes reach the family as the application object hands them on.
class InputTilesFamilyTest : public FamilyTileTest
{
protected:
    // The project is opened before the watch is set, because the callback dereferences
    // m_configuration, which is null until open() has run.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FamilyTileTest::SetUp());
        open(Platform::W6);
        watchArray(inputArray, [this](Archive::ArrayChangeSignal const& signal) {
            m_configuration->onVideoInputStateArrayChange(signal);
        });
    }
};

TEST_F(InputTilesFamilyTest, TheDviTileFollowsItsInputFromNoSignalToALivePicture)
{
    VideoInputPropertyModel* const model = m_configuration->getVideoInputPropertyModel(dviInput);
    ASSERT_NE(model, nullptr);
    // Local to the test body, so the tile is gone before TearDown closes the project and releases
    // the configuration.
    VideoInputTile tile(dviInput, m_list);
    tile.setPropertyModel(model);
    EXPECT_EQ(tile.getPropertyId(), PropertyId::DviInput0);
    EXPECT_EQ(tile.controlAction(), model->action(VideoInputPropertyModel::SelectAction));
    EXPECT_FALSE(tile.hasSignal());
    TextRecorder idle;
    StatusTileTest::record(tile, idle);
    EXPECT_EQ(StatusTileTest::texts(idle), (std::vector<QString>{model->name(), model->value(18).toString()}));
    EXPECT_EQ(StatusTileTest::penOf(idle, model->value(18).toString()), HalcyteColours::lightestGrey);

    QSignalSpy repaints(&tile, &PipelineTile::repaintRequested);
    // Lock and resolution change in one step; the repaint check below sets a lower bound and
    // leaves the exact number open.
    changeInput(3, [](VideoInputState& state) {
        state.setLocked(true);
        state.resolution = QSize(1920, 1080);
    });
    EXPECT_TRUE(tile.hasSignal());
    EXPECT_EQ(tile.statusText(), QStringLiteral("Signal locked"));
    EXPECT_GE(repaints.count(), 2);
    EXPECT_FALSE(tile.isLivePicture()) << "no thumbnail yet";
    EXPECT_EQ(tile.getStatusTip(), model->value(56).toString());

    // One flat colour survives scaling unchanged, so a pixel inside the drawn picture can be
    // compared exactly.
    QImage picture(192, 108, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 0));
    m_configuration->setVideoThumbnail(dviInput, picture);
    ASSERT_TRUE(tile.isLivePicture());
    QImage const shot = StatusTileTest::render(tile);
    EXPECT_EQ(StatusTileTest::at(shot, {50, 20}), QColor(200, 40, 0));
    TextRecorder live;
    StatusTileTest::record(tile, live);
    // With a live picture the status text is no longer drawn, which leaves the name alone.
    EXPECT_EQ(StatusTileTest::texts(live), (std::vector<QString>{model->name()}));

    // The lock drops: the model drops its thumbnail and the tile its picture.
    changeInput(3, [](VideoInputState& state) { state.setLocked(false); });
    EXPECT_FALSE(tile.isLivePicture());
    EXPECT_EQ(tile.statusText(), model->value(18).toString());
}

TEST_F(InputTilesFamilyTest, TheScalerTileDrawsTheFamilysCanvas)
{
    AbstractPropertyModel* const model = m_configuration->getPropertyModel(PropertyId::Scaler);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->value(ScalerPropertyModel::CanvasSizeProperty), QVariant(QSize(1280, 720)));
    TestActiveArea area(QSize(1280, 720));
    area.setRect(QRect(320, 180, 640, 360));
    ScalerTile tile(area, m_list);
    tile.setPropertyModel(model);
    EXPECT_EQ(tile.controlAction(), model->action(0));
    EXPECT_EQ(tile.getTitle(), model->name());
    double const header = tile.headerRect().height();
    double const bottom = tile.controlAction() ? 12 : 3;
    QRectF const body(3, header + 3, 70, 76 - header - 3 - bottom);
    QRectF const canvas = tile.canvasRect(body);
    // The canvas keeps its shape: 64 wide gives 64 * 720 / 1280 = 36 high, set 3 in from the
    // body's left and 2 down from its top.
    EXPECT_EQ(canvas, QRectF(6, header + 5, 64, 36));
    QImage const shot = StatusTileTest::render(tile);
    // The scale is 64 / 1280 = 0.05, so the area's left edge at 320 lands on 6 + 16 = 22 and its
    // rows run from 9 to 27 below the canvas top. The sample at 17 therefore lies on that edge.
    EXPECT_EQ(StatusTileTest::at(shot, QPoint(22, int(canvas.y() + 17))), HalcyteColours::nearWhite);
}

} // namespace InputTilesFamilyTestCases
