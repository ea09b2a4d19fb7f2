/*
 * Drives the output property model through a test database and checks its values, flags, actions,
 * undo steps, prompts and notifications. The fixture stores blank state objects and installs
 * watchers; a test then calls open() for a fresh family and model and edits a stored object, and
 * the watcher passes the change to the model, directly or through the family. Writes run the other
 * way: setValue() or a triggered action alters the stored object, and the undo stack's count tells
 * how many commands that took. The load double and the redundancy monitor belong to the fixture,
 * so successive models within one test share them.
 */
#include "../video_input/video_input_database.h"

#include <models/output/output_meta_types.h>
#include <models/output/output_property_model.h>
#include <models/stages/stacking_meta_types.h>

#include <models/errors/panel_error_model.h>

#include <appengine/topology/network_load_calculator.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/panel_protocol/toskel_pid.h>
#include <halcyte_objects/video/camera_state.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <archive/array_change.h>

#include <fake_user_prompts.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>

#include <load_calculator_double.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>

namespace OutputPropertyModelTestCases {

using M = OutputPropertyModel;
using Settings = BlinkwardSettings;

// Loads the tests choose; no output is loaded until told.
using TestLoads = LoadCalculatorDouble;

// A family as the real ones build it: the shared models, the output model
// registered under the output id and held for the hub's forwarding.
class OutputTestFamily : public PlatformConfiguration
{
public:
    // The base class is built first, with the shared engine; the model is created in the body
    // because it takes the family itself as an argument. A null loads pointer stands for a family
    // without a load calculator.
    OutputTestFamily(std::shared_ptr<PlatformDefinition> definition, bool offline, NetworkLoadCalculator* loads,
                     RedundancyErrorMonitor& monitor)
        : PlatformConfiguration(offline, true, engine(), std::move(definition), nullptr)
    {
        m_outputModel = new OutputPropertyModel(*this, loads, monitor, this);
        registerProperty(PropertyId::Output, m_outputModel);
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }

    // Static, because the constructor calls it for the base class before this object exists. The
    // engine is made on the first call and then shared by every family in the process.
    static HalcyteAppEngine& engine()
    {
        static HalcyteAppEngine made;
        return made;
    }
};

constexpr quint64 bit(unsigned int n)
{
    // The cast comes before the shift so that the shift is done in 64 bits; bit(31) would not fit
    // a signed 32-bit int. n must stay below 64.
    return quint64(1) << n;
}

// The W6's own words: low latency takes away scaling, cross fade,
// snapshots, interlaced sources, the genlock source and advanced genlock.
constexpr quint64 w6Words = 0x14774f7f;
// Every bit set here is also set in w6Words. Bit 31 is in neither word, so tests of frame
// remapping add it with w6Words | bit(31).
constexpr quint64 w6Restrictions = 0x417401c;

class OutputPropertyModelTest : public VideoInputDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp() would only leave that function; the macro makes
        // this one return as well, so nothing below runs on a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(VideoInputDatabaseTest::SetUp());
        OutputMetaTypes::registerAll();
        definition->setWords(w6Words, w6Restrictions);
        // These states must exist before a test edits or reads them. Model and family are still
        // null at this point.
        edit([] {
            put(Halcyte::panelNetworkStateTag, new PanelNetworkState(1));
            put(Halcyte::cameraStateTag, new CameraState);
            put(Halcyte::configuredFixturesTag, new ConfiguredFixtures);
        });
        // Watchers are installed before open() has made a model, hence the null checks. They read
        // the member when they fire rather than capturing the model, so after a second open() the
        // changes reach the newer one.
        watch(Halcyte::videoPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            if (model)
                model->onVideoPropertiesChange(s);
        });
        watch(Halcyte::canvasPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            if (model)
                model->onCanvasPropertiesChange(s);
        });
        watch(Halcyte::editPresetTag, [this](Archive::ObjectChangeSignal const& s) {
            if (model)
                model->onEditPresetChange(s);
        });
        watch(Halcyte::videoTimingStateTag, [this](Archive::ObjectChangeSignal const& s) {
            if (model)
                model->onVideoTimingStateChange(s);
        });
        watch(Halcyte::panelOutputStateTag, [this](Archive::ObjectChangeSignal const& s) {
            if (model)
                model->onPanelOutputStateChange(s);
        });
        // These go through the hub's forwarding.
        watch(Halcyte::panelNetworkStateTag, [this](Archive::ObjectChangeSignal const& s) {
            if (family)
                family->onPanelNetworkStateChange(s);
        });
        watch(Halcyte::projectPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            if (family)
                family->onProjectPropertiesChange(s);
        });
        watch(Halcyte::cameraStateTag, [this](Archive::ObjectChangeSignal const& s) {
            if (family)
                family->onCameraStateChange(s);
        });
        watch(Halcyte::configuredFixturesTag, [this](Archive::ObjectChangeSignal const& s) {
            if (family)
                family->onConfiguredFixturesChange(s);
        });
        watchArray(inputArray, [this](Archive::ArrayChangeSignal const& signal) {
            if (model)
                model->onVideoInputStateArrayChange(signal);
        });
    }

    void TearDown() override
    {
        // The family goes while the base fixture is still up, and the plain model pointer is
        // cleared straight after it, so that the watchers' null checks hold from then on.
        family.reset();
        model = nullptr;
        // A test may point these globals at a QAction on its own stack, which is gone once the
        // test body has ended; clearing them keeps the pointer from reaching the next test.
        HalcyteActions::showPanelNetworkProperties = nullptr;
        HalcyteActions::showRedundancyErrors = nullptr;
        NotificationController::cleanup();
        VideoInputDatabaseTest::TearDown();
    }

    // Can be called several times in one test. Each call replaces the family and its model, so a
    // reference returned earlier must not be used afterwards. Tests that alter the platform
    // definition do so before calling this. With withLoads false the model gets a null calculator
    // even though the fixture always has one.
    OutputPropertyModel& open(bool offline = false, bool withLoads = false)
    {
        monitor.setPlatformDefinition(definition);
        // The new family is fully built before the assignment destroys the old one, so for a
        // moment both exist and share the monitor.
        family = std::make_unique<OutputTestFamily>(definition, offline, withLoads ? &loads : nullptr, monitor);
        model = family->outputModel();
        if (family->panelErrorModel())
            family->panelErrorModel()->onProjectOpened();
        model->onProjectOpened();
        return *model;
    }

    // Edits the stored object directly, without an undo step: the phase offset test makes several
    // such edits and still counts just its two model writes on the stack. Tests can therefore
    // prepare state freely before checking m_stack.count().
    void changeVideo(std::function<void(VideoProperties&)> const& f) { change<VideoProperties>(Halcyte::videoPropertiesTag, f); }
    void setGenlock(std::function<void(GenlockSettings&)> const& f)
    {
        // The settings are copied out, changed and set back as a whole, so fields that f leaves
        // alone keep their stored values.
        changeVideo([&](VideoProperties& video) {
            GenlockSettings genlock = video.genlockSettings();
            f(genlock);
            video.setGenlockSettings(genlock);
        });
    }
    void setBlinkward(std::function<void(Settings&)> const& f)
    {
        changeVideo([&](VideoProperties& video) {
            CameraSettings camera = video.cameraSettings();
            f(camera.blinkwardSettings);
            video.setCameraSettings(camera);
        });
    }
    void setOutputRate(double rate)
    {
        change<VideoTimingState>(Halcyte::videoTimingStateTag, [rate](VideoTimingState& s) { s.outputFrameRate = rate; });
    }
    // DVI 0 as genlock source, locked with the given raster.
    void lockDviRaster(QSize const& raster)
    {
        setGenlock([](GenlockSettings& g) { g.source = dviInput; });
        changeInput(3, [&](VideoInputState& state) {
            state.rasterSize = raster;
            state.setLocked(true);
        });
    }
    Settings storedBlinkward() const
    {
        return stored<VideoProperties>(Halcyte::videoPropertiesTag)->cameraSettings().blinkwardSettings;
    }
    static QString notificationText(QUuid const& id)
    {
        // Gives an empty string when no such notification exists, so a missing one fails the text
        // comparison instead of dereferencing null.
        auto const shown = NotificationController::notification(id);
        return shown ? shown->text() : QString();
    }

    std::shared_ptr<TestVideoDefinition> definition = std::make_shared<TestVideoDefinition>();
    // Loads and monitor are declared before the family, which is given their addresses; members
    // are destroyed in reverse order, so both outlive it.
    TestLoads loads;
    RedundancyErrorMonitor monitor;
    std::unique_ptr<OutputTestFamily> family;
    OutputPropertyModel* model = nullptr;
};

