/*
 * Checks that a preset properties panel shows the selected presets and turns each accepted edit
 * into a single undo step. A test adds presets to the opened configuration, builds the panel,
 * selects presets and then types or clicks as a user would. Results are read in three places: the
 * widgets, the stored presets and the count of m_stack, which must stay put when values are merely
 * shown or an edit is refused. Further tests cover the conversion to milliseconds, rows hidden by
 * platform capabilities, and a panel without a model.
 */
#include "panel_database_test.h"
#include "project/project_model_platform.h"

#include <widgets/properties/preset_properties_widget.h>

#include <halcyte_objects/preset/preset.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace PresetPropertiesWidgetTestCases {

class PresetPropertiesWidgetTest : public PanelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PanelDatabaseTest::SetUp());
        openConfiguration(Platform::W6);
    }

    void makePanel()
    {
        // Uses whatever m_configuration holds at the time, so a test that wants another platform
        // must open it before calling this.
        m_panel = std::make_unique<PresetPropertiesWidget>(m_configuration);
        m_panel->resize(453, 200);
        m_panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    }

    // Replaces the field's text as a user would and presses Return.
    static void typeInto(QWidget* field, QString const& text)
    {
        field->setFocus();
        // Selecting everything first makes the typed keys replace the old text. In a spin box the
        // selection leaves out the suffix, so the "s" stays. Return then ends the edit, which is
        // when the value is handed on.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // A press on the box's indicator, where the user clicks it.
    static void clickIndicator(QCheckBox* box)
    {
        // A check box stretched by its layout may be much wider than its indicator and text, and a
        // click in its middle could miss both. The style is asked where the indicator lies, so the
        // click lands under any style.
        QStyleOptionButton option;
        option.initFrom(box);
        QRect const indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    }

    // Reads the stored preset and not the widget, so a check through it proves that an edit really
    // arrived.
    Archive::ConstObjectPtr<Preset> preset(unsigned int id) const { return stored<Preset>(Halcyte::PRESET_ARRAY_ID, id); }

    void TearDown() override
    {
        // The panel was built on the base's configuration, so it is destroyed before the base
        // cleans up.
        m_panel.reset();
        PanelDatabaseTest::TearDown();
    }

    std::unique_ptr<PresetPropertiesWidget> m_panel;
};

TEST_F(PresetPropertiesWidgetTest, TheDefaultNameIsAPlaceholderAndATypedNameIsOneStep)
{
    // The empty name is what matters: the panel then offers "Preset" and the number 7 as a
    // placeholder and leaves the text itself empty.
    unsigned int const unnamed = addPresetWith(7, QString(), 0, 0);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    EXPECT_EQ(m_panel->headerLabel()->text(), QStringLiteral("Preset"));
    EXPECT_FALSE(m_panel->closeAction()->isVisible());
    selectPresets({unnamed});
    EXPECT_EQ(m_panel->nameEdit->text(), QString());
    EXPECT_EQ(m_panel->nameEdit->placeholderText(), QStringLiteral("Preset 7"));
    EXPECT_EQ(m_stack.count(), 0) << "showing the model's values sends nothing back";

    typeInto(m_panel->nameEdit, QStringLiteral("Opening"));
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(preset(unnamed)->name, QStringLiteral("Opening"));
    EXPECT_EQ(m_panel->nameEdit->text(), QStringLiteral("Opening"));
    EXPECT_EQ(m_panel->nameEdit->placeholderText(), QString());

    m_panel->fadeTimeEdit->setFocus();
    EXPECT_EQ(m_stack.count(), 1) << "leaving the unchanged name builds nothing";
    // Undo has to reach the panel by way of the model, as nothing is selected anew: the typed name
    // goes and the placeholder returns.
    m_stack.undo();
    EXPECT_EQ(m_panel->nameEdit->placeholderText(), QStringLiteral("Preset 7"));
}

