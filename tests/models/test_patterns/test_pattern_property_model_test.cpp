/*
 * Checks TestPatternPropertyModel, which presents the stored video mode, pattern properties,
 * output area and frame rate as numbered values with flags, and raises a notification when the
 * pixel rate is too high. The fixture stores these objects, and its watches pass each committed
 * change on to the model that make() built last. Edits through setValue() or the toggle action go
 * to the database, where the tests look for them. The static functions for scrolling forms and
 * pixel rates are tested without the fixture.
 */
#include "../frames/frame_models_database.h"

#include <models/frames/frame_meta_types.h>
#include <models/test_patterns/test_pattern_property_model.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>
#include <halcyte_objects/video/video_pipeline_state.h>
#include <halcyte_objects/video/video_timing_state.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

#include <memory>

namespace TestPatternPropertyModelTestCases {

using Pattern = TestPatternTypeOrFrame;

// Builds the first alternative of the variant. The number passes through quint8, so it must lie
// within 0 to 255.
Pattern type(int t)
{
    return Pattern(std::in_place_index<0>, TestPatternType(quint8(t)));
}
// Names the alternative by index, so that a frame id can't be taken for a pattern number:
// storedFrame(11) and type(11) are different values.
Pattern storedFrame(unsigned int id)
{
    return Pattern(std::in_place_index<1>, id);
}

// With this bit the colour and orientation properties 14 to 16 can become editable; without it
// their flags stay at 1.
constexpr quint64 customBit = quint64(1) << 34;
// Decides whether the scrolling form of pattern 14, which is 15, is reported as scrolling.
constexpr quint64 colourBarsScrollBit = quint64(1) << 36;

// A platform with a chosen pixel-rate limit.
class RatePlatform : public FrameTestPlatform
{
public:
    RatePlatform(quint64 flags, double maximumRate)
        : FrameTestPlatform(12, flags)
        , m_maximumRate(maximumRate)
    {
    }
    // Compared with width x height x frame rate, so the limit is in pixels per second.
    double getMaximumPixelRate() const override { return m_maximumRate; }

private:
    double m_maximumRate;
};

class TestPatternPropertyModelTest : public FrameModelsDatabaseTest
{
protected:
    void SetUp() override
    {
        // Stops here if the base fixture failed, since the edit below needs its database.
        ASSERT_NO_FATAL_FAILURE(FrameModelsDatabaseTest::SetUp());
        // The tests change these objects in place, so they must be stored before the first change.
        edit([] {
            put(Halcyte::videoPipelineStateTag, new VideoPipelineState);
            put(Halcyte::videoTimingStateTag, new VideoTimingState);
            put(Halcyte::stackingPropertiesTag, new StackingProperties);
            put(Halcyte::stackingMemberStateTag, new StackingMemberState);
        });
        // Notifications are static state shared by all tests in the process, so one left by an
        // earlier test would spoil the counts.
        NotificationController::cleanup();
        // Each change goes to the model made last.
        watchObject(Halcyte::videoModeStateTag, [this](Archive::ObjectChangeSignal const& s) {
            // Tests may change the store before make() or after resetting the model, so each
            // handler checks for a model. Registering the watches here and not in make() keeps a
            // second model from getting every change twice.
            if (m_model)
                m_model->onVideoModeStateChange(s);
        });
        watchObject(Halcyte::testPatternPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_model)
                m_model->onTestPatternPropertiesChange(s);
        });
        watchObject(Halcyte::videoPipelineStateTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_model)
                m_model->onVideoPipelineStateChange(s);
        });
        watchObject(Halcyte::videoTimingStateTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_model)
                m_model->onVideoTimingStateChange(s);
        });
    }
    void TearDown() override
    {
        // The model takes its notification back when it is destroyed, so it goes while the
        // controller and the database are still in use.
        m_model.reset();
        NotificationController::cleanup();
        FrameModelsDatabaseTest::TearDown();
    }

    // Opening the project makes the model read what is stored, so values set before this call
    // count at once. A second call destroys the earlier model, and references to it must not be
    // used afterwards. The default limit is 540,000,000 pixels per second.
    TestPatternPropertyModel& make(quint64 flags = customBit, bool offline = false, double maximumRate = 5.4e8)
    {
        m_platform = std::make_shared<RatePlatform>(flags, maximumRate);
        m_model = std::make_unique<TestPatternPropertyModel>(offline, *m_platform, nullptr);
        // By now the assignment has destroyed the earlier model, so its clean-up can't take away a
        // notification that the new one raises while opening.
        m_model->onProjectOpened();
        return *m_model;
    }

    // Reads the stored mode and not the model's view of it, so a scrolling pattern shows up as its
    // encoded number.
    Pattern activeMode() const { return mode()->testPatternOrFrame; }
    // Makes two commits, the area first. In between, the model sees the new area with the old
    // rate, and this step can itself raise or clear the notification.
    void setOutput(int width, int height, double rate)
    {
        change<VideoPipelineState>(Halcyte::videoPipelineStateTag,
                                   [&](VideoPipelineState& s) { s.pipelineArea = QRect(0, 0, width, height); });
        change<VideoTimingState>(Halcyte::videoTimingStateTag, [&](VideoTimingState& s) { s.outputFrameRate = rate; });
    }

    std::shared_ptr<RatePlatform> m_platform;
    std::unique_ptr<TestPatternPropertyModel> m_model;
};

