/*
 * Checks a model that shows and edits the name, fade time and transition of the selected presets.
 * A value is shown when the selected presets agree and is invalid when they differ; an edit writes
 * to all of them in one undo step. SetUp connects the selection and the preset array, then opens
 * the model, so selecting or editing is enough to refresh it. The platform's feature bits decide
 * whether fade and transition are available.
 */
#include "project_model_database.h"
#include "project_model_platform.h"

#include <models/project/preset_property_model.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace PresetPropertyModelTestCases {

class PresetPropertyModelTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        watchArray(Halcyte::PRESET_ARRAY_ID,
                   [this](Archive::ArrayChangeSignal const& s) { m_model.onPresetArrayChange(s); });
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &m_model,
                         &PresetPropertyModel::handleSelectionChange);
        // Both feature bits are on here; the test that needs fewer builds its own model.
        m_model.onProjectOpened(ProjectModelPlatform(ProjectModelPlatform::bit(3) | ProjectModelPlatform::bit(4)));
    }

    // The transition is the same for every preset made here, so a selection can be mixed in name
    // or fade time but never in transition.
    unsigned int addNamedPreset(double number, QString const& name, quint32 fadeTime)
    {
        return addPreset(number, [&](Preset& preset) {
            preset.name = name;
            preset.fadeTime = fadeTime;
            preset.transition = FadeThroughBlack;
        });
    }

    void select(std::initializer_list<unsigned int> presetIds)
    {
        selection().selectPresets(ids(presetIds, 1000), SelectionManager::ClearAndSelect);
    }

    PresetPropertyModel m_model{nullptr};
};

TEST_F(PresetPropertyModelTest, FadeTimesAreLimitedToFiveMinutes)
{
    unsigned int const a = addNamedPreset(1, QStringLiteral("A"), 1000);
    unsigned int const b = addNamedPreset(2, QStringLiteral("B"), 2000);
    select({a, b});
    // 1000 and 2000 differ, so there is no common fade time, while the shared transition still
    // shows.
    EXPECT_FALSE(m_model.value(PresetPropertyModel::FadeTimeProperty).isValid()) << "mixed";
    EXPECT_EQ(m_model.value(PresetPropertyModel::TransitionProperty), QVariant(1u));

    // Five minutes is 5 * 60 * 1000 = 300000 ms, so 400000 is cut to that. Both presets are
    // written by a single command.
    EXPECT_TRUE(m_model.setValue(PresetPropertyModel::FadeTimeProperty, 400000u));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(stored<Preset>(Halcyte::PRESET_ARRAY_ID, a)->fadeTime, 300000u);
    EXPECT_EQ(stored<Preset>(Halcyte::PRESET_ARRAY_ID, b)->fadeTime, 300000u);
    EXPECT_EQ(m_model.value(PresetPropertyModel::FadeTimeProperty), QVariant(300000u));

    // A command is built only if some preset would change, so the undo stack does not grow.
    EXPECT_FALSE(m_model.setFadeTime(300000)) << "every preset has it already";
    EXPECT_EQ(m_stack.count(), 1);
}

