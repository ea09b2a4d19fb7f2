/*
 * Drives the canvas active area against a project database and checks the rectangle it shows, the
 * signals it sends and the calls its snap actions make. Helpers commit an edit and build the
 * matching change signal from the objects before and after it. Tests hand that signal to the
 * area's handler or, for live control values, to the tracker, through which the area learns of
 * them. Snaps end in a recording preset editor, so their results are read there and not from the
 * database. The selection manager is set up before the area and outlives it.
 */
#include "../engine_project_database.h"

#include <appengine/canvas/halcyte_canvas_active_area.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <models/presets/preset_editor.h>

#include <commands/live_control_tracker.h>

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include "../../platform_configurations/test_platform_configuration.h"

#include <models/canvas/geometry/active_area_rect_constrainer.h>
#include <models/canvas/geometry/geometry_cache.h>

#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/video/video_pipeline_state.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/array_change_signal.h>
#include <archive/object_change_signal.h>

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace HalcyteCanvasActiveAreaTestCases {

constexpr VideoInputKey dvi{VideoInputType::Dvi, 0};
constexpr VideoInputKey sdi{VideoInputType::Sdi, 1};
// Infinity marks a live control that contributes nothing: while the left control holds it, the
// left edge stays at the preset's 10.
constexpr double noValue = std::numeric_limits<double>::infinity();

// The preset editor as the snaps see it: the calls it got and the state it answers with.
class RecordingPresetEditor : public PresetEditor
{
public:
    // The empty overrides fill in the interface; these tests need no reaction from the editor to
    // project changes.
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const&) override {}
    void onProjectClosed() override {}
    void setGroupMask(bitvector const&) override {}
    void onGroupArrayChange(Archive::ArrayChangeSignal const&) override {}
    void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const&) override {}
    void onEditPresetChange(Archive::ObjectChangeSignal const&) override {}
    // Keeps the rectangle and edges next to the call's name, so a test can check both that a call
    // came and what it carried.
    void setActiveArea(QRect const& rect, Gorvik::Edges edges) override
    {
        calls << QStringLiteral("setActiveArea");
        lastRect = rect;
        lastEdges = edges;
    }
    AspectRatioLock activeAreaAspectRatioLock() const override { return lock; }
    // Read from a plain member, so a test can switch the lock between two triggers of the same
    // action.
    bool isCurrentInputLocked() const override { return inputLocked; }
    void resetActiveAreaToInput() override { calls << QStringLiteral("resetActiveAreaToInput"); }
    void resetActiveAreaToCanvas() override { calls << QStringLiteral("resetActiveAreaToCanvas"); }

    QStringList calls;
    QRect lastRect;
    // Starts as all edges, so the empty set expected after a snap can only come from a
    // setActiveArea call.
    Gorvik::Edges lastEdges = Gorvik::allEdges();
    AspectRatioLock lock = AspectRatio16x9;
    bool inputLocked = false;
};

// A configuration of a real platform, with an active-area constrainer under
// a lock on a 1920 x 1080 canvas, or none.
class ConstrainingConfiguration : public TestConfiguration
{
public:
    // Without the flag the constrainer stays null, and the area has to cope with a configuration
    // that gives it no limits.
    ConstrainingConfiguration(Platform platform, bool withConstrainer)
        : TestConfiguration(platform, true)
    {
        if (withConstrainer)
            m_constrainer = std::make_unique<ActiveAreaRectConstrainer>(AspectRatio16x9, QSize(1920, 1080), false,
                                                                         QRect(0, 0, 1920, 1080));
    }
    // Lends the pointer; the configuration keeps ownership, so the result is valid only as long as
    // the configuration lives.
    ActiveAreaRectConstrainer* activeAreaConstrainer() const override { return m_constrainer.get(); }

private:
    std::unique_ptr<ActiveAreaRectConstrainer> m_constrainer;
};

