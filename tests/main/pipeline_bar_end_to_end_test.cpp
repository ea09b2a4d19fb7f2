/*
 * Checks the pipeline bar tile by tile, offline for five processor families and then connected to
 * a simulated processor. Two tables drive the offline test: one gives the editor for each tile
 * class, the other the expected bar of each family. For each family a project is created, the bar
 * is read as text and compared, and every tile is clicked for its editors and double-clicked for
 * its switch, with the undo stack counting the steps. The connected test follows one switch into
 * the simulator's own project. The offline loop depends on each family leaving no project and no
 * listed editor to the next.
 */
#include "offline_app.h"

#include <main/project/project_session.h>
#include "pipeline_bar_reader.h"
#include "remote_client_fixture.h"
#include "test_management_app.h"

#include <platform_configurations/platform_configuration.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/property_widget_list.h>
#include <widgets/pipeline/tiles/pipeline_tile.h>
#include <appengine/processor_ui_core.h>
#include <appengine/undo_stack.h>
#include <widgets/pipeline/pipeline_tile_widget.h>
#include <widgets/property_editors/property_editors_widget.h>
#include <widgets/property_view/properties_widget_container.h>

#include <object_hex.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PipelineBarEndToEndTestCases {

// Each kind of tile and the editor it stands for; None for the input tiles,
// whose editor is their input's (ids 7 to 11). A new tile is one line here
// and its place in the families below.
struct TileKind {
    char const* className;
    PropertyId editor;
};

// Looked up by the class name the meta-object reports, so renaming a tile class means changing it
// here too. FreezeTile and BlackoutTile are in none of the offline bars below.
std::vector<TileKind> const tileKinds = {
    {"VideoInputTile", PropertyId::None},
    {"ScalerTile", PropertyId::Scaler},
    {"ColourReplaceTile", PropertyId::ColourReplace},
    {"ColourCorrectTile", PropertyId::ColourCorrection},
    {"ColourCurvesTile", PropertyId::ColourCurves},
    {"ColourLutTile", PropertyId::ColourLut},
    {"TestPatternTile", PropertyId::TestPattern},
    {"FreezeTile", PropertyId::Freeze},
    {"BlackoutTile", PropertyId::Blackout},
    {"GlobalColourTile", PropertyId::GlobalColour},
    {"NetworkTile", PropertyId::NetworkEditor},
    {"CameraTile", PropertyId::CameraEditor},
    {"ControlTile", PropertyId::LiveControlProfile},
    {"FailoverTile", PropertyId::Failover},
};

// The result points into the table above, so it stays valid; null means that the tile's class has
// no entry.
TileKind const* kindOf(PipelineTile const& tile)
{
    // The std::string makes this a comparison of the texts; two char pointers would be compared by
    // address.
    for (TileKind const& kind : tileKinds)
        if (std::string(tile.metaObject()->className()) == kind.className)
            return &kind;
    return nullptr;
}

// The offline bar of each family, group by group, and its system group.
struct Family {
    // Used both to create the project and to check the configuration that comes with it.
    Platform platform;
    char const* name;
    std::vector<std::string> bar;
    std::string system;
};

// Shared by KV70 and X9, whose processing groups are the same. It has to stand above the families,
// because globals of one file are initialised in the order they are written.
std::string const welkProcessing = "Processing: ScalerTile ColourReplaceTile ColourCorrectTile ColourCurvesTile ColourLutTile";

// The strings are compared whole with what the reader gives: title, colon, then class names in
// order, repeated for each tile. W6 has three inputs and so names VideoInputTile three times; J4's
// title is "Input" where Q7's is "Inputs", though each has one.
std::vector<Family> const families = {
    {Platform::W6,
     "W6",
     {"Inputs: VideoInputTile VideoInputTile VideoInputTile", "Processing: ScalerTile ColourReplaceTile ColourCorrectTile", "Override: TestPatternTile",
      "Output: GlobalColourTile NetworkTile"},
     "System: ControlTile"},
    {Platform::J4,
     "J4",
     {"Input: VideoInputTile", "Override: TestPatternTile", "Output: GlobalColourTile NetworkTile"},
     "System: ControlTile"},
    {Platform::Q7,
     "Q7",
     {"Inputs: VideoInputTile", "Processing: ScalerTile", "Override: TestPatternTile", "Output: GlobalColourTile NetworkTile"},
     "System: ControlTile"},
    {Platform::KV70,
     "KV70",
     {"Inputs: VideoInputTile VideoInputTile", welkProcessing, "Override: TestPatternTile", "Output: GlobalColourTile NetworkTile CameraTile"},
     "System: FailoverTile ControlTile"},
    {Platform::X9,
     "X9",
     {"Inputs: VideoInputTile VideoInputTile", welkProcessing, "Override: TestPatternTile", "Output: GlobalColourTile NetworkTile CameraTile"},
     "System: ControlTile"},
};

class PipelineBarEndToEndTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // An assertion can end the test in the middle of a family with its project still open, so
        // it is closed here before the application goes.
        if (m_offline.app->projectSession().hasCurrentProject())
            m_offline.app->closeProject(false);
        ManagementApp::destroy();
    }

    // Looked up on each call and not kept, so the loop gets the stack in use once the family's
    // project is open. Null when the engine has no core or the core has no stack.
    QUndoStack* undoStack() const
    {
        ProcessorUiCore* const core = m_offline.app->engine().processorUiCore.get();
        return core && core->undoStack ? core->undoStack->mainStack() : nullptr;
    }

    // Members are built in this order, so the first two exist before the constructor of the third
    // creates the application.
    TemporaryHome m_home;
    QTemporaryDir m_files;
    OfflineApp m_offline{QSize(1400, 900)};
};

TEST_F(PipelineBarEndToEndTest, EachFamilysBarShowsItsTilesWhichOpenTheirEditorsAndSwitchInOneStep)
{
    ASSERT_TRUE(m_files.isValid());
    MainWindow* const window = m_offline.window;
    ASSERT_NE(window, nullptr);
    // Taken once, before the first project, and used for every family, so the test relies on the
    // engine keeping this list from one project to the next.
    PropertyWidgetList& list = *m_offline.app->engine().processorUiCore->propertyWidgetList;
    for (Family const& family : families) {
        SCOPED_TRACE(family.name);
        // The family's name goes into the project's name, BarW6 or BarJ4, so the projects do not
        // meet in the shared folder.
        ASSERT_TRUE(m_offline.createProject(m_files.path(), QStringLiteral("Bar%1").arg(family.name), family.platform));
        std::shared_ptr<PlatformConfiguration> const configuration = m_offline.app->getPlatformConfiguration();
        ASSERT_TRUE(configuration);
        ASSERT_EQ(configuration->platform(), family.platform);
        QCoreApplication::processEvents();

        PipelineBarReader const bar(*window);
        EXPECT_EQ(bar.groups(), family.bar);
        EXPECT_EQ(bar.system(), family.system);

        auto* const editors = window->findChild<PropertyEditorsWidget*>();
        ASSERT_NE(editors, nullptr);
        QUndoStack* const stack = undoStack();
        ASSERT_NE(stack, nullptr);
        std::vector<PipelineTileWidget*> const tiles = bar.tileWidgets();
        ASSERT_FALSE(tiles.empty());
        for (PipelineTileWidget* const widget : tiles) {
            PipelineTile* const tile = widget->tile();
            ASSERT_NE(tile, nullptr);
            SCOPED_TRACE(tile->metaObject()->className());
            TileKind const* const kind = kindOf(*tile);
            ASSERT_NE(kind, nullptr) << "a tile the table does not know";
            PropertyId const id = tile->getPropertyId();
            if (kind->editor == PropertyId::None) {
                // The table has no single editor for an input tile, so its id need only lie in the
                // range of input ids, both ends included. This depends on the inputs staying next
                // to each other in the enumeration.
                EXPECT_GE(int(id), int(PropertyId::DviInput0));
                EXPECT_LE(int(id), int(PropertyId::HdmiInput0));
            } else {
                EXPECT_EQ(id, kind->editor);
            }

            // A click opens the tile's editors, and only those.
            QTest::mouseClick(widget, Qt::LeftButton);
            QCoreApplication::processEvents();
            std::list<PropertyId> const opened = PropertyEditorsWidget::propertyWidgetsForPipelineTile(id);
            // The equal count is what makes "only those" hold: if two editors belong to the tile
            // and three are listed, one is left from the tile before, though both expected ones
            // are found.
            EXPECT_EQ(list.ids().size(), opened.size());
            for (PropertyId const editorId : opened) {
                EXPECT_TRUE(list.contains(editorId)) << int(editorId);
                // The fallback frame is listed with the test pattern but is
                // edited in the test pattern's editor: it has none of its own.
                if (editorId == PropertyId::FallbackFrame)
                    continue;
                EXPECT_NE(editors->editor(editorId), nullptr) << int(editorId);
                // The expectation above does not stop the test, so the pointer is checked again
                // before it is used.
                if (editors->editor(editorId)) {
                    EXPECT_TRUE(editors->editor(editorId)->isVisible()) << int(editorId);
                }
            }

            // A tile with a usable switch: a double click is one step, and
            // undoing it puts the switch back.
            QAction* const control = tile->controlAction();
            // Tiles with no switch, or with one that is disabled, are done after the click.
            if (!control || !control->isEnabled())
                continue;
            bool const before = control->isChecked();
            // The index is the number of steps now applied, so a difference of one means exactly
            // one undoable step.
            int const steps = stack->index();
            QTest::mouseDClick(widget, Qt::LeftButton);
            QCoreApplication::processEvents();
            // An input tile that is already checked is the current source, and a double click must
            // neither switch it off nor add a step. An input that is not checked goes on to the
            // checks below like the other tiles.
            if (kind->editor == PropertyId::None && before) {
                // The current input stays the source: nothing to undo.
                EXPECT_EQ(stack->index(), steps);
                EXPECT_TRUE(control->isChecked());
                continue;
            }
            // A double click also brings single presses with it, and these must not add steps:
            // from index 0 the stack goes to 1, not 2. The undo then returns it to 0, so the next
            // tile starts from the same state.
            EXPECT_EQ(stack->index(), steps + 1);
            EXPECT_NE(control->isChecked(), before);
            stack->undo();
            QCoreApplication::processEvents();
            EXPECT_EQ(control->isChecked(), before);
        }
        // Emptied before the project closes, so that no editor of this family is still listed when
        // the next one is opened.
        list.clear();
        m_offline.app->closeProject(false);
        QCoreApplication::processEvents();
    }
}

