/*
 * Drives a ScalerPropertyModel against a test database and a recording preset editor, reading
 * values, flags and actions back by numeric property id. The fixture routes input-state,
 * video-property and edit-preset commits to the model, so a test changes the archive and then
 * checks what the model reports. Writes go the other way: setValue() ends as text lines in
 * editor.calls. Each test builds its model with open(), after any preset data it must start from.
 */
#include "../video_input/video_input_database.h"

#include <models/stages/scaler_property_model.h>

#include <gorvik_widgets/actions/toggle_control_action.h>

#include <QAction>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The quint64 cast comes before the shift because bit 37 does not fit a 32-bit int, and shifting a
// plain 1 that far is undefined.
constexpr quint64 scalerViewportBit = quint64(1) << 1;
constexpr quint64 scalerRestrictionBit = quint64(1) << 2;
constexpr quint64 scalerModeBit = quint64(1) << 37;

class ScalerPropertyModelTest : public VideoInputDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VideoInputDatabaseTest::SetUp());
        definition->setWords(scalerViewportBit | scalerRestrictionBit | scalerModeBit, scalerRestrictionBit);
        definition->scalerNote = QStringLiteral("Scaler is not available in Low Latency mode.");
        // The provider hands out bare pointers to the fixture's own QActions and captures this, so
        // TearDown() has to withdraw it before the fixture goes away.
        ScalerPropertyModel::setGlobalActionsProvider([this] {
            return ScalerGlobalActions{&resetViewport, &snap, &resetToCanvas, &resetToInput};
        });
        // The three handlers test model first, because a commit made before open() finds no model
        // and is passed over.
        watchArray(inputArray, [this](Archive::ArrayChangeSignal const& signal) {
            if (model)
                model->onVideoInputStateArrayChange(signal);
        });
        watch(Halcyte::videoPropertiesTag, [this](Archive::ObjectChangeSignal const& signal) {
            if (model)
                model->onVideoPropertiesChange(signal);
        });
        watch(Halcyte::editPresetTag, [this](Archive::ObjectChangeSignal const& signal) {
            if (model)
                model->onEditPresetChange(signal);
        });
    }

    void TearDown() override
    {
        // The model goes first, while its actions and the database still exist. Left to the
        // destructor it would outlive the QActions, which are declared after it and so destroyed
        // before it.
        model.reset();
        ScalerPropertyModel::setGlobalActionsProvider({});
        VideoInputDatabaseTest::TearDown();
    }

    ScalerPropertyModel& open(bool offline = false)
    {
        configuration = std::make_unique<VideoTestConfiguration>(definition, offline);
        model = std::make_unique<ScalerPropertyModel>(*configuration, editor, nullptr);
        model->onProjectOpened();
        return *model;
    }

    std::shared_ptr<TestVideoDefinition> definition = std::make_shared<TestVideoDefinition>();
    std::unique_ptr<VideoTestConfiguration> configuration;
    std::unique_ptr<ScalerPropertyModel> model;
    QAction resetViewport{nullptr};
    QAction snap{nullptr};
    QAction resetToCanvas{nullptr};
    QAction resetToInput{nullptr};
};

TEST_F(ScalerPropertyModelTest, OfflineHidesTheInputAndItsActions)
{
    ScalerPropertyModel& offline = open(true);
    // Flags add up: 2 marks a property as shown and 1 as enabled, so 1 means hidden here and 3
    // further down means shown and enabled.
    EXPECT_EQ(int(offline.flags(1)), 1);
    EXPECT_FALSE(resetToInput.isVisible());
    EXPECT_FALSE(resetViewport.isVisible());
    EXPECT_EQ(offline.action(2), &snap);

    // Both are switched on again so that a hidden resetViewport below can only be the second
    // model's doing.
    resetToInput.setVisible(true);
    resetViewport.setVisible(true);
    definition->setWords(0, 0);
    ScalerPropertyModel& withoutViewport = open(false);
    EXPECT_EQ(int(withoutViewport.flags(1)), 3);
    EXPECT_TRUE(resetToInput.isVisible());
    EXPECT_FALSE(resetViewport.isVisible()) << "no viewport on this platform";
    EXPECT_EQ(int(withoutViewport.flags(4)), 1);
}

TEST_F(ScalerPropertyModelTest, LowLatencyTakesTheScalerAway)
{
    ScalerPropertyModel& scaler = open();
    EXPECT_EQ(scaler.value(3), QVariant(true));
    EXPECT_EQ(int(scaler.flags(16)), 1);
    change<VideoProperties>(Halcyte::videoPropertiesTag, [](VideoProperties& p) { p.ultraLowLatencyEnabled = true; });
    EXPECT_EQ(scaler.value(3), QVariant(false));
    // Ids 0 to 17 all drop to 2, shown but disabled. That includes the note at id 16, which was
    // hidden with flags 1 and now has to appear to explain the loss.
    for (int id = 0; id <= 17; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(int(scaler.flags(id)), 2);
    }
    QAction* const toggle = scaler.action(0);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_FALSE(resetToCanvas.isEnabled());
    EXPECT_EQ(scaler.value(16), QVariant(QStringLiteral("Scaler is not available in Low Latency mode.")));
}