class HalcyteCanvasActiveAreaTest : public EngineProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function does not stop its caller by itself. This
        // wrapper ends SetUp when the database could not be prepared.
        ASSERT_NO_FATAL_FAILURE(EngineProjectDatabaseTest::SetUp());
        edit([&] {
            Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))->capacity.size =
                QSize(1920, 1080);
            Archive::ObjectPtr<Preset> preset(Archive::getMod(Halcyte::editPresetTag));
            smart_ptr<ActiveAreaPreset> area(new ActiveAreaPreset);
            // The corners of a QRect are inclusive: 10 to 1929 is 1920 wide and 20 to 1099 is 1080
            // high. The area is as large as the canvas but shifted by (10, 20), so a result can't
            // be mistaken for the canvas itself.
            area->activeArea = QRect(QPoint(10, 20), QPoint(1929, 1099));
            preset->swapContents(area);
            preset->setCurrentInputKey(dvi);
            put(Halcyte::videoModeStateTag, new VideoModeState);
            auto* pipeline = new VideoPipelineState;
            pipeline->pipelineArea = QRect(QPoint(0, 0), QPoint(1919, 1079));
            put(Halcyte::videoPipelineStateTag, pipeline);
        });
        // Only the DVI input gets a state. The SDI key has none, which makes it the input of
        // unknown size later on.
        m_dviState = addInputState(dvi, QSize(1280, 720));
        FixtureTemplate fixtureTemplate = makeTemplate(keyA);
        fixtureTemplate.setDimensions(32, 16, 320, 160);
        m_template = addTemplate(fixtureTemplate);
        m_layer = addLayer();
        HalcyteSelectionManager::initialise(propertyWidgets, topology);
        m_area = std::make_unique<HalcyteCanvasActiveArea>(m_editor);
        m_area->setPlatformConfiguration(std::make_shared<ConstrainingConfiguration>(Platform::Q7, true));
    }

    void TearDown() override
    {
        // The area goes first, while the singletons it works with still exist, and the database
        // goes last. The tracker is shared between tests, so its project is closed here to keep
        // one test's controls out of the next.
        m_area.reset();
        HalcyteSelectionManager::cleanup();
        GeometryCache::cleanup();
        LiveControlTracker::get().onProjectClosed();
        EngineProjectDatabaseTest::TearDown();
    }

    unsigned int addInputState(VideoInputKey const& key, QSize const& size)
    {
        // Receives the index of the new entry, which callers later use to address it in the array.
        unsigned int id = 0xFFFFFFFF;
        edit([&] {
            auto* state = new VideoInputState;
            state->key = key;
            state->resolution = size;
            Archive::addObject(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(state),
                               Archive::CurrentDatabase);
        });
        return id;
    }

    // Edits the object under the tag in one commit; the change that says so.
    template <class T>
    Archive::ObjectChangeSignal change(Archive::ObjectTag const& tag, std::function<void(T&)> const& f)
    {
        // The old object is fetched before the commit and the new one after it; fetching both
        // afterwards would give a signal without a difference. The caller passes the result to the
        // handler it wants to exercise.
        Archive::ObjectChangeSignal signal;
        signal.oldObject = Archive::get(tag);
        edit([&] { f(*Archive::ObjectPtr<T>(Archive::getMod(tag))); });
        signal.newObject = Archive::get(tag);
        return signal;
    }

    Archive::ArrayChangeSignal resizeInput(unsigned int id, QSize const& size)
    {
        Archive::PointerBase const before = Archive::get(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::CurrentDatabase);
        edit([&] {
            Archive::ObjectPtr<VideoInputState>(
                Archive::getMod(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::CurrentDatabase))
                ->resolution = size;
        });
        auto set = std::make_shared<Archive::ArrayObjectChangeSet>();
        // An entry holds the index, then the new object, then the old one. Swapping the last two
        // would report the change backwards.
        set->insert({id, Archive::get(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::CurrentDatabase), before});
        return Archive::ArrayChangeSignal(0, Halcyte::VIDEO_INPUT_ARRAY_ID, set);
    }

    // A global live control of the property with its current value.
    unsigned int addAreaControl(Controllable::Property property, double value)
    {
        // The value works as an offset to the preset's area, not as a replacement: -80 on the
        // width turns 1920 into 1840.
        unsigned int id = 0xFFFFFFFF;
        edit([&] {
            auto* control = new LiveControlValue;
            control->property = property;
            control->target = Controllable::Global;
            control->value = value;
            Archive::addObject(Halcyte::CONTROL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(control),
                               Archive::CurrentDatabase);
        });
        // The mark is set directly on the tracker, so the property counts as controlled without a
        // change signal for the new control.
        LiveControlTracker::get().globalControlled.set(property);
        return id;
    }

    // The tracker sees the processor's new value, as the change dispatch hands it on.
    void reportControlValue(unsigned int controlId, double value)
    {
        Archive::PointerBase const before = Archive::get(Halcyte::CONTROL_ARRAY_ID, controlId, Archive::CurrentDatabase);
        edit([&] {
            Archive::ObjectPtr<LiveControlValue>(
                Archive::getMod(Halcyte::CONTROL_ARRAY_ID, controlId, Archive::CurrentDatabase))
                ->value = value;
        });
        auto set = std::make_shared<Archive::ArrayObjectChangeSet>();
        set->insert({controlId, Archive::get(Halcyte::CONTROL_ARRAY_ID, controlId, Archive::CurrentDatabase), before});
        // The signal goes to the tracker and not to m_area, so a moved rectangle also proves that
        // the area listens to the tracker.
        LiveControlTracker::get().onControlArrayChange(Archive::ArrayChangeSignal(0, Halcyte::CONTROL_ARRAY_ID, set));
    }

    // Two 32 x 16 fixtures spanning (100, 100) to (300, 200), selected, and their group.
    void selectWideFixtures()
    {
        unsigned int const a = addFixture(m_template, m_layer, QPointF(100, 100));
        // The second fixture ends at 268 + 32 = 300 and 184 + 16 = 200, which makes the common
        // bounds 200 x 100.
        unsigned int const b = addFixture(m_template, m_layer, QPointF(268, 184));
        m_group = addGroup({a, b});
        // Opened once the fixtures exist and before they are selected, as snapping depends on
        // their rectangles.
        GeometryCache::get()->onProjectOpened();
        // The bit index is the fixture id, so the vector has to be longer than the highest id set.
        bitvector ids(2200);
        ids.set(a);
        ids.set(b);
        HalcyteSelectionManager::get()->selectFixtures(ids, SelectionManager::Flags(5));
        // Called by hand after the selection is made; the snap action's enabled state is checked
        // after this call.
        m_area->handleSelectionChange();
    }

    unsigned int m_group = 0;

    QRectF sceneRect() const { return m_area->geometry().sceneRect(); }

    RecordingPresetEditor m_editor;
    std::unique_ptr<HalcyteCanvasActiveArea> m_area;
    unsigned int m_dviState = 0;
    unsigned int m_template = 0;
    unsigned int m_layer = 0;
};

