/*
 * Shows the global colour panel on a made-up platform and checks which sections exist, which
 * controls a stack member may still use, whose model and reset action the panel carries, how its
 * columns line up and how edits reach the undo stack. Each test calls open() first and makePanel()
 * second, because the panel is built from a configuration in which the model is already
 * registered. Layout positions are read only after the window is exposed and the queued events are
 * processed, and a later change that moves widgets needs another settle().
 */
#include "colour_widgets_database.h"
#include "panel_database_test.h"

#include <widgets/colour_properties/clarivane/clarivane_control_widget.h>
#include <widgets/colour_properties/colour_gain_properties_widget.h>
#include <widgets/colour_properties/colour_luminance_properties_widget.h>
#include <widgets/colour_properties/colour_properties_widget.h>
#include <widgets/colour_properties/global_colour_properties_widget.h>
#include <widgets/property_view/controlled_property_label.h>
#include <widgets/stacking/stacking_overlay_widget.h>
#include <widgets/style/styled_frame.h>

#include <models/platform/property_id.h>

#include <appengine/halcyte_actions.h>

#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/buttons/action_check_box.h>

#include <marking_translator.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolBar>

#include <memory>

namespace GlobalColourPanelTestCases {

// Widened before the shift, so the mask has the same 64-bit type as the capabilities it is passed
// as.
constexpr quint64 graviskCapability = quint64(1) << 28;

// Owns the configuration and the panel of the current test. Both are empty until makePanel() is
// called, so the helpers that read the panel must not be used before it.
class GlobalColourPanelTest : public ColourWidgetsDatabaseTest
{
protected:
    // The order matters: the panel was built on the configuration, and the configuration holds the
    // address of the model, so they go in that order and both before the base class takes down its
    // part.
    void TearDown() override
    {
        panel.reset();
        configuration.reset();
        ColourWidgetsDatabaseTest::TearDown();
    }

    // A configuration of a platform with those capabilities whose global
    // colour is the test's model, and its panel, shown.
    void makePanel(quint64 capabilities, bool withModel = true)
    {
        configuration = std::make_shared<PanelConfiguration>(std::make_shared<ProjectModelPlatform>(capabilities));
        // Registered before the panel is constructed, so that the panel can find the model in its
        // constructor. Without it the panel starts with no model at all.
        if (withModel)
            configuration->registerProperty(PropertyId::GlobalColour, &globalProxy);
        // On a second call in the same test the new panel is complete before the assignment
        // destroys the old one, so for a moment both exist.
        panel = std::make_unique<GlobalColourPropertiesWidget>(configuration);
        panel->resize(380, 900);
        panel->show();
        // An ASSERT leaves only this helper, not the test. That is why callers wrap makePanel() in
        // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a panel that was never exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        settle();
    }

