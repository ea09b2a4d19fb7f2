/*
 * Checks a model that shows which settings the selected fixtures or groups override, and switches
 * them. Selection changes arrive by signal, colour state comes from a preset editor stub, and the
 * hidden-marker state comes from the stored video properties. Property 0 tells what the selection
 * overrides, properties 1 and 3 pass edits to the editor, property 4 writes to the database, and
 * action 0 resets. A project is opened with a platform first, since its feature bits decide
 * whether property 4 can be enabled.
 */
#include "project_model_database.h"
#include "project_model_platform.h"

#include <models/project/overrides_property_model.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/video/video_properties.h>

#include <archive/object_tag.h>

#include <QAction>
#include <QSignalSpy>
#include <QUndoCommand>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace OverridesPropertyModelTestCases {

// The preset editor as the override switches see it: a colour part the test
// fills, switches it records, and a colour reset that is one undo step.
class OverridesPresetEditor : public ProjectModelPresetEditor
{
public:
    // The stack is kept by reference and must outlive the editor.
    explicit OverridesPresetEditor(QUndoStack& stack)
        : m_stack(stack)
    {
    }

    // Hands out the live member, so a test can edit colour in place and the model reads the new
    // state on its next refresh.
    ColourPreset const* getEditColourPreset() const override { return &colour; }
    bool setColourOverridden(bool on) override { return noteSwitch("colour", on); }
    bool setClarivaneOverridden(bool on) override { return noteSwitch("clarivane", on); }
    bool setColourGainsOverridden(bool on) override { return noteSwitch("gains", on); }
    // The pushed command has no effect of its own and colour is left as it was. It is there so
    // that the undo stack counts the colour reset as one step.
    void resetColourToDefaults(bool overrides) override
    {
        calls.push_back(overrides ? "reset overrides" : "reset preset");
        m_stack.push(new QUndoCommand(QStringLiteral("Reset Colour")));
    }

    // Editing colour directly tells nobody, so a test calls this afterwards to make the model read
    // it again.
    void change() { notifyChanged(AllChanges); }

    ColourPreset colour;
    std::vector<std::string> calls;

private:
    // Records the request without touching colour and always accepts it; for example,
    // noteSwitch("gains", false) appends "gains off".
    bool noteSwitch(char const* what, bool on)
    {
        calls.push_back(std::string(what) + (on ? " on" : " off"));
        return true;
    }

    QUndoStack& m_stack;
};

class OverridesPropertyModelTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        panelType = addTemplate(makeTemplate(FixTemplateKey{0x0101, 1, 1}));
        layer = addLayer();
        // Each selection call in a test updates the model before it returns, because both live on
        // the same thread and the connection is direct.
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &model,
                         &OverridesPropertyModel::handleSelectionChange);
        watch(Halcyte::videoPropertiesTag,
              [this](Archive::ObjectChangeSignal const& signal) { model.onVideoPropertiesChange(signal); });
    }

    static Archive::ObjectTag groupTag(unsigned int id)
    {
        return Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::GROUP_ARRAY_ID, id);
    }

    static int flagsOf(AbstractPropertyModel const& m, int id) { return int(m.flags(id)); }

    // The editor is declared before the model, which is built from it, so it is constructed first
    // and destroyed last. The undo stack belongs to the base class and therefore exists before
    // either.
    OverridesPresetEditor editor{m_stack};
    OverridesPropertyModel model{editor, nullptr};
    // Bit 31 is the platform feature that property 4 depends on; plain is the same platform type
    // without it.
    ProjectModelPlatform markers{ProjectModelPlatform::bit(31)};
    ProjectModelPlatform plain;
    unsigned int panelType = 0;
    unsigned int layer = 0;
};

