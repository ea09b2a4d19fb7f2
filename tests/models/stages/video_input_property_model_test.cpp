/*
 * Exercises VideoInputPropertyModel for a DVI and an HDMI input: status texts, flags, colour and
 * frame-rate values, notifications, and the edits and actions that go out to the preset editor. A
 * test opens one or more models, then commits input, preset or panel state; the fixture's watches
 * hand these commits to the open models, whose values are read back by numeric id. Input state is
 * addressed by array id, 3 for DVI and 5 for HDMI, while models and presets use the input key.
 * Notifications live in a static controller, where tests look them up by the id the model gives.
 */
#include "../video_input/video_input_database.h"

#include <models/stages/video_input_property_model.h>

#include <halcyte_objects/gravisk/gravisk_input_properties.h>
#include <halcyte_objects/vocabulary/colour_space_primaries.h>
#include <halcyte_objects/vocabulary/colour_standards.h>

#include <gorvik_widgets/notifications/notification.h>
#include <gorvik_widgets/notifications/notification_controller.h>

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr quint64 deinterlacerBit = quint64(1) << 16;
constexpr quint64 hdrBit = quint64(1) << 27;
constexpr quint64 targetsBit = quint64(1) << 28;

// Takes the first argument of each recorded signal, the property id, in order of emission and with
// repeats kept, so a comparison also catches a double signal.
QList<int> videoInputSignalledIds(QSignalSpy const& spy)
{
    QList<int> ids;
    for (QList<QVariant> const& call : spy)
        ids << call.at(0).toInt();
    return ids;
}

class VideoInputPropertyModelTest : public VideoInputDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VideoInputDatabaseTest::SetUp());
        definition->setWords(deinterlacerBit | hdrBit | targetsBit, 0);
        watchArray(inputArray, [this](Archive::ArrayChangeSignal const& signal) {
            for (auto const& model : models)
                model->onVideoInputStateArrayChange(signal);
        });
        watch(Halcyte::editPresetTag, [this](Archive::ObjectChangeSignal const& signal) {
            // The editor hears of the preset before the models do, so a model that consults it
            // while handling the change finds it already informed.
            editor.onEditPresetChange(signal);
            for (auto const& model : models)
                model->onEditPresetChange(signal);
        });
        watch(Halcyte::videoTimingStateTag, [this](Archive::ObjectChangeSignal const& signal) {
            for (auto const& model : models)
                model->onVideoTimingStateChange(signal);
        });
        watch(Halcyte::canvasPropertiesTag, [this](Archive::ObjectChangeSignal const& signal) {
            for (auto const& model : models)
                model->onCanvasPropertiesChange(signal);
        });
        watch(Halcyte::videoPropertiesTag, [this](Archive::ObjectChangeSignal const& signal) {
            for (auto const& model : models)
                model->onVideoPropertiesChange(signal);
        });
        watch(Halcyte::panelOutputStateTag, [this](Archive::ObjectChangeSignal const& signal) {
            for (auto const& model : models)
                model->onPanelOutputStateChange(signal);
        });
    }

    void TearDown() override
    {
        // Models go while the database is still open; destroying them also withdraws the
        // notifications they raised.
        models.clear();
        VideoInputDatabaseTest::TearDown();
    }

    // Adds a model and keeps the earlier ones in the list. The reference survives growth of the
    // vector, which moves the unique_ptrs and not the models; models.clear() ends it.
    VideoInputPropertyModel& open(VideoInputKey const& key)
    {
        configuration = std::make_unique<VideoTestConfiguration>(definition, false);
        models.push_back(std::make_unique<VideoInputPropertyModel>(*configuration, key, editor, nullptr));
        models.back()->onProjectOpened();
        return *models.back();
    }

    // Sets lock, size and scan mode in one commit, so the models see no half-changed input. Scan
    // mode 1 is interlaced and shows as the i in 1920x1080i.
    void lockInput(unsigned int id, QSize const& size, quint8 scanMode = 0)
    {
        changeInput(id, [&](VideoInputState& state) {
            state.setLocked(true);
            state.resolution = size;
            state.scanMode = scanMode;
        });
    }

    void setRate(VideoInputKey const& key, double rate)
    {
        change<VideoTimingState>(Halcyte::videoTimingStateTag, [&](VideoTimingState& state) { state.setFrameRate(key, rate); });
    }

    std::shared_ptr<TestVideoDefinition> definition = std::make_shared<TestVideoDefinition>();
    std::unique_ptr<VideoTestConfiguration> configuration;
    std::vector<std::unique_ptr<VideoInputPropertyModel>> models;
};

