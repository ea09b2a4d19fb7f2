/*
 * Checks how BlackoutPropertyModel shows and edits the sharing of its group within a stack.
 * Stacking properties and member state committed to the database reach the model through watch(),
 * and ids 0 to 3 read back as group, mode, sharing flag and active flag. An edit goes through
 * setValue(2) and a command on the undo stack, then returns to the model as a committed change.
 * Two plain tests at the end need no database: one for the enum texts and registration, one for a
 * proxy model's handling of its source.
 */
#include "stage_database.h"

#include <models/stages/blackout_property_model.h>
#include <models/stages/stacking_meta_types.h>
#include <models/stages/stacking_property_model.h>

#include <platform_configurations/w6_platform_definition.h>

#include <gorvik_widgets/models/abstract_proxy_property_model.h>

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace StackingPropertyModelTestCases {

class StackingPropertyModelTest : public StageDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StageDatabaseTest::SetUp());
        // The model is a fixture member, so it exists before the database is open and until after
        // the base TearDown() has dropped these watches. The handlers therefore need no null test.
        watch(Halcyte::stackingPropertiesTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model.onStackingPropertiesChange(s); });
        watch(Halcyte::stackingMemberStateTag,
              [this](Archive::ObjectChangeSignal const& s) { m_model.onStackingMemberStateChange(s); });
    }

    // Writes straight to the archive and not through a command, so it leaves the undo stack alone
    // and works in any mode.
    void stackAs(StackingMode mode, bool enabled)
    {
        change<StackingProperties>(Halcyte::stackingPropertiesTag, [&](StackingProperties& p) {
            p.stackingMode = mode;
            p.setStackingEnabled(StackGroup::Blackout, enabled);
        });
    }

    W6PlatformDefinition m_definition;
    BlackoutPropertyModel m_model{m_definition, nullptr};
};

TEST_F(StackingPropertyModelTest, PropertiesZeroToThreeFollowTheProjectAndTheStack)
{
    change<StackingProperties>(Halcyte::stackingPropertiesTag, [](StackingProperties& p) {
        p.stackingMode = StackingMode::Member;
        p.setStackingEnabled(StackGroup::Blackout, true);
    });
    change<StackingMemberState>(Halcyte::stackingMemberStateTag,
                                [](StackingMemberState& s) { s.setStackingActive(StackGroup::Blackout, true); });
    m_model.onProjectOpened();

    QVariant const group = m_model.value(0);
    // The variant has to carry the enum type itself; a plain int could hold the same number but
    // would fail the type name check.
    EXPECT_STREQ(group.typeName(), "StackGroup");
    EXPECT_EQ(group.value<StackGroup>(), StackGroup::Blackout);
    QVariant const mode = m_model.value(1);
    EXPECT_STREQ(mode.typeName(), "StackingMode");
    EXPECT_EQ(mode.value<StackingMode>(), StackingMode::Member);
    EXPECT_EQ(m_model.value(2), QVariant(true));
    EXPECT_EQ(m_model.value(3), QVariant(true));
    EXPECT_TRUE(m_model.isStackingActiveMember());
    for (int id = 0; id <= 3; ++id)
        EXPECT_EQ(m_model.flags(id), AbstractPropertyModel::Flags(3)) << id;

    // Only the project's sharing flag can be set; the others are refused.
    for (int id : {0, 1, 3})
        EXPECT_FALSE(m_model.setValue(id, QVariant(false))) << id;
}

