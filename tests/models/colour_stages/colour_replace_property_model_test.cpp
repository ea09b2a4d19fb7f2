/*
 * Runs the colour replace property model against a project database that really stores the edits.
 * An edit goes from the model to the committing editor, which executes a command on the undo
 * stack, and the commit returns through the editor's change notice to refresh what the model
 * shows. The tests therefore check both ends: the count and text of the undo steps, and the values
 * read back from the model or the database.
 */
#include "colour_stage_database.h"

#include <models/colour_stages/colour_replace_property_model.h>

#include <appengine/halcyte_actions.h>

#include <QAction>
#include <QSignalSpy>

namespace ColourReplaceModelTestCases {

class ColourReplacePropertyModelTest : public ColourStageDatabaseTest
{
protected:
    void SetUp() override
    {
        // The base stores the edit preset first, so the model finds a colour part to read when it
        // is told that the project opened.
        ASSERT_NO_FATAL_FAILURE(ColourStageDatabaseTest::SetUp());
        model = std::make_unique<ColourReplacePropertyModel>(editor, nullptr);
        model->onProjectOpened();
    }
    void TearDown() override
    {
        // The model was built on the fixture's editor, so it goes while the editor and the
        // database still exist.
        model.reset();
        ColourStageDatabaseTest::TearDown();
    }

    std::unique_ptr<ColourReplacePropertyModel> model;
};

TEST_F(ColourReplacePropertyModelTest, ADefaultProjectReadsTheDefaults)
{
    EXPECT_EQ(model->value(4), QVariant(200));
    EXPECT_EQ(model->value(5), QVariant(500));
    EXPECT_EQ(model->value(6), QVariant(100));
    EXPECT_EQ(model->value(7), QVariant(1000));
    EXPECT_EQ(model->value(8).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(model->value(9).value<QColor>(), QColor(Qt::black));
    EXPECT_EQ(model->value(10), QVariant(true));
    EXPECT_EQ(model->value(11), QVariant(false));
    EXPECT_EQ(model->value(12), QVariant(false));
    EXPECT_EQ(model->value(13), QVariant(false));
    EXPECT_EQ(model->value(14), QVariant(0));
    EXPECT_FALSE(model->action(ColourReplacePropertyModel::EnableAction)->isChecked());
    // Opening and reading must not leave anything to undo.
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ColourReplacePropertyModelTest, EditsGoThroughTheEditorAsOneStepEach)
{
    struct Case {
        int id;
        QVariant value;
        char const* step;
    };
    std::vector<Case> const cases{
        {4, 150, "Set Colour Replace Colour Tolerance"},
        {7, 600, "Set Colour Replace Strength"},
        {8, QColor(Qt::red), "Set Colour Replace Source Colour"},
        {11, true, "Set Colour Replace Saturation Enabled"},
        {14, 1, "Set Colour Replace Mode"},
    };
    for (Case const& c : cases) {
        // The count before an edit is also the index of the step that the edit adds: with 2 steps
        // stacked, the third edit is text(2).
        int const before = m_stack.count();
        // Only stacking changes are carried out by the model itself.
        EXPECT_FALSE(model->setValue(c.id, c.value)) << c.id;
        ASSERT_EQ(m_stack.count(), before + 1) << c.id;
        EXPECT_EQ(m_stack.text(before), QLatin1String(c.step));
        EXPECT_EQ(model->value(c.id), c.value) << c.id;
    }
    // The value edits switched colour replace on; the switch followed quietly.
    EXPECT_TRUE(model->action(ColourReplacePropertyModel::EnableAction)->isChecked());
    // Five edits leave exactly five steps, so the enable action did not call the editor again when
    // it became checked.
    EXPECT_EQ(m_stack.count(), int(cases.size()));
}

TEST_F(ColourReplacePropertyModelTest, TheCopyActionsCopyTheShownColour)
{
    model->setValue(ColourReplacePropertyModel::SourceColourProperty, QColor(10, 20, 30));
    ASSERT_EQ(m_stack.count(), 1);

    model->action(ColourReplacePropertyModel::CopySourceToTargetAction)->trigger();
    ASSERT_EQ(m_stack.count(), 2);
    EXPECT_EQ(m_stack.text(1), QStringLiteral("Set Colour Replace Target Colour"));
    EXPECT_EQ(model->value(9).value<QColor>(), QColor(10, 20, 30));

    // A change the model has not been told of is not what it copies.
    editor.removeChangeListeners(model.get());
    // The stored target is now (200, 100, 50), while the model still shows (10, 20, 30).
    editColour([](ColourPreset& c) { c.colourReplace.targetColour = ColourReplace::Rgb{200, 100, 50}; });
    // Source and target were equal after the first copy, so the source moves away to make the
    // second copy visible. The count goes from 2 to 3, so editColour added no step.
    model->setValue(ColourReplacePropertyModel::SourceColourProperty, QColor(1, 2, 3));
    ASSERT_EQ(m_stack.count(), 3);
    model->action(ColourReplacePropertyModel::CopyTargetToSourceAction)->trigger();
    ASSERT_EQ(m_stack.count(), 4);
    EXPECT_EQ(m_stack.text(3), QStringLiteral("Set Colour Replace Source Colour"));
    // Read from the database, because the model no longer hears of commits.
    ColourReplace::Rgb const source = colour().colourReplace.sourceColour;
    EXPECT_EQ(QColor(source.red, source.green, source.blue), QColor(10, 20, 30));
}

TEST_F(ColourReplacePropertyModelTest, SwitchResetAndTheSharedEyeDroppers)
{
    QAction* const enable = model->action(ColourReplacePropertyModel::EnableAction);
    // setChecked emits toggled but not triggered, so the step has to come from the change of
    // state, not from a click.
    enable->setChecked(true);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Colour Replace Enabled"));
    model->setValue(5, 250);
    model->action(ColourReplacePropertyModel::ResetAction)->trigger();
    ASSERT_EQ(m_stack.count(), 3);
    EXPECT_EQ(m_stack.text(2), QStringLiteral("Reset Colour Replace To Default"));
    EXPECT_EQ(model->value(5), QVariant(500));

    QAction source;
    QAction target;
    HalcyteActions::colourReplaceSourceEyeDropper = &source;
    HalcyteActions::colourReplaceTargetEyeDropper = &target;
    ColourReplacePropertyModel other(editor, nullptr);
    EXPECT_EQ(model->action(2), &source);
    EXPECT_EQ(other.action(2), &source);
    EXPECT_EQ(model->action(3), &target);
    EXPECT_EQ(other.action(3), &target);
    // Number 6 is a value property, and it has no action.
    EXPECT_EQ(model->action(6), nullptr);
    // These pointers outlive the test but the two actions do not, so they are cleared. The checks
    // above are EXPECTs, which let a failing test still get here.
    HalcyteActions::colourReplaceSourceEyeDropper = nullptr;
    HalcyteActions::colourReplaceTargetEyeDropper = nullptr;
}

} // namespace ColourReplaceModelTestCases
