/*
 * Tests the proxies that lay live-control values over the colour models, first for the global
 * colour and then for the selected groups or fixtures. A proxy reads the stored value from its
 * source model and replaces or scales it when a control applies; its flags tell whether a property
 * is driven, whether the control is in force and whether it can be edited. For overrides, a
 * further model of switches supplies the context that decides between global, group and no
 * controls. Sources are therefore opened and connected before the proxy.
 */
#include "colour_model_database.h"
#include "../project/project_model_platform.h"

#include <models/project/overrides_property_model.h>
#include <models/colour_stages/colour_override_property_model.h>
#include <models/colour_stages/colour_override_proxy_property_model.h>
#include <models/colour_stages/system_colour_property_model.h>
#include <models/colour_stages/system_colour_proxy_property_model.h>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace ColourProxyPropertyModelsTestCases {

// A control with this value exists but has received nothing yet. It still marks its property as
// driven.
constexpr double noValue = std::numeric_limits<double>::infinity();

class SystemColourProxyTest : public ColourModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourModelDatabaseTest::SetUp());
        // Lets a test switch live control while the proxy is open; the last part of the test below
        // needs this.
        watch(Halcyte::liveControlProfileTag,
              [this](Archive::ObjectChangeSignal const& signal) { proxy.onLiveControlProfileChange(signal); });
        // Values other than the defaults make scaling and replacing easy to tell apart: red
        // becomes 200 and luminance 700, while the other gains stay at 65535.
        editColour([](ColourPreset& c) {
            ColourGains gains;
            gains.red = 200;
            c.setColourGains(canvasTag(), gains);
            ColourParameters parameters;
            parameters.luminance = 700;
            c.setColourParameters(canvasTag(), parameters);
        });
    }

    // The proxy takes its stored values from the source, so the source has to be filled first.
    void open()
    {
        source.onProjectOpened();
        proxy.onProjectOpened();
    }

    // Declared before the proxy, which is given its address and must not outlive it.
    SystemColourPropertyModel source{editor, support, nullptr};
    SystemColourProxyPropertyModel proxy{&source, nullptr};
};

// Gain controls are percentages of the stored gain, so 50 on a red of 200 gives 100. Brightness
// replaces the stored luminance outright. Without a received value, a gain counts as 100% and the
// luminance stays as stored.
TEST_F(SystemColourProxyTest, LiveValuesReplaceOrScaleTheStoredOnes)
{
    enableLiveControl(true);
    addControl(1, Controllable::Global, Controllable::RedGain, 50.0);
    addControl(2, Controllable::Global, Controllable::Brightness, noValue);
    addControl(3, Controllable::Global, Controllable::Unnamed27, 0.5);
    addControl(4, Controllable::Global, Controllable::GreenGain, noValue);
    addControl(5, Controllable::Global, Controllable::Unnamed26, 3.0);
    // A group control among the global ones, to show that the global proxy passes it over.
    addControl(6, Controllable::Group, Controllable::BlueGain, 10.0, 0);
    open();

    EXPECT_EQ(proxy.value(22), QVariant(100u)) << "50% of 200";
    EXPECT_EQ(proxy.value(23), QVariant(65535u)) << "no value yet: 100%";
    EXPECT_EQ(proxy.value(4), QVariant(700u)) << "no value yet: the stored luminance";
    // 0x1000 marks a property as driven and 0x2000 says the control is in force; the mask also
    // includes bit 1, which must be clear because a driven property is not editable.
    EXPECT_EQ(int(proxy.flags(4)) & 0x3001, 0x3000) << "driven, in force and not editable";
    EXPECT_EQ(proxy.value(28), QVariant(2));
    // The control's 3.0 is shown as a percentage, 300.
    EXPECT_EQ(proxy.value(27), QVariant(300.0));
    EXPECT_EQ(proxy.value(24), QVariant(65535u)) << "group controls do not drive the global colour";
    EXPECT_EQ(int(proxy.flags(24)), 3);

    QSignalSpy values(&proxy, &AbstractPropertyModel::valueChanged);
    // Changes the stored control itself, so the new value travels through the array watch and the
    // tracker to the proxy. Only the luminance may be signalled, since the other controls did not
    // move.
    edit([] {
        Archive::ObjectPtr<LiveControlValue>(Archive::getMod(controlArray, 2, Archive::CurrentDatabase))->value = 450.0;
    });
    EXPECT_EQ(proxy.value(4), QVariant(450.0));
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toInt(), 4);

    enableLiveControl(false);
    EXPECT_EQ(proxy.value(22), QVariant(200u));
    // With live control off, 0x2000 disappears and the editable bit returns, but 0x1000 stays
    // because the red control still exists. Intensity, which has no control, has plain 3.
    EXPECT_EQ(int(proxy.flags(22)), 0x1003) << "marked only, still editable";
    EXPECT_EQ(int(proxy.flags(21)), 3);
}