TEST_F(PresetPropertiesWidgetTest, MixedValuesShowEmptyOrPartial)
{
    // The two presets differ in name, fade time and transition, so each of the three fields has a
    // mixed value to show.
    unsigned int const a = addPresetWith(1, QStringLiteral("A"), 1000, 0);
    unsigned int const b = addPresetWith(2, QStringLiteral("B"), 2000, 1);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    selectPresets({a, b});
    EXPECT_EQ(m_panel->nameEdit->text(), QString());
    EXPECT_EQ(m_panel->nameEdit->placeholderText(), QString());
    EXPECT_EQ(m_panel->fadeTimeEdit->cleanText(), QString());
    EXPECT_EQ(m_panel->fadeThroughBlackEdit->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(m_stack.count(), 0);

    // From the partial state a click checks the box: fade through black.
    clickIndicator(m_panel->fadeThroughBlackEdit);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(unsigned(preset(a)->transition), 1u);
    EXPECT_EQ(unsigned(preset(b)->transition), 1u);
    EXPECT_EQ(m_panel->fadeThroughBlackEdit->checkState(), Qt::Checked);
    // From checked, the next click unchecks the box and stores transition 0 in a second step.
    clickIndicator(m_panel->fadeThroughBlackEdit);
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(unsigned(preset(a)->transition), 0u);

    // Focus passing through the empty field renames nothing; an edit of it
    // that ends empty names them all empty.
    m_panel->nameEdit->setFocus();
    m_panel->fadeTimeEdit->setFocus();
    m_panel->nameEdit->setFocus();
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(preset(a)->name, QStringLiteral("A"));
    EXPECT_EQ(preset(a)->fadeTime, 1000u) << "nor sets the empty fade time";
    EXPECT_EQ(preset(b)->fadeTime, 2000u);
    m_panel->nameEdit->setFocus();
    // Typing X and deleting it leaves the same empty text as before. The text alone cannot tell
    // this from focus passing through; that the user edited the field decides it. Both presets are
    // renamed in one step.
    QTest::keyClick(m_panel->nameEdit, Qt::Key_X);
    QTest::keyClick(m_panel->nameEdit, Qt::Key_Backspace);
    QTest::keyClick(m_panel->nameEdit, Qt::Key_Return);
    EXPECT_EQ(m_stack.count(), 3);
    EXPECT_EQ(preset(a)->name, QString());
    EXPECT_EQ(preset(b)->name, QString());
}

TEST_F(PresetPropertiesWidgetTest, FadeTimesShowInSecondsAndAreStoredToTheNearestMillisecond)
{
    unsigned int const shown = addPresetWith(1, QStringLiteral("A"), 1234, 0);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    selectPresets({shown});
    // 1234 ms is 1.234 s, of which the field shows two decimals.
    EXPECT_EQ(m_panel->fadeTimeEdit->text(), QStringLiteral("1.23s"));

    struct Case {
        char const* typed;
        unsigned int stored;
        char const* shownAfter;
    };
    // Typed decimals are rarely exact in binary: 2.01 * 1000 comes out just below 2010, and
    // cutting it off would store 2009. The entry 999.99 converts to 999990 ms and is then limited
    // to 300000, so the field must show 300.00s and not what was typed.
    Case const cases[] = {
        {"2.01", 2010, "2.01s"},
        {"0.29", 290, "0.29s"},
        {"4.35", 4350, "4.35s"},
        {"999.99", 300000, "300.00s"},
        {"0", 0, "0.00s"},
    };
    int steps = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(m_panel->fadeTimeEdit, QString::fromLatin1(c.typed));
        // Each row has to store something different from the row before it, since an unchanged
        // value adds no step and the count would fall behind.
        EXPECT_EQ(m_stack.count(), ++steps) << "one undo step per accepted edit";
        EXPECT_EQ(preset(shown)->fadeTime, c.stored);
        EXPECT_EQ(m_panel->fadeTimeEdit->text(), QString::fromLatin1(c.shownAfter));
    }
}

