/*
 * Checks the enable box, the slot rows and the warning of a FrameRemappingPropertiesWidget on two
 * platforms and without a model. makeSection opens the output, binds a new section and clears the
 * undo stack. Values committed to the video properties reach the section through the model and
 * must send nothing back, while a key press on the box goes the other way and becomes one command
 * that can be undone.
 */
#include "output_sections_database.h"

#include <widgets/video_properties/frame_remapping_properties_widget.h>

#include <widgets/controls/frame_remapping_widget_array.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <memory>

namespace FrameRemappingPropertiesWidgetTestCases {

class FrameRemappingPropertiesWidgetTest : public OutputSectionsDatabaseTest
{
protected:
    void TearDown() override
    {
        // Destroyed before the base tear-down, so that no section is left bound to a model by
        // then.
        m_section.reset();
        OutputSectionsDatabaseTest::TearDown();
    }

    // May be called several times in one test, as the case loop does; each call replaces m_section
    // with a section bound to the model just opened.
    void makeSection(Platform platform)
    {
        AbstractPropertyModel* const model = openOutput(platform);
        ASSERT_NE(model, nullptr);
        m_section = std::make_unique<FrameRemappingPropertiesWidget>();
        m_section->setPropertyModel(model);
        m_section->resize(420, 300);
        m_section->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_section.get()));
        m_stack.clear();
    }

    std::unique_ptr<FrameRemappingPropertiesWidget> m_section;
};

TEST_F(FrameRemappingPropertiesWidgetTest, RowsAndWarningShowWheneverRemappingCanTakeEffect)
{
    // On KV70 a factor of 2 shows both rows and warning, whether or not remapping is enabled.
    // Factor 1 shows neither, and factor 0 shows the warning without rows, as there is no number
    // of slots to lay out. W6 shows neither even at factor 2.
    struct Case {
        Platform platform;
        unsigned int factor;
        bool enabled;
        bool rows;
        bool warning;
    } const cases[] = {
        {Platform::KV70, 1, true, false, false},  {Platform::KV70, 2, true, true, true},
        {Platform::KV70, 2, false, true, true},   {Platform::KV70, 0, true, false, true},
        {Platform::W6, 2, true, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(QStringLiteral("platform %1 factor %2").arg(int(c.platform)).arg(c.factor).toStdString());
        ASSERT_NO_FATAL_FAILURE(makeSection(c.platform));
        // Factor and flag are written in one commit, so the section does not see the new factor
        // together with the old flag.
        changeVideo([&](VideoProperties& video) {
            video.frameRateMultiplicationFactor = c.factor;
            CameraSettings camera = video.cameraSettings();
            camera.frameRemappingEnabled = c.enabled;
            video.setCameraSettings(camera);
        });
        EXPECT_EQ(m_section->enableCheckBox()->checkState(), c.enabled ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(m_section->slotArray()->isVisible(), c.rows);
        EXPECT_EQ(m_section->warningLabel()->isVisible(), c.warning);
        if (c.rows) {
            // There is one slot for each frame of the multiplication, so factor 2 gives two. The
            // count is left unchecked while the rows are hidden.
            EXPECT_EQ(m_section->slotArray()->widgetCount(), int(c.factor));
        }
        // Taking over stored values must not be mistaken for a user's edit and sent back as a
        // command.
        EXPECT_EQ(m_stack.count(), 0);
    }
    // The last case leaves the warning hidden, so these lines also show that its text and colour
    // are set while it cannot be seen.
    EXPECT_EQ(m_section->enableLabel()->text(), QStringLiteral("Enable"));
    EXPECT_TRUE(m_section->warningLabel()->text().startsWith(QStringLiteral("Frame Remapping could be used")));
    EXPECT_EQ(m_section->warningLabel()->palette().color(QPalette::WindowText), HalcyteColours::red);
}

TEST_F(FrameRemappingPropertiesWidgetTest, EnableIsOneEdit)
{
    ASSERT_NO_FATAL_FAILURE(makeSection(Platform::KV70));
    QCheckBox* const enable = m_section->enableCheckBox();
    // The starting state is read and not assumed, so the test holds whichever way the stored
    // default is set.
    bool const before = enable->isChecked();
    enable->setFocus();
    QTest::keyClick(enable, Qt::Key_Space);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(stored<VideoProperties>(Halcyte::videoPropertiesTag)->cameraSettings().frameRemappingEnabled, !before);
    m_stack.undo();
    EXPECT_EQ(enable->isChecked(), before);
    EXPECT_EQ(m_stack.index(), 0);
}

TEST_F(FrameRemappingPropertiesWidgetTest, WithoutAModelTheBoxIsPartialAndRowsAndWarningAreHidden)
{
    FrameRemappingPropertiesWidget section;
    // No model is ever set on this section, so the update that a binding would bring is called by
    // hand.
    section.onPropertyModelChange();
    section.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section));
    // The partial state stands for a value that is not known, as opposed to one that is off.
    EXPECT_EQ(section.enableCheckBox()->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(section.slotArray()->isVisible());
    EXPECT_FALSE(section.warningLabel()->isVisible());
    section.enableCheckBox()->setFocus();
    QTest::keyClick(section.enableCheckBox(), Qt::Key_Space);
    // A tristate QCheckBox steps from partial, 1, to checked, 2. The box changes on screen, but
    // without a model no command follows.
    EXPECT_EQ(section.enableCheckBox()->checkState(), Qt::Checked) << "a click gives a definite state";
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace FrameRemappingPropertiesWidgetTestCases