TEST_F(VideoInputPropertyModelTest, LargerThanCanvasAndUnstableFlagTheResolution)
{
    VideoInputPropertyModel& model = open(hdmiInput);
    EXPECT_EQ(int(model.flags(8)), 3) << "not locked";
    lockInput(5, QSize(1920, 1080));
    // The two conditions have a bit each and add up: 0x1000 for a picture larger than the canvas,
    // then 0x2000 for unstable timing, on top of the usual 3, give 0x3003.
    EXPECT_EQ(int(model.flags(8)), 0x1003);
    EXPECT_EQ(model.value(9), QVariant(QStringLiteral("1920x1080")));
    changeInput(5, [](VideoInputState& state) {
        // hdmi is a copy, so the changed value has to be written back through the setter.
        HdmiProperties hdmi = state.hdmiProperties();
        hdmi.unstable = true;
        state.setHdmiProperties(hdmi);
    });
    EXPECT_EQ(int(model.flags(8)), 0x3003);
}

TEST_F(VideoInputPropertyModelTest, InterlacedWithoutDeinterlacerIsAnError)
{
    definition->setWords(0, 0);
    VideoInputPropertyModel& model = open(dviInput);
    // Supplies an image so that the empty value 54 below is due to the missing deinterlacer and
    // not to a missing thumbnail.
    model.setThumbnail(QImage(4, 4, QImage::Format_RGB32));
    lockInput(3, QSize(1920, 1080), 1);
    EXPECT_EQ(model.value(18), QVariant(QStringLiteral("No deinterlacer")));
    EXPECT_EQ(int(model.flags(18)), 0x4003);
    EXPECT_FALSE(model.value(54).isValid());
    EXPECT_EQ(model.value(56), QVariant(QStringLiteral("DVI - No deinterlacer")));
    EXPECT_EQ(model.value(9), QVariant(QStringLiteral("1920x1080i")));
}

TEST_F(VideoInputPropertyModelTest, DeinterlacerBypassedInLowLatency)
{
    // The bit in the first word gives the platform a deinterlacer; the same bit in the second
    // takes it away in low latency.
    definition->setWords(deinterlacerBit, deinterlacerBit);
    VideoInputPropertyModel& model = open(dviInput);
    lockInput(3, QSize(1920, 1080), 1);
    EXPECT_EQ(model.value(18), QVariant(QStringLiteral("Signal locked")));
    // Created after the lock, so it records the low latency change alone: id 18, once.
    QSignalSpy flags(&model, &AbstractPropertyModel::flagsChanged);
    change<VideoProperties>(Halcyte::videoPropertiesTag, [](VideoProperties& p) { p.lowLatencyEnabled = true; });
    EXPECT_EQ(model.value(18), QVariant(QStringLiteral("Deinterlacer disabled")));
    EXPECT_EQ(int(model.flags(18)), 0x4003);
    EXPECT_EQ(videoInputSignalledIds(flags), QList<int>{18});
}

TEST_F(VideoInputPropertyModelTest, DualLinkTexts)
{
    struct Case {
        quint16 status;
        char const* text;
        bool error;
    };
    // The text alone does not tell a fault: 0, 1 and 9 read the same, but only 0 is free of error.
    // Status 9 shows that a value without a text of its own still counts as a fault, and 4 is one
    // too, although it reads like a plain state.
    Case const cases[] = {
        {0, "No signal", false},
        {1, "No signal", true},
        {2, "Missing other dual link channel", true},
        {3, "Duplicated dual link channel", true},
        {4, "Dual link", true},
        {9, "No signal", true},
    };
    VideoInputPropertyModel& model = open(dviInput);
    // With data in place, value 55 can turn invalid only through the error.
    model.setHistogramData(std::make_shared<Histogram>());
    for (Case const& c : cases) {
        SCOPED_TRACE(c.status);
        changeInput(3, [&](VideoInputState& state) { state.dualLinkStatus = c.status; });
        EXPECT_EQ(model.value(18).toString(), QLatin1String(c.text));
        EXPECT_EQ(model.hasError(), c.error);
        EXPECT_EQ(model.value(55).isValid(), !c.error) << "a dual-link fault hides the histogram";
        EXPECT_EQ(model.value(56).toString(), QStringLiteral("DVI - ") + QLatin1String(c.text));
    }
}