TEST(TestPatternVideoModeTest, ScrollingFormsEncodeAndDecode)
{
    struct Case {
        int still;
        int scrolling;
    };
    // In each pair the scrolling form is the still one plus 1. This holds for the listed patterns
    // only: 8 has no scrolling form, and 9 is a pattern of its own.
    Case const forms[] = {{10, 11}, {12, 13}, {14, 15}, {17, 18}, {19, 20}, {22, 23}, {26, 27}};
    for (Case const& c : forms) {
        SCOPED_TRACE(c.still);
        EXPECT_EQ(TestPatternPropertyModel::encodeVideoMode(type(c.still), true), type(c.scrolling));
        EXPECT_EQ(TestPatternPropertyModel::encodeVideoMode(type(c.still), false), type(c.still));
        EXPECT_EQ(TestPatternPropertyModel::decodeVideoMode(type(c.scrolling)), std::make_pair(type(c.still), true));
        EXPECT_EQ(TestPatternPropertyModel::decodeVideoMode(type(c.still)), std::make_pair(type(c.still), false));
        // A scrolling number may be asked about directly; it need not be decoded first.
        EXPECT_TRUE(TestPatternPropertyModel::canTestPatternScroll(type(c.scrolling), true));
    }
    struct Plain {
        Pattern pattern;
        bool canScrollWithBars;
        bool canScrollWithoutBars;
    };
    // Only 14 and 15 depend on the second argument. Patterns 22 and 27 scroll either way, while 8,
    // 24, 28 and a stored frame never do.
    Plain const plain[] = {
        {type(8), false, false},      {type(24), false, false},   {type(14), true, false},
        {type(15), true, false},      {type(28), false, false},   {storedFrame(11), false, false},
        {type(22), true, true},       {type(27), true, true},
    };
    for (Plain const& p : plain) {
        EXPECT_EQ(TestPatternPropertyModel::canTestPatternScroll(p.pattern, true), p.canScrollWithBars);
        EXPECT_EQ(TestPatternPropertyModel::canTestPatternScroll(p.pattern, false), p.canScrollWithoutBars);
    }
    // Asking for scrolling where there is none returns the pattern unchanged and is no error.
    EXPECT_EQ(TestPatternPropertyModel::encodeVideoMode(type(8), true), type(8));
    EXPECT_EQ(TestPatternPropertyModel::encodeVideoMode(storedFrame(11), true), storedFrame(11));
    // Were the id read as a pattern number, 11 would decode to 10 with scrolling on.
    EXPECT_EQ(TestPatternPropertyModel::decodeVideoMode(storedFrame(11)), std::make_pair(storedFrame(11), false));
}

TEST(TestPatternPixelRateTest, SizesMultiplyInSixtyFourBits)
{
    // 3840 x 2160 is 8,294,400 pixels, and 60 frames of them make 497,664,000.
    EXPECT_EQ(TestPatternPropertyModel::pixelRate(3840, 2160, 60.0), 497664000);
    // The product is 2 to the power of 32, which 32-bit arithmetic would reduce to 0.
    EXPECT_EQ(TestPatternPropertyModel::pixelRate(65536, 65536, 1.0), qint64(1) << 32) << "no 32-bit overflow";
    // A negative rate keeps its sign and so stays below any positive limit.
    EXPECT_EQ(TestPatternPropertyModel::pixelRate(3840, 2160, -1.0), -8294400);
    EXPECT_EQ(TestPatternPropertyModel::pixelRate(3840, 2160, 0.0), 0);
}