TEST(PresetPropertiesWidgetMilliseconds, RoundToTheNearest)
{
    EXPECT_EQ(PresetPropertiesWidget::fadeTimeMilliseconds(2.01), 2010u);
    // Half a millisecond goes up: 1.0015 s is 1001.5 ms and becomes 1002. The conversion sets no
    // upper limit, so 999.99 stays 999990 here, and a negative time becomes 0 because the result
    // is unsigned.
    EXPECT_EQ(PresetPropertiesWidget::fadeTimeMilliseconds(1.0015), 1002u);
    EXPECT_EQ(PresetPropertiesWidget::fadeTimeMilliseconds(999.99), 999990u);
    EXPECT_EQ(PresetPropertiesWidget::fadeTimeMilliseconds(0), 0u);
    EXPECT_EQ(PresetPropertiesWidget::fadeTimeMilliseconds(-1), 0u);
}

TEST_F(PresetPropertiesWidgetTest, ARefusedFadeTimeIsShownAgain)
{
    unsigned int const longest = addPresetWith(1, QStringLiteral("A"), 300000, 0);
    ASSERT_NO_FATAL_FAILURE(makePanel());
    selectPresets({longest});
    // The entry is limited to the 300000 already stored, so no command is built and the model has
    // no change to report. The panel must restore the text on its own.
    typeInto(m_panel->fadeTimeEdit, QStringLiteral("999.99"));
    EXPECT_EQ(m_stack.count(), 0) << "clamped to what it holds already: refused";
    EXPECT_EQ(m_panel->fadeTimeEdit->text(), QStringLiteral("300.00s")) << "the model's value, not the entry";

    typeInto(m_panel->fadeTimeEdit, QStringLiteral("300"));
    EXPECT_EQ(m_stack.count(), 0) << "an unchanged value is refused";
    EXPECT_EQ(m_panel->fadeTimeEdit->text(), QStringLiteral("300.00s"));
    EXPECT_EQ(preset(longest)->fadeTime, 300000u);
}

TEST_F(PresetPropertiesWidgetTest, RowsAreHiddenByPlatformFlags)
{
    struct Case {
        char const* name;
        quint64 capabilities;
        bool fade;
        bool transition;
    };
    // Bit 3 governs the fade time row and bit 4 the fade through black row; the name row shows in
    // all three cases.
    Case const cases[] = {
        {"both", ProjectModelPlatform::bit(3) | ProjectModelPlatform::bit(4), true, true},
        {"fade only", ProjectModelPlatform::bit(3), true, false},
        {"neither", 0, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        openConfiguration(std::make_shared<ProjectModelPlatform>(c.capabilities));
        // No preset is selected, so what is visible and enabled here follows from the platform
        // alone.
        ASSERT_NO_FATAL_FAILURE(makePanel());
        EXPECT_TRUE(m_panel->nameEdit->isVisible());
        EXPECT_EQ(m_panel->fadeTimeLabel->isVisible(), c.fade);
        EXPECT_EQ(m_panel->fadeTimeContainer->isVisible(), c.fade);
        EXPECT_EQ(m_panel->fadeTimeEdit->isEnabled(), c.fade);
        EXPECT_EQ(m_panel->fadeThroughBlackLabel->isVisible(), c.transition);
        EXPECT_EQ(m_panel->fadeThroughBlackEdit->isVisible(), c.transition);
        EXPECT_EQ(m_panel->fadeThroughBlackEdit->isEnabled(), c.transition);
        // Dropped before the next round opens another configuration in place of the one this panel
        // was built on.
        m_panel.reset();
    }
}

TEST_F(PresetPropertiesWidgetTest, WithoutAModelEditsAreDropped)
{
    m_panel = std::make_unique<PresetPropertiesWidget>(nullptr);
    EXPECT_EQ(m_panel->propertyModel(), nullptr);
    EXPECT_EQ(m_panel->headerLabel()->text(), QString());
    typeInto(m_panel->fadeTimeEdit, QStringLiteral("4"));
    EXPECT_EQ(m_panel->fadeTimeEdit->cleanText(), QString()) << "cleared: there is no value to show";
    // Called directly, so that both handlers run with no model to receive the edit; neither may
    // add a step.
    m_panel->setName();
    m_panel->setFadeThroughBlack();
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace PresetPropertiesWidgetTestCases
