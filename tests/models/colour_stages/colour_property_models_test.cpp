/*
 * Tests the global and the override colour model side by side on one project, checking values,
 * flags, change signals and undo steps. Both models share the editor and the support tracker;
 * output and preview changes are forwarded to both, selection changes only to the override model.
 * Tests usually store their starting state, call open() so that the models read it, and then write
 * through setValue() or change the stored objects. The numeric ids are the models' property ids.
 */
#include "colour_model_database.h"
#include "../project/project_model_platform.h"

#include <models/colour_stages/colour_override_property_model.h>
#include <models/colour_stages/system_colour_property_model.h>

#include <QAction>

#include <gtest/gtest.h>

#include <vector>

namespace ColourPropertyModelsTestCases {

// Takes the first signal argument, the property id, in the order of emission. Comparing the whole
// list therefore also catches extra, repeated or reordered signals.
std::vector<int> signalledIds(QSignalSpy const& spy)
{
    std::vector<int> ids;
    for (QList<QVariant> const& call : spy)
        ids.push_back(call.at(0).toInt());
    return ids;
}

class ColourPropertyModelsTest : public ColourModelDatabaseTest
{
protected:
    // Preset changes need no watch here, since they reach the models through the editor that the
    // base class already watches for.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourModelDatabaseTest::SetUp());
        watch(Halcyte::outputColorimetryStateTag, [this](Archive::ObjectChangeSignal const& signal) {
            global.onOutputColorimetryStateChange(signal);
            overrides.onOutputColorimetryStateChange(signal);
        });
        watch(Halcyte::spectralPreviewUiParamsTag, [this](Archive::ObjectChangeSignal const& signal) {
            global.onSpectralPreviewUiChange(signal);
            overrides.onSpectralPreviewUiChange(signal);
        });
        // Has to be connected before a test selects something, as the override model learns of its
        // scope through this signal.
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &overrides,
                         &ColourOverridePropertyModel::handleSelectionChange);
    }

    // Kept out of SetUp so that a test can first store the state the models are to find on
    // opening.
    void open()
    {
        global.onProjectOpened();
        overrides.onProjectOpened();
    }

    // Two grouped pairs of fixtures; the groups carry colour overrides.
    void addGroups()
    {
        groupA = addGroup({addFixture(panelType, layer), addFixture(panelType, layer)});
        groupB = addGroup({addFixture(panelType, layer), addFixture(panelType, layer)});
        editColour([this](ColourPreset& c) {
            // Only parameters are stored for the groups. Their gains start without an override, so
            // a gain override in a test comes from the test's own write.
            c.setColourParameters(groupTag(groupA), ColourParameters());
            c.setColourParameters(groupTag(groupB), ColourParameters());
        });
    }

    // Replaces the earlier selection, so selecting groupB after groupA leaves groupB alone
    // selected.
    void selectGroups(std::initializer_list<unsigned int> groups)
    {
        selection().selectGroups(ids(groups, 200), SelectionManager::ClearAndSelect);
    }

    SystemColourPropertyModel global{editor, support, nullptr};
    ColourOverridePropertyModel overrides{editor, support, nullptr};
    unsigned int groupA = 0;
    unsigned int groupB = 0;
};