TEST_F(TestPatternPropertyModelTest, ConstructionAndOpeningReadTheProject)
{
    TestPatternPropertyModel& model = make(customBit, true);
    EXPECT_EQ(model.name(), QStringLiteral("Test Pattern"));
    EXPECT_EQ(model.value(4), QVariant(true));
    // Offline the flags of property 6 are 1; online they are 3, as the last line of this test
    // shows.
    EXPECT_EQ(unsigned(model.flags(6)), 1u) << "offline";
    EXPECT_EQ(model.value(6).value<Pattern>(), type(22));
    EXPECT_EQ(model.value(11).toUInt(), 12u);
    EXPECT_EQ(model.action(0)->text(), QStringLiteral("Test Pattern"));
    EXPECT_EQ(model.action(0)->toolTip(), QStringLiteral("Enable Test Pattern"));
    EXPECT_EQ(model.action(1), nullptr);
    // This call replaces the model that the reference above names, so it has to come last.
    EXPECT_EQ(unsigned(make(customBit, false).flags(6)), 3u);
}

TEST_F(TestPatternPropertyModelTest, LabelsColoursAndFlagsFollowTheSelectedPattern)
{
    struct Case {
        char const* name;
        quint64 flags;
        Pattern selected;
        // A null label means that the property has no value for this pattern. A missing first
        // label also leaves colour property 14 without a value.
        char const* first;
        char const* second;
        unsigned int firstFlags, secondFlags;
    };
    // Pattern 24 uses one colour, so only property 14 is editable; pattern 19 uses two colours and
    // the orientation. Without the feature bit the gradient keeps its labels but all three flags
    // drop to 1.
    Case const cases[] = {
        {"custom colour", customBit, type(24), "Custom Colour", nullptr, 3, 1},
        {"custom gradient", customBit, type(19), "Start Colour", "End Colour", 3, 3},
        {"custom gradient without the feature", 0, type(19), "Start Colour", "End Colour", 1, 1},
        {"a stored frame", customBit, storedFrame(3), nullptr, nullptr, 1, 1},
        {"grid", customBit, type(10), nullptr, nullptr, 1, 1},
    };
    change<TestPatternProperties>(Halcyte::testPatternPropertiesTag, [](TestPatternProperties& p) {
        p.customColour = ColourData(1, 2, 3);
        p.foregroundColour = ColourData(4, 5, 6);
        p.backgroundColour = ColourData(7, 8, 9);
    });
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TestPatternPropertyModel& model = make(c.flags);
        // Every case has its own model, so the spy has to be created after make().
        QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
        EXPECT_TRUE(model.setValue(6, QVariant::fromValue(c.selected)));
        EXPECT_GT(values.count(), 0);
        EXPECT_EQ(model.value(12), c.first ? QVariant(QString::fromLatin1(c.first)) : QVariant());
        EXPECT_EQ(model.value(13), c.second ? QVariant(QString::fromLatin1(c.second)) : QVariant());
        EXPECT_EQ(model.value(14).isValid(), c.first != nullptr);
        EXPECT_EQ(unsigned(model.flags(14)), c.firstFlags);
        EXPECT_EQ(unsigned(model.flags(15)), c.secondFlags);
        EXPECT_EQ(unsigned(model.flags(16)), c.secondFlags);
        EXPECT_TRUE(model.value(16).isValid()) << "the orientation always reads";
        values.clear();
        // Selecting the same pattern again is accepted with true but sends no signal. The scroll
        // property 8 differs: it returns false for an unchanged value.
        EXPECT_TRUE(model.setValue(6, QVariant::fromValue(c.selected)));
        EXPECT_EQ(values.count(), 0) << "the same pattern again";
    }
    TestPatternPropertyModel& model = make(customBit);
    model.setValue(6, QVariant::fromValue(type(19)));
    // For the gradient, property 14 reads the foreground colour 4, 5, 6 and not the custom colour
    // 1, 2, 3.
    EXPECT_EQ(model.value(14).value<ColourData>(), ColourData(4, 5, 6));
    EXPECT_EQ(model.value(15).value<ColourData>(), ColourData(7, 8, 9));
    EXPECT_TRUE(model.setValue(15, QVariant::fromValue(ColourData(9, 9, 9))));
    // The edit must reach the stored object as well as the model's own value.
    EXPECT_EQ(stored<TestPatternProperties>(Halcyte::testPatternPropertiesTag)->backgroundColour, ColourData(9, 9, 9));
    EXPECT_EQ(model.value(15).value<ColourData>(), ColourData(9, 9, 9));
}