TEST_F(StackingPropertyModelTest, SharingIsSetOnlyOnTheLeaderAsOneUndoStep)
{
    struct Case {
        StackingMode mode;
        bool accepted;
    };
    Case const cases[] = {{StackingMode::Disabled, false}, {StackingMode::Member, false}, {StackingMode::Leader, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // Each case starts with sharing off, so an accepted edit is a real change. Signals caused
        // by this setup come before the spy exists and are not counted.
        stackAs(c.mode, false);
        m_model.onProjectOpened();
        m_stack.clear();
        QSignalSpy values(&m_model, &AbstractPropertyModel::valueChanged);

        EXPECT_EQ(m_model.setValue(2, QVariant(true)), c.accepted);
        EXPECT_EQ(m_stack.count(), c.accepted ? 1 : 0);
        EXPECT_EQ(stored<StackingProperties>(Halcyte::stackingPropertiesTag)->stackingEnabled(StackGroup::Blackout),
                  c.accepted);
        // The value follows the committed change, not the edit.
        EXPECT_EQ(m_model.value(2), QVariant(c.accepted));
        EXPECT_EQ(values.count(), c.accepted ? 1 : 0);
        if (c.accepted) {
            EXPECT_EQ(values.at(0).at(0).toInt(), 2);
            // The same value again changes nothing.
            EXPECT_FALSE(m_model.setValue(2, QVariant(true)));
            EXPECT_EQ(m_stack.count(), 1);
            // The undo puts the old flag back in the archive, and the model hears of it through
            // the same watch, with no call from the test.
            m_stack.undo();
            EXPECT_EQ(m_model.value(2), QVariant(false));
        }
    }
}

TEST_F(StackingPropertyModelTest, ChangesOfOtherGroupsAreSilent)
{
    m_model.onProjectOpened();
    QSignalSpy values(&m_model, &AbstractPropertyModel::valueChanged);
    change<StackingProperties>(Halcyte::stackingPropertiesTag,
                               [](StackingProperties& p) { p.setStackingEnabled(StackGroup::Freeze, true); });
    change<StackingMemberState>(Halcyte::stackingMemberStateTag,
                                [](StackingMemberState& s) { s.setStackingActive(StackGroup::Camera, true); });
    // These counts prove that both commits were dispatched; without them, zero signals could also
    // mean that nothing had reached the model.
    EXPECT_EQ(changesOf(Halcyte::stackingPropertiesTag), 1);
    EXPECT_EQ(changesOf(Halcyte::stackingMemberStateTag), 1);
    EXPECT_EQ(values.count(), 0);
}

TEST_F(StackingPropertyModelTest, OnlyAnActiveMemberIsDrivenByTheLeader)
{
    struct Case {
        StackingMode mode;
        bool active;
        bool driven;
    };
    Case const cases[] = {
        {StackingMode::Member, true, true},
        {StackingMode::Member, false, false},
        {StackingMode::Leader, true, false},
        {StackingMode::Disabled, true, false},
    };
    for (Case const& c : cases) {
        // Folds mode and active flag into one number for the trace: a mode of value 2 with active
        // true prints 21.
        SCOPED_TRACE(int(c.mode) * 10 + c.active);
        // Sharing stays on throughout, so mode and active flag alone decide. onProjectOpened() is
        // not called: the model has to follow from the commits.
        stackAs(c.mode, true);
        change<StackingMemberState>(Halcyte::stackingMemberStateTag,
                                    [&](StackingMemberState& s) { s.setStackingActive(StackGroup::Blackout, c.active); });
        EXPECT_EQ(m_model.isStackingActiveMember(), c.driven);
    }
}

TEST(StackingMetaTypesTest, TextsOfGroupsAndModes)
{
    EXPECT_EQ(toString(StackGroup::TestPattern), QStringLiteral("Test Pattern"));
    EXPECT_EQ(toString(StackingMode::Leader), QStringLiteral("Leader"));
    // A number outside the enumerators must still give a text.
    EXPECT_EQ(toString(StackingMode(9)), QStringLiteral("???"));
    // QMetaType::type() looks a type up by name and returns UnknownType for one that is not
    // registered, so this call has to come first.
    registerStackingMetaTypes();
    EXPECT_NE(QMetaType::type("StackGroup"), int(QMetaType::UnknownType));
    EXPECT_NE(QMetaType::type("StackingMode"), int(QMetaType::UnknownType));
}

TEST(ProxyPropertyModelTest, AProxyWithoutSourceAnswersTheEmptyDefaults)
{
    W6PlatformDefinition const definition;
    BlackoutPropertyModel source(definition, nullptr);
    AbstractProxyPropertyModel proxy;
    EXPECT_EQ(proxy.flags(4), AbstractPropertyModel::Flags());
    EXPECT_FALSE(proxy.value(0).isValid());
    EXPECT_EQ(proxy.action(0), nullptr);

    proxy.setSourceModel(&source);
    proxy.setSourceModel(&source);
    EXPECT_EQ(proxy.action(0), source.action(0));
    QSignalSpy relayed(&proxy, &AbstractPropertyModel::valueChanged);
    source.emitValueChanged(4);
    EXPECT_EQ(relayed.count(), 1) << "a second setting of the same source connects nothing twice";

    // Clearing the source must also cut the connection: the emission that follows leaves the count
    // at 1, and the proxy is back to its empty answers.
    proxy.setSourceModel(nullptr);
    source.emitValueChanged(4);
    EXPECT_EQ(relayed.count(), 1);
    EXPECT_EQ(proxy.flags(4), AbstractPropertyModel::Flags());
}

} // namespace StackingPropertyModelTestCases
