/*
 * Runs the Gravisk brightness panel and task bar as shown widgets and checks which property model
 * each part holds as a configuration is given and taken away. The fixture registers the base's
 * global colour proxy and its own pattern model in one configuration. Database watches pass
 * stacking changes on to the pattern model, so an edit of the stacking objects reaches the
 * overlays through the models. The stacking test therefore edits first, lets the event loop run
 * with settle, and then reads the widgets.
 */
#include "colour_widgets_database.h"
#include "panel_database_test.h"

#include <widgets/colour_properties/colour_luminance_properties_widget.h>
#include <widgets/colour_properties/gravisk/gravisk_colour_properties_widget.h>
#include <widgets/colour_properties/gravisk/gravisk_task_widget.h>
#include <widgets/stacking/stacking_overlay_widget.h>

#include <models/test_patterns/test_pattern_property_model.h>

#include <models/platform/property_id.h>

#include <appengine/halcyte_actions.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/input/segmented_control.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <memory>

namespace GraviskBarsTestCases {

// The global colour model (behind its proxy) and a test pattern model
// registered in a configuration, both following the stacking objects.
class GraviskBarsTest : public ColourWidgetsDatabaseTest
{
protected:
    // The configuration comes before the pattern model, which is built from its platform
    // definition, and both exist before the watches that call into the model and before the
    // project opens.
    void SetUp() override
    {
        // A fatal failure inside the base returns from the base's SetUp alone; the macro makes
        // this one stop too.
        ASSERT_NO_FATAL_FAILURE(ColourWidgetsDatabaseTest::SetUp());
        configuration = std::make_shared<PanelConfiguration>(std::make_shared<ProjectModelPlatform>());
        pattern = std::make_unique<TestPatternPropertyModel>(true, *configuration->getPlatformDefinition(), nullptr);
        configuration->registerProperty(PropertyId::GlobalColour, &globalProxy);
        configuration->registerProperty(PropertyId::TestPattern, pattern.get());
        watch(Halcyte::stackingPropertiesTag,
              [this](Archive::ObjectChangeSignal const& signal) { pattern->onStackingPropertiesChange(signal); });
        watch(Halcyte::stackingMemberStateTag,
              [this](Archive::ObjectChangeSignal const& signal) { pattern->onStackingMemberStateChange(signal); });
        open();
        pattern->onProjectOpened();
    }
    void TearDown() override
    {
        // The configuration was handed a bare pointer to the pattern model, so it lets go before
        // the model is destroyed.
        configuration.reset();
        pattern.reset();
        ColourWidgetsDatabaseTest::TearDown();
    }

    // Writes the configured side (mode and enabled group) and the reported side (active state) in
    // a single edit, so that the two agree whenever a watcher looks at them.
    void followPatternLeader(bool following)
    {
        edit([following] {
            Archive::ObjectPtr<StackingProperties> properties(Archive::getMod(Halcyte::stackingPropertiesTag));
            properties->stackingMode = following ? StackingMode::Member : StackingMode::Disabled;
            properties->setStackingEnabled(StackGroup::TestPattern, following);
            Archive::ObjectPtr<StackingMemberState> state(Archive::getMod(Halcyte::stackingMemberStateTag));
            state->setStackingActive(StackGroup::TestPattern, following);
        });
    }