TEST_F(TestPatternPropertyModelTest, TheScrollFlagIsARememberedChoice)
{
    TestPatternPropertyModel& model = make(customBit);
    ASSERT_TRUE(model.setValue(7, QVariant::fromValue(type(10))));
    EXPECT_EQ(activeMode(), type(10));
    EXPECT_EQ(model.value(7).value<Pattern>(), type(10));
    // Scrolling is stored by changing the pattern number: 10 becomes 11, while property 7 keeps
    // showing the still form.
    EXPECT_TRUE(model.setValue(8, QVariant(true)));
    EXPECT_EQ(activeMode(), type(11));
    EXPECT_EQ(model.value(8), QVariant(true));
    EXPECT_FALSE(model.setValue(8, QVariant(true))) << "unchanged";

    ASSERT_TRUE(model.setValue(7, QVariant::fromValue(type(8))));
    EXPECT_EQ(activeMode(), type(8)) << "White does not scroll";
    // Property 8 shows whether the current pattern scrolls, not what was chosen earlier. The
    // choice itself survives, so going back to 10 stores 11 again.
    EXPECT_EQ(model.value(8), QVariant(false));
    ASSERT_TRUE(model.setValue(7, QVariant::fromValue(type(10))));
    EXPECT_EQ(activeMode(), type(11)) << "the remembered choice applies again";
}

TEST_F(TestPatternPropertyModelTest, ScrollingColourBarsNeedTheirCapability)
{
    for (bool capable : {false, true}) {
        SCOPED_TRACE(capable);
        // Starts both passes from a pattern outside the pair 14 and 15, so that the later change
        // to 15 is a real one in the second pass too and reaches the model through the watch.
        change<VideoModeState>(Halcyte::videoModeStateTag,
                               [](VideoModeState& s) { s.testPatternOrFrame = TestPatternType(22); });
        TestPatternPropertyModel& model = make(capable ? colourBarsScrollBit : 0);
        change<VideoModeState>(Halcyte::videoModeStateTag,
                               [](VideoModeState& s) { s.testPatternOrFrame = TestPatternType(15); });
        // The still form is found with or without the capability: 15 reads as 14. Only the scroll
        // flag depends on it.
        EXPECT_EQ(model.value(7).value<Pattern>(), type(14));
        EXPECT_EQ(model.value(8), QVariant(capable));
    }
}

TEST_F(TestPatternPropertyModelTest, TheEnabledFlagChecksTheToggleWithoutACommand)
{
    TestPatternPropertyModel& model = make();
    QSignalSpy toggled(model.action(0), &QAction::toggled);
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    // Taken before the change, because the undo stack must not grow when the model merely follows
    // the database.
    int const commands = m_stack.count();
    change<VideoModeState>(Halcyte::videoModeStateTag, [](VideoModeState& s) { s.testPatternEnabled = true; });
    EXPECT_TRUE(model.action(0)->isChecked());
    // The action is checked without its toggled signal, so a state that came from the database is
    // not sent back as a user's switch.
    EXPECT_EQ(toggled.count(), 0);
    EXPECT_EQ(m_stack.count(), commands);
    EXPECT_EQ(model.value(5), QVariant(true));
    // The first four signals are fixed as properties 5, 6, 8 and 7 in that order; more may follow.
    ASSERT_GE(values.count(), 4);
    EXPECT_EQ(values.at(0).at(0).toInt(), 5);
    EXPECT_EQ(values.at(1).at(0).toInt(), 6);
    EXPECT_EQ(values.at(2).at(0).toInt(), 8);
    EXPECT_EQ(values.at(3).at(0).toInt(), 7);

    model.action(0)->trigger();
    EXPECT_FALSE(mode()->testPatternEnabled) << "the switch runs the command";
}