TEST_F(OverridesPropertyModelTest, ContextFollowsWhatTheSelectionOverrides)
{
    unsigned int const a = addFixture(panelType, layer);
    unsigned int const b = addFixture(panelType, layer);
    unsigned int const loose = addFixture(panelType, layer);
    unsigned int const group = addGroup({a, b});
    model.onProjectOpened(plain);
    EXPECT_EQ(model.value(0).value<OverrideContext>(), OverrideContext::Undetermined) << "nothing selected";
    // Looking the type up by name gives the same id as the template only if it is registered under
    // exactly this name.
    EXPECT_EQ(QMetaType::type("OverrideContext"), qMetaTypeId<OverrideContext>());
    EXPECT_EQ(flagsOf(model, 0), 7);

    struct Case {
        char const* name;
        unsigned int array;
        bitvector ids;
        OverrideContext context;
    };
    // The context is the level directly above the selection. Fixtures a and b share a group, so it
    // is Group; loose has none and groups have no parent group, so both give Global; a with loose
    // mixes two levels and stays Undetermined.
    std::vector<Case> const cases = {
        {"grouped fixtures", 2, ids({a, b}), OverrideContext::Group},
        {"fixtures of no group", 2, ids({loose}), OverrideContext::Global},
        {"some grouped, some not", 2, ids({a, loose}), OverrideContext::Undetermined},
        {"groups", 3, ids({group}, 200), OverrideContext::Global},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Here 2 stands for fixtures and the other value in the table, 3, for groups.
        if (c.array == 2)
            selection().selectFixtures(c.ids, SelectionManager::ClearAndSelect);
        else
            selection().selectGroups(c.ids, SelectionManager::ClearAndSelect);
        EXPECT_EQ(model.value(0).value<OverrideContext>(), c.context);
    }
}

TEST_F(OverridesPropertyModelTest, FlagsFollowTheSelectedKind)
{
    unsigned int const a = addFixture(panelType, layer);
    unsigned int const group = addGroup({a});
    model.onProjectOpened(markers);
    QSignalSpy flags(&model, &AbstractPropertyModel::flagsChanged);

    // Property 3 stays at 3 for fixtures while 1, 2 and 4 become 1, hence three signals and not
    // four.
    selection().selectFixtures(ids({a}), SelectionManager::ClearAndSelect);
    EXPECT_EQ(flags.count(), 3) << "properties 1, 2 and 4";
    EXPECT_EQ((std::vector<int>{flagsOf(model, 1), flagsOf(model, 2), flagsOf(model, 3), flagsOf(model, 4)}),
              (std::vector<int>{1, 1, 3, 1}));
    EXPECT_EQ(model.value(2).toBool(), false);
    // An invalid value means a mixed selection, and toBool would turn that into false as well, so
    // validity needs its own check.
    EXPECT_TRUE(model.value(2).isValid()) << "single false for fixtures";

    selection().selectGroups(ids({group}, 200), SelectionManager::ClearAndSelect);
    EXPECT_EQ((std::vector<int>{flagsOf(model, 1), flagsOf(model, 2), flagsOf(model, 3), flagsOf(model, 4)}),
              (std::vector<int>{3, 3, 3, 3}));

    // A second model needs its own connection, as SetUp connected only the first. The group is
    // already selected, so going through the fixture and back makes the selection really change
    // after connecting.
    OverridesPropertyModel noMarkers(editor, nullptr);
    QObject::connect(&selection(), &SelectionManager::selectionChanged, &noMarkers,
                     &OverridesPropertyModel::handleSelectionChange);
    noMarkers.onProjectOpened(plain);
    selection().selectFixtures(ids({a}), SelectionManager::ClearAndSelect);
    selection().selectGroups(ids({group}, 200), SelectionManager::ClearAndSelect);
    EXPECT_EQ(flagsOf(noMarkers, 4), 1) << "hidden without the platform's flag";
    EXPECT_TRUE(noMarkers.value(4).isValid());
    EXPECT_FALSE(noMarkers.value(4).toBool());
}

