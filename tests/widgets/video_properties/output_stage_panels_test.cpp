/*
 * Drives the blackout, freeze and fallback frame panels against a database and an undo stack, and
 * checks both directions of the binding. A change to the stored state has to reach the controls
 * without becoming an edit, while a user's action on a control has to arrive in the stored state
 * as a counted edit. The tests get their panel from makePanel, which opens the database first and
 * clears m_stack last, so the counts cover a test's own actions only.
 */
#include "frame_panel_database.h"

#include <widgets/video_properties/blackout_properties_widget.h>
#include <widgets/video_properties/fallback_frame_properties_widget.h>
#include <widgets/video_properties/freeze_properties_widget.h>

#include <widgets/frame_store/frame_picker_button.h>
#include <widgets/frame_store/frame_picker_widget.h>
#include <widgets/frame_store/frame_store_array_widget.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTest>

#include <memory>

namespace OutputStagePanelsTestCases {

class OutputStagePanelsTest : public FramePanelDatabaseTest
{
protected:
    // The configuration is opened before the panel is constructed, because the panel takes
    // m_configuration in its constructor. The window is shown and exposed so that isVisible and
    // keyboard focus mean something. The exposure check is an EXPECT because a fatal assertion
    // can't be used in a function that returns a value.
    template <class Panel>
    std::unique_ptr<Panel> makePanel(quint64 capabilities)
    {
        openFrames(capabilities);
        auto panel = std::make_unique<Panel>(m_configuration);
        panel->resize(400, 200);
        panel->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        m_stack.clear();
        return panel;
    }

    // One bit per capability enumerator; the cast comes before the shift so that the shift is done
    // in 64 bits.
    static quint64 fadeBit() { return quint64(1) << PlatformDefinition::BlackoutFadeTime; }
};

TEST_F(OutputStagePanelsTest, TheFadeTimeIsSentWhenEditingFinishes)
{
    auto panel = makePanel<BlackoutPropertiesWidget>(fadeBit());
    EXPECT_EQ(panel->getToggleAction(), panel->propertyModel()->action(0));
    EXPECT_EQ(panel->headerLabel()->text(), QStringLiteral("Blackout"));
    // The stored fade time counts tenths of a second, so 25 is shown as 2.5.
    change<ProjectProperties>(Halcyte::projectPropertiesTag, [](ProjectProperties& p) { p.blackoutFadeTime = 25; });
    EXPECT_DOUBLE_EQ(panel->blackoutFadeTimeSpinBox->value(), 2.5);
    EXPECT_EQ(panel->blackoutFadeTimeSpinBox->text(), QStringLiteral("2.5s"));
    EXPECT_EQ(m_stack.count(), 0) << "a shown value goes nowhere";

    QDoubleSpinBox* const box = panel->blackoutFadeTimeSpinBox;
    box->setFocus();
    // Two steps of 0.1 take 2.5 to 2.7, stored as 27 once Return finishes the editing.
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(m_stack.count(), 0) << "not on every step";
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(stored<ProjectProperties>(Halcyte::projectPropertiesTag)->blackoutFadeTime, 27);
}

TEST_F(OutputStagePanelsTest, WithoutAFadeOnlyTheHeaderRemains)
{
    auto panel = makePanel<BlackoutPropertiesWidget>(0);
    EXPECT_FALSE(panel->blackoutFadeTimeLabel->isVisible());
    EXPECT_FALSE(panel->blackoutFadeTimeSpinBox->isVisible());
    EXPECT_NE(panel->getToggleAction(), nullptr);
}

TEST_F(OutputStagePanelsTest, FreezeIsAHeaderWithItsToggle)
{
    auto panel = makePanel<FreezePropertiesWidget>(0);
    ASSERT_NE(panel->payload(), nullptr);
    EXPECT_TRUE(panel->payload()->findChildren<QWidget*>().isEmpty()) << "an empty body";
    ASSERT_NE(panel->getToggleAction(), nullptr);
    EXPECT_EQ(panel->getToggleAction(), panel->propertyModel()->action(0));
    EXPECT_EQ(panel->headerLabel()->text(), QStringLiteral("Freeze"));
    panel->getToggleAction()->trigger();
    EXPECT_TRUE(stored<VideoModeState>(Halcyte::videoModeStateTag)->freezeEnabled);
}

TEST_F(OutputStagePanelsTest, TheFallbackFrameIsUsableOnceAFrameIsPicked)
{
    auto widget = makePanel<FallbackFramePropertiesWidget>(0);
    std::vector<unsigned int> const frames = storeFrames({QStringLiteral("Logo"), QStringLiteral("Bars")});
    EXPECT_FALSE(widget->enableEdit()->isEnabled()) << "no frame yet";
    EXPECT_FALSE(widget->enableEdit()->isChecked());
    EXPECT_FALSE(widget->activeDisplay()->isVisible());

    // The first click opens the picker, so pickerWidget is looked up only after it. The ids come
    // in the order of the names, which makes widget 1 the "Bars" frame with the id frames[1].
    QTest::mouseClick(widget->framePicker(), Qt::LeftButton);
    ASSERT_NE(widget->framePicker()->pickerWidget(), nullptr);
    QTest::mouseClick(widget->framePicker()->pickerWidget()->array()->widget(1), Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 1) << "one edit sets and enables";
    EXPECT_EQ(widget->framePicker()->frame(), frames[1]);
    EXPECT_TRUE(widget->enableEdit()->isEnabled());
    EXPECT_TRUE(widget->enableEdit()->isChecked());

    QTest::mouseClick(widget->enableEdit(), Qt::LeftButton);
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_FALSE(stored<FallbackFrame>(Halcyte::fallbackFrameTag)->enabled);

    // The fallback was just disabled in its own settings, yet the label shows: it follows the
    // reported mode state, not the check box.
    change<VideoModeState>(Halcyte::videoModeStateTag, [](VideoModeState& s) { s.fallbackFrameEnabled = true; });
    EXPECT_TRUE(widget->activeDisplay()->isVisible());
    EXPECT_EQ(widget->activeDisplay()->text(), QStringLiteral("Fallback active"));
    EXPECT_EQ(m_stack.count(), 2) << "model values never go back";
}

} // namespace OutputStagePanelsTestCases
