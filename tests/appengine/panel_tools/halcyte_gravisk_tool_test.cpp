#include <engine_project_database.h>
#include <test_platform_configuration.h>

#include <platform_configurations/w6_platform_definition.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/halcyte_state.h>
#include <appengine/panel_tools/halcyte_gravisk_tool.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <appengine/undo_stack.h>

#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/video/video_mode_state.h>

#include <archive/object_change_signal.h>

#include <QAction>
#include <QCoreApplication>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <variant>

namespace GraviskToolTestCases {

namespace {

// A processor family like the W6 but without dynamic calibration.
class NoCalibrationDefinition : public W6PlatformDefinition
{
public:
    NoCalibrationDefinition()
    {
        setCapabilityFlags(capabilityFlags() & ~(quint64(1) << PlatformDefinition::DynamicCalibration));
    }
};

class NoCalibrationConfiguration : public PlatformConfiguration
{
public:
    NoCalibrationConfiguration()
        : PlatformConfiguration(false, false, testConfigurationEngine(), std::make_shared<NoCalibrationDefinition>(),
                                nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

class GraviskToolTest : public EngineProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EngineProjectDatabaseTest::SetUp());
        edit([&] {
            put(Halcyte::graviskStateTag, new GraviskState);
            put(Halcyte::videoModeStateTag, new VideoModeState);
        });
        HalcyteSelectionManager::initialise(propertyWidgets, topology);
        machine.activateGui();
        settle();
        tool.onProjectOpened();
        tool.activateGui();
    }

    void TearDown() override
    {
        HalcyteSelectionManager::cleanup();
        EngineProjectDatabaseTest::TearDown();
    }

    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    static Archive::ConstObjectPtr<GraviskState> gravisk() { return stored<GraviskState>(Halcyte::graviskStateTag); }
    static Archive::ConstObjectPtr<VideoModeState> videoMode()
    {
        return stored<VideoModeState>(Halcyte::videoModeStateTag);
    }

    // Runs the action and hands the commits it made to the tool as the
    // application's change dispatch does, then lets the machine take the
    // events posted. Returns whether either object was committed.
    bool run(std::function<void()> const& action)
    {
        Archive::ConstObjectPtr<GraviskState> const graviskBefore = gravisk();
        Archive::ConstObjectPtr<VideoModeState> const videoBefore = videoMode();
        action();
        bool committed = false;
        if (gravisk().get() != graviskBefore.get()) {
            committed = true;
            tool.onGraviskStateChange(changeOf(Halcyte::graviskStateTag, gravisk(), graviskBefore));
        }
        if (videoMode().get() != videoBefore.get()) {
            committed = true;
            tool.onVideoModeStateChange(changeOf(Halcyte::videoModeStateTag, videoMode(), videoBefore));
        }
        settle();
        return committed;
    }

    template <class T>
    static Archive::ObjectChangeSignal changeOf(Archive::ObjectTag const& tag, Archive::ConstObjectPtr<T> const& now,
                                                Archive::ConstObjectPtr<T> const& before)
    {
        return Archive::ObjectChangeSignal(Archive::CurrentDatabase, tag.getArrayId(), tag.getObjId(), now, before);
    }

    void setVideoMode(std::function<void(VideoModeState&)> const& change)
    {
        run([&] {
            edit([&] { change(*Archive::ObjectPtr<VideoModeState>(Archive::getMod(Halcyte::videoModeStateTag))); });
        });
    }

    bool inTaskState() const { return machine.graviskModeState->active(); }

    static std::vector<QAction*> outputs()
    {
        return {HalcyteActions::graviskWhite, HalcyteActions::graviskRed,     HalcyteActions::graviskGreen,
                HalcyteActions::graviskBlue,  HalcyteActions::graviskCyan,    HalcyteActions::graviskMagenta,
                HalcyteActions::graviskYellow, HalcyteActions::graviskVideo};
    }

    static std::vector<bool> checks()
    {
        std::vector<bool> out;
        for (QAction* action : outputs())
            out.push_back(action->isChecked());
        return out;
    }