TEST_F(OverridesPropertyModelTest, ValuesFoldOverTheSelectionAndFollowTheEditor)
{
    unsigned int const a = addFixture(panelType, layer);
    unsigned int const b = addFixture(panelType, layer);
    unsigned int const first = addGroup({a});
    unsigned int const second = addGroup({b});
    // Having parameters counts as overriding, whatever they contain: default-constructed ones are
    // enough to make property 1 true for this group.
    editor.colour.setColourParameters(groupTag(first), ColourParameters());
    model.onProjectOpened(plain);
    selection().selectGroups(ids({first, second}, 200), SelectionManager::ClearAndSelect);
    EXPECT_FALSE(model.value(1).isValid()) << "one group overrides, one does not: mixed";
    EXPECT_FALSE(model.action(0)->isEnabled());
    EXPECT_EQ(model.action(1), nullptr);
    EXPECT_EQ(model.action(0)->text(), QStringLiteral("Reset To Defaults"));

    selection().selectGroups(ids({first}, 200), SelectionManager::ClearAndSelect);
    EXPECT_TRUE(model.value(1).toBool());
    EXPECT_TRUE(model.action(0)->isEnabled());

    // The editor announces all changes at once, yet only property 1 has a new value, so exactly
    // one signal is expected.
    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    editor.colour.clearColourParameters(groupTag(first));
    editor.change();
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toInt(), 1);
    EXPECT_FALSE(model.value(1).toBool());
    EXPECT_FALSE(model.action(0)->isEnabled());

    // Ids 1 and 3 go to the colour and gains switches. The context at 0 cannot be set and 5 is no
    // known property; both are refused before the editor is called.
    EXPECT_TRUE(model.setValue(1, true));
    EXPECT_TRUE(model.setValue(3, false));
    EXPECT_FALSE(model.setValue(0, 1));
    EXPECT_FALSE(model.setValue(5, true));
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"colour on", "gains off"}));
    EXPECT_FALSE(model.value(5).isValid());
    // An unknown id still gets flags 3, so flags cannot be used to tell whether a property exists.
    EXPECT_EQ(flagsOf(model, 5), 3);

    model.onProjectClosed();
    // The group overrides again and is still selected, so a model that kept listening would now
    // turn property 1 to true.
    editor.colour.setColourParameters(groupTag(first), ColourParameters());
    editor.change();
    EXPECT_FALSE(model.value(1).toBool()) << "closed: the editor's changes no longer reach it";
}

TEST_F(OverridesPropertyModelTest, HiddenMarkersFollowTheVideoProperties)
{
    unsigned int const a = addFixture(panelType, layer);
    unsigned int const group = addGroup({a});
    model.onProjectOpened(markers);
    selection().selectGroups(ids({group}, 200), SelectionManager::ClearAndSelect);
    EXPECT_FALSE(model.value(4).toBool());

    QSignalSpy values(&model, &AbstractPropertyModel::valueChanged);
    // The edit makes the full round trip: one undo step changes the stored video properties for
    // this group, and their change signal brings the new value back to the model.
    EXPECT_TRUE(model.setValue(4, true));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_TRUE(stored<VideoProperties>(Halcyte::videoPropertiesTag)->hasGroupHiddenMarkerParameters(group));
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toInt(), 4);
    EXPECT_TRUE(model.value(4).toBool());
    EXPECT_TRUE(model.action(0)->isEnabled());
}

TEST_F(OverridesPropertyModelTest, ResetRunsTheColourAndTheMarkerResetAsTwoSteps)
{
    unsigned int const a = addFixture(panelType, layer);
    unsigned int const group = addGroup({a});
    // The group gets a gains override and, below, a marker override, so both halves of the reset
    // have something to undo.
    ColourGains gains;
    gains.red = 30000;
    editor.colour.setColourGains(groupTag(group), gains);
    model.onProjectOpened(markers);
    selection().selectGroups(ids({group}, 200), SelectionManager::ClearAndSelect);
    ASSERT_TRUE(model.setValue(4, true));
    ASSERT_TRUE(model.value(3).toBool());
    // Clearing the stack drops the step made by setValue but does not undo it. The marker override
    // stays, and the count after the reset covers the reset alone.
    m_stack.clear();

    model.action(0)->trigger();
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"reset overrides"}));
    // Taking the whole reset back therefore needs two undos.
    EXPECT_EQ(m_stack.count(), 2) << "the colour reset and the hidden-marker reset";
}

} // namespace OverridesPropertyModelTestCases