// The common maximum (7) is the lowest output luminance and the absolute maximum (5) the highest:
// 900 and 1200 for the two outputs here. As long as no luminance is set, property 4 shows the
// common one.
TEST_F(ColourPropertyModelsTest, UnsetLuminanceFollowsTheCommonMaximum)
{
    setLuminances({{1, 900}, {2, 1200}});
    open();
    EXPECT_EQ(global.value(4), QVariant(900u));
    EXPECT_EQ(global.value(7), QVariant(900u));
    EXPECT_EQ(global.value(5), QVariant(1200u));
    EXPECT_EQ(global.metaData(7, 0).toString(), QStringLiteral("Common achievable luminance for all fixtures: 900Nits"));
    EXPECT_EQ(global.metaData(5, 0).toString(), QStringLiteral("Maximum achievable luminance for any fixture: 1200Nits"));
    EXPECT_FALSE(global.metaData(5, 1).isValid());

    QSignalSpy values(&global, &AbstractPropertyModel::valueChanged);
    // The lowest value drops from 900 to 700 while output 2 still holds 1200, so 7 and the
    // luminance that follows it are signalled and 5 is not.
    setLuminances({{1, 700}});
    EXPECT_EQ(global.value(4), QVariant(700u));
    EXPECT_EQ(signalledIds(values), (std::vector<int>{7, 4}));

    global.setValue(4, 500u);
    // Edits made by the test helpers do not count on this stack; the two luminance changes above
    // left no step.
    EXPECT_EQ(m_stack.count(), 1) << "one step";
    EXPECT_EQ(global.value(4), QVariant(500u));
    values.clear();
    // The common maximum moves once more, to 600, but the luminance is now a stored value and no
    // longer follows it.
    setLuminances({{1, 600}});
    EXPECT_EQ(global.value(4), QVariant(500u)) << "a set luminance stays";
}

// Overdrive doubles the 1200 nits to 2400. With the limit on, the lower of 2400 and 1500 applies,
// giving 1500; with it off, the full 2400 remains.
TEST_F(ColourPropertyModelsTest, EffectiveMaximumDoublesWithOverdriveAndHoldsToTheLimit)
{
    setLuminances({{1, 1200}});
    open();
    struct Case {
        bool limitEnabled;
        unsigned int expected;
    };
    global.setValue(8, true);
    global.setValue(10, 1500);
    for (Case const c : {Case{true, 1500u}, Case{false, 2400u}}) {
        SCOPED_TRACE(c.limitEnabled);
        global.setValue(9, c.limitEnabled);
        EXPECT_EQ(global.value(6), QVariant(c.expected));
    }
    EXPECT_EQ(global.value(10), QVariant(1500));
    // The four steps are overdrive, the limit value and the two writes of the limit switch in the
    // loop. They are counted before the override part adds its own.
    EXPECT_EQ(m_stack.count(), 4) << "each accepted write one step";

    addGroups();
    selectGroups({groupA});
    overrides.setValue(8, true);
    overrides.setValue(9, true);
    overrides.setValue(10, 1500);
    EXPECT_EQ(overrides.value(6), QVariant(1500u));
    EXPECT_EQ(overrides.value(10), QVariant::fromValue(quint16(1500)));
    EXPECT_EQ(colour().colourParameters(groupTag(groupA)).brightnessLimit, 1500);
    // The loop ended with the global limit off, so false here shows that the override's true went
    // to the group alone. The limit value could not show this, being 1500 in both places.
    EXPECT_EQ(colour().colourParameters(canvasTag()).brightnessLimitEnabled, false) << "the canvas keeps its own";
}

// Property 30 is stored as true but reads false while 28 is off. In the flags, 1 stands for
// editable and 2 for shown, so 30 goes from 2 to 3 once 28 is on.
TEST_F(ColourPropertyModelsTest, NightveilOffDisablesUniformity)
{
    editColour([](ColourPreset& c) {
        ColourParameters p;
        p.nightveilEnabled = false;
        p.solvenorEnabled = true;
        c.setColourParameters(canvasTag(), p);
    });
    open();
    EXPECT_EQ(global.value(30), QVariant(false));
    EXPECT_EQ(int(global.flags(30)), 2);
    EXPECT_EQ(int(global.flags(27)), 1) << "the low-end boost is never shown";
    EXPECT_EQ(int(global.flags(31)), 7);

    QSignalSpy values(&global, &AbstractPropertyModel::valueChanged);
    QSignalSpy flags(&global, &AbstractPropertyModel::flagsChanged);
    global.setValue(28, true);
    // Turning on 28 also reveals the stored value of 30, hence two value signals but a single undo
    // step: the stored setting behind 30 was not written.
    EXPECT_EQ(signalledIds(values), (std::vector<int>{28, 30}));
    EXPECT_EQ(signalledIds(flags), (std::vector<int>{30}));
    EXPECT_EQ(global.value(30), QVariant(true));
    EXPECT_EQ(int(global.flags(30)), 3);
    EXPECT_EQ(m_stack.count(), 1);
}

