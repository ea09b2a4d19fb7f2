/*
 * Checks the proxies that lay live control values over the values of a video input or scaler
 * model. A change to a control runs through the watched control array to LiveControlTracker, which
 * calls back the proxies; while live control is enabled, a proxy adds the control's value to its
 * source model's value. The fixture's open builds a source and its proxy, and the watches pass
 * profile and edit-preset changes to each proxy in the list. The tracker is shared between tests,
 * so SetUp opens it and TearDown closes it.
 */
#include "../video_input/video_input_database.h"

#include <models/stages/scaler_property_model.h>
#include <models/stages/scaler_proxy_property_model.h>
#include <models/stages/video_input_property_model.h>
#include <models/stages/video_input_proxy_property_model.h>

#include <commands/live_control_tracker.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Keeps order and repeats, so comparing with {32} also proves that the signal came just once.
QList<int> liveProxySignalledIds(QSignalSpy const& spy)
{
    QList<int> ids;
    for (QList<QVariant> const& call : spy)
        ids << call.at(0).toInt();
    return ids;
}

class LiveControlProxyTest : public VideoInputDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VideoInputDatabaseTest::SetUp());
        definition->setWords(0, 0);
        configuration = std::make_unique<VideoTestConfiguration>(definition, false);
        change<EditPreset>(Halcyte::editPresetTag,
                           [](EditPreset& preset) { preset.videoInputPreset(dviInput)->properties.brightness = 10; });
        LiveControlTracker::get().onProjectOpened();
        watchArray(controlArray, [](Archive::ArrayChangeSignal const& signal) {
            LiveControlTracker::get().onControlArrayChange(signal);
        });
        watch(Halcyte::liveControlProfileTag, [this](Archive::ObjectChangeSignal const& signal) {
            // The list is walked at the time of the change, so proxies opened later are told and
            // erased ones are not.
            for (auto const& proxy : proxies)
                proxy->onLiveControlProfileChange(signal);
        });
        watch(Halcyte::editPresetTag, [this](Archive::ObjectChangeSignal const& signal) {
            for (auto const& proxy : proxies)
                proxy->onEditPresetChange(signal);
        });
    }

    void TearDown() override
    {
        // Each proxy is built on a pointer to its source, so the proxies go first, while the
        // tracker is still open.
        proxies.clear();
        sources.clear();
        LiveControlTracker::get().onProjectClosed();
        VideoInputDatabaseTest::TearDown();
    }

    VideoInputProxyPropertyModel& open(VideoInputKey const& key)
    {
        sources.push_back(std::make_unique<VideoInputPropertyModel>(*configuration, key, editor, nullptr));
        sources.back()->onProjectOpened();
        proxies.push_back(std::make_unique<VideoInputProxyPropertyModel>(sources.back().get(), nullptr));
        proxies.back()->onProjectOpened();
        // The model lives on the heap, so the reference stays valid when a later open makes the
        // vector grow.
        return *proxies.back();
    }

    void enableLiveControl(bool on)
    {
        change<LiveControlProfile>(Halcyte::liveControlProfileTag, [on](LiveControlProfile& p) { p.enabled = on; });
    }

    void setControlValue(unsigned int id, double value)
    {
        edit([&] {
            Archive::ObjectPtr<LiveControlValue>(Archive::getMod(controlArray, id, Archive::CurrentDatabase))->value = value;
        });
    }

    std::shared_ptr<TestVideoDefinition> definition = std::make_shared<TestVideoDefinition>();
    std::unique_ptr<VideoTestConfiguration> configuration;
    std::vector<std::unique_ptr<VideoInputPropertyModel>> sources;
    std::vector<std::unique_ptr<VideoInputProxyPropertyModel>> proxies;
};

// The control's value is cut before it is added: 5.9 counts as 5, giving 10 + 5 = 15, and -2.7 as
// -2, giving 8, where cutting the sum 7.3 would give 7.
TEST_F(LiveControlProxyTest, ControlValuesAreAddedTruncatedTowardZero)
{
    enableLiveControl(true);
    addControl(7, Controllable::VideoInput, Controllable::BlackLevel, dviInput, 5.9);
    VideoInputProxyPropertyModel& proxy = open(dviInput);
    EXPECT_EQ(proxy.value(32), QVariant(15));
    EXPECT_EQ(int(proxy.flags(32)), 0x3002) << "driven and in force: not editable";
    EXPECT_EQ(int(proxy.flags(33)), 3);

    QSignalSpy values(&proxy, &AbstractPropertyModel::valueChanged);
    setControlValue(7, -2.7);
    EXPECT_EQ(proxy.value(32), QVariant(8));
    EXPECT_EQ(liveProxySignalledIds(values), QList<int>{32});

    setControlValue(7, 1e12);
    EXPECT_EQ(proxy.value(32), QVariant(std::numeric_limits<int>::max())) << "clamped to the int range";
    setControlValue(7, -1e12);
    EXPECT_EQ(proxy.value(32), QVariant(std::numeric_limits<int>::min()));
}