// Ids, families and ranges.

TEST_F(OutputPropertyModelTest, FamiliesAnswerInsideTheirRangesAndTheHubFindsTheModel)
{
    // Each id family starts at a base and is as long as the count it belongs to. With four outputs
    // 0x1000 + 3 answers and 0x1000 + 4 does not; with two loops 0x8000 + 1 is the last; the
    // remapping families have six slots, so + 5 is the last.
    OutputPropertyModel& m = open();
    EXPECT_EQ(family->getPropertyModel(PropertyId::Output), &m);
    EXPECT_EQ(m.value(M::StackGroupProperty).value<StackGroup>(), StackGroup::Camera);
    EXPECT_EQ(m.value(M::OutputCountProperty).toUInt(), 4u);
    EXPECT_EQ(m.value(M::TrunkCountProperty).toUInt(), 1u);
    EXPECT_EQ(m.value(M::LoopCountProperty).toUInt(), 2u);
    EXPECT_EQ(m.value(M::OfflineProperty).toUInt(), 0u);

    struct Case {
        int id;
        bool valid;
    };
    // 0x100 + 3 differs from the other invalid ids: it lies inside its family, but no rate has
    // been measured for that source, so the value is invalid. The ids one past the end are invalid
    // because nothing is there.
    for (Case const c : {Case{0x1000 + 3, true}, {0x1000 + 4, false}, {0x4000 + 31, true}, {0x4000 + 32, false},
                         {0x8000 + 1, true}, {0x8000 + 2, false}, {0x10000, true}, {0x10000 + 1, false},
                         {0x40000, true}, {0x40000 + 1, false}, {0x200 + 5, true}, {0x200 + 6, false},
                         {0x400 + 5, true}, {0x800 + 6, false}, {0x100 + 3, false}, {49, false}, {50, false}})
        EXPECT_EQ(m.value(c.id).isValid(), c.valid) << std::hex << c.id;
    // A new loop state holds "no loop" until the processor reports.
    EXPECT_EQ(m.value(0x8000).value<LoopCableRedundancyState>(), LoopCableRedundancyState(CableRedundancyState::NoLoop));
    // Without a load calculator the loads read invalid and nothing is overloaded.
    EXPECT_FALSE(m.value(0x2000).isValid());
    EXPECT_FALSE(m.value(M::ProcessorLoadProperty).isValid());
    EXPECT_EQ(int(m.flags(M::NetworkLoadProperty)), 3);
    EXPECT_EQ(int(m.flags(0x20000)), 3);
    // Action ids outside the range give null, negative ones included, so a caller has to check
    // before using the result.
    EXPECT_EQ(m.action(5), nullptr);
    EXPECT_EQ(m.action(-1), nullptr);
    EXPECT_EQ(m.action(2)->objectName(), QStringLiteral("resetNetworkPropertiesToDefaults"));
}

// The flags show an overload as 0x2000 added to the usual 3. Output 1 and trunk 0 are marked
// overloaded and read 0x2003, while the processor is within its total and stays at 3. Load 5 lies
// beyond the four outputs, yet the calculator is still asked for it.
TEST_F(OutputPropertyModelTest, LoadsComeFromTheCalculatorAndOneOutputHidesTheProcessorLoad)
{
    loads.loads[5] = 0.5;
    loads.overloaded = {1};
    loads.overloadedTrunks = {0};
    OutputPropertyModel& m = open(false, true);
    // Not a listed output: in use is invalid, the load still answers.
    EXPECT_FALSE(m.value(0x1000 + 5).isValid());
    EXPECT_DOUBLE_EQ(m.value(0x2000 + 5).toDouble(), 0.5);
    EXPECT_EQ(int(m.flags(0x2000 + 1)), 0x2003);
    EXPECT_EQ(int(m.flags(M::NetworkLoadProperty)), 0x2003);
    EXPECT_EQ(int(m.flags(M::ProcessorLoadProperty)), 3);

    // The count is changed before reopening. With a single output the processor load has no flags
    // left at all.
    definition->setOutputCount(1);
    OutputPropertyModel& single = open(false, true);
    EXPECT_EQ(int(single.flags(M::ProcessorLoadProperty)), 0);
}

// One edit changes a link, a trunk link and a trunk mode. Comparing the whole list of ids checks
// three things at once: each is announced once, in this order, and nothing else is announced.
TEST_F(OutputPropertyModelTest, LinkAndTrunkBitsFollowTheNetworkStateThroughTheHub)
{
    OutputPropertyModel& m = open();
    QSignalSpy values(&m, &AbstractPropertyModel::valueChanged);
    change<PanelNetworkState>(Halcyte::panelNetworkStateTag, [](PanelNetworkState& s) {
        s.setHasLink(PanelInterface(1, 0), true);
        s.setTrunkHasLink(0, true);
        s.setTrunkDistributionMode(0, PanelNetworkState::TrunkDistributionMode::Vq);
    });
    std::vector<int> ids;
    for (auto const& args : values)
        ids.push_back(args.at(0).toInt());
    EXPECT_EQ(ids, (std::vector<int>{0x1000 + 1, 0x10000, 0x40000}));
    EXPECT_TRUE(m.value(0x1000 + 1).toBool());
    EXPECT_FALSE(m.value(0x1000).toBool());
    EXPECT_NE(m.value(0x10000).toInt(), 0);
    EXPECT_NE(m.value(0x40000).toInt(), 0);
}

// The loop state is entered from both ends, output 0 to 1 and 1 to 0, which makes loop 0 read as a
// closed loop. The whole change is announced by a single id however many loops it touches.
TEST_F(OutputPropertyModelTest, LoopStatesAreAnnouncedOnceAndNotForAnEqualState)
{
    OutputPropertyModel& m = open();
    QSignalSpy values(&m, &AbstractPropertyModel::valueChanged);
    ChannelLoopState loop;
    loop.insert(PanelInterface(0, 0), PanelInterface(1, 0));
    loop.insert(PanelInterface(1, 0), PanelInterface(0, 0));
    change<PanelNetworkState>(Halcyte::panelNetworkStateTag,
                              [&](PanelNetworkState& s) { s.setChannelLoopState(loop); });
    int announced = 0;
    // The comparison yields a bool, so this adds one for each announcement of that id and ignores
    // the others.
    for (auto const& args : values)
        announced += args.at(0).toInt() == M::LoopStatesChangedProperty;
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(m.value(0x8000).value<LoopCableRedundancyState>(), LoopCableRedundancyState(CableRedundancyState::Loop));

    // The second edit touches just the link of output 2. The stored object changes again but its
    // loop state is equal to the previous one, so the loop id must not appear.
    values.clear();
    change<PanelNetworkState>(Halcyte::panelNetworkStateTag,
                              [](PanelNetworkState& s) { s.setHasLink(PanelInterface(2, 0), true); });
    for (auto const& args : values)
        EXPECT_NE(args.at(0).toInt(), int(M::LoopStatesChangedProperty));
}

