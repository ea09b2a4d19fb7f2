/*
 * Runs the video input tile and the scaler tile over the property models of a real platform
 * configuration, so the path from stored data to drawn pixels is covered in one go. The fixture
 * opens the test database, fills the engine, builds the configuration, opens the project on it and
 * then passes input state changes along. A test edits the stored state or sets a thumbnail and
 * reads the result from the tile's texts, colours and geometry.
 */
#include "../../models/video_input/video_input_database.h"
#include "status_tile_fixture.h"
#include "test_active_area.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/support_tracker.h>
#include <appengine/pipeline/scaler_tile.h>
#include <appengine/pipeline/video_input_tile.h>
#include <appengine/processor_ui_core.h>
#include <models/stages/scaler_property_model.h>
#include <models/stages/video_input_property_model.h>
#include <platform_configurations/create_platform_configuration.h>
#include <topology/redundancy_error_monitor.h>
#include <widgets/style/halcyte_colours.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <processor_comms/processor_status.h>

#include <idle_preset_editor.h>

#include <QSignalSpy>

#include <memory>

namespace InputTilesFamilyTestCases {

// A support tracker that knows no fixture, as the family needs one to build
// its colour models.
class FixturelessSupportTracker : public Solvenor::SupportTracker
{
public:
    // Each notification is dropped, so the tracker gathers nothing that a closing project would
    // have to reset.
    void onProjectClosed() override {}
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const&) override {}
    void onPanelArrayChange(Archive::ArrayChange<Panel> const&) override {}
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const&) override {}
};

// The input and scaler tiles over the models of a real W6 configuration with
// its project open on a real database (a 1280 x 720 canvas, a DVI input
// state with object id 3), as for a connected processor; the input states'
// changes reach the family as the application object hands them on.
class InputTilesFamilyTest : public VideoInputDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp() returns from that function alone. The wrapper makes
        // this one return too, before an engine is built on a database that is not ready.
        ASSERT_NO_FATAL_FAILURE(VideoInputDatabaseTest::SetUp());
        m_engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
        m_engine.presetEditor = std::make_unique<IdlePresetEditor>();
        m_engine.redundancyErrorMonitor = std::make_unique<RedundancyErrorMonitor>();
        m_engine.processorUiCore = std::make_unique<ProcessorUiCore>();
        // The tracker is a member of the core, so the core has to be made first, and both have to
        // exist before the configuration builds its models.
        m_engine.processorUiCore->supportTracker = std::make_unique<FixturelessSupportTracker>();
        m_engine.initialiseProcessorStatus(Platform::W6);
        m_configuration = createFamilyPlatformConfiguration(Platform::W6, false, true, m_engine, nullptr);
        m_configuration->onProjectOpened(m_engine);
        // Registered after the project is opened, so changes signalled during opening do not come
        // this way. The lambda uses m_configuration unchecked, so inputs may change only while it
        // is set.
        watchArray(inputArray, [this](Archive::ArrayChangeSignal const& signal) {
            m_configuration->onVideoInputStateArrayChange(signal);
        });
    }
    void TearDown() override
    {
        // TearDown() also runs after a SetUp() that stopped early, when there is no configuration
        // yet.
        if (m_configuration)
            m_configuration->onProjectClosed(m_engine);
        // Released by hand, since members are destroyed only after TearDown(), when the base class
        // has already finished its own.
        m_configuration.reset();
        VideoInputDatabaseTest::TearDown();
    }

    UndoStack m_undo{10};
    StateMachine m_machine{m_undo, nullptr};
    PropertyWidgetList m_list{m_machine};
    HalcyteAppEngine m_engine;
    std::shared_ptr<PlatformConfiguration> m_configuration;
};

// Takes one input through its stages: without a lock the tile shows the name and the model's
// status text, with a lock but no picture it says so in words, and with a thumbnail it draws the
// picture and the name alone.
TEST_F(InputTilesFamilyTest, TheDviTileFollowsItsInputFromNoSignalToALivePicture)
{
    VideoInputPropertyModel* const model = m_configuration->getVideoInputPropertyModel(dviInput);
    ASSERT_NE(model, nullptr);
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
    // Only the stored state is edited. The tile learns of it through the watcher, the
    // configuration and the model, without being called itself.
    changeInput(3, [](VideoInputState& state) {
        state.setLocked(true);
        state.resolution = QSize(1920, 1080);
    });
    EXPECT_TRUE(tile.hasSignal());
    EXPECT_EQ(tile.statusText(), QStringLiteral("Signal locked"));
    // A lower bound: the tile has to ask for repaints, but how many one edit causes is left open.
    EXPECT_GE(repaints.count(), 2);
    EXPECT_FALSE(tile.isLivePicture()) << "no thumbnail yet";
    EXPECT_EQ(tile.getStatusTip(), model->value(56).toString());

    // A single flat colour, so the sampled pixel has it however the picture is scaled. 192 x 108
    // has the 16:9 shape of the 1920 x 1080 signal.
    QImage picture(192, 108, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 0));
    m_configuration->setVideoThumbnail(dviInput, picture);
    ASSERT_TRUE(tile.isLivePicture());
    QImage const shot = StatusTileTest::render(tile);
    EXPECT_EQ(StatusTileTest::at(shot, {50, 20}), QColor(200, 40, 0));
    TextRecorder live;
    StatusTileTest::record(tile, live);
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
    // This area does not follow the project, so it is given the same canvas size that the model
    // reports.
    TestActiveArea area(QSize(1280, 720));
    area.setRect(QRect(320, 180, 640, 360));
    ScalerTile tile(area, m_list);
    tile.setPropertyModel(model);
    EXPECT_EQ(tile.controlAction(), model->action(0));
    EXPECT_EQ(tile.getTitle(), model->name());
    double const header = tile.headerRect().height();
    // The tile keeps 12 free at the bottom when it has a control action and 3 when it has none;
    // the expected body follows either way.
    double const bottom = tile.controlAction() ? 12 : 3;
    QRectF const body(3, header + 3, 70, 76 - header - 3 - bottom);
    QRectF const canvas = tile.canvasRect(body);
    // The canvas is fitted at 64 / 1280 = 0.05, so 720 becomes 36, and it is centred across the
    // body: 3 + (70 - 64) / 2 = 6.
    EXPECT_EQ(canvas, QRectF(6, header + 5, 64, 36));
    QImage const shot = StatusTileTest::render(tile);
    // At 0.05 the area's left edge, 320, lies 16 into the canvas, at x = 6 + 16 = 22. It spans 9
    // to 27 down the canvas, so 17 falls between its corners and the sample hits that edge.
    EXPECT_EQ(StatusTileTest::at(shot, {22, int(canvas.y() + 17)}), HalcyteColours::nearWhite);
}

} // namespace InputTilesFamilyTestCases