// Builds the three cases an override can meet: groupA with two fixtures, groupB with one, and a
// loose fixture in no group.
class ColourOverrideProxyTest : public ColourModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourModelDatabaseTest::SetUp());
        // The switches first, so that the proxy reads them settled.
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &switches,
                         &OverridesPropertyModel::handleSelectionChange);
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &source,
                         &ColourOverridePropertyModel::handleSelectionChange);
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &proxy,
                         &ColourOverrideProxyPropertyModel::handleSelectionChange);
        groupedFixture = addFixture(panelType, layer);
        groupA = addGroup({groupedFixture, addFixture(panelType, layer)});
        groupB = addGroup({addFixture(panelType, layer)});
        loose = addFixture(panelType, layer);
        // Switched on before open(), because this class does not forward profile changes to the
        // proxy.
        enableLiveControl(true);
    }

    // The proxy comes last because it reads both other models when it opens.
    void open()
    {
        switches.onProjectOpened(platform);
        source.onProjectOpened();
        proxy.onProjectOpened();
    }

    ProjectModelPlatform platform;
    OverridesPropertyModel switches{editor, nullptr};
    ColourOverridePropertyModel source{editor, support, nullptr};
    // Holds pointers to source and switches, so it is declared after both and destroyed before
    // them.
    ColourOverrideProxyPropertyModel proxy{&source, &switches, nullptr};
    unsigned int groupA = 0;
    unsigned int groupB = 0;
    unsigned int loose = 0;
    unsigned int groupedFixture = 0;
};

// Only groupA has group controls, but both selected groups are overridden. The proxy cannot show
// one answer for both, so the switch reads partly checked and the luminance invalid, while the
// flags still report a control in force.
TEST_F(ColourOverrideProxyTest, SeveralOverriddenGroupsWithGroupControlsAreAmbiguous)
{
    editColour([this](ColourPreset& c) {
        c.setColourParameters(groupTag(groupA), ColourParameters());
        c.setColourParameters(groupTag(groupB), ColourParameters());
    });
    addControl(1, Controllable::Group, Controllable::Unnamed30, 1.0, groupA);
    addControl(2, Controllable::Group, Controllable::Brightness, 300.0, groupA);
    addControl(3, Controllable::Global, Controllable::Gamma, 5000.0);
    open();

    selection().selectGroups(ids({groupA, groupB}, 200), SelectionManager::ClearAndSelect);
    EXPECT_EQ(proxy.getOverrideContext(), OverrideContext::Global);
    EXPECT_EQ(proxy.value(30), QVariant(1)) << "partly checked";
    EXPECT_FALSE(proxy.value(4).isValid());
    EXPECT_EQ(int(proxy.flags(30)) & 0x3001, 0x3000);
    // The stored gamma of 4096 shows instead of the control's 5000.
    EXPECT_EQ(proxy.value(26), QVariant(4096)) << "overridden groups ignore the global controls";

    // With groupA alone the ambiguity is gone: its controls give fully checked, 2, and 300.
    selection().selectGroups(ids({groupA}, 200), SelectionManager::ClearAndSelect);
    EXPECT_EQ(proxy.value(30), QVariant(2));
    EXPECT_EQ(proxy.value(4), QVariant(300.0));
}

TEST_F(ColourOverrideProxyTest, FixturesFollowTheControlsTheirOverrideContextNames)
{
    unsigned int const ownGains = addFixture(panelType, layer);
    // Placed in groupB, which has a red control of its own. If that control applied, it would show
    // 20% of 1000, which is 200, instead of the expected 1000.
    edit([&] { modFixture(ownGains)->setGroupId(groupB); });
    editColour([&](ColourPreset& c) {
        ColourGains gains;
        gains.red = 1000;
        c.setColourGains(Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::FIXTURE_ARRAY_ID, ownGains), gains);
    });
    addControl(1, Controllable::Global, Controllable::RedGain, 50.0);
    addControl(2, Controllable::Group, Controllable::RedGain, 10.0, groupA);
    addControl(3, Controllable::Group, Controllable::RedGain, 20.0, groupB);
    open();

    struct Case {
        char const* name;
        unsigned int fixture;
        QVariant red;
        int flags;
    };
    // Half of 65535 is 32767.5 and a tenth is 6553.5; both are cut down to whole numbers. 0x3002
    // means shown, driven and in force but not editable, while 3 is an ordinary editable property.
    std::vector<Case> const cases = {
        {"no group, no override: the global control", loose, QVariant(32767u), 0x3002},
        {"one group, no own gains: the group's control", groupedFixture, QVariant(6553u), 0x3002},
        {"own gains: no control", ownGains, QVariant(1000u), 3},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        selection().selectFixtures(ids({c.fixture}), SelectionManager::ClearAndSelect);
        EXPECT_EQ(proxy.value(22), c.red);
        EXPECT_EQ(int(proxy.flags(22)), c.flags);
    }
}

// The group has no gains of its own, so the global control drives it and red reads 32767. The
// signals below are emitted by hand without changing a switch, which tests only whether the proxy
// reacts to the id.
TEST_F(ColourOverrideProxyTest, OnlyTheContextAndColourSwitchesRecomputeTheControls)
{
    addControl(1, Controllable::Global, Controllable::RedGain, 50.0);
    open();
    selection().selectGroups(ids({groupA}, 200), SelectionManager::ClearAndSelect);
    EXPECT_EQ(proxy.value(22), QVariant(32767u));

    QSignalSpy flags(&proxy, &AbstractPropertyModel::flagsChanged);
    emit switches.valueChanged(4, QVariant(true));
    EXPECT_TRUE(flags.isEmpty());
    // The flags are signalled for this id although no control has changed, which shows that the
    // proxy worked them out again.
    emit switches.valueChanged(3, QVariant(true));
    EXPECT_FALSE(flags.isEmpty());

    // Only the proxy is closed. The source stays open, so red falls back to its stored 65535 and
    // is editable again.
    proxy.onProjectClosed();
    EXPECT_EQ(proxy.value(22), QVariant(65535u)) << "nothing drives after the close";
    EXPECT_EQ(int(proxy.flags(22)), 3);
}

} // namespace ColourProxyPropertyModelsTestCases