// The first three lines of the text are there for both definitions; what follows depends on the
// restriction word. Scaling and cross fade share one sentence, so with bit 2 alone restricted it
// shrinks to "Source scaling will not be available".
TEST_F(OutputPropertyModelTest, TheLowLatencyWarningListsWhatTheDefinitionTakesAway)
{
    EXPECT_EQ(open().value(M::LowLatencyWarningProperty).toString(),
              QStringLiteral("When enabling Low Latency:\n  Latency will be reduced by one frame\n"
                             "  Front end video processing will be disabled\n  Interlaced sources are not supported\n"
                             "  Source scaling and cross fade will not be available\n"
                             "  Huesmith eye dropper will be disabled\n"
                             "  Video on the canvas and snapshotting will be disabled\n"
                             "  The active video input will be used as the genlock source\n"
                             "  Genlock phase offset and frame rate multiplication will be disabled"));
    definition->setWords(bit(0) | bit(2), bit(2));
    EXPECT_EQ(open().value(M::LowLatencyWarningProperty).toString(),
              QStringLiteral("When enabling Low Latency:\n  Latency will be reduced by one frame\n"
                             "  Front end video processing will be disabled\n  Source scaling will not be available"));
}

// Triggering the action goes through the undo stack once and is visible in three places: the
// stored flag, the property value and the action's check mark.
TEST_F(OutputPropertyModelTest, TheLowLatencyActionFollowsPropertyFourteenAndIsOneUndoStep)
{
    OutputPropertyModel& m = open();
    QAction* const action = m.action(M::LowLatencyAction);
    EXPECT_TRUE(action->isVisible());
    EXPECT_TRUE(action->isEnabled());
    EXPECT_FALSE(action->isChecked());

    action->trigger();
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(stored<VideoProperties>(Halcyte::videoPropertiesTag)->lowLatencyEnabled);
    EXPECT_TRUE(m.value(M::LowLatencyProperty).toBool());
    EXPECT_TRUE(action->isChecked());

    // Ultra low latency takes over: the action is disabled and the property's flags fall to 2,
    // though the platform still supports low latency.
    changeVideo([](VideoProperties& v) { v.ultraLowLatencyEnabled = true; });
    EXPECT_EQ(int(m.flags(M::LowLatencyProperty)), 2);
    EXPECT_FALSE(action->isEnabled());

    // With no feature words at all the action is hidden, and the property's flags are 0 rather
    // than the 2 seen above.
    definition->setWords(0, 0);
    OutputPropertyModel& without = open();
    EXPECT_FALSE(without.action(M::LowLatencyAction)->isVisible());
    EXPECT_EQ(int(without.flags(M::LowLatencyProperty)), 0);
}

// Three writes give three steps, whether made by setValue() or by an action. Writing the stored
// value again returns false and leaves the stack at 3, so an unchanged write never shows up as an
// empty undo step.
TEST_F(OutputPropertyModelTest, BitDepthDelayAndHiddenMarkerLockAreEachOneUndoStep)
{
    OutputPropertyModel& m = open();
    EXPECT_TRUE(m.setValue(M::NetworkBitDepthProperty, 10u));
    EXPECT_TRUE(m.setValue(M::AdditionalVideoDelayProperty, 2u));
    m.action(M::HiddenMarkerLockAction)->trigger();
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_EQ(m.value(M::NetworkBitDepthProperty).toUInt(), 10u);
    EXPECT_EQ(m.value(M::AdditionalVideoDelayProperty).toUInt(), 2u);
    EXPECT_TRUE(m.value(M::HiddenMarkerLockProperty).toBool());
    EXPECT_TRUE(m.action(M::HiddenMarkerLockAction)->isChecked());
    EXPECT_FALSE(m.setValue(M::NetworkBitDepthProperty, 10u));
    EXPECT_EQ(m_stack.count(), 3);
}

// The lock shows a closed padlock while locked and the open one otherwise:
// two pictures, neither missing.
TEST_F(OutputPropertyModelTest, TheLockShowsItsStateInItsPicture)
{
    // The two states are told apart by size. A 16 by 16 picture asked for at 20 by 16 would still
    // come back 16 by 16, because QIcon keeps the proportions; a different size for the off state
    // therefore shows that it has a wider picture of its own and is not falling back to the closed
    // padlock.
    OutputPropertyModel& m = open();
    QIcon const icon = m.action(M::HiddenMarkerLockAction)->icon();
    QImage const locked = icon.pixmap(QSize(16, 16), QIcon::Normal, QIcon::On).toImage();
    QImage const unlocked = icon.pixmap(QSize(20, 16), QIcon::Normal, QIcon::Off).toImage();
    ASSERT_FALSE(locked.isNull());
    ASSERT_FALSE(unlocked.isNull());
    EXPECT_NE(locked.size(), unlocked.size());
    EXPECT_EQ(locked.size(), QSize(16, 16));
}

// Redundancy confirmation.

class OutputRedundancyTest : public OutputPropertyModelTest
{
protected:
    // The mask has one bit for each loop: 1 enables loop 0 and 3 enables loops 0 and 1.
    void storeLoopMask(quint32 mask)
    {
        change<ProjectProperties>(Halcyte::projectPropertiesTag,
                                  [mask](ProjectProperties& p) { p.redundantNetworkLoops = mask; });
    }
    // Reports output 0 and output 1 as connected to each other, seen from both ends, which the
    // model reads as a cable loop on loop 0.
    void cableLoopZero()
    {
        ChannelLoopState loop;
        loop.insert(PanelInterface(0, 0), PanelInterface(1, 0));
        loop.insert(PanelInterface(1, 0), PanelInterface(0, 0));
        change<PanelNetworkState>(Halcyte::panelNetworkStateTag,
                                  [&](PanelNetworkState& s) { s.setChannelLoopState(loop); });
    }
    quint32 storedMask() const
    {
        return stored<ProjectProperties>(Halcyte::projectPropertiesTag)->redundantNetworkLoops;
    }

    // Answers the next prompt with the button of that text, noting its texts.
    void answer(QString const& button)
    {
        // Any text other than "Cancel" is given as the accept answer, and the prompt's accept text
        // must then be exactly that text.
        bool const cancel = button == QStringLiteral("Cancel");
        prompts.answers = {cancel ? UserPrompts::Cancel : UserPrompts::Accept};
        // The texts are kept in members so that the test can compare them after the call that
        // asked has returned. The callback stays installed until the next answer() replaces it.
        prompts.onAsk = [this, button, cancel](UserPrompts::Prompt const& prompt) {
            title = prompt.title;
            text = prompt.text;
            informative = prompt.informativeText;
            EXPECT_TRUE(cancel ? prompt.buttons.testFlag(UserPrompts::Cancel) : prompt.acceptText == button);
        };
    }

    FakeUserPrompts prompts;
    // Texts of the last prompt seen. They are empty until one is shown, so comparing them also
    // proves that a prompt appeared.
    QString title;
    QString text;
    QString informative;
};

