/*
 * Tests the colour correction panel against a colour preset: values set in the preset must appear
 * in the fields, and fields and reset buttons must write back just their own part. Two counters
 * tell the directions apart, presetEditor->edits for what the panel sends and m_stack for the undo
 * steps. Controls are looked up by object name, so renaming one in the form breaks the tests that
 * use it. The stored numbers are tenths of the displayed unit. The last two tests cover a change
 * of language and the overlay of a stacked panel.
 */
#include "colour_stage_panels_database.h"

#include <widgets/colour_properties/colour_correction_properties_widget.h>
#include <widgets/stacking/stacking_overlay_widget.h>

#include <gorvik_widgets/input/drag_val_widget.h>

#include <marking_translator.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace ColourCorrectionPanelTestCases {

using Colour = ColourCorrection::Colour;

class ColourCorrectionPropertiesWidgetTest : public ColourStagePanelsDatabaseTest
{
protected:
    // The panel was built on the fixture's configuration, so it is destroyed before the base class
    // tears down.
    void TearDown() override
    {
        m_panel.reset();
        ColourStagePanelsDatabaseTest::TearDown();
    }

    void makePanel()
    {
        m_panel = std::make_unique<ColourCorrectionPropertiesWidget>(configuration);
        ASSERT_NO_FATAL_FAILURE(showPanel(*m_panel, QSize(520, 720)));
    }

    // Gives null if the panel has no DragValWidget of that name. typeInto() uses the field at once
    // and needs one that exists.
    DragValWidget* field(char const* name) const
    {
        return m_panel->findChild<DragValWidget*>(QString::fromLatin1(name));
    }

    // A click opens the field's editor; the typed value is committed with Return.
    static void typeInto(DragValWidget* field, QString const& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QLineEdit* const edit = field->lineEdit();
        ASSERT_TRUE(edit->isVisible());
        // Selects the text already in the editor, so that the typed value replaces it instead of
        // being added to it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Overwrites all three parts of the colour, so a part that a test does not care about is
    // passed as 0.
    static void setSector(ColourPreset& colour, Colour c, qint16 hue, qint16 saturation, qint16 brightness)
    {
        ColourCorrection::Hsb& hsb = colour.colourCorrection.colours[std::size_t(c)];
        hsb.hue = hue;
        hsb.saturation = saturation;
        hsb.brightness = brightness;
    }

    std::unique_ptr<ColourCorrectionPropertiesWidget> m_panel;
};

TEST_F(ColourCorrectionPropertiesWidgetTest, ShowsModelValuesInTheirUnitsWithoutSendingThemBack)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    // The preset changes while the panel is open, so the fields have to follow it. If they sent
    // the new values back, the two counts at the end of the test would not stay 0.
    editColour([](ColourPreset& colour) {
        colour.colourCorrection.offsets[0].red = -35;
        colour.colourCorrection.offsets[1].blue = 1000;
        setSector(colour, ColourCorrection::Colour(0), 0, 125, 0);
        setSector(colour, ColourCorrection::Colour(7), 900, 0, -1000);
    });
    // The stored values are tenths: -35 is -3.5% and 900 is 90.0 degrees. The sign is shown for
    // positive values and for zero too, as in +0.0. In offsets, index 0 is white and index 1 is
    // black.
    struct Case {
        char const* field;
        int value;
        QString text;
    } const cases[] = {
        {"whiteRedComponent", -35, QStringLiteral("-3.5%")},
        {"blackBlueComponent", 1000, QStringLiteral("+100.0%")},
        {"redSaturation", 125, QStringLiteral("+12.5%")},
        {"cobaltHue", 900, QStringLiteral("+90.0\u00b0")},
        {"cobaltBrightness", -1000, QStringLiteral("-100.0%")},
        {"greenHue", 0, QStringLiteral("+0.0\u00b0")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.field);
        DragValWidget* const control = field(c.field);
        // Stops at a wrong name before the pointer is used.
        ASSERT_TRUE(control);
        EXPECT_EQ(control->value(), c.value);
        EXPECT_EQ(control->valueText(false), c.text);
    }
    EXPECT_EQ(presetEditor->edits, 0);
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(ColourCorrectionPropertiesWidgetTest, EachControlSendsItsOwnProperty)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    ASSERT_NO_FATAL_FAILURE(typeInto(field("orangeBrightness"), QStringLiteral("-20")));
    EXPECT_EQ(presetEditor->edits, 1);
    ASSERT_EQ(m_stack.count(), 1);
    // The typed -20 is in percent and is stored in tenths as -200. Index 1 is orange.
    EXPECT_EQ(colour().colourCorrection.colours[1].brightness, -200);
    EXPECT_EQ(field("orangeBrightness")->value(), -200);

    ASSERT_NO_FATAL_FAILURE(typeInto(field("blackGreenComponent"), QStringLiteral("4.5")));
    EXPECT_EQ(presetEditor->edits, 2);
    // 4.5 becomes 45 in the black offset, while the same component of white must stay 0.
    EXPECT_EQ(colour().colourCorrection.offsets[1].green, 45);
    EXPECT_EQ(colour().colourCorrection.offsets[0].green, 0);

    // Undo takes the black value back to 0 in the model and the field follows. The edit count
    // stays 2, so the panel did not answer the change with an edit of its own.
    m_stack.undo();
    EXPECT_EQ(field("blackGreenComponent")->value(), 0);
    EXPECT_EQ(presetEditor->edits, 2);
}