TEST_F(HalcyteCanvasActiveAreaTest, FollowsTheProjectAndItsChanges)
{
    QSignalSpy spy(m_area.get(), &HalcyteCanvasActiveArea::geometryChanged);
    m_area->onProjectOpened();
    // The scene rectangle comes from the preset's area and the validated one from the pipeline's
    // area, which is why their origins differ.
    EXPECT_EQ(sceneRect(), QRectF(10, 20, 1920, 1080));
    EXPECT_EQ(m_area->geometry().realWorldValidatedRect(), QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(spy.count(), 1) << "one signal for the whole opening";
    spy.clear();

    // Each step's change goes through its handler, as the change dispatch calls it.
    struct Step {
        char const* name;
        std::function<void()> apply;
        QRectF expected;
        bool signalled;
    };
    // The steps build on each other, each starting from the state its predecessor left, so they
    // can't be reordered freely. The edits sit in lambdas so that a commit happens when its step
    // is applied and not while the table is built.
    Step const steps[] = {
        {"the same area again",
         [&] {
             m_area->onEditPresetChange(change<Preset>(Halcyte::editPresetTag, [](Preset& p) { p.name = QStringLiteral("renamed"); }));
         },
         QRectF(10, 20, 1920, 1080), false},
        {"low latency shows the whole input",
         [&] {
             // Low latency sets the preset's rectangle aside: the scene becomes the input at its
             // own size, 1280 x 720 from the origin.
             m_area->onVideoPropertiesChange(
                 change<VideoProperties>(Halcyte::videoPropertiesTag, [](VideoProperties& v) { v.lowLatencyEnabled = true; }));
         },
         QRectF(0, 0, 1280, 720), true},
        {"the input's new size",
         [&] { m_area->onVideoInputStateArrayChange(resizeInput(m_dviState, QSize(3840, 2160))); },
         QRectF(0, 0, 3840, 2160), true},
        {"the test pattern fills the canvas",
         [&] {
             // The test pattern outranks low latency, which is still on here, and covers the
             // canvas instead of the 3840 x 2160 input.
             m_area->onVideoModeStateChange(
                 change<VideoModeState>(Halcyte::videoModeStateTag, [](VideoModeState& m) { m.testPatternEnabled = true; }));
         },
         QRectF(0, 0, 1920, 1080), true},
        {"the input again without the test pattern",
         [&] {
             m_area->onVideoModeStateChange(
                 change<VideoModeState>(Halcyte::videoModeStateTag, [](VideoModeState& m) { m.testPatternEnabled = false; }));
         },
         QRectF(0, 0, 3840, 2160), true},
        {"an input of unknown size is empty",
         [&] {
             // No state exists for SDI, so the area becomes empty instead of keeping the size of
             // the previous input.
             m_area->onEditPresetChange(
                 change<Preset>(Halcyte::editPresetTag, [](Preset& p) { p.setCurrentInputKey(sdi); }));
         },
         QRectF(0, 0, 0, 0), true},
        {"back on the known input",
         [&] {
             m_area->onEditPresetChange(
                 change<Preset>(Halcyte::editPresetTag, [](Preset& p) { p.setCurrentInputKey(dvi); }));
         },
         QRectF(0, 0, 3840, 2160), true},
        {"the preset's area again without low latency",
         [&] {
             m_area->onVideoPropertiesChange(change<VideoProperties>(
                 Halcyte::videoPropertiesTag, [](VideoProperties& v) { v.lowLatencyEnabled = false; }));
         },
         QRectF(10, 20, 1920, 1080), true},
        {"a moved preset area",
         [&] {
             m_area->onEditPresetChange(change<Preset>(Halcyte::editPresetTag, [](Preset& p) {
                 p.activeAreaPreset()->activeArea = QRect(0, 0, 100, 50);
             }));
         },
         QRectF(0, 0, 100, 50), true},
        {"an interpolated canvas at pitch 2.5",
         [&] {
             // On the interpolated canvas, scene coordinates are pixels times the pitch: 100 x 50
             // becomes 250 x 125.
             m_area->onCanvasPropertiesChange(change<CanvasProperties>(Halcyte::canvasPropertiesTag, [](CanvasProperties& c) {
                 c.interpolated = true;
                 c.pixelPitch = 2.5;
             }));
         },
         QRectF(0, 0, 250, 125), true},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared before each step, so the count belongs to that change alone; a step that leaves
        // the rectangle as it was must stay silent.
        spy.clear();
        step.apply();
        EXPECT_EQ(sceneRect(), step.expected);
        EXPECT_EQ(spy.count(), step.signalled ? 1 : 0);
    }
    // The pipeline's full 1920 x 1080 scales to 4800 x 2700 at a pitch of 2.5, whereas the
    // normalised rectangle is a share of the canvas in pixels and ignores the pitch.
    EXPECT_EQ(m_area->geometry().realWorldValidatedRect(), QRectF(0, 0, 4800, 2700));
    EXPECT_EQ(m_area->geometry().normalisedRect(), QRectF(0, 0, 100.0 / 1920, 50.0 / 1080));

    // The pipeline's area follows its state, at the canvas's pitch.
    m_area->onVideoPipelineStateChange(change<VideoPipelineState>(
        Halcyte::videoPipelineStateTag, [](VideoPipelineState& s) { s.pipelineArea = QRect(QPoint(4, 2), QPoint(13, 5)); }));
    // With inclusive corners, (4, 2) to (13, 5) is 10 x 4 pixels; times 2.5 this gives the origin
    // (10, 5) and the size 25 x 10.
    EXPECT_EQ(m_area->geometry().realWorldValidatedRect(), QRectF(10, 5, 25, 10));

    // A removed input keeps its size; closing forgets them all, without a signal.
    Archive::ArrayObjectChangeSet removed{{m_dviState, Archive::PointerBase(),
                                           Archive::get(Halcyte::VIDEO_INPUT_ARRAY_ID, m_dviState, Archive::CurrentDatabase)}};
    // The null pointer in the place of the new object is what marks this entry as a removal.
    m_area->onVideoInputStateArrayChange(Archive::ArrayChangeSignal(
        0, Halcyte::VIDEO_INPUT_ARRAY_ID, std::make_shared<Archive::ArrayObjectChangeSet const>(removed)));
    EXPECT_EQ(m_area->viewportSizes().count(dvi), 1u);
    spy.clear();
    m_area->onProjectClosed();
    EXPECT_TRUE(m_area->viewportSizes().empty());
    EXPECT_TRUE(m_area->geometry().pixelRect().isNull());
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(HalcyteCanvasActiveAreaTest, LiveControlsMoveTheAreaWithinTheCanvas)
{
    // The profile and both controls are in place before the project opens, so the very first
    // rectangle already includes them.
    edit([&] { Archive::ObjectPtr<LiveControlProfile>(Archive::getMod(Halcyte::liveControlProfileTag))->enabled = true; });
    unsigned int const width = addAreaControl(Controllable::ActiveAreaWidth, -2000);
    unsigned int const left = addAreaControl(Controllable::ActiveAreaLeft, noValue);
    m_area->onProjectOpened();
    // 1920 - 2000 is -80, which is raised to 1. The left control holds no value yet and leaves the
    // edge at 10.
    EXPECT_EQ(sceneRect(), QRectF(10, 20, 1, 1080)) << "never below one pixel";
    EXPECT_FALSE(m_area->isEditable()) << "a driven area is not edited by hand";

    QSignalSpy spy(m_area.get(), &HalcyteCanvasActiveArea::geometryChanged);
    struct Case {
        char const* name;
        unsigned int control;
        double value;
        QRectF expected;
    };
    // Each row moves the rectangle left by the row before, hence one signal per row. 1920 + 500 is
    // cut to the canvas width of 1920, and that width value stays in force below. The left edge is
    // not held inside the canvas, but 1e300 stops at 1 << 30, which is 1073741824. NaN counts as
    // no value and brings back 10.
    Case const cases[] = {
        {"width shrunk", width, -80, QRectF(10, 20, 1840, 1080)},
        {"width beyond the canvas", width, 500, QRectF(10, 20, 1920, 1080)},
        {"left moved", left, 5, QRectF(15, 20, 1920, 1080)},
        {"left far out of range", left, 1e300, QRectF(1 << 30, 20, 1920, 1080)},
        {"left not a number", left, std::numeric_limits<double>::quiet_NaN(), QRectF(10, 20, 1920, 1080)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        spy.clear();
        reportControlValue(c.control, c.value);
        EXPECT_EQ(sceneRect(), c.expected);
        EXPECT_EQ(spy.count(), 1);
    }

    // Disabling the profile leaves the preset's area; the tracker hears of it first.
    Archive::ObjectChangeSignal const disabled =
        change<LiveControlProfile>(Halcyte::liveControlProfileTag, [](LiveControlProfile& p) { p.enabled = false; });
    LiveControlTracker::get().onLiveControlProfileChange(disabled);
    m_area->onLiveControlProfileChange(disabled);
    EXPECT_EQ(sceneRect(), QRectF(10, 20, 1920, 1080));
    // The last row already showed the same rectangle, so it is this check that tells whether the
    // controls have let go of the area.
    EXPECT_TRUE(m_area->isEditable());
}

TEST_F(HalcyteCanvasActiveAreaTest, SnapsThroughItsActions)
{
    m_area->onProjectOpened();
    // The shared HalcyteActions pointers must be this area's own actions, as the triggers below go
    // through them.
    ASSERT_EQ(HalcyteActions::snapActiveAreaToSelection, m_area->snapToSelectionAction());
    ASSERT_EQ(HalcyteActions::snapActiveArea, m_area->snapAction());
    EXPECT_FALSE(HalcyteActions::snapActiveAreaToSelection->isEnabled()) << "nothing selected";
    EXPECT_EQ(HalcyteActions::snapActiveArea->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    EXPECT_EQ(HalcyteActions::snapActiveAreaToSelection->text(), QStringLiteral("Snap Active Area To Selection"));

    // Nothing selected: the whole canvas; a locked input: the whole input.
    HalcyteActions::snapActiveArea->trigger();
    m_editor.inputLocked = true;
    HalcyteActions::snapActiveArea->trigger();
    m_editor.inputLocked = false;
    // The two triggers differ only in the input lock, and the order of the list shows which state
    // led to which call.
    EXPECT_EQ(m_editor.calls, (QStringList{"resetActiveAreaToCanvas", "resetActiveAreaToInput"}));
    m_editor.calls.clear();

    // A 200 x 100 selection under 16:9: the width drives, centred, one finished edit.
    selectWideFixtures();
    EXPECT_TRUE(HalcyteActions::snapActiveAreaToSelection->isEnabled());
    // With a selection present, the plain snap gives the same result as the selection snap, so
    // both actions expect the same single call.
    for (QAction* action : {HalcyteActions::snapActiveAreaToSelection, HalcyteActions::snapActiveArea}) {
        SCOPED_TRACE(action->text().toStdString());
        m_editor.calls.clear();
        action->trigger();
        EXPECT_EQ(m_editor.calls, QStringList{"setActiveArea"});
        // A width of 200 at 16:9 asks for a height of 112.5, which becomes 112; centred on y = 150
        // it runs from 94 to 205 inclusive. If the height of 100 drove instead, the width would be
        // about 178 and cut into the selection.
        EXPECT_EQ(m_editor.lastRect, QRect(QPoint(100, 94), QPoint(299, 205)));
        EXPECT_EQ(m_editor.lastEdges, Gorvik::Edges());
    }

    // The group of the same fixtures snaps the same way.
    HalcyteSelectionManager::get()->selectGroup(m_group, SelectionManager::Flags(5));
    m_area->handleSelectionChange();
    m_editor.calls.clear();
    HalcyteActions::snapActiveAreaToSelection->trigger();
    EXPECT_EQ(m_editor.calls, QStringList{"setActiveArea"});
    EXPECT_EQ(m_editor.lastRect, QRect(QPoint(100, 94), QPoint(299, 205)));

    // Low latency on a platform that then shows the whole input: no snapping to the selection.
    m_area->onVideoPropertiesChange(
        change<VideoProperties>(Halcyte::videoPropertiesTag, [](VideoProperties& v) { v.ultraLowLatencyEnabled = true; }));
    // The group is still selected, so it is the latency mode that disables the action.
    EXPECT_FALSE(HalcyteActions::snapActiveAreaToSelection->isEnabled());
}

TEST_F(HalcyteCanvasActiveAreaTest, SnapsNothingWithoutAPlaceForTheArea)
{
    m_area->onProjectOpened();
    selectWideFixtures();
    // A platform that cannot place the area offers no snapping.
    m_area->setPlatformConfiguration(std::make_shared<ConstrainingConfiguration>(Platform::J4, true));
    // The fixtures are still selected, so it is the platform that disables the action.
    EXPECT_FALSE(m_area->snapToSelectionAction()->isEnabled());

    // A configuration without limits, or an empty selection rectangle, leaves the area as it is.
    m_area->setPlatformConfiguration(std::make_shared<ConstrainingConfiguration>(Platform::Q7, false));
    // A missing constrainer does not show in the action, which stays enabled; snapToSelection
    // itself has to stop when it finds no limits.
    EXPECT_TRUE(m_area->snapToSelectionAction()->isEnabled());
    m_area->snapToSelection();
    m_area->setPlatformConfiguration(std::make_shared<ConstrainingConfiguration>(Platform::Q7, true));
    HalcyteSelectionManager::get()->clear(HalcyteSelectionManager::noId);
    // Names the fixture array as selected without any fixture in it, so the selection has a type
    // but an empty rectangle.
    HalcyteSelectionManager::get()->setSelectedArrayId(Halcyte::FIXTURE_ARRAY_ID, SelectionManager::Flags(1));
    // Called directly, as triggering a disabled QAction does nothing and would hide how the method
    // itself handles the empty rectangle.
    m_area->snapToSelection();
    // This one check covers both attempts: neither the missing limits nor the empty rectangle may
    // lead to a call on the editor.
    EXPECT_TRUE(m_editor.calls.isEmpty());
}

} // namespace HalcyteCanvasActiveAreaTestCases