// Loop 0 is both enabled and cabled. Going from mask 1 to 0 drops it, so the check is true; 1 to 1
// drops nothing, and 0 to 3 only switches loops on, so both are false.
TEST_F(OutputRedundancyTest, SwitchingOffAPresentCableLoopWarnsFirstAndCancelKeepsTheMask)
{
    storeLoopMask(1);
    cableLoopZero();
    OutputPropertyModel& m = open();
    EXPECT_TRUE(m.willDisableDetectedLoop(1, 0));
    EXPECT_FALSE(m.willDisableDetectedLoop(1, 1));
    EXPECT_FALSE(m.willDisableDetectedLoop(0, 3));

    answer(QStringLiteral("Cancel"));
    // Cancelling makes setValue() return false before anything is written: no undo step, and the
    // stored mask stays 1.
    EXPECT_FALSE(m.setValue(M::RedundantLoopsProperty, 0u));
    EXPECT_EQ(title, QStringLiteral("Set Redundant Network Loops"));
    EXPECT_EQ(text, QStringLiteral("Redundant cable loops detected."));
    EXPECT_EQ(informative,
              QStringLiteral("To avoid network instability, please disconnect cable loops before disabling cable "
                             "redundancy.\n\nSwitching redundancy mode will temporarily disrupt video on all connected "
                             "panels on all ports."));
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(storedMask(), 1u);

    // The same write again, now accepted, shows that the earlier refusal came from the answer and
    // not from the value.
    answer(QStringLiteral("Continue"));
    EXPECT_TRUE(m.setValue(M::RedundantLoopsProperty, 0u));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(storedMask(), 0u);
    EXPECT_EQ(m.value(M::RedundantLoopsProperty).toUInt(), 0u);
}

// Without a cabled loop at risk, the disruption sentence is the main text and the informative text
// is empty; when a loop is detected the same sentence moves to the end of the informative text.
// Mask 3 has two bits set, so two loops count as enabled and 0x4000 + 1 reads 1.
TEST_F(OutputRedundancyTest, SwitchingLoopsOnShowsOnlyTheDisruptionText)
{
    OutputPropertyModel& m = open();
    answer(QStringLiteral("Continue"));
    EXPECT_TRUE(m.setValue(M::RedundantLoopsProperty, 3u));
    EXPECT_EQ(text, QStringLiteral("Switching redundancy mode will temporarily disrupt video on all connected panels "
                                   "on all ports."));
    EXPECT_TRUE(informative.isEmpty());
    EXPECT_EQ(m.value(M::EnabledLoopCountProperty).toUInt(), 2u);
    EXPECT_EQ(m.value(0x4000 + 1).toUInt(), 1u);
    EXPECT_EQ(m_stack.count(), 1);
}

// Writing the mask that is already stored is refused without a command. No answer is prepared
// anywhere in this test, since neither half is meant to ask.
TEST_F(OutputRedundancyTest, TheStoredMaskMakesNoCommandAndOfflineAsksNothing)
{
    storeLoopMask(1);
    OutputPropertyModel& m = open();
    EXPECT_FALSE(m.setValue(M::RedundantLoopsProperty, 1u));
    EXPECT_EQ(m_stack.count(), 0);

    // The same situation that warns when online, loop 0 enabled and cabled, goes straight through
    // offline and the mask is written.
    cableLoopZero();
    OutputPropertyModel& offline = open(true);
    EXPECT_TRUE(offline.confirmRedundancyChange(1, 0, QStringLiteral("any")));
    EXPECT_TRUE(offline.setValue(M::RedundantLoopsProperty, 0u));
    EXPECT_EQ(storedMask(), 0u);
}

// The reset runs through the same check but with its own title. The loop warning appears because
// the reset would switch off the cabled loop 0, and cancelling leaves both mask and stack as they
// were.
TEST_F(OutputRedundancyTest, ResettingTheNetworkAsksThroughTheSameConfirmation)
{
    storeLoopMask(1);
    cableLoopZero();
    OutputPropertyModel& m = open();
    answer(QStringLiteral("Cancel"));
    m.action(M::ResetNetworkAction)->trigger();
    EXPECT_EQ(title, QStringLiteral("Reset Network Properties To Default"));
    EXPECT_EQ(text, QStringLiteral("Redundant cable loops detected."));
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(storedMask(), 1u);
}

// Genlock, frame rate and remapping.

TEST_F(OutputPropertyModelTest, TheCanvasRateLimitsTheGenlockRate)
{
    // The maximum is the canvas rate plus 1: 50 gives 51. With the second field of FrameRate true
    // the rate is first multiplied by 1000/1001, so 60 gives about 59.94 + 1 = 60.94.
    OutputPropertyModel& m = open();
    QSignalSpy flags(&m, &AbstractPropertyModel::flagsChanged);
    change<CanvasProperties>(Halcyte::canvasPropertiesTag,
                             [](CanvasProperties& c) { c.capacity.frameRate = FrameRate{50.0, false}; });
    EXPECT_DOUBLE_EQ(m.value(M::MaximumGenlockFrameRateProperty).toDouble(), 51.0);
    // The limit applies to each source's measured rate, so a new limit announces the flags of
    // every source again.
    EXPECT_EQ(flags.count(), 4); // one per genlock source
    change<CanvasProperties>(Halcyte::canvasPropertiesTag,
                             [](CanvasProperties& c) { c.capacity.frameRate = FrameRate{60.0, true}; });
    EXPECT_DOUBLE_EQ(m.value(M::MaximumGenlockFrameRateProperty).toDouble(), 60.0 * 0.999000999000999 + 1.0);
}

// Both limits are inclusive: 23.5 and 61.0 keep the flags at 3, while 75.0 adds 0x1000. The fourth
// source was never measured; its value is invalid but its flags stay at 3, so unknown is not shown
// as out of range.
TEST_F(OutputPropertyModelTest, MeasuredSourceRatesAreInRangeAtTheirLimitsAndUnknownIsInvalid)
{
    OutputPropertyModel& m = open();
    change<VideoTimingState>(Halcyte::videoTimingStateTag, [](VideoTimingState& s) {
        s.setFrameRate(dviInput, 23.5);
        s.setFrameRate(sdiInput, 61.0);
        s.setFrameRate(VideoInputKey{VideoInputType::Sdi, 1}, 75.0);
    });
    EXPECT_DOUBLE_EQ(m.value(0x100).toDouble(), 23.5);
    EXPECT_EQ(int(m.flags(0x100)), 3);
    EXPECT_EQ(int(m.flags(0x101)), 3);
    EXPECT_EQ(int(m.flags(0x102)), 0x1003);
    EXPECT_FALSE(m.value(0x103).isValid());
    EXPECT_EQ(int(m.flags(0x103)), 3);
}