    // Four passes let work queued during an earlier pass run as well. Nothing here waits for a
    // timer that is not yet due.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    std::shared_ptr<PanelConfiguration> configuration;
    // Owned here; the configuration has just its address, which the overlays are compared with.
    std::unique_ptr<TestPatternPropertyModel> pattern;
};

// The panel goes from unbound to bound and back to unbound, and the header has to read the same in
// each state.
TEST_F(GraviskBarsTest, TheBrightnessPanelReadsBrightnessAndBindsOnlyWithAConfiguration)
{
    GraviskColourPropertiesWidget panel;
    panel.resize(380, 300);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_EQ(panel.headerLabel()->text(), QStringLiteral("Brightness"));
    EXPECT_EQ(panel.brightnessWidget()->propertyModel(), nullptr);
    EXPECT_FALSE(panel.isStackingControllable());
    EXPECT_FALSE(panel.closeAction()->isVisible());

    panel.setPlatformConfiguration(configuration);
    EXPECT_EQ(panel.propertyModel(), &globalProxy);
    EXPECT_EQ(panel.brightnessWidget()->propertyModel(), &globalProxy);
    EXPECT_EQ(panel.headerLabel()->text(), QStringLiteral("Brightness"));
    EXPECT_FALSE(panel.headerToolBar()->actions().contains(globalProxy.action(1))) << "no reset in this header";

    // An edit is one undo step; the shown value is not sent back.
    int const before = m_stack.count();
    // The edit goes through the keyboard as a user's would: selectAll makes the typed digits
    // replace the old value instead of joining it, and Return commits them.
    QSpinBox* const nits = panel.brightnessWidget()->luminanceSpinBox();
    nits->setFocus();
    nits->selectAll();
    QTest::keyClicks(nits, QStringLiteral("900"));
    QTest::keyClick(nits, Qt::Key_Return);
    settle();
    EXPECT_GT(m_stack.count(), before);
    // Taken anew as the base for the refresh: a refresh that wrote the shown value back would push
    // another command and raise the count.
    int const after = m_stack.count();
    panel.refreshView();
    settle();
    EXPECT_EQ(m_stack.count(), after);

    // Taking the configuration away has to clear the panel and the luminance widget inside it, or
    // the inner one would go on using the old model.
    panel.setPlatformConfiguration(nullptr);
    EXPECT_EQ(panel.propertyModel(), nullptr);
    EXPECT_EQ(panel.brightnessWidget()->propertyModel(), nullptr);
    EXPECT_EQ(panel.headerLabel()->text(), QStringLiteral("Brightness"));
}

TEST_F(GraviskBarsTest, TheTaskBarsGroupsAreCoveredByTheStageTheyActOn)
{
    // The calibration tool's actions, as its owner would make them.
    std::vector<std::unique_ptr<QAction>> made;
    // Addresses of the global pointers, so that one loop can fill them and another clear them.
    // They are filled before the task bar is built, because its buttons take these actions as
    // their defaults.
    QAction** const owned[] = {&HalcyteActions::highlightGraviskOverbright, &HalcyteActions::highlightGraviskOutOfGamut,
                               &HalcyteActions::graviskWhite,  &HalcyteActions::graviskRed,
                               &HalcyteActions::graviskGreen,  &HalcyteActions::graviskBlue,
                               &HalcyteActions::graviskCyan,   &HalcyteActions::graviskMagenta,
                               &HalcyteActions::graviskYellow, &HalcyteActions::graviskVideo,
                               &HalcyteActions::graviskNoPrimaryOnChange,
                               &HalcyteActions::graviskMomentaryPrimaryOnChange,
                               &HalcyteActions::graviskStickyPrimaryOnChange};
    for (QAction** pointer : owned) {
        // Growth of the vector moves the unique_ptrs and not the actions, so the addresses kept in
        // the globals stay valid.
        made.push_back(std::make_unique<QAction>(QStringLiteral("a")));
        made.back()->setCheckable(true);
        *pointer = made.back().get();
    }
    {
        // The inner scope destroys the task bar while the actions its buttons use still exist.
        GraviskTaskWidget task;
        task.resize(900, 120);
        task.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&task));
        EXPECT_EQ(task.showTagetLabel->text(), QStringLiteral("Show target colour on edit"));
        EXPECT_EQ(task.videoButton->defaultAction(), HalcyteActions::graviskVideo);
        EXPECT_EQ(task.overbrightButton->defaultAction(), HalcyteActions::highlightGraviskOverbright);
        // The expected size takes the same scaling and truncation, so the check does not depend on
        // the display's scale.
        EXPECT_EQ(task.whiteButton->iconSize(), QSize(int(Gorvik::dpiScaled(32)), int(Gorvik::dpiScaled(32))));
        EXPECT_EQ(task.showTargetEdit->count(), 3);

        // No configuration: no models.
        for (StackingOverlayWidget* overlay : {task.highlightOverlay(), task.testColourOverlay(), task.videoOverlay()})
            EXPECT_EQ(overlay->propertyModel(), nullptr);

        task.setPlatformConfiguration(configuration);
        EXPECT_EQ(task.highlightOverlay()->propertyModel(), &globalProxy);
        EXPECT_EQ(task.testColourOverlay()->propertyModel(), pattern.get());
        EXPECT_EQ(task.videoOverlay()->propertyModel(), pattern.get());

        followPatternLeader(true);
        settle();
        // The test colours and the video controls share the pattern model, so one stacking group
        // disables both.
        EXPECT_FALSE(task.testPatternControlsWidget->isEnabled());
        EXPECT_FALSE(task.videoControlsWidget->isEnabled()) << "covered together with the test colours";
        EXPECT_TRUE(task.colourZebraControlsWidget->isEnabled());
        // Released first because this writes StackingMode::Disabled for the whole object; called
        // after followStackLeader it would overwrite a mode set there.
        followPatternLeader(false);
        followStackLeader(true);
        settle();
        EXPECT_FALSE(task.colourZebraControlsWidget->isEnabled()) << "the highlighting alone";
        EXPECT_TRUE(task.testPatternControlsWidget->isEnabled());
        EXPECT_TRUE(task.videoControlsWidget->isEnabled());

        task.setPlatformConfiguration(nullptr);
        EXPECT_EQ(task.highlightOverlay()->propertyModel(), nullptr);
    }
    // The globals outlive the test, while the actions go when made leaves scope; left set, they
    // would dangle for whatever runs next.
    for (QAction** pointer : owned)
        *pointer = nullptr;
}

} // namespace GraviskBarsTestCases