TEST_F(VideoInputPropertyModelTest, HdmiBitsPerComponent)
{
    struct Case {
        quint8 format;
        quint8 depth;
        unsigned int bits;
    };
    // Format 1 gives 12 bits at both depths tried, 0 and 7. Format 2 goes by the depth: 0 and 4
    // give 8, 5 gives 10, 6 gives 12 and 7 gives 16, while 3 matches none of these and yields 255.
    Case const cases[] = {{1, 0, 12}, {1, 7, 12}, {2, 0, 8}, {2, 4, 8}, {2, 5, 10}, {2, 6, 12}, {2, 7, 16}, {2, 3, 255}};
    VideoInputPropertyModel& model = open(hdmiInput);
    EXPECT_FALSE(model.value(14).isValid()) << "not locked";
    lockInput(5, QSize(1920, 1080));
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.format) << " " << int(c.depth));
        changeInput(5, [&](VideoInputState& state) {
            HdmiProperties hdmi = state.hdmiProperties();
            hdmi.colourFormat = c.format;
            hdmi.colourDepth = c.depth;
            state.setHdmiProperties(hdmi);
        });
        EXPECT_EQ(model.value(14), QVariant(c.bits));
    }
    EXPECT_EQ(int(model.flags(14)), 3);
    // For DVI the property is hidden, as 1 lacks the shown bit that 3 has.
    EXPECT_EQ(int(open(dviInput).flags(14)), 1);
}

TEST_F(VideoInputPropertyModelTest, FrameRateBounds)
{
    change<CanvasProperties>(Halcyte::canvasPropertiesTag,
                             [](CanvasProperties& c) { c.capacity.frameRate = FrameRate{60.0, true}; });
    VideoInputPropertyModel& model = open(dviInput);
    struct Case {
        double rate;
        bool outOfRange;
    };
    // The cases pin the tolerance around a 60 Hz canvas: the upper limit lies between 60.44 and
    // 61, the lower between 23 and 23.5. The negative rate is not reported as out of range.
    Case const cases[] = {{60.0, false}, {60.44, false}, {61.0, true}, {23.5, false}, {23.0, true}, {-1.0, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.rate);
        setRate(dviInput, c.rate);
        EXPECT_EQ(model.value(11), QVariant(c.outOfRange));
        EXPECT_FALSE(model.value(10).isValid()) << "the rate shows only while locked";
    }
    lockInput(3, QSize(1920, 1080));
    setRate(dviInput, 59.94);
    EXPECT_EQ(model.value(10), QVariant(59.94));
    EXPECT_EQ(model.value(56), QVariant(QStringLiteral("DVI - 1920x1080 59.94Hz")));
}

TEST_F(VideoInputPropertyModelTest, HdrSummaryAndColourStandard)
{
    VideoInputPropertyModel& model = open(hdmiInput);
    ColourSpacePrimaries const& rec2020 = getRec2020Primaries();
    lockInput(5, QSize(3840, 2160));
    changeInput(5, [&](VideoInputState& state) {
        HdrProperties hdr;
        hdr.hdrFormat = 3;
        hdr.maxContentLightLevel = 1000;
        hdr.redPrimary = rec2020.red;
        hdr.greenPrimary = rec2020.green;
        hdr.bluePrimary = rec2020.blue;
        hdr.whitePoint = getWhiteTargetD65();
        state.setHdrProperties(hdr);
    });
    // Built from three parts of the metadata: format 3 gives HDR (PQ), the primaries with a D65
    // white give Rec. 2020, and the content light level of 1000 gives the Nits.
    EXPECT_EQ(model.value(21), QVariant(QStringLiteral("HDR (PQ), Rec. 2020, 1000 Nits")));
    EXPECT_EQ(model.value(23), QVariant(5u));
    EXPECT_EQ(model.value(22), QVariant(3u));
    EXPECT_FALSE(model.value(24).isValid());

    // A fourteenth-digit difference is no change.
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    changeInput(5, [&](VideoInputState& state) {
        HdrProperties hdr = state.hdrProperties();
        // The factor does alter the stored double, by about 7e-15 on a red x of 0.708, so the
        // commit is a real change and the model has to compare with a tolerance.
        hdr.redPrimary.setX(hdr.redPrimary.x() * (1.0 + 1e-14));
        state.setHdrProperties(hdr);
    });
    EXPECT_FALSE(videoInputSignalledIds(values).contains(28));
}