    // The queued alignment, then the relayout it asks for.
    static void settle()
    {
        // Handling one event can queue the next, so a single pass may stop between the alignment
        // and its relayout. The number of passes is fixed and no condition is waited for, so a
        // longer chain of queued steps would need more.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // Only direct children of the payload count, so frames nested inside the blocks do not disturb
    // the number.
    int separators() const { return panel->payload()->findChildren<StyledFrame*>(QString(), Qt::FindDirectChildrenOnly).size(); }

    // Maps to the panel's coordinates, because x() is relative to the parent and the compared
    // widgets sit in different blocks.
    int leftOf(QWidget* widget) const { return widget->mapTo(panel.get(), QPoint(0, 0)).x(); }

    std::shared_ptr<PanelConfiguration> configuration;
    std::unique_ptr<GlobalColourPropertiesWidget> panel;
};

TEST_F(GlobalColourPanelTest, TheGraviskSectionFollowsCapabilityBit28)
{
    open();
    struct Case
    {
        quint64 capabilities;
        bool gravisk;
        int separators;
        std::size_t overlays;
    } const cases[] = {{graviskCapability, true, 4, 3}, {0, false, 3, 2}};
    // The capability adds one section, and with it one separator and one overlay: 4 and 3 against
    // 3 and 2.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.gravisk ? "with the capability" : "without it");
        ASSERT_NO_FATAL_FAILURE(makePanel(c.capabilities));
        EXPECT_EQ(panel->graviskSection() != nullptr, c.gravisk);
        EXPECT_EQ(panel->graviskTitleLabel() != nullptr, c.gravisk);
        if (c.gravisk) {
            EXPECT_EQ(panel->graviskTitleLabel()->text(), QStringLiteral("Gravisk"));
        }
        EXPECT_EQ(separators(), c.separators);
        EXPECT_EQ(panel->ivraTitleLabel()->text(), QStringLiteral("On-Screen Colour Adjustment"));
        EXPECT_EQ(panel->headerLabel()->text(), QStringLiteral("Global Colour"));
        // Overlays exist only while the display follows a stack leader. Switching back at the end
        // of the round also gives the next panel a clean start.
        followStackLeader(true);
        EXPECT_EQ(panel->stackingOverlays().size(), c.overlays);
        followStackLeader(false);
        EXPECT_TRUE(panel->stackingOverlays().empty());
    }
}

TEST_F(GlobalColourPanelTest, AStackMemberKeepsTheLightOutputAndTheModeButtons)
{
    open();
    ASSERT_NO_FATAL_FAILURE(makePanel(graviskCapability));
    // From here on the shared settings are locked. What stays usable is what a member sets for
    // itself: the light output block and the two mode buttons.
    followStackLeader(true);
    EXPECT_FALSE(panel->colourWidget()->isEnabled());
    EXPECT_FALSE(panel->gainWidget()->isEnabled());
    EXPECT_FALSE(panel->seamCorrectionEdit()->isEnabled());
    EXPECT_FALSE(panel->moduleCmsEdit()->isEnabled());
    EXPECT_FALSE(panel->overbrightButton()->isEnabled());
    EXPECT_FALSE(panel->outOfGamutButton()->isEnabled());
    EXPECT_TRUE(panel->clarivaneWidget()->isEnabled()) << "under its overlay, still usable";
    EXPECT_TRUE(panel->ivraModeButton()->isEnabled());
    EXPECT_TRUE(panel->graviskModeButton()->isEnabled());
    // The action belongs to the model and not to the panel, so its state has to be switched along
    // with the widgets.
    EXPECT_FALSE(globalProxy.action(0)->isEnabled()) << "the reset is a shared setting too";

    // Leaving the stack must undo the lock, so controls from different blocks and the model's
    // action are checked again.
    followStackLeader(false);
    EXPECT_TRUE(panel->colourWidget()->isEnabled());
    EXPECT_TRUE(panel->gainWidget()->isEnabled());
    EXPECT_TRUE(panel->overbrightButton()->isEnabled());
    EXPECT_TRUE(globalProxy.action(0)->isEnabled());
}

TEST_F(GlobalColourPanelTest, TheHeaderActionMovesWithTheModel)
{
    open();
    ASSERT_NO_FATAL_FAILURE(makePanel(graviskCapability));
    QAction* const globalReset = globalProxy.action(0);
    QAction* const overrideReset = overridesProxy.action(0);
    // Stops the test on a missing action, since the reset's text is read through this pointer
    // below.
    ASSERT_NE(globalReset, nullptr);
    ASSERT_NE(overrideReset, nullptr);
    // The action is attached twice, to the panel itself and to the header's tool bar, and a change
    // of model has to update both.
    EXPECT_TRUE(panel->actions().contains(globalReset));
    EXPECT_TRUE(panel->headerToolBar()->actions().contains(globalReset));
    EXPECT_EQ(globalReset->text(), QStringLiteral("Reset To Defaults"));

    // The old model's reset must go when the new one arrives; left behind, it would reset settings
    // that the panel no longer shows. The blocks inside the panel must follow to the same model.
    panel->setPropertyModel(&overridesProxy);
    EXPECT_FALSE(panel->actions().contains(globalReset));
    EXPECT_FALSE(panel->headerToolBar()->actions().contains(globalReset));
    EXPECT_TRUE(panel->headerToolBar()->actions().contains(overrideReset));
    EXPECT_EQ(panel->gainWidget()->propertyModel(), &overridesProxy);
    EXPECT_EQ(panel->clarivaneWidget()->propertyModel(), &overridesProxy);
    EXPECT_EQ(panel->colourWidget()->luminancePropertiesWidget->propertyModel(), &overridesProxy);

    // Null is a valid model here and takes the last reset action away.
    panel->setPropertyModel(nullptr);
    EXPECT_FALSE(panel->actions().contains(overrideReset));
}

TEST_F(GlobalColourPanelTest, WithoutAModelTheControlsAreUnbound)
{
    open();
    // Here globalProxy exists but is not registered, so the panel must not pick it up by another
    // way.
    ASSERT_NO_FATAL_FAILURE(makePanel(0, false));
    EXPECT_EQ(panel->propertyModel(), nullptr);
    EXPECT_EQ(panel->gainWidget()->propertyModel(), nullptr);
    EXPECT_FALSE(panel->headerToolBar()->actions().contains(globalProxy.action(0)));
    EXPECT_EQ(panel->clarivaneWidget()->propertyModel(), nullptr);
    EXPECT_EQ(panel->colourWidget()->luminancePropertiesWidget->propertyModel(), nullptr);
    // The action comes from the control and not from the model, so it is set even while nothing is
    // bound.
    EXPECT_EQ(panel->seamCorrectionEdit()->action(), HalcyteActions::enableSeamCorrection);
}

TEST_F(GlobalColourPanelTest, LabelAndValueColumnsLineUpAcrossTheBlocksAfterALanguageChange)
{
    open();
    // Set before the panel is built, so the value already applies to the first layout.
    globalProxy.setValue(11, true);
    ASSERT_NO_FATAL_FAILURE(makePanel(graviskCapability));
    ColourPropertiesWidget* const colour = panel->colourWidget();
    ColourLuminancePropertiesWidget* const brightness = colour->luminancePropertiesWidget;
    ColourGainPropertiesWidget* const gains = panel->gainWidget();
    // Compares each block with the colour block's temperature row. The EXPECTs let one run report
    // every column that is off, and the scoped trace tells which of the two calls failed.
    auto const aligned = [&] {
        EXPECT_EQ(leftOf(colour->temperatureSlider), leftOf(brightness->luminanceSlider()));
        EXPECT_EQ(leftOf(colour->temperatureSlider), leftOf(gains->intensityGainSlider));
        EXPECT_EQ(leftOf(colour->temperatureSpinBox), leftOf(gains->intensityGainSpinBox));
        EXPECT_EQ(leftOf(colour->temperatureSpinBox), leftOf(brightness->luminanceSpinBox()));
        EXPECT_EQ(leftOf(colour->temperatureSlider), leftOf(panel->clarivaneWidget()->spectralPreferenceSlider));
        EXPECT_EQ(leftOf(colour->temperatureSlider), leftOf(panel->clarivaneWidget()->redSpectralSlider));
    };
    {
        SCOPED_TRACE("before the language change");
        aligned();
    }
    // Taken before the translator exists; it is the only record of the narrow layout.
    int const before = leftOf(gains->intensityGainSlider);

    // Constructing it is the only step that changes the language here, so it must stay in scope
    // until the last check. Its texts carry the class name in brackets, which makes each label
    // longer.
    MarkingTranslator translator;
    // Room for the longer texts, so that no grid is squeezed below its columns.
    panel->resize(1400, 1000);
    // The new texts and the resize change the layout again, so positions read without this could
    // still be the old ones.
    settle();
    EXPECT_TRUE(gains->intensityGainLabel->text().startsWith(QStringLiteral("[ColourGainPropertiesWidget]")));
    EXPECT_EQ(panel->ivraTitleLabel()->text(),
              MarkingTranslator::marked("GlobalColourPropertiesWidget", QStringLiteral("On-Screen Colour Adjustment")));
    {
        SCOPED_TRACE("after the language change");
        aligned();
    }
    // Equal columns alone would also be found if nothing had moved, so this shows that the
    // alignment was really done again for wider labels.
    EXPECT_GT(leftOf(gains->intensityGainSlider), before) << "the longer labels widen every block's column";
}

TEST_F(GlobalColourPanelTest, EditsInThePanelAreOneStepEach)
{
    open();
    ASSERT_NO_FATAL_FAILURE(makePanel(graviskCapability));
    // Drops whatever was put on the stack while opening and building, so the counts below start at
    // zero.
    m_stack.clear();
    ColourGainPropertiesWidget* const gains = panel->gainWidget();
    gains->blueGainSlider->setFocus();
    // Home takes a slider to its minimum with a single key press, so exactly one change is
    // expected, from the old value straight to 0.
    QTest::keyClick(gains->blueGainSlider, Qt::Key_Home);
    EXPECT_EQ(globalProxy.value(24), QVariant(0u));
    EXPECT_EQ(m_stack.count(), 1);
    // The reset is an undo step of its own and does not merge with the edit, hence the count of 2
    // below. The slider is read without settle(), so the new value has to reach the widget before
    // trigger() returns.
    globalProxy.action(0)->trigger();
    EXPECT_EQ(gains->blueGainSlider->value(), 65535) << "the reset comes back as a value";
    EXPECT_EQ(m_stack.count(), 2);
}

} // namespace GlobalColourPanelTestCases