// The connected W6: the blackout tile's switch, double-clicked in the bar,
// turns blackout on in the processor's project.
class PipelineBarConnectedTest : public RemoteClientFixture
{
protected:
    // Asks the simulator itself, by the tag's array and object ids, so the client's own copy plays
    // no part. The state is returned by value because the decoded object ends with the call.
    VideoModeState simulatorVideoMode()
    {
        QString const reply = m_simulator.command(QStringLiteral("get project %1 %2")
                                                      .arg(Halcyte::videoModeStateTag.getArrayId())
                                                      .arg(Halcyte::videoModeStateTag.getObjId()));
        QString error;
        std::unique_ptr<Archive::ObjectBase> object = ObjectHex::fromHex(reply.mid(3).toLatin1(), error);
        auto const* state = dynamic_cast<VideoModeState const*>(object.get());
        // A reply that does not decode to this type gives a default state, not an error.
        return state ? *state : VideoModeState();
    }

    SimulatedProcessorProcess m_simulator;
};

TEST_F(PipelineBarConnectedTest, TheBlackoutTilesSwitchReachesTheSimulatorsProject)
{
    launch();
    ASSERT_TRUE(connectSimulator(m_simulator, {QStringLiteral("--platform"), QStringLiteral("0")}, 0));
    ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Live"), 0));
    MainWindow* const window = MainWindow::get();
    ASSERT_NE(window, nullptr);
    window->resize(1400, 900);
    window->show();
    QCoreApplication::processEvents();

    PipelineBarReader const bar(*window);
    // Compared with the offline W6 bar, the Override group has two more tiles, FreezeTile and
    // BlackoutTile; the other groups are the same.
    EXPECT_EQ(bar.groups(),
              (std::vector<std::string>{"Inputs: VideoInputTile VideoInputTile VideoInputTile", "Processing: ScalerTile ColourReplaceTile ColourCorrectTile",
                                        "Override: TestPatternTile FreezeTile BlackoutTile",
                                        "Output: GlobalColourTile NetworkTile"}));
    PipelineTileWidget* const blackout = bar.tileWidget("BlackoutTile");
    ASSERT_NE(blackout, nullptr);
    ASSERT_NE(blackout->tile()->controlAction(), nullptr);
    // Without this starting point, a project that already had blackout on would satisfy the wait
    // below at once.
    EXPECT_FALSE(simulatorVideoMode().blackoutEnabled);
    QTest::mouseDClick(blackout, Qt::LeftButton);
    // The change has to reach another process, so the simulator is asked again and again while the
    // client's events run.
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return simulatorVideoMode().blackoutEnabled; },
                                           remoteStepLimit));
    // The client's own tile must agree by the time the processor reports the change.
    EXPECT_TRUE(blackout->tile()->isActive());
}

} // namespace PipelineBarEndToEndTestCases