TEST_F(VideoInputPropertyModelTest, WhiteOffD65IsCustomAndOverridesTargetsToCustom)
{
    change<EditPreset>(Halcyte::editPresetTag, [](EditPreset& preset) {
        Gravisk::InputProperties properties;
        properties.inputOverridesTargets = true;
        preset.graviskPreset()->setInputProperties(hdmiInput, properties);
    });
    VideoInputPropertyModel& model = open(hdmiInput);
    EXPECT_EQ(model.value(46), QVariant(true));
    EXPECT_EQ(int(model.flags(45)), 2) << "overridden: shown, not editable";
    changeInput(5, [&](VideoInputState& state) {
        HdrProperties hdr;
        ColourSpacePrimaries const& rec709 = getRec709Primaries();
        hdr.redPrimary = rec709.red;
        hdr.greenPrimary = rec709.green;
        hdr.bluePrimary = rec709.blue;
        hdr.whitePoint = getWhiteTargetD65();
        state.setHdrProperties(hdr);
    });
    // With the override on, the targets follow the input's colour standard: Rec. 709 primaries
    // with a D65 white give standard 4 and targets 2.
    EXPECT_EQ(model.value(23), QVariant(4u));
    EXPECT_EQ(model.value(45).value<Gravisk::RgbTargets>(), Gravisk::RgbTargets(2));
    changeInput(5, [&](VideoInputState& state) {
        HdrProperties hdr = state.hdrProperties();
        // The primaries stay those of Rec. 709. A white point moved by 0.001 in x is enough to
        // fall back to the custom standard 1, and the targets go to 0 with it.
        hdr.whitePoint += QPointF(0.001, 0.0);
        state.setHdrProperties(hdr);
    });
    EXPECT_EQ(model.value(23), QVariant(1u));
    EXPECT_EQ(model.value(45).value<Gravisk::RgbTargets>(), Gravisk::RgbTargets(0));
}

TEST_F(VideoInputPropertyModelTest, UnstableSourceNotificationIsAnnouncedAgain)
{
    VideoInputPropertyModel& model = open(hdmiInput);
    QUuid const id = model.unstableSourceNotificationId();
    // The state keeps an unstable report until the input unlocks.
    auto setUnstable = [this](bool unstable) {
        changeInput(5, [&](VideoInputState& state) {
            state.setLocked(unstable);
            HdmiProperties hdmi = state.hdmiProperties();
            hdmi.unstable = unstable;
            state.setHdmiProperties(hdmi);
        });
    };
    setUnstable(true);
    std::shared_ptr<Notification> const raised = NotificationController::notification(id);
    // An assertion and not an expectation, because the lines below dereference the pointer.
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->type, Notification::Error);
    EXPECT_EQ(raised->text(), QStringLiteral("HDMI source timing is unstable"));
    QStringList const lines = raised->tooltip().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    // The indent is exactly 45 spaces: a line must start with it and have some other character at
    // position 45, counted from 0.
    QString const indent(45, QLatin1Char(' '));
    for (QString const& line : lines) {
        EXPECT_TRUE(line.startsWith(indent)) << line.toStdString();
        EXPECT_NE(line.at(45), QLatin1Char(' '));
    }
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("to ensure the video timing is stable.")));

    // Ignored while raised. When the fault ends, the notification and its ignore mark must both
    // go, or the next fault would come up already ignored.
    NotificationController::ignore(id, true);
    setUnstable(false);
    EXPECT_FALSE(NotificationController::exists(id));
    EXPECT_FALSE(NotificationController::isIgnored(id));
    setUnstable(true);
    EXPECT_TRUE(NotificationController::exists(id));
    EXPECT_FALSE(NotificationController::isIgnored(id));
    setUnstable(false);
}

TEST_F(VideoInputPropertyModelTest, HdrBlackoutNotificationRaisedOnce)
{
    // Panels without HDR support and the current input are set up first, so the HDR format that
    // arrives later is the step that raises the notification.
    change<PanelOutputState>(Halcyte::panelOutputStateTag, [](PanelOutputState& s) { s.setHdrUnsupported(2); });
    change<EditPreset>(Halcyte::editPresetTag, [](EditPreset& preset) { preset.setCurrentInputKey(hdmiInput); });
    VideoInputPropertyModel& model = open(hdmiInput);
    QUuid const id = model.hdrBlackoutNotificationId();
    EXPECT_EQ(model.value(47), QVariant(1u)) << "HDMI inputs take their format from the input";
    EXPECT_FALSE(NotificationController::exists(id)) << "an SDR source";

    int added = 0;
    // Counts additions of this one notification; other ids and signal types add 0. The lambda
    // refers to local variables, so it has to be removed before they go.
    unsigned int const handle = NotificationController::installCallback(
        [&](QUuid const& notified, NotificationController::SignalType type, void*) {
            added += notified == id && type == NotificationController::Added;
        },
        nullptr);
    changeInput(5, [](VideoInputState& state) {
        HdrProperties hdr;
        hdr.hdrFormat = 3;
        state.setHdrProperties(hdr);
    });
    ASSERT_TRUE(NotificationController::exists(id));
    EXPECT_EQ(NotificationController::notification(id)->text(),
              QStringLiteral("Some online panels do not support HDR video. Video will not be displayed."));
    // The editor notice and the preset commit both reach the model while the condition still
    // holds, which gives it two chances to raise the notification again.
    editor.changed(PresetEditor::AllChanges);
    change<EditPreset>(Halcyte::editPresetTag, [](EditPreset& preset) {
        preset.videoInputPreset(hdmiInput)->properties.hdrSettings.hdrFormat = 3;
    });
    EXPECT_EQ(model.value(47), QVariant(3u));
    EXPECT_TRUE(NotificationController::exists(id));
    EXPECT_EQ(added, 1) << "updated in place, not raised again";

    // The source is still HDR here; panels that all support it are enough to withdraw the
    // notification.
    change<PanelOutputState>(Halcyte::panelOutputStateTag, [](PanelOutputState& s) { s.setHdrUnsupported(0); });
    EXPECT_FALSE(NotificationController::exists(id));
    NotificationController::removeCallback(handle);
}