// A raster of 1920 by 1125 has 2160000 pixels, so a phase of 0.5 is 1080000 pixels: 562 full lines
// (1079040) and 960 pixels more. For -0.5 both parts are negative, so lines times width plus
// pixels still gives the offset.
TEST_F(OutputPropertyModelTest, PhaseOffsetInLinesAndPixelsRoundsAwayFromZero)
{
    OutputPropertyModel& m = open();
    lockDviRaster(QSize(1920, 1125));
    setGenlock([](GenlockSettings& g) { g.phaseOffset = 0.5; });
    EXPECT_EQ(m.value(M::GenlockRasterSizeProperty).toSize(), QSize(1920, 1125));
    EXPECT_EQ(m.value(M::PhaseOffsetLinesProperty).toInt(), 562);
    EXPECT_EQ(m.value(M::PhaseOffsetPixelsProperty).toInt(), 960);
    EXPECT_EQ(m.getGenlockFractionFromLinesAndPixels(562, 960).second, 2160000);
    setGenlock([](GenlockSettings& g) { g.phaseOffset = -0.5; });
    EXPECT_EQ(m.value(M::PhaseOffsetLinesProperty).toInt(), -562);
    EXPECT_EQ(m.value(M::PhaseOffsetPixelsProperty).toInt(), -960);
    EXPECT_EQ(int(m.flags(M::PhaseOffsetLinesProperty)), 3);

    // Writing one part keeps the other. Lines go from -562 to 0 while the -960 pixels remain,
    // which leaves -960 / 2160000; moving the pixels by 960 then reaches exactly 0.
    EXPECT_TRUE(m.setValue(M::PhaseOffsetLinesProperty, 0));
    EXPECT_DOUBLE_EQ(stored<VideoProperties>(Halcyte::videoPropertiesTag)->genlockSettings().phaseOffset,
                     -960.0 / 2160000.0);
    EXPECT_TRUE(m.offsetValue(M::PhaseOffsetPixelsProperty, 960));
    EXPECT_DOUBLE_EQ(stored<VideoProperties>(Halcyte::videoPropertiesTag)->genlockSettings().phaseOffset, 0.0);
    EXPECT_EQ(m_stack.count(), 2);

    // An offset from the file that no count of pixels can hold shows as none.
    for (double const bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        // Converting infinity, NaN or a number too large for the integer type is undefined in C++,
        // so such a value has to be caught before the conversion. 1e300 is finite and covers the
        // case that a test for infinity and NaN alone would miss.
        setGenlock([bad](GenlockSettings& g) { g.phaseOffset = bad; });
        EXPECT_EQ(m.value(M::PhaseOffsetLinesProperty).toInt(), 0) << bad;
        EXPECT_EQ(m.value(M::PhaseOffsetPixelsProperty).toInt(), 0) << bad;
    }
}

// Stored is the fraction of a frame: 180 degrees / 360 = 0.5 and 25 percent / 100 = 0.25. No
// genlock raster is needed for these two, unlike for lines and pixels.
TEST_F(OutputPropertyModelTest, DegreesAndPercentWriteTheFraction)
{
    OutputPropertyModel& m = open();
    EXPECT_TRUE(m.setValue(M::PhaseOffsetDegreesProperty, 180.0));
    EXPECT_DOUBLE_EQ(stored<VideoProperties>(Halcyte::videoPropertiesTag)->genlockSettings().phaseOffset, 0.5);
    EXPECT_DOUBLE_EQ(m.value(M::PhaseOffsetDegreesProperty).toDouble(), 180.0);
    EXPECT_TRUE(m.setValue(M::PhaseOffsetPercentProperty, 25.0));
    EXPECT_DOUBLE_EQ(stored<VideoProperties>(Halcyte::videoPropertiesTag)->genlockSettings().phaseOffset, 0.25);
    EXPECT_EQ(m_stack.count(), 2);
}

// Lines and pixels become a fraction by dividing by the raster's pixel count, so without a raster
// there is nothing to divide by. Direct writes and relative steps are both refused, and the stored
// 0.25 survives.
TEST_F(OutputPropertyModelTest, LinesAndPixelsAreRefusedWhileTheRasterIsUnknown)
{
    OutputPropertyModel& m = open();
    setGenlock([](GenlockSettings& g) { g.phaseOffset = 0.25; });
    // Locked, but the processor has not reported the raster (-1 x -1).
    lockDviRaster(QSize(-1, -1));
    EXPECT_EQ(int(m.flags(M::PhaseOffsetLinesProperty)), 2);
    EXPECT_FALSE(m.value(M::GenlockRasterSizeProperty).isValid());
    EXPECT_FALSE(m.setValue(M::PhaseOffsetLinesProperty, 3));
    EXPECT_FALSE(m.setValue(M::PhaseOffsetPixelsProperty, 10));
    EXPECT_FALSE(m.offsetValue(M::PhaseOffsetLinesProperty, 1));
    EXPECT_EQ(m_stack.count(), 0);
    double const fraction = stored<VideoProperties>(Halcyte::videoPropertiesTag)->genlockSettings().phaseOffset;
    EXPECT_DOUBLE_EQ(fraction, 0.25);
}

// Offset, type and factor are first given values that are not neutral, so that the neutral
// readings below can come only from the switch to low latency.
TEST_F(OutputPropertyModelTest, WhileAdvancedGenlockIsUnusableItsValuesReadNeutral)
{
    OutputPropertyModel& m = open();
    lockDviRaster(QSize(1920, 1125));
    setGenlock([](GenlockSettings& g) {
        g.phaseOffset = 0.5;
        g.phaseOffsetType = PhaseOffsetType::Fraction;
    });
    changeVideo([](VideoProperties& v) { v.frameRateMultiplicationFactor = 3; });
    EXPECT_EQ(m.value(M::MultiplicationFactorProperty).toUInt(), 3u);

    // The spy is created after the preparation, so it sees just the one edit that follows.
    QSignalSpy values(&m, &AbstractPropertyModel::valueChanged);
    changeVideo([](VideoProperties& v) { v.lowLatencyEnabled = true; });
    EXPECT_FALSE(m.isAdvancedGenlockAvailable());
    EXPECT_EQ(m.value(M::PhaseOffsetTypeProperty).value<PhaseOffsetType>(), PhaseOffsetType::None);
    for (int id : {18, 19, 20, 21})
        EXPECT_EQ(m.value(id).toDouble(), 0.0) << id;
    EXPECT_FALSE(m.value(M::GenlockRasterSizeProperty).isValid());
    EXPECT_EQ(m.value(M::MultiplicationFactorProperty).toUInt(), 1u);
    EXPECT_EQ(int(m.flags(M::PhaseOffsetTypeProperty)), 2);
    EXPECT_EQ(int(m.flags(M::MultiplicationFactorProperty)), 2);
    // Low latency forces the active input as genlock source.
    EXPECT_EQ(m.value(M::GenlockSourceProperty).value<VideoInputKey>(), dviInput);
    EXPECT_EQ(int(m.flags(M::GenlockSourceProperty)), 2);
    // The exact count makes the test fail for a missing announcement as well as for an extra one:
    // every value that turns neutral has to be announced, though its own stored setting was not
    // edited.
    EXPECT_EQ(values.count(), 9);
}