TEST_F(TestPatternPropertyModelTest, ThePixelRateNotificationIsRaisedOnceAndClearedAtTheLimit)
{
    QUuid const id = TestPatternPropertyModel::pixelClockNotificationId;
    int added = 0;
    // The mask lets through additions only. Counting is needed because exists() can't tell one
    // raising from two. The watch is declared after the counter it writes to, and so ends before
    // it.
    NotificationController::Transponder const watch(
        id, 1u << NotificationController::Added,
        [&](QUuid const&, NotificationController::SignalType, void*) { ++added; }, nullptr);

    TestPatternPropertyModel& high = make(customBit, false, 5.4e8);
    // Gives 497,664,000 pixels per second, below the limit of this platform.
    setOutput(3840, 2160, 60.0);
    EXPECT_FALSE(NotificationController::exists(id)) << "below a limit of 540,000,000";
    EXPECT_EQ(unsigned(high.flags(8)) & TestPatternPropertyModel::PixelRateExceededFlag, 0u);

    // The stored output is unchanged, so the new model must find the excess while opening:
    // 497,664,000 against 135,000,000. The reference to the first model is dead from here on.
    TestPatternPropertyModel& low = make(customBit, false, 1.35e8);
    EXPECT_TRUE(NotificationController::exists(id));
    EXPECT_EQ(added, 1);
    std::shared_ptr<Notification> const raised = NotificationController::notification(id);
    EXPECT_EQ(raised->type, Notification::Error);
    EXPECT_EQ(raised->flags, 4u);
    EXPECT_EQ(raised->text(), QStringLiteral("Dynamic test patterns are disabled because the output frame rate is "
                                             "out of range for the current resolution."));
    EXPECT_NE(unsigned(low.flags(8)) & TestPatternPropertyModel::PixelRateExceededFlag, 0u);
    // The rates are 489,369,600 here and 248,832,000 on the next line, and the step between them
    // is above the limit as well. The notification therefore stays and isn't added again.
    setOutput(3840, 2160, 59.0);
    setOutput(1920, 2160, 60.0);
    EXPECT_EQ(added, 1) << "raised once";
    // Exactly the limit: equal passes.
    setOutput(1000, 1000, 135.0);
    // The area came first, and 1,000,000 pixels at 60 already cleared the notification. The rate
    // of 135 then gives exactly 135,000,000, which must not raise it again.
    EXPECT_FALSE(NotificationController::exists(id));

    // The area of 16384 x 16384 has 268,435,456 pixels, so even a rate of 1 would exceed the
    // limit. Zero and negative rates must raise nothing.
    for (double rate : {0.0, -1.0}) {
        SCOPED_TRACE(rate);
        // The rate first, so that no step between has a positive rate.
        change<VideoTimingState>(Halcyte::videoTimingStateTag, [&](VideoTimingState& s) { s.outputFrameRate = rate; });
        change<VideoPipelineState>(Halcyte::videoPipelineStateTag,
                                   [&](VideoPipelineState& s) { s.pipelineArea = QRect(0, 0, 16384, 16384); });
        EXPECT_FALSE(NotificationController::exists(id));
    }
    EXPECT_EQ(added, 1);

    setOutput(3840, 2160, 60.0);
    // After being cleared, the notification can be raised anew when the limit is exceeded again.
    EXPECT_TRUE(NotificationController::exists(id));
    // Closing clears it although the stored output is still above the limit.
    low.onProjectClosed();
    EXPECT_FALSE(NotificationController::exists(id));
}

TEST_F(TestPatternPropertyModelTest, ADestroyedModelLeavesNoPixelRateNotification)
{
    QUuid const id = TestPatternPropertyModel::pixelClockNotificationId;
    make(customBit, false, 1.35e8);
    setOutput(3840, 2160, 60.0);
    ASSERT_TRUE(NotificationController::exists(id));
    // Destroys the model without closing the project first, so its destructor alone has to remove
    // the notification.
    m_model.reset();
    EXPECT_FALSE(NotificationController::exists(id));
}

} // namespace TestPatternPropertyModelTestCases