// Controls 2, 3 and 4 each miss value 32 for one reason: another input, another scope, another
// picture property. Control 1 drives red gain, so value 41 gets its 5 and reads 105 while value 32
// keeps the stored 10.
TEST_F(LiveControlProxyTest, OnlyThisInputsPictureControlsDrive)
{
    enableLiveControl(true);
    addControl(1, Controllable::VideoInput, Controllable::RedGain, dviInput, 5.0);
    addControl(2, Controllable::VideoInput, Controllable::BlackLevel, VideoInputKey{VideoInputType::Dvi, 1}, 5.0);
    addControl(3, Controllable::Global, Controllable::BlackLevel, dviInput, 5.0);
    addControl(4, Controllable::VideoInput, Controllable::BlueHighlight, dviInput, 5.0);
    VideoInputProxyPropertyModel& proxy = open(dviInput);
    EXPECT_EQ(proxy.value(32), QVariant(10));
    EXPECT_EQ(int(proxy.flags(32)), 3);
    EXPECT_EQ(proxy.value(41), QVariant(105));
}

// With two controls on one property neither 15 nor 17 is shown; the value is invalid, but the
// flags still mark it as driven.
TEST_F(LiveControlProxyTest, TwoControlsGiveNoValue)
{
    enableLiveControl(true);
    addControl(1, Controllable::VideoInput, Controllable::BlackLevel, dviInput, 5.0);
    addControl(2, Controllable::VideoInput, Controllable::BlackLevel, dviInput, 7.0);
    VideoInputProxyPropertyModel& proxy = open(dviInput);
    EXPECT_FALSE(proxy.value(32).isValid());
    EXPECT_EQ(int(proxy.flags(32)), 0x3002);
}

TEST_F(LiveControlProxyTest, DisabledLiveControlMarksOnlyAndStoresSilently)
{
    // Live control is left off here. The 0x1003 below is the plain 3 with 0x1000 added; the 0x3002
    // of a control in force also has 0x2000 and lacks 0x1.
    addControl(7, Controllable::VideoInput, Controllable::Contrast, dviInput, 5.0);
    VideoInputProxyPropertyModel& proxy = open(dviInput);
    EXPECT_EQ(proxy.value(33), QVariant(100));
    EXPECT_EQ(int(proxy.flags(33)), 0x1003) << "marked, still editable";

    QSignalSpy values(&proxy, &AbstractPropertyModel::valueChanged);
    // The new 20 is kept though nothing is signalled, which is why enabling later shows 100 + 20 =
    // 120 and not 105.
    setControlValue(7, 20.0);
    EXPECT_EQ(values.count(), 0);
    EXPECT_EQ(proxy.value(33), QVariant(100));

    enableLiveControl(true);
    EXPECT_EQ(proxy.value(33), QVariant(120));
    EXPECT_EQ(values.count(), 10) << "every adjustment signalled again";
}

TEST_F(LiveControlProxyTest, InputSourceChangeRefreshesTheTwoInputsOnly)
{
    VideoInputProxyPropertyModel& dvi = open(dviInput);
    VideoInputProxyPropertyModel& sdi = open(sdiInput);
    VideoInputProxyPropertyModel& hdmi = open(hdmiInput);
    QSignalSpy dviValues(&dvi, &AbstractPropertyModel::valueChanged);
    QSignalSpy sdiValues(&sdi, &AbstractPropertyModel::valueChanged);
    QSignalSpy hdmiValues(&hdmi, &AbstractPropertyModel::valueChanged);
    // The input that stops being current and the one that becomes current both refresh; the SDI
    // proxy is told of the same change but stays silent.
    change<EditPreset>(Halcyte::editPresetTag, [](EditPreset& preset) { preset.setCurrentInputKey(hdmiInput); });
    EXPECT_EQ(dviValues.count(), 10);
    EXPECT_EQ(sdiValues.count(), 0);
    EXPECT_EQ(hdmiValues.count(), 10);
}