// Bit 31 is added to the words so that remapping is available; a refusal is then due to the type
// or the slot and not to the platform.
TEST_F(OutputPropertyModelTest, RemappingTypesOtherThanVideoAndColourAreRefused)
{
    definition->setWords(w6Words | bit(31), w6Restrictions);
    OutputPropertyModel& m = open();
    EXPECT_FALSE(m.setValue(0x200, 2));
    EXPECT_FALSE(m.setValue(0x200 + 6, 1)); // beyond the slots
    EXPECT_EQ(m_stack.count(), 0);
    // Writing a colour to a slot also switches its type to SolidColour, both in one undo step.
    // Writing type 0 afterwards turns the slot back to VideoOffset as the second step.
    EXPECT_TRUE(m.setValue(0x800 + 1, QColor(Qt::red)));
    EXPECT_EQ(m.value(0x200 + 1).value<FrameRemappingSettings::FrameRemappingType>(), FrameRemappingSettings::SolidColour);
    EXPECT_EQ(m.value(0x800 + 1).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(m.setValue(0x200 + 1, 0));
    EXPECT_EQ(m.value(0x200 + 1).value<FrameRemappingSettings::FrameRemappingType>(), FrameRemappingSettings::VideoOffset);
    EXPECT_EQ(m_stack.count(), 2);
}

// The action needs both a platform with bit 31 and a factor above 1. The first half has only the
// factor, the second starts with only the platform.
TEST_F(OutputPropertyModelTest, TheRemappingResetActionShowsWithTheFactorOnlyWherePlatformsRemap)
{
    OutputPropertyModel& without = open();
    changeVideo([](VideoProperties& v) { v.frameRateMultiplicationFactor = 2; });
    EXPECT_FALSE(without.action(M::ResetFrameRemappingAction)->isVisible());
    EXPECT_EQ(int(without.flags(M::FrameRemappingShownProperty)), 1);

    // Back to 1 before reopening, so that the new model starts with the action hidden and the next
    // edit has to make it appear on the live model.
    changeVideo([](VideoProperties& v) { v.frameRateMultiplicationFactor = 1; });
    definition->setWords(w6Words | bit(31), w6Restrictions);
    OutputPropertyModel& with = open();
    EXPECT_FALSE(with.action(M::ResetFrameRemappingAction)->isVisible());
    changeVideo([](VideoProperties& v) { v.frameRateMultiplicationFactor = 2; });
    EXPECT_TRUE(with.action(M::ResetFrameRemappingAction)->isVisible());
    EXPECT_EQ(int(with.flags(M::FrameRemappingShownProperty)), 3);
    EXPECT_EQ(int(with.flags(0x200)), 3);
}

// Blinkward and camera.

TEST_F(OutputPropertyModelTest, ShutterSpeedWritesTheTimeAndRefusesNoSpeed)
{
    // Speed and stored time are reciprocal: 1000 / 250 = 4 milliseconds. The speed reads as
    // infinite before anything has been written, but infinity cannot be written back.
    OutputPropertyModel& m = open();
    EXPECT_EQ(m.value(M::ShutterSpeedProperty).toDouble(), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(m.setValue(M::ShutterSpeedProperty, 250.0));
    EXPECT_DOUBLE_EQ(storedBlinkward().time, 4.0);
    EXPECT_DOUBLE_EQ(m.value(M::ShutterSpeedProperty).toDouble(), 250.0);
    // None of these gives a usable positive time: zero and negative speeds, text that is no
    // number, infinity and NaN. Each is refused, so the time stays 4.0 and the stack holds just
    // the one valid write.
    for (QVariant const& bad : {QVariant(0.0), QVariant(-50.0), QVariant(QStringLiteral("fast")),
                                QVariant(std::numeric_limits<double>::infinity()),
                                QVariant(std::numeric_limits<double>::quiet_NaN())})
        EXPECT_FALSE(m.setValue(M::ShutterSpeedProperty, bad)) << bad.toString().toStdString();
    EXPECT_DOUBLE_EQ(storedBlinkward().time, 4.0);
    EXPECT_EQ(m_stack.count(), 1);
}

// At 50 Hz a frame lasts 20 ms, so 5 ms of darkness leaves 15 ms of light. A dark time of 25 ms is
// longer than the frame and gives 0, not -5.
TEST_F(OutputPropertyModelTest, TheLightTimeIsTheFrameLessTheDarkTimeAndEmptyOffline)
{
    OutputPropertyModel& m = open();
    setOutputRate(50.0);
    setBlinkward([](Settings& s) { s.darkFrameTimeMs = Settings::MsAsDouble(5.0); });
    auto light = m.value(M::LightTimeProperty).value<std::optional<Settings::MsAsDouble>>();
    // The optional is checked with ASSERT because the next line dereferences it.
    ASSERT_TRUE(light);
    EXPECT_DOUBLE_EQ(light->count(), 15.0);
    setBlinkward([](Settings& s) { s.darkFrameTimeMs = Settings::MsAsDouble(25.0); });
    light = m.value(M::LightTimeProperty).value<std::optional<Settings::MsAsDouble>>();
    ASSERT_TRUE(light);
    EXPECT_DOUBLE_EQ(light->count(), 0.0);

    // Offline there is no output rate to rely on, so the optional is empty even though a rate and
    // a dark time are still stored.
    OutputPropertyModel& offline = open(true);
    EXPECT_FALSE(offline.value(M::LightTimeProperty).value<std::optional<Settings::MsAsDouble>>());
}

// Changing from time to percentage also converts the value if the rate is known: 5 ms of a 20 ms
// frame is 25 percent. Offline the mode still changes, but the percentage is left at 0.
TEST_F(OutputPropertyModelTest, TheDarkTimeModeConvertsOnlyWithAKnownRate)
{
    setOutputRate(50.0);
    setBlinkward([](Settings& s) { s.darkFrameTimeMs = Settings::MsAsDouble(5.0); });
    OutputPropertyModel& offline = open(true);
    EXPECT_TRUE(offline.setValue(M::DarkTimeModeProperty, 1u));
    EXPECT_EQ(storedBlinkward().darkFrameTimeMode, Settings::DarkTimeAsPercentage);
    EXPECT_DOUBLE_EQ(storedBlinkward().darkFrameTimePercent, 0.0);

    // The mode is set back to time so that the online write is again a real change from time to
    // percentage. The write accepts the enum as well as the plain number used above.
    setBlinkward([](Settings& s) { s.darkFrameTimeMode = Settings::DarkTimeAsTime; });
    OutputPropertyModel& online = open();
    EXPECT_TRUE(online.setValue(M::DarkTimeModeProperty, QVariant::fromValue(Settings::DarkTimeAsPercentage)));
    EXPECT_DOUBLE_EQ(storedBlinkward().darkFrameTimePercent, 25.0);
}

// The stored 3.0 is not lost while the sensor type does not use it: the property reads 0 with
// flags 2, and the value returns when the type is switched to 2.
TEST_F(OutputPropertyModelTest, TheReadoutTimeCountsOnlyForARollingShutter)
{
    setBlinkward([](Settings& s) { s.sensorReadoutTime = 3.0; });
    OutputPropertyModel& m = open();
    EXPECT_DOUBLE_EQ(m.value(M::SensorReadoutTimeProperty).value<Settings::MsAsDouble>().count(), 0.0);
    EXPECT_EQ(int(m.flags(M::SensorReadoutTimeProperty)), 2);
    EXPECT_EQ(int(m.flags(M::ReadoutWarningProperty)), 1);

    // The switch alters the sensor type alone, but it changes what the readout time reads, so that
    // id must be announced too or a view would keep showing 0.
    QSignalSpy values(&m, &AbstractPropertyModel::valueChanged);
    EXPECT_TRUE(m.setValue(M::SensorTypeProperty, 2u));
    bool announced = false;
    for (auto const& args : values)
        announced = announced || args.at(0).toInt() == M::SensorReadoutTimeProperty;
    EXPECT_TRUE(announced);
    EXPECT_DOUBLE_EQ(m.value(M::SensorReadoutTimeProperty).value<Settings::MsAsDouble>().count(), 3.0);
    EXPECT_EQ(int(m.flags(M::SensorReadoutTimeProperty)), 3);
    EXPECT_EQ(int(m.flags(M::ReadoutWarningProperty)), 1);

    // The warning's flags are 3 only for a rolling shutter with a readout time of 0. Earlier the
    // property also read 0, but for another sensor type, and the flags stayed at 1.
    EXPECT_TRUE(m.setValue(M::SensorReadoutTimeProperty, QVariant::fromValue(Settings::MsAsDouble(0.0))));
    EXPECT_EQ(int(m.flags(M::ReadoutWarningProperty)), 3);
    EXPECT_EQ(m.value(M::ReadoutWarningProperty).toString(), QStringLiteral("Invalid sensor readout time"));
}

// Availability is true only if no panel reports the exposure error and the panel output state does
// not mark it unsupported. The test walks through the combinations and expects an announcement
// only when the combined result flips.
TEST_F(OutputPropertyModelTest, BlinkwardIsAvailableOnlyWhileBothHalvesHold)
{
    OutputPropertyModel& m = open();
    EXPECT_TRUE(m.value(M::BlinkwardAvailableProperty).toBool());
    QSignalSpy values(&m, &AbstractPropertyModel::valueChanged);
    // Counts the announcements since the last call and clears the spy, so that each step below is
    // judged alone.
    auto announced = [&values] {
        int count = 0;
        for (auto const& args : values)
            count += args.at(0).toInt() == M::BlinkwardAvailableProperty;
        values.clear();
        return count;
    };

    // A panel reports that the exposure cannot be achieved.
    auto* panel = new Panel(0x0012345678AB0000ull, FixTemplateKey());
    // The error is set before the panel is added, so the panel already carries it when the family
    // hears of it.
    panel->setError(1, PID(ToskelProtocol::PID_ERROR_BLINKWARD_EXPOSURE, 0), QByteArray());
    // From here on the object is held by an archive pointer, so the test must not delete it.
    edit([panel] {
        unsigned int id = 4;
        Archive::addObject(Halcyte::PANEL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(panel),
                           Archive::CurrentDatabase);
    });
    Archive::ArrayChange<Panel> added;
    added.added.push_back(Archive::ConstObjectPtr<Panel>(Archive::get(Halcyte::PANEL_ARRAY_ID, 4, Archive::CurrentDatabase)));
    // The fixture's SetUp() installs no watcher for the panel array, so the test hands the change
    // to the family itself, after the database has been edited.
    family->onPanelArrayChange(added);
    EXPECT_FALSE(m.value(M::BlinkwardAvailableProperty).toBool());
    EXPECT_EQ(announced(), 1);

    // The other half changing while this one is false says nothing.
    change<PanelOutputState>(Halcyte::panelOutputStateTag, [](PanelOutputState& s) { s.setBlinkwardUnsupported(1); });
    EXPECT_EQ(announced(), 0);

    Archive::ArrayChange<Panel> removed;
    // The pointer kept in the first change still refers to the panel and is used again, both to
    // remove it and to report the removal.
    removed.removed = added.added;
    edit([&removed] {
        Archive::removeObject(Halcyte::PANEL_ARRAY_ID, removed.removed.front(), Archive::CurrentDatabase);
    });
    family->onPanelArrayChange(removed);
    // The panel's error is gone, but the output state still says unsupported, so the result stays
    // false and nothing is announced. Only clearing that as well makes it true again.
    EXPECT_FALSE(m.value(M::BlinkwardAvailableProperty).toBool());
    EXPECT_EQ(announced(), 0);

    change<PanelOutputState>(Halcyte::panelOutputStateTag, [](PanelOutputState& s) { s.setBlinkwardUnsupported(0); });
    EXPECT_TRUE(m.value(M::BlinkwardAvailableProperty).toBool());
    EXPECT_EQ(announced(), 1);
}

// The first edit touches a field unrelated to connection, shutter angle or frame rate, and yet
// both texts and one flags change are announced: the model does not compare the old state with the
// new one here.
TEST_F(OutputPropertyModelTest, CameraTextsAreAnnouncedOnEveryChangeOfTheCameraState)
{
    OutputPropertyModel& m = open();
    EXPECT_EQ(int(m.flags(M::CameraStateProperty)), 0x4003);
    QSignalSpy values(&m, &AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&m, &AbstractPropertyModel::flagsChanged);
    // Written as the camera-control client writes the live state.
    change<CameraState>(Halcyte::cameraStateTag, [](CameraState& s) { s.auxiliaryValue = 2.0; });
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values.at(0).at(0).toInt(), int(M::CameraStateProperty));
    EXPECT_EQ(values.at(1).at(0).toInt(), int(M::CameraShutterProperty));
    EXPECT_EQ(flags.count(), 1);

    change<CameraState>(Halcyte::cameraStateTag, [](CameraState& s) {
        s.state = CameraState::Connected;
        s.shutterAngle = 180.0;
        s.frameRate = 24.0;
    });
    // Once the camera is connected, the flags drop from 0x4003 to 3 and the text is the one that
    // the stored state itself produces.
    EXPECT_EQ(int(m.flags(M::CameraStateProperty)), 3);
    EXPECT_EQ(m.value(M::CameraStateProperty).toString(), stored<CameraState>(Halcyte::cameraStateTag)->getStateString());
    EXPECT_FALSE(m.value(M::CameraShutterProperty).toString().isEmpty());
}

// The table holds an id and a value for each write, and the stack must grow by exactly one each
// time. A new entry needs a value that differs from the stored one, since writing an equal value
// makes no step, as the bit depth test shows.
TEST_F(OutputPropertyModelTest, EachBlinkwardWriteIsOneUndoStepAndReadsBack)
{
    OutputPropertyModel& m = open();
    struct Case {
        int id;
        QVariant value;
    };
    Case const cases[] = {
        {M::BlinkwardViewerProperty, QVariant::fromValue(Settings::Camera)},
        {M::BlinkwardModeProperty, 2u},
        {M::PrioritiseRefreshRateProperty, false},
        {M::ShutterAngleProperty, 90.0},
        {M::CameraAddressProperty, 0x0A000001u},
        {M::CameraPasswordProperty, QStringLiteral("secret")},
        {M::InsertDarkTimeProperty, true},
        {M::DarkFrameTimePercentProperty, 12.5},
    };
    int steps = 0;
    for (Case const& c : cases) {
        EXPECT_TRUE(m.setValue(c.id, c.value)) << c.id;
        EXPECT_EQ(m_stack.count(), ++steps) << c.id;
    }
    // Some writes are checked in the stored settings and others through the model, which covers
    // both directions of the mapping. The number 2 written as mode comes back as Settings::Angle
    // in both.
    Settings const s = storedBlinkward();
    EXPECT_EQ(s.viewer, Settings::Camera);
    EXPECT_EQ(s.mode, Settings::Angle);
    EXPECT_FALSE(s.prioritiseRefreshRate);
    EXPECT_DOUBLE_EQ(s.angle, 90.0);
    EXPECT_EQ(s.cameraAddress, 0x0A000001u);
    EXPECT_EQ(m.value(M::CameraPasswordProperty).toString(), QStringLiteral("secret"));
    EXPECT_TRUE(m.value(M::InsertDarkTimeProperty).toBool());
    EXPECT_DOUBLE_EQ(m.value(M::DarkFrameTimePercentProperty).toDouble(), 12.5);
    EXPECT_EQ(m.value(M::BlinkwardModeProperty).value<Settings::BlinkwardMode>(), Settings::Angle);
}

// Notifications.

TEST_F(OutputPropertyModelTest, TheOutOfRangeNotificationFollowsTheOutputRate)
{
    // 70 is out of range and raises the notification; -1 withdraws it and lowers the flags to 1,
    // so a negative rate does not count as out of range. 61 is the upper limit itself and still
    // allowed.
    OutputPropertyModel& m = open();
    setOutputRate(70.0);
    EXPECT_EQ(int(m.flags(M::OutputFrameRateProperty)), 0x1003);
    EXPECT_TRUE(NotificationController::exists(M::frameRateOutOfRangeNotificationId));
    EXPECT_EQ(notificationText(M::frameRateOutOfRangeNotificationId), QStringLiteral("Output frame rate is out of range."));
    EXPECT_EQ(NotificationController::notification(M::frameRateOutOfRangeNotificationId)->flags, 5u);
    setOutputRate(-1.0);
    EXPECT_EQ(int(m.flags(M::OutputFrameRateProperty)), 1);
    EXPECT_FALSE(NotificationController::exists(M::frameRateOutOfRangeNotificationId));
    setOutputRate(61.0);
    EXPECT_FALSE(NotificationController::exists(M::frameRateOutOfRangeNotificationId));
}

// The action is assigned before open(), and the notification is later expected to carry this very
// pointer. The wording depends on whether any panel can follow the output rate.
TEST_F(OutputPropertyModelTest, ThePanelRateNotificationHasTwoFormsAndShowsTheCurrentRate)
{
    QAction network;
    HalcyteActions::showPanelNetworkProperties = &network;
    OutputPropertyModel& m = open();
    // Both fixtures are written in one edit, so the model never sees a state with just one of the
    // new rates. Calling it again with the same fixture ids updates the rates.
    auto setFixtureRates = [this](double first, double second) {
        change<ConfiguredFixtures>(Halcyte::configuredFixturesTag, [&](ConfiguredFixtures& f) {
            ConfiguredFixtures::FixtureData data;
            data.fixtureClass = FixtureClass::Fixture;
            data.panelId = 7;
            data.maxFrameRate = first;
            f.addFixture(1, data);
            data.panelId = 8;
            data.maxFrameRate = second;
            f.addFixture(2, data);
        });
    };
    setOutputRate(120.0);
    setFixtureRates(60.0, 30.0);
    ASSERT_TRUE(NotificationController::exists(M::panelFrameRateNotificationId));
    EXPECT_EQ(notificationText(M::panelFrameRateNotificationId),
              QStringLiteral("None of the connected panels support frame rates of 120Hz or greater. Please reduce the "
                             "frame rate."));
    EXPECT_EQ(NotificationController::notification(M::panelFrameRateNotificationId)->action, &network);
    // The form stays the same but the text must be rewritten with the new rate, not left at 120Hz.
    setOutputRate(100.0);
    EXPECT_TRUE(notificationText(M::panelFrameRateNotificationId).contains(QStringLiteral("100Hz")));

    // Some panels follow 150 Hz, others only 60 Hz.
    setFixtureRates(150.0, 60.0);
    // 150 is at least 120 but 60 is not, so the "some" form replaces the "none" form, and this one
    // carries no action.
    setOutputRate(120.0);
    ASSERT_TRUE(NotificationController::exists(M::panelFrameRateNotificationId));
    EXPECT_EQ(notificationText(M::panelFrameRateNotificationId),
              QStringLiteral("Some connected panels do not support frame rates 120Hz or greater. Please reduce the "
                             "frame rate"));
    EXPECT_EQ(NotificationController::notification(M::panelFrameRateNotificationId)->action, nullptr);
    // 59.94 is below the lower of the two limits, so every panel can follow and the notification
    // goes away.
    setOutputRate(59.94);
    EXPECT_FALSE(NotificationController::exists(M::panelFrameRateNotificationId));
    EXPECT_DOUBLE_EQ(m.value(M::OutputFrameRateProperty).toDouble(), 59.94);
}

// The first model was given no calculator, so the signal from the double must not reach it.
TEST_F(OutputPropertyModelTest, TheCapacityNotificationNeedsACalculatorAndAnOverload)
{
    OutputPropertyModel& without = open();
    emit loads.loadsChanged(bitvector(4));
    EXPECT_FALSE(NotificationController::exists(M::capacityOverloadNotificationId));
    Q_UNUSED(without)

    OutputPropertyModel& m = open(false, true);
    QSignalSpy values(&m, &AbstractPropertyModel::valueChanged);
    // The double's data is changed before its signal is sent, because the signal carries only the
    // indexes that changed and the loads themselves are looked up in the calculator.
    loads.overloaded = {2};
    loads.overloadedTrunks = {0};
    bitvector changed(4);
    changed.set(2);
    emit loads.loadsChanged(changed);
    // An output beyond its port's capacity while the processor is within its total.
    EXPECT_TRUE(NotificationController::exists(M::capacityOverloadNotificationId));
    EXPECT_EQ(notificationText(M::capacityOverloadNotificationId),
              QStringLiteral("Panel network capacity has been exceeded."));
    // Bit 2 of the vector becomes id 0x2000 + 2, and it is the first value announced.
    EXPECT_EQ(values.at(0).at(0).toInt(), 0x2002);
    loads.overloaded.clear();
    loads.overloadedTrunks.clear();
    emit loads.loadsChanged(changed);
    EXPECT_FALSE(NotificationController::exists(M::capacityOverloadNotificationId));
}

// A loop entry without a far end, together with loop 0 enabled, is an error for the monitor. The
// ASSERT makes sure that the error really exists, so the absence of a notification is due to being
// offline.
TEST_F(OutputPropertyModelTest, RedundancyNotificationsFollowTheMonitorButNeverOffline)
{
    ChannelLoopState silent;
    silent.insert(PanelInterface(0, 0));
    OutputPropertyModel& offline = open(true);
    Q_UNUSED(offline)
    monitor.updateEnabledRedundantLoops(1);
    monitor.updateChannelLoopState(silent);
    ASSERT_FALSE(monitor.badRedundancyConnections().empty());
    EXPECT_FALSE(NotificationController::exists(M::redundancyErrorNotificationId));

    // The monitor keeps its state across open(). Switching the loops off first removes the error,
    // so that enabling them again raises it anew while the online model is listening; the loop
    // entry is still in place from before.
    monitor.updateEnabledRedundantLoops(0);
    open();
    monitor.updateEnabledRedundantLoops(1);
    EXPECT_TRUE(NotificationController::exists(M::redundancyErrorNotificationId));
    EXPECT_EQ(notificationText(M::redundancyErrorNotificationId),
              QStringLiteral("Errors in the network topology were detected."));
    EXPECT_FALSE(NotificationController::exists(M::vqUnSupportedErrorNotificationId));
    // Both inputs are taken back, which must also withdraw the notification.
    monitor.updateEnabledRedundantLoops(0);
    monitor.updateChannelLoopState(ChannelLoopState());
    EXPECT_FALSE(NotificationController::exists(M::redundancyErrorNotificationId));
}

// Counts fall to 0 on closing but are deliberately not in the announced values, so a view learns
// of them some other way than valueChanged.
TEST_F(OutputPropertyModelTest, ClosingClearsNotificationsAndResetsCountsWithoutAnnouncingThem)
{
    OutputPropertyModel& m = open();
    setOutputRate(70.0);
    ASSERT_TRUE(NotificationController::exists(M::frameRateOutOfRangeNotificationId));
    QSignalSpy values(&m, &AbstractPropertyModel::valueChanged);
    m.onProjectClosed();
    EXPECT_FALSE(NotificationController::exists(M::frameRateOutOfRangeNotificationId));
    EXPECT_EQ(m.value(M::OutputCountProperty).toUInt(), 0u);
    EXPECT_EQ(m.value(M::LoopCountProperty).toUInt(), 0u);
    for (auto const& args : values) {
        EXPECT_NE(args.at(0).toInt(), int(M::OutputCountProperty));
        EXPECT_NE(args.at(0).toInt(), int(M::LoopCountProperty));
    }
    // Six slots with two values each give the 12 announcements; the exact count rules out any
    // further ones.
    EXPECT_EQ(values.count(), 12); // offset and colour of the six slots
}

} // namespace OutputPropertyModelTestCases