TEST_F(ScalerPropertyModelTest, ViewportWidthMovesTheRightEdgeOnly)
{
    change<EditPreset>(Halcyte::editPresetTag,
                       [](EditPreset& preset) { preset.videoInputPreset(dviInput)->properties.regionLeft = 5; });
    ScalerPropertyModel& scaler = open();
    EXPECT_EQ(scaler.value(5), QVariant(5));
    // Edges are inclusive: left 5 and width 10 give right 5 + 10 - 1 = 14, while the other three
    // edges stay.
    EXPECT_TRUE(scaler.setValue(7, 10));
    EXPECT_EQ(editor.calls, QStringList{QStringLiteral("setViewport 5,0,14,1079 8")});
    EXPECT_EQ(scaler.value(7), QVariant(10));
}

TEST_F(ScalerPropertyModelTest, SameActiveAreaFreesTheAspectRatio)
{
    ScalerPropertyModel& scaler = open();
    QSignalSpy values(&scaler, &AbstractPropertyModel::valueChanged);
    EXPECT_TRUE(scaler.setValue(10, QRect(0, 0, 1800, 700)));
    EXPECT_EQ(editor.calls,
              (QStringList{QStringLiteral("setActiveArea 0,0,1799,699 0"), QStringLiteral("setActiveAreaAspectRatioLock 0")}));
    EXPECT_EQ(values.count(), 1);
    editor.calls.clear();
    // Only the left edge differs from the first rectangle, as 10 + 1790 - 1 is again 1799. The
    // call now carries 2 instead of 0, and no lock release follows it.
    EXPECT_TRUE(scaler.setValue(10, QRect(10, 0, 1790, 700)));
    EXPECT_EQ(editor.calls, QStringList{QStringLiteral("setActiveArea 10,0,1799,699 2")});
    EXPECT_TRUE(scaler.setValue(11, 3)) << "read only, yet accepted";
}

TEST_F(ScalerPropertyModelTest, NoSignalThenTheResolution)
{
    ScalerPropertyModel& scaler = open();
    EXPECT_FALSE(scaler.value(1).isValid());
    EXPECT_EQ(scaler.value(2), QVariant(QStringLiteral("No signal")));
    EXPECT_FALSE(resetViewport.isEnabled());

    changeInput(3, [](VideoInputState& state) {
        state.setLocked(true);
        state.resolution = QSize(1920, 1080);
    });
    EXPECT_EQ(scaler.value(1), QVariant(QSize(1920, 1080)));
    EXPECT_EQ(scaler.value(2), QVariant(QStringLiteral("1920x1080")));
    EXPECT_TRUE(resetViewport.isEnabled());
    EXPECT_TRUE(resetToInput.isEnabled());

    // Only the lock drops. The state still holds 1920x1080, so the text has to depend on the lock
    // and not on the size.
    changeInput(3, [](VideoInputState& state) { state.setLocked(false); });
    EXPECT_EQ(scaler.value(2), QVariant(QStringLiteral("No signal")));
    // The signal returns at the same size: its resolution shows again.
    changeInput(3, [](VideoInputState& state) { state.setLocked(true); });
    EXPECT_EQ(scaler.value(2), QVariant(QStringLiteral("1920x1080")));
}

TEST_F(ScalerPropertyModelTest, EditorChangesAreReadBack)
{
    ScalerPropertyModel& scaler = open();
    EXPECT_EQ(scaler.value(9), QVariant(3u));
    QSignalSpy values(&scaler, &AbstractPropertyModel::valueChanged);
    change<EditPreset>(Halcyte::editPresetTag, [](EditPreset& preset) {
        preset.activeAreaPreset()->scalingMode = 1;
        preset.videoInputPreset(dviInput)->properties.inputMode = 1;
    });
    editor.changed(PresetEditor::ActiveAreaChange);
    EXPECT_EQ(scaler.value(17).value<ScalingInterpolationMode>(), ScalingInterpolationMode::NearestNeighbour);
    EXPECT_EQ(scaler.value(9), QVariant(1u));
    QList<int> ids;
    for (auto const& call : values)
        ids << call.at(0).toInt();
    // The archive commit and the editor's own notice both reach the model, yet each changed id is
    // signalled once in total.
    EXPECT_EQ(ids, (QList<int>{9, 17}));
    // Text that does not convert to a mode is not refused; it reaches the editor as mode 0.
    EXPECT_TRUE(scaler.setValue(17, QStringLiteral("not a mode")));
    EXPECT_EQ(editor.calls.last(), QStringLiteral("setScalingMode 0"));
}

} // namespace
