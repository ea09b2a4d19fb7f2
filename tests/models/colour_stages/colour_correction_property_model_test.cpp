/*
 * Checks the property model of the colour corrector against the stored colour preset and the undo
 * stack. Numeric ids address single components, and two actions switch and reset the corrector.
 * Edits go from the model through the editor into the preset, and the resulting change comes back
 * to refresh values and switch. The tests count undo steps throughout, because a refresh that was
 * taken for a user edit would add one.
 */
#include "colour_stage_database.h"

#include <models/colour_stages/colour_correction_property_model.h>

#include <QAction>
#include <QSignalSpy>

namespace ColourCorrectionModelTestCases {

class ColourCorrectionPropertyModelTest : public ColourStageDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourStageDatabaseTest::SetUp());
        model = std::make_unique<ColourCorrectionPropertyModel>(editor, nullptr);
    }
    void TearDown() override
    {
        // The model was built on the base fixture's editor, so it is released before the base is
        // torn down.
        model.reset();
        ColourStageDatabaseTest::TearDown();
    }
    QAction* enable() const { return model->action(ColourCorrectionPropertyModel::EnableAction); }

    std::unique_ptr<ColourCorrectionPropertyModel> model;
};

TEST_F(ColourCorrectionPropertyModelTest, ADefaultCorrectorOpensQuietlyAndSwitchedOff)
{
    // The spy is attached before opening so that signals sent during opening are counted too.
    // Stored defaults match what the model starts with, hence none.
    QSignalSpy values(model.get(), &AbstractPropertyModel::valueChanged);
    model->onProjectOpened();
    EXPECT_EQ(values.count(), 0);
    EXPECT_FALSE(enable()->isChecked());
    EXPECT_EQ(enable()->objectName(), QStringLiteral("colourCorrectToggle"));
    EXPECT_EQ(model->value(4), QVariant(0));
    EXPECT_EQ(model->value(45), QVariant(0));
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ColourCorrectionPropertyModelTest, EachIdEditsItsColourOrComponentAsOneStep)
{
    model->onProjectOpened();
    QSignalSpy values(model.get(), &AbstractPropertyModel::valueChanged);

    // Colour components take three consecutive ids each, hue, saturation and brightness, starting
    // with Red at 10. Crimson's hue is 43 = 10 + 3 * 11, so 44 is its saturation.
    EXPECT_TRUE(model->setValue(44, 30));
    EXPECT_EQ(colour().colourCorrection.colours[ColourCorrection::Crimson].saturation, 30);
    EXPECT_EQ(m_stack.count(), 1);
    ASSERT_EQ(values.count(), 1);
    EXPECT_EQ(values.at(0).at(0).toInt(), 44);
    EXPECT_EQ(values.at(0).at(1), QVariant(30));
    EXPECT_EQ(model->value(44), QVariant(30));

    // id, then where the value lands
    struct Case {
        int id;
        // Reads the stored field directly, independent of the model's own mapping. Checking
        // value() alone would miss a setter and getter that agree on the wrong field.
        std::function<qint16(ColourCorrection const&)> stored;
    };
    std::vector<Case> const cases{
        {4, [](ColourCorrection const& c) { return c.offsets[ColourCorrection::White].red; }},
        {8, [](ColourCorrection const& c) { return c.offsets[ColourCorrection::Black].green; }},
        {10, [](ColourCorrection const& c) { return c.colours[ColourCorrection::Red].hue; }},
        {12, [](ColourCorrection const& c) { return c.colours[ColourCorrection::Red].brightness; }},
        {43, [](ColourCorrection const& c) { return c.colours[ColourCorrection::Crimson].hue; }},
    };
    // Starts at 1 for the edit of id 44 above; the five cases bring it to 6.
    int steps = 1;
    for (Case const& c : cases) {
        EXPECT_TRUE(model->setValue(c.id, -7)) << c.id;
        EXPECT_EQ(c.stored(colour().colourCorrection), -7) << c.id;
        EXPECT_EQ(m_stack.count(), ++steps) << c.id;
        EXPECT_EQ(model->value(c.id), QVariant(-7)) << c.id;
    }
    // The value edits switch the corrector on; the switch follows quietly.
    EXPECT_TRUE(enable()->isChecked());
    // Still 6: checking the switch during the refresh must not push an enable command of its own.
    EXPECT_EQ(m_stack.count(), steps);
}

TEST_F(ColourCorrectionPropertyModelTest, UncheckingTheSwitchIsOneStepAndItsRefreshNone)
{
    // This prepares the preset without an undo step, so the stack is still empty when the test
    // begins to count.
    editColour([](ColourPreset& c) { c.colourCorrection.enabled = true; });
    model->onProjectOpened();
    ASSERT_TRUE(enable()->isChecked());
    EXPECT_EQ(m_stack.count(), 0);

    // Acts as the user's click. The command changes the preset, whose refresh then sets the same
    // switch again; that second pass must not become another command.
    enable()->setChecked(false);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Colour Correction Enabled"));
    EXPECT_FALSE(colour().colourCorrection.enabled);
    EXPECT_FALSE(enable()->isChecked());

    m_stack.undo();
    EXPECT_TRUE(colour().colourCorrection.enabled);
    EXPECT_TRUE(enable()->isChecked());
    // Undone commands remain in the stack's count, so it is 1 and not 0 after the undo.
    EXPECT_EQ(m_stack.count(), 1);
}

TEST_F(ColourCorrectionPropertyModelTest, ResetIsOneStepAndUnknownIdsDoNothing)
{
    model->onProjectOpened();
    model->setValue(20, 15);
    ASSERT_EQ(m_stack.count(), 1);
    model->action(ColourCorrectionPropertyModel::ResetAction)->trigger();
    ASSERT_EQ(m_stack.count(), 2);
    EXPECT_EQ(m_stack.text(1), QStringLiteral("Reset 14-Way Colour Corrector To Default"));
    EXPECT_EQ(model->value(20), QVariant(0));

    // The earlier edits have already advanced this counter, so it is compared with a snapshot. It
    // shows that an unknown id is refused before the editor is called at all.
    int const editsBefore = editor.edits;
    // 45 is the last id with a value, so 46 tests the first one past the end.
    EXPECT_FALSE(model->value(46).isValid());
    EXPECT_FALSE(model->setValue(46, 3));
    EXPECT_EQ(editor.edits, editsBefore);
    EXPECT_EQ(model->action(2), nullptr);
    EXPECT_EQ(m_stack.count(), 2);
}

} // namespace ColourCorrectionModelTestCases