// A property reads as a value only when the selected groups agree on it. Red is 1000 in one group
// and 2000 in the other and turns invalid, while the untouched intensity still reads 65535.
TEST_F(ColourPropertyModelsTest, GroupsThatDifferReadInvalid)
{
    addGroups();
    open();
    ASSERT_TRUE(editor.getEditColourPreset());
    selectGroups({groupA});
    overrides.setValue(22, 1000u);
    EXPECT_EQ(m_stack.count(), 1);
    selectGroups({groupB});
    overrides.setValue(22, 2000u);
    EXPECT_EQ(overrides.value(22), QVariant(2000u));

    selectGroups({groupA, groupB});
    EXPECT_FALSE(overrides.value(22).isValid());
    EXPECT_EQ(overrides.value(21), QVariant(65535u)) << "the same intensity";
    EXPECT_EQ(overrides.value(28), QVariant(true));
    selectGroups({groupA});
    EXPECT_EQ(overrides.value(22), QVariant(1000u));
    // Both writes were overrides, so the global red gain must still be at its full default.
    EXPECT_EQ(colour().colourGains(canvasTag()).red, 65535) << "the canvas keeps its gain";
}

// With nothing selected the override model does not reset uniformly: some properties turn invalid,
// while others keep the value they last had.
TEST_F(ColourPropertyModelsTest, AnEmptySelectionKeepsThe32BitValues)
{
    addGroups();
    editColour([this](ColourPreset& c) {
        ColourParameters p;
        p.colourSpace.gamma = 9000;
        p.overdriveEnabled = true;
        c.setColourParameters(groupTag(groupA), p);
    });
    // With a single output the lowest and the highest luminance are equal, so 5 and 7 both read
    // 800 below, whatever is selected.
    setLuminances({{1, 800}});
    open();
    selectGroups({groupA});
    EXPECT_EQ(overrides.value(26), QVariant(9000));
    EXPECT_EQ(overrides.value(8), QVariant(true));

    selection().clear(Halcyte::GROUP_ARRAY_ID);
    EXPECT_EQ(overrides.value(26), QVariant(9000)) << "kept from the previous selection";
    EXPECT_EQ(overrides.value(22), QVariant(65535u));
    for (int id : {4, 8, 9, 10, 11, 12, 18, 20, 28, 29, 32})
        EXPECT_FALSE(overrides.value(id).isValid()) << id;
    // Property 30 reads plain false here instead of invalid, although 28, on which it depends, is
    // invalid.
    EXPECT_EQ(overrides.value(30), QVariant(false));
    EXPECT_EQ(overrides.value(5), QVariant(800u));
    EXPECT_EQ(overrides.value(7), QVariant(800u));
    EXPECT_TRUE(overrides.value(19).isValid());
}

// Panel sets are or-ed and equal states are kept: 0x05 in 8 bits with 0x0300 in 16 bits gives
// 0x0305 in 16 bits, and state 1 with state 1 stays 1.
TEST_F(ColourPropertyModelsTest, SolvenorSupportMergesOverTheSelectedGroups)
{
    addGroups();
    open();
    Solvenor::SupportData a{1, bitvector(8, 0x05)};
    Solvenor::SupportData b{1, bitvector(16, 0x0300)};
    support.groups = {{groupA, a}, {groupB, b}};
    QSignalSpy values(&overrides, &AbstractPropertyModel::valueChanged);
    selectGroups({groupA, groupB});
    auto merged = overrides.value(31).value<Solvenor::ScopeSupportData>();
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(merged->state, 1u);
    EXPECT_EQ(merged->panels, bitvector(16, 0x0305)) << "or-ed over the longer set";

    // Changing the map alone notifies nobody; the model takes up the new state with the report
    // below. States 0 and 1 then merge to 2, the value for a mixture.
    support.groups[groupB].state = 0;
    values.clear();
    support.report({groupB});
    EXPECT_EQ(overrides.value(31).value<Solvenor::ScopeSupportData>()->state, 2u) << "states differ";
    EXPECT_EQ(signalledIds(values), std::vector<int>{31});

    // One selected group without data makes the merged result empty; the data of the other group
    // is not shown on its own.
    support.groups.erase(groupA);
    support.report({groupA});
    EXPECT_FALSE(overrides.value(31).value<Solvenor::ScopeSupportData>().has_value()) << "one group without data";

    values.clear();
    support.report({0xFFFFFFFF});
    EXPECT_TRUE(values.isEmpty()) << "the canvas is not the override's scope";

    // The global model reads the global data unmerged, so its state of 3 comes through as it is.
    support.global = Solvenor::SupportData{3, bitvector(4, 0x1)};
    support.report({0xFFFFFFFF});
    EXPECT_EQ(global.value(31).value<Solvenor::ScopeSupportData>()->state, 3u);

    // Group B still has an entry in the tracker, so the empty result comes from fixtures being
    // selected, not from a lack of data.
    selection().selectFixtures(ids({1}), SelectionManager::ClearAndSelect);
    EXPECT_FALSE(overrides.value(31).value<Solvenor::ScopeSupportData>().has_value()) << "fixtures have none";
}