TEST_F(LiveControlProxyTest, DestroyedProxyLeavesNoCallback)
{
    enableLiveControl(true);
    addControl(7, Controllable::VideoInput, Controllable::BlackLevel, dviInput, 5.0);
    open(dviInput);
    VideoInputProxyPropertyModel& kept = open(dviInput);
    // Erasing moves the remaining pointer within the vector, not the model it owns, so kept stays
    // valid. The erased proxy's source stays in sources.
    proxies.erase(proxies.begin());
    QSignalSpy values(&kept, &AbstractPropertyModel::valueChanged);
    setControlValue(7, 6.0);
    // The destroyed proxy's callback is gone (a call into it would be a use
    // after free); the other proxy's still runs.
    EXPECT_EQ(kept.value(32), QVariant(16));
    EXPECT_EQ(liveProxySignalledIds(values), QList<int>{32});
}

// The scaler's overlay on the active area.
class ScalerProxyTest : public LiveControlProxyTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LiveControlProxyTest::SetUp());
        change<CanvasProperties>(Halcyte::canvasPropertiesTag,
                                 [](CanvasProperties& c) { c.capacity.size = QSize(1920, 1080); });
        // scalerProxy is not in proxies, so the profile watch does not reach it: live control has
        // to be on before openScaler reads the state.
        enableLiveControl(true);
    }
    void TearDown() override
    {
        scalerProxy.reset();
        scaler.reset();
        LiveControlProxyTest::TearDown();
    }

    ScalerProxyPropertyModel& openScaler()
    {
        scaler = std::make_unique<ScalerPropertyModel>(*configuration, editor, nullptr);
        scaler->onProjectOpened();
        scalerProxy = std::make_unique<ScalerProxyPropertyModel>(scaler.get(), nullptr);
        scalerProxy->onProjectOpened();
        return *scalerProxy;
    }

    std::unique_ptr<ScalerPropertyModel> scaler;
    std::unique_ptr<ScalerProxyPropertyModel> scalerProxy;
};

TEST_F(ScalerProxyTest, WidthStaysWithinTheCanvas)
{
    // 1800 + 200 = 2000 is cut to the canvas width 1920, and 1800 - 5000 is raised to 1; the
    // scaler model itself keeps 1800.
    addControl(1, Controllable::Global, Controllable::ActiveAreaWidth, dviInput, 200.0);
    ScalerProxyPropertyModel& proxy = openScaler();
    EXPECT_EQ(scaler->value(13), QVariant(1800));
    EXPECT_EQ(proxy.value(13), QVariant(1920));
    setControlValue(1, -5000.0);
    EXPECT_EQ(proxy.value(13), QVariant(1));
    EXPECT_EQ(proxy.value(14), QVariant(700)) << "no control";
}

TEST_F(ScalerProxyTest, ActiveAreaTopDrivesTheLeftEdge)
{
    // Different values show which control lands where: 30 from ActiveAreaTop at value 11, 40 from
    // ActiveAreaLeft at value 12.
    addControl(1, Controllable::Global, Controllable::ActiveAreaTop, dviInput, 30.0);
    addControl(2, Controllable::Global, Controllable::ActiveAreaLeft, dviInput, 40.0);
    ScalerProxyPropertyModel& proxy = openScaler();
    EXPECT_EQ(proxy.value(11), QVariant(30));
    EXPECT_EQ(proxy.value(12), QVariant(40));
}

TEST_F(ScalerProxyTest, NoValueYetShowsTheStoredValue)
{
    // Infinity marks a control that has no value yet: nothing is added to 700, but the flags show
    // it as driven and not editable.
    addControl(1, Controllable::Global, Controllable::ActiveAreaHeight, dviInput,
               std::numeric_limits<double>::infinity());
    ScalerProxyPropertyModel& proxy = openScaler();
    EXPECT_EQ(proxy.value(14), QVariant(700));
    EXPECT_EQ(int(proxy.flags(14)), 0x3002);
}

TEST_F(ScalerProxyTest, InputAndGroupControlsNeverDriveTheScaler)
{
    // Both name the right property but lack the Global scope that drives the scaler, so 1800 stays
    // as stored and editable.
    addControl(1, Controllable::VideoInput, Controllable::ActiveAreaWidth, dviInput, 50.0);
    addControl(2, Controllable::Group, Controllable::ActiveAreaWidth, dviInput, 50.0);
    ScalerProxyPropertyModel& proxy = openScaler();
    EXPECT_EQ(proxy.value(13), QVariant(1800));
    EXPECT_EQ(int(proxy.flags(13)), 3);
}

} // namespace