TEST_F(PresetPropertyModelTest, ASingleUnnamedPresetShowsItsDefaultName)
{
    unsigned int const unnamed = addNamedPreset(7, QString(), 0);
    unsigned int const named = addNamedPreset(8, QStringLiteral("Show"), 0);
    unsigned int const other = addNamedPreset(9, QString(), 0);
    struct Case {
        char const* name;
        std::initializer_list<unsigned int> presets;
        QVariant value;
        int flags;
    };
    // The default name is built from the preset number, 7 giving "Preset 7", and 0x100 is added to
    // the usual flags 3 to mark it as not stored. It appears for a single preset only: 7 and 9
    // would have different defaults, so two unnamed presets show an empty name, which unlike the
    // mixed case is still a valid value.
    Case const cases[] = {
        {"one unnamed", {unnamed}, QVariant(QStringLiteral("Preset 7")), 0x103},
        {"one named", {named}, QVariant(QStringLiteral("Show")), 3},
        {"two unnamed", {unnamed, other}, QVariant(QString()), 3},
        {"named and unnamed", {unnamed, named}, QVariant(), 3},
        {"none", {}, QVariant(), 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.presets);
        EXPECT_EQ(m_model.value(PresetPropertyModel::NameProperty), c.value);
        EXPECT_EQ(int(m_model.flags(PresetPropertyModel::NameProperty)), c.flags);
    }

    // The loop ended with nothing selected, so the unnamed preset is selected again before
    // editing.
    select({unnamed});
    EXPECT_FALSE(m_model.setName(QStringLiteral("Preset 7"))) << "typing the shown default builds nothing";
    EXPECT_TRUE(m_model.setName(QStringLiteral("Opening")));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_model.value(PresetPropertyModel::NameProperty), QVariant(QStringLiteral("Opening")));
    // Once a name is stored, the 0x100 mark goes.
    EXPECT_EQ(int(m_model.flags(PresetPropertyModel::NameProperty)), 3);
}

TEST_F(PresetPropertyModelTest, FeatureBitsDecideFadeAndTransition)
{
    unsigned int const preset = addNamedPreset(1, QStringLiteral("A"), 1500);
    struct Case {
        char const* name;
        quint64 flags;
        QVariant fade;
        QVariant transition;
        int fadeFlags;
        int transitionFlags;
    };
    // Without bit 4 the transition keeps its value but loses its flags. Without either bit both
    // properties read as a valid 0, although the preset still stores 1500.
    Case const cases[] = {
        {"fade and transition", ProjectModelPlatform::bit(3) | ProjectModelPlatform::bit(4), QVariant(1500u),
         QVariant(1u), 3, 3},
        {"fade only", ProjectModelPlatform::bit(3), QVariant(1500u), QVariant(1u), 3, 0},
        {"neither", 0, QVariant(0u), QVariant(0u), 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PresetPropertyModel model(nullptr);
        model.onProjectOpened(ProjectModelPlatform(c.flags));
        select({preset});
        // This local model is not connected to the selection signal, so it has to be told to read
        // the selection.
        model.refresh();
        EXPECT_EQ(model.value(PresetPropertyModel::FadeTimeProperty), c.fade);
        EXPECT_EQ(model.value(PresetPropertyModel::TransitionProperty), c.transition);
        EXPECT_EQ(int(model.flags(PresetPropertyModel::FadeTimeProperty)), c.fadeFlags);
        EXPECT_EQ(int(model.flags(PresetPropertyModel::TransitionProperty)), c.transitionFlags);
    }
}

TEST_F(PresetPropertyModelTest, OtherSelectionsLeaveTheValuesAndRefusedEditsRecordNothing)
{
    unsigned int const preset = addNamedPreset(1, QStringLiteral("A"), 1500);
    select({preset});
    QSignalSpy values(&m_model, &AbstractPropertyModel::valueChanged);
    // Neither call touches the preset selection, so the preset's values must stay and no signal
    // may follow.
    selection().selectFixtures(ids({}), SelectionManager::ClearAndSelect);
    selection().selectGroup(0, SelectionManager::ClearAndSelect);
    EXPECT_EQ(values.count(), 0);
    EXPECT_EQ(m_model.value(PresetPropertyModel::NameProperty), QVariant(QStringLiteral("A")));

    selection().clear(Halcyte::PRESET_ARRAY_ID);
    EXPECT_FALSE(m_model.setFadeTransition(0)) << "no preset selected: the command is refused";
    EXPECT_FALSE(m_model.setValue(3, 1));
    // Presets added by the fixture leave no undo steps, so a count of 0 shows that neither refused
    // edit was recorded.
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace PresetPropertyModelTestCases