// Preview settings are stored in the preview's own parameter object instead of the preset, and
// writing them leaves the undo stack empty.
TEST_F(ColourPropertyModelsTest, PreviewWritesMakeNoUndoStep)
{
    open();
    QSignalSpy values(&global, &AbstractPropertyModel::valueChanged);
    EXPECT_EQ(global.value(18), QVariant(6500));
    global.setValue(18, 5000);
    global.setValue(20, 7u);
    EXPECT_EQ(stored<SpectralPreviewUiParams>(Halcyte::spectralPreviewUiParamsTag)->previewTemperature, 5000);
    EXPECT_EQ(stored<SpectralPreviewUiParams>(Halcyte::spectralPreviewUiParamsTag)->previewPanelId, 7u);
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(global.value(18), QVariant(5000));
    // Two properties were written, yet only the temperature is signalled.
    EXPECT_EQ(signalledIds(values), std::vector<int>{18}) << "the batch hash was kept before the write";

    // The override model writes to the same preview object as the global one, so its 4000 replaces
    // the 5000 stored above, and this works with no group selected.
    EXPECT_TRUE(overrides.setValue(18, 4000));
    EXPECT_EQ(stored<SpectralPreviewUiParams>(Halcyte::spectralPreviewUiParamsTag)->previewTemperature, 4000);
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ColourPropertyModelsTest, ResetIsOneStepAndPanelInfosFollowTheArray)
{
    open();
    global.setValue(22, 100u);
    ASSERT_EQ(global.value(22), QVariant(100u));
    // Action 0 is the reset and the only action. Triggering it adds a second step after the gain
    // write and brings red back to 65535.
    global.action(0)->trigger();
    EXPECT_EQ(global.value(22), QVariant(65535u));
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(global.action(0)->text(), QStringLiteral("Reset To Defaults"));
    EXPECT_EQ(global.action(1), nullptr);
    EXPECT_EQ(global.name(), QStringLiteral("Global Colour"));
    EXPECT_EQ(overrides.name(), QStringLiteral("Colour"));

    QSignalSpy values(&global, &AbstractPropertyModel::valueChanged);
    // A default-constructed signal names no changed objects, so the model must neither signal nor
    // alter its empty map.
    global.onSpectralPreviewParamArrayChange(Archive::ArrayChangeSignal());
    EXPECT_TRUE(values.isEmpty()) << "a change of nothing";
    EXPECT_EQ(global.value(19).value<BatchHashToRgbfParamsMap>().size(), 0);
    // Looking up each type by its name must give the same id as the type itself, which is what
    // code that knows a type only by name depends on.
    EXPECT_EQ(QMetaType::type("Clarivane::Gains"), qMetaTypeId<Clarivane::Gains>());
    EXPECT_EQ(QMetaType::type("BatchHashToRgbfParamsMap"), qMetaTypeId<BatchHashToRgbfParamsMap>());
    EXPECT_EQ(QMetaType::type("Solvenor::ScopeSupportData"), qMetaTypeId<Solvenor::ScopeSupportData>());
}

} // namespace ColourPropertyModelsTestCases