TEST_F(VideoInputPropertyModelTest, ADestroyedModelLeavesNoRaisedNotification)
{
    change<PanelOutputState>(Halcyte::panelOutputStateTag, [](PanelOutputState& s) { s.setHdrUnsupported(2); });
    change<EditPreset>(Halcyte::editPresetTag, [](EditPreset& preset) { preset.setCurrentInputKey(hdmiInput); });
    VideoInputPropertyModel& model = open(hdmiInput);
    // The ids are copied out because the model reference is dead after models.clear().
    QUuid const unstable = model.unstableSourceNotificationId();
    QUuid const blackout = model.hdrBlackoutNotificationId();
    changeInput(5, [](VideoInputState& state) {
        state.setLocked(true);
        HdmiProperties hdmi = state.hdmiProperties();
        hdmi.unstable = true;
        state.setHdmiProperties(hdmi);
        HdrProperties hdr;
        hdr.hdrFormat = 3;
        state.setHdrProperties(hdr);
    });
    ASSERT_TRUE(NotificationController::exists(unstable));
    ASSERT_TRUE(NotificationController::exists(blackout));
    models.clear();
    EXPECT_FALSE(NotificationController::exists(unstable));
    EXPECT_FALSE(NotificationController::exists(blackout));
}

TEST_F(VideoInputPropertyModelTest, SettingsGoThroughThePresetEditor)
{
    change<EditPreset>(Halcyte::editPresetTag,
                       [](EditPreset& preset) { preset.videoInputPreset(dviInput)->properties.brightness = 120; });
    VideoInputPropertyModel& model = open(dviInput);
    EXPECT_EQ(model.value(32), QVariant(120));
    EXPECT_FALSE(model.setValue(32, 120)) << "unchanged";
    EXPECT_TRUE(editor.calls.isEmpty());
    EXPECT_TRUE(model.setValue(32, 90));
    EXPECT_TRUE(model.setValue(47, 3));
    // The unchanged 120 left no entry, so the list starts with the first real edit.
    EXPECT_EQ(editor.calls, (QStringList{"setBrightness 90", "setHdrFormat 3"}));
    EXPECT_EQ(model.value(32), QVariant(90)) << "kept until the editor says otherwise";
}

TEST_F(VideoInputPropertyModelTest, SelectActionFollowsTheCurrentInput)
{
    VideoInputPropertyModel& dvi = open(dviInput);
    VideoInputPropertyModel& hdmi = open(hdmiInput);
    EXPECT_TRUE(dvi.action(0)->isChecked());
    EXPECT_FALSE(hdmi.action(0)->isChecked());
    EXPECT_EQ(hdmi.action(0)->objectName(), QStringLiteral("selectVideoInputAction"));
    EXPECT_EQ(hdmi.action(0)->toolTip(), QStringLiteral("Select HDMI"));
    hdmi.action(0)->trigger();
    // The editor is given 6 for the HDMI input, not the array id 5 under which its state is
    // stored.
    EXPECT_EQ(editor.calls, QStringList{QStringLiteral("setInputSource 6")});
    // The choice has to show in both models, so the check marks move together without a commit by
    // the test.
    EXPECT_FALSE(dvi.action(0)->isChecked());
    EXPECT_TRUE(hdmi.action(0)->isChecked());
    hdmi.action(1)->trigger();
    EXPECT_EQ(editor.calls.last(), QStringLiteral("resetVideoInputToDefaults 6"));
    // Id 2 has no action, which is answered with a null pointer.
    EXPECT_EQ(hdmi.action(2), nullptr);
}

} // namespace