    UndoStack undoStack{100};
    StateMachine machine{undoStack, &topology};
    HalcyteGraviskTool tool{machine};
};

TEST_F(GraviskToolTest, EnteringTakesTheMachineInAndEnteringAgainCommitsNothing)
{
    EXPECT_TRUE(run([] { HalcyteActions::enterGraviskMode->trigger(); }));
    EXPECT_TRUE(gravisk()->graviskModeEnabled());
    EXPECT_TRUE(inTaskState());

    EXPECT_FALSE(run([] { HalcyteActions::enterGraviskMode->trigger(); }));
    EXPECT_TRUE(inTaskState());

    EXPECT_TRUE(run([] { HalcyteActions::exitGraviskMode->trigger(); }));
    EXPECT_FALSE(gravisk()->graviskModeEnabled());
    EXPECT_FALSE(inTaskState());
    EXPECT_EQ(undoStack.mainStack()->count(), 0);
}

TEST_F(GraviskToolTest, LeavingTheTaskStateAnyWaySwitchesTheModeOff)
{
    run([] { HalcyteActions::enterGraviskMode->trigger(); });
    run([] { HalcyteActions::graviskStickyPrimaryOnChange->trigger(); });
    ASSERT_EQ(gravisk()->showTargetOnDrag, GraviskState::Sticky);
    EXPECT_FALSE(HalcyteActions::graviskNoPrimaryOnChange->isChecked());
    EXPECT_TRUE(HalcyteActions::graviskStickyPrimaryOnChange->isChecked());
    ASSERT_TRUE(inTaskState());

    EXPECT_TRUE(run([&] {
        machine.postEvent(new QEvent(EnterIdleModeEventType));
        settle();
    }));
    EXPECT_FALSE(inTaskState());
    EXPECT_FALSE(gravisk()->graviskModeEnabled());
    EXPECT_EQ(gravisk()->showTargetOnDrag, GraviskState::Off);
    EXPECT_TRUE(HalcyteActions::graviskNoPrimaryOnChange->isChecked());
    EXPECT_FALSE(HalcyteActions::graviskStickyPrimaryOnChange->isChecked());
    EXPECT_EQ(undoStack.mainStack()->count(), 0);
}

TEST_F(GraviskToolTest, OutputColoursEditTheTestPattern)
{
    using Checks = std::vector<bool>;
    EXPECT_EQ(checks(), (Checks{false, false, false, false, false, false, false, true}));

    // Show Video while the pattern is off and of type 0: nothing to do.
    EXPECT_FALSE(run([] { HalcyteActions::graviskVideo->setChecked(false); }));
    EXPECT_FALSE(run([] { HalcyteActions::graviskVideo->setChecked(true); }));

    EXPECT_TRUE(run([] { HalcyteActions::graviskRed->setChecked(true); }));
    EXPECT_TRUE(videoMode()->testPatternEnabled);
    EXPECT_EQ(videoMode()->testPatternOrFrame, TestPatternTypeOrFrame(TestPatternType(2)));
    EXPECT_EQ(checks(), (Checks{false, true, false, false, false, false, false, false}));

    // Unchecking red switches the pattern off and keeps its type.
    EXPECT_TRUE(run([] { HalcyteActions::graviskRed->setChecked(false); }));
    EXPECT_FALSE(videoMode()->testPatternEnabled);
    EXPECT_EQ(videoMode()->testPatternOrFrame, TestPatternTypeOrFrame(TestPatternType(2)));
    EXPECT_EQ(checks(), (Checks{false, false, false, false, false, false, false, true}));
    EXPECT_EQ(undoStack.mainStack()->count(), 0);
}

TEST_F(GraviskToolTest, RedReplacesAStoredFrame)
{
    setVideoMode([](VideoModeState& state) {
        state.testPatternOrFrame = TestPatternTypeOrFrame(std::in_place_index<1>, 3u);
        state.setTestPatternEnabled(true);
    });
    using Checks = std::vector<bool>;
    EXPECT_EQ(checks(), (Checks(8, false)));

    EXPECT_TRUE(run([] { HalcyteActions::graviskRed->setChecked(true); }));
    EXPECT_TRUE(videoMode()->testPatternEnabled);
    EXPECT_EQ(videoMode()->testPatternOrFrame, TestPatternTypeOrFrame(TestPatternType(2)));
    EXPECT_EQ(checks(), (Checks{false, true, false, false, false, false, false, false}));
}

TEST_F(GraviskToolTest, HighlightOptionsFollowTheStateWithoutEditingBack)
{
    EXPECT_TRUE(run([] { HalcyteActions::highlightGraviskOutOfGamut->trigger(); }));
    EXPECT_TRUE(gravisk()->highlightOutOfGamut);
    EXPECT_TRUE(HalcyteActions::highlightGraviskOutOfGamut->isChecked());
    EXPECT_TRUE(run([] { HalcyteActions::highlightGraviskOverbright->trigger(); }));
    EXPECT_TRUE(gravisk()->highlightOverbright);
    EXPECT_TRUE(run([] { HalcyteActions::highlightGraviskOutOfGamut->trigger(); }));
    EXPECT_FALSE(gravisk()->highlightOutOfGamut);
    EXPECT_FALSE(HalcyteActions::highlightGraviskOutOfGamut->isChecked());
    EXPECT_TRUE(HalcyteActions::highlightGraviskOverbright->isChecked());
}

TEST_F(GraviskToolTest, ActionsHideByPlatformAndConnection)
{
    tool.setPlatformConfiguration(std::make_shared<TestConfiguration>(Platform::W6, true));
    EXPECT_TRUE(HalcyteActions::enterGraviskMode->isVisible());
    EXPECT_FALSE(HalcyteActions::highlightGraviskOutOfGamut->isVisible());
    EXPECT_FALSE(HalcyteActions::highlightGraviskOverbright->isVisible());
    tool.deactivateGui();
    EXPECT_FALSE(HalcyteActions::enterGraviskMode->isVisible());
    tool.activateGui();
    EXPECT_TRUE(HalcyteActions::enterGraviskMode->isVisible());

    tool.setPlatformConfiguration(std::make_shared<NoCalibrationConfiguration>());
    EXPECT_FALSE(HalcyteActions::enterGraviskMode->isVisible());
    EXPECT_TRUE(HalcyteActions::highlightGraviskOutOfGamut->isVisible());
    tool.activateGui();
    EXPECT_FALSE(HalcyteActions::enterGraviskMode->isVisible());
}

TEST_F(GraviskToolTest, ActionTextsShortcutAndData)
{
    QAction* const enter = HalcyteActions::enterGraviskMode;
    EXPECT_EQ(enter->text(), "Gravisk");
    EXPECT_EQ(enter->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    EXPECT_FALSE(enter->isVisible()) << "no platform yet";
    EXPECT_EQ(HalcyteActions::exitGraviskMode->statusTip(), "Exit Gravisk");
    EXPECT_EQ(HalcyteActions::graviskMomentaryPrimaryOnChange->toolTip(), "Show primary colour when editing target");
    EXPECT_EQ(HalcyteActions::graviskYellow->statusTip(), "Set Output To Yellow");
    std::vector<uint> types;
    for (QAction* action : outputs())
        types.push_back(action->data().toUInt());
    EXPECT_EQ(types, (std::vector<uint>{8, 2, 3, 4, 5, 6, 7, 0}));
}

TEST_F(GraviskToolTest, AProjectOpenedInTheModeEntersTheTaskState)
{
    edit([] { Archive::ObjectPtr<GraviskState>(Archive::getMod(Halcyte::graviskStateTag))->setGraviskModeEnabled(true); });
    EXPECT_FALSE(inTaskState());
    tool.activateGui();
    settle();
    EXPECT_TRUE(inTaskState());
}

} // namespace

} // namespace GraviskToolTestCases