TEST_F(ColourCorrectionPropertiesWidgetTest, ARowsResetTouchesThatRowOnly)
{
    // Cobalt, index 7, and its neighbour blue, index 8, get different values, as do the white and
    // black offsets. A reset that hits the wrong row is then noticed.
    editColour([](ColourPreset& colour) {
        setSector(colour, ColourCorrection::Colour(7), 300, 200, 100);
        setSector(colour, ColourCorrection::Colour(8), 30, 20, 10);
        colour.colourCorrection.offsets[0] = {11, 12, 13};
        colour.colourCorrection.offsets[1] = {21, 22, 23};
    });
    ASSERT_NO_FATAL_FAILURE(makePanel());

    QTest::mouseClick(m_panel->findChild<QToolButton*>(QStringLiteral("resetCobaltButton")), Qt::LeftButton);
    // Three values go back to 0 in a single undo step.
    ASSERT_EQ(m_stack.count(), 1);
    // A copy taken after the first reset, so the checks below do not depend on the second one.
    ColourCorrection const afterCobalt = colour().colourCorrection;
    EXPECT_EQ(afterCobalt.colours[7].hue, 0);
    EXPECT_EQ(afterCobalt.colours[7].saturation, 0);
    EXPECT_EQ(afterCobalt.colours[7].brightness, 0);
    EXPECT_EQ(afterCobalt.colours[8].hue, 30);
    EXPECT_EQ(afterCobalt.offsets[0].red, 11);
    EXPECT_EQ(field("cobaltHue")->value(), 0);
    EXPECT_EQ(field("blueHue")->value(), 30);

    QTest::mouseClick(m_panel->findChild<QToolButton*>(QStringLiteral("resetBlackButton")), Qt::LeftButton);
    ASSERT_EQ(m_stack.count(), 2);
    // Read anew after the second reset: black is 0 now, while white and blue keep what the setup
    // gave them.
    ColourCorrection const afterBlack = colour().colourCorrection;
    EXPECT_EQ(afterBlack.offsets[1].red, 0);
    EXPECT_EQ(afterBlack.offsets[1].green, 0);
    EXPECT_EQ(afterBlack.offsets[1].blue, 0);
    EXPECT_EQ(afterBlack.offsets[0].blue, 13);
    EXPECT_EQ(afterBlack.colours[8].brightness, 10);
    EXPECT_EQ(field("blackRedComponent")->value(), 0);
    EXPECT_EQ(field("whiteRedComponent")->value(), 11);
}

TEST_F(ColourCorrectionPropertiesWidgetTest, ResetTooltipsNameTheirRowInTheNewLanguage)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    auto* const cobalt = m_panel->findChild<QToolButton*>(QStringLiteral("resetCobaltButton"));
    ASSERT_TRUE(cobalt);
    EXPECT_EQ(cobalt->toolTip(), QStringLiteral("Reset Cobalt to defaults"));
    {
        // The translator lives in this block only, so the checks after the closing brace see the
        // original language again.
        MarkingTranslator translator;
        QApplication::processEvents();
        char const* const context = "ColourCorrectionPropertiesWidget";
        // The tooltip is built from two translations, the sentence and the colour's name put in
        // for %1. Both must be made anew, or the tooltip would mix two languages.
        EXPECT_EQ(cobalt->toolTip(), MarkingTranslator::marked(context, QStringLiteral("Reset %1 to defaults"))
                                         .arg(MarkingTranslator::marked(context, QStringLiteral("Cobalt"))));
        EXPECT_EQ(m_panel->findChild<QLabel*>(QStringLiteral("whiteLabel"))->text(),
                  MarkingTranslator::marked(context, QStringLiteral("White")));
    }
    // The tooltips return to the original texts once the events caused by the translator's end
    // have run.
    QApplication::processEvents();
    EXPECT_EQ(m_panel->findChild<QToolButton*>(QStringLiteral("resetWhiteButton"))->toolTip(),
              QStringLiteral("Reset White to defaults"));
    EXPECT_EQ(presetEditor->edits, 0);
}

TEST_F(ColourCorrectionPropertiesWidgetTest, AStackMemberHasTheWholeFormUnderOneOverlay)
{
    ASSERT_NO_FATAL_FAILURE(makePanel());
    EXPECT_EQ(m_panel->headerLabel()->text(), QStringLiteral("14-Way Colour Correct"));
    followStackLeader(StackGroup::ColourCorrection, true);
    // Lets pending events run before the overlays are looked up.
    QApplication::processEvents();
    std::vector<StackingOverlayWidget*> const overlays = m_panel->stackingOverlays();
    ASSERT_EQ(overlays.size(), 1u);
    // Beside the form, over all of it.
    EXPECT_EQ(overlays[0]->parentWidget(), m_panel->payload()->parentWidget());
    // The form is taken one pixel smaller at the left, right and bottom, so the overlay may fall
    // short by that much.
    EXPECT_TRUE(overlays[0]->geometry().contains(m_panel->payload()->geometry().adjusted(1, 0, -1, -1)));
    EXPECT_FALSE(m_panel->payload()->isEnabled());
    EXPECT_FALSE(m_panel->getToggleAction()->isEnabled());

    // Leaving the stack has to undo both effects, so the overlay goes and the form can be used
    // again.
    followStackLeader(StackGroup::ColourCorrection, false);
    QApplication::processEvents();
    EXPECT_TRUE(m_panel->stackingOverlays().empty());
    EXPECT_TRUE(m_panel->payload()->isEnabled());
}

} // namespace ColourCorrectionPanelTestCases
