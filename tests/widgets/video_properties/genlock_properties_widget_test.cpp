/*
 * Tests the genlock section with its source row, its phase offset editor and the low latency
 * warning. The model stores one phase offset, a fraction of a whole frame, and the editor shows it
 * as an angle, a percentage, or lines and pixels, depending on the offset type. lockAt supplies
 * the raster that the lines and pixels need, and setGenlock changes the stored settings from
 * outside the widgets. Edits made in the boxes are counted on the undo stack, which the helpers
 * empty after their setup.
 */
#include "output_sections_database.h"

#include <widgets/video_properties/genlock_phase_offset_widget.h>
#include <widgets/video_properties/genlock_properties_widget.h>

#include <widgets/controls/genlock_source_widget.h>
#include <widgets/property_view/double_spin_box_with_fine_control.h>

#include <gorvik_widgets/input/stepper_spin_box.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace GenlockPropertiesWidgetTestCases {

// 2200 x 1125: a 1080-line raster with its blanking.
constexpr int rasterWidth = 2200;
constexpr int rasterHeight = 1125;

class GenlockPropertiesWidgetTest : public OutputSectionsDatabaseTest
{
protected:
    void TearDown() override
    {
        // The section is bound to the configuration and its model, so it is destroyed before the
        // base class tears them down.
        m_section.reset();
        OutputSectionsDatabaseTest::TearDown();
    }

    void makeSection(Platform platform)
    {
        AbstractPropertyModel* const model = openOutput(platform);
        ASSERT_NE(model, nullptr);
        m_section = std::make_unique<GenlockPropertiesWidget>();
        m_section->setPlatformConfiguration(m_configuration);
        m_section->setPropertyModel(model);
        m_section->resize(460, 260);
        m_section->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_section.get()));
        // Setup must not count as an edit; the tests compare the stack with absolute numbers.
        m_stack.clear();
    }

    // The HDMI input as genlock source, locked with a 2200 x 1125 raster,
    // and the offset in whole pixels of it.
    void lockAt(long long pixels, PhaseOffsetType type = PhaseOffsetType::Absolute)
    {
        lockRaster(5, QSize(rasterWidth, rasterHeight));
        setGenlock([&](GenlockSettings& genlock) {
            genlock.source = hdmiInput;
            genlock.phaseOffsetType = type;
            // Turns pixels into a fraction of the raster's 2200 x 1125 = 2475000 pixels. Three
            // lines are 6600 pixels, stored as 6600 / 2475000, about 0.002667; a whole raster
            // gives 1.
            genlock.phaseOffset = double(pixels) / (double(rasterWidth) * rasterHeight);
        });
        m_stack.clear();
    }

    GenlockPhaseOffsetWidget* offset() const { return m_section->phaseOffsetWidget(); }

    std::unique_ptr<GenlockPropertiesWidget> m_section;
};

TEST_F(GenlockPropertiesWidgetTest, EachTypeHasItsPageAndAbsoluteNeedsARaster)
{
    ASSERT_NO_FATAL_FAILURE(makeSection(Platform::KV70));
    EXPECT_EQ(m_section->sourceLabel()->text(), QStringLiteral("Source"));
    EXPECT_EQ(offset()->typeComboBox()->itemText(3), QStringLiteral("Absolute"));
    // The type's combo box index and its page index are the same number. None comes last, so page
    // 0 has to be reached from another page and is not just the initial state.
    struct Case {
        PhaseOffsetType type;
        int page;
    } const cases[] = {{PhaseOffsetType::Angle, 1}, {PhaseOffsetType::Fraction, 2}, {PhaseOffsetType::Absolute, 3},
                       {PhaseOffsetType::None, 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.page);
        setGenlock([&](GenlockSettings& genlock) { genlock.phaseOffsetType = c.type; });
        EXPECT_EQ(offset()->typeComboBox()->currentIndex(), c.page);
        EXPECT_EQ(offset()->pages()->currentIndex(), c.page);
    }

    // Internal genlock: no raster.
    setGenlock([](GenlockSettings& genlock) { genlock.phaseOffsetType = PhaseOffsetType::Absolute; });
    // The absolute page holds pages of its own: the "Not locked" label without a raster, and the
    // boxes at index 1 once there is one.
    EXPECT_EQ(offset()->absolutePages()->currentWidget(), offset()->notLockedLabel());
    EXPECT_EQ(offset()->notLockedLabel()->text(), QStringLiteral("Not locked"));
    EXPECT_FALSE(offset()->linesSpinBox()->isEnabled());
    EXPECT_FALSE(offset()->pixelsSpinBox()->isEnabled());

    lockAt(0);
    EXPECT_EQ(offset()->absolutePages()->currentIndex(), 1);
    EXPECT_TRUE(offset()->linesSpinBox()->isEnabled());
    EXPECT_TRUE(offset()->pixelsSpinBox()->isEnabled());
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(GenlockPropertiesWidgetTest, ThePixelRangeKeepsTheSignOfTheLines)
{
    ASSERT_NO_FATAL_FAILURE(makeSection(Platform::KV70));
    struct Case {
        int lines;
        int minimum;
        int maximum;
    } const cases[] = {
        {0, -2199, 2199}, {3, 0, 2199}, {-3, -2199, 0}, {1125, 0, 0}, {-1125, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.lines);
        lockAt(static_cast<long long>(c.lines) * rasterWidth);
        EXPECT_EQ(offset()->linesSpinBox()->value(), c.lines);
        EXPECT_EQ(offset()->linesSpinBox()->minimum(), -rasterHeight);
        EXPECT_EQ(offset()->linesSpinBox()->maximum(), rasterHeight);
        EXPECT_EQ(offset()->pixelsSpinBox()->minimum(), c.minimum);
        EXPECT_EQ(offset()->pixelsSpinBox()->maximum(), c.maximum);
    }
}

TEST_F(GenlockPropertiesWidgetTest, AStepPastALinesEndReachesTheNextLine)
{
    ASSERT_NO_FATAL_FAILURE(makeSection(Platform::KV70));
    lockAt(rasterWidth - 1);
    StepperSpinBox* const pixels = offset()->pixelsSpinBox();
    StepperSpinBox* const lines = offset()->linesSpinBox();
    ASSERT_EQ(lines->value(), 0);
    ASSERT_EQ(pixels->value(), 2199);

    pixels->setFocus();
    QTest::keyClick(pixels, Qt::Key_Up);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(lines->value(), 1);
    EXPECT_EQ(pixels->value(), 0);

    lines->setFocus();
    QTest::keyClick(lines, Qt::Key_Up);
    ASSERT_EQ(m_stack.count(), 2);
    EXPECT_EQ(lines->value(), 2);
    EXPECT_EQ(pixels->value(), 0);
    // Two lines of 2200 pixels make 4400. The tolerance absorbs the rounding from dividing by the
    // raster size and multiplying back.
    EXPECT_NEAR(storedGenlock().phaseOffset * rasterWidth * rasterHeight, 2.0 * rasterWidth, 1e-6);
}

TEST_F(GenlockPropertiesWidgetTest, ATypeOrATypedOffsetIsOneEdit)
{
    ASSERT_NO_FATAL_FAILURE(makeSection(Platform::KV70));
    QComboBox* const type = offset()->typeComboBox();
    type->setFocus();
    // From None at index 0 one step down reaches Angle at index 1.
    QTest::keyClick(type, Qt::Key_Down);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(storedGenlock().phaseOffsetType, PhaseOffsetType::Angle);
    EXPECT_EQ(offset()->pages()->currentIndex(), 1);

    DoubleSpinBoxWithFineControl* const angle = offset()->angleSpinBox();
    angle->setFocus();
    // Selects the old text so that the typed digits replace it.
    angle->selectAll();
    QTest::keyClicks(angle, QStringLiteral("90"));
    EXPECT_EQ(m_stack.count(), 1) << "no edit per keystroke";
    QTest::keyClick(angle, Qt::Key_Return);
    ASSERT_EQ(m_stack.count(), 2);
    // A full turn is 1, so 90 degrees are stored as 90 / 360 = 0.25.
    EXPECT_DOUBLE_EQ(storedGenlock().phaseOffset, 0.25);
    // Changing the type leaves the offset alone: 0.25 now reads 25.0 percent. The change bypasses
    // the stack, whose count stays at 2.
    setGenlock([](GenlockSettings& genlock) { genlock.phaseOffsetType = PhaseOffsetType::Fraction; });
    EXPECT_EQ(offset()->fractionSpinBox()->value(), 25.0) << "the same offset as a percentage";
    EXPECT_EQ(m_stack.count(), 2);
}

TEST_F(GenlockPropertiesWidgetTest, WithoutAdvancedGenlockThePhaseOffsetIsDisabled)
{
    ASSERT_NO_FATAL_FAILURE(makeSection(Platform::J4));
    EXPECT_FALSE(offset()->isEnabled());
    EXPECT_FALSE(m_section->sourceWidget()->isEnabled());
    EXPECT_EQ(offset()->typeComboBox()->currentIndex(), 0);
    EXPECT_EQ(int(outputModel()->flags(17)), 0) << "the host hides the row";
    // The section disables the rows on its own, but hiding them is left to its owner through these
    // setters; each one takes the label along with its widget.
    m_section->setPhaseOffsetWidgetVisible(false);
    EXPECT_FALSE(m_section->phaseOffsetLabel()->isVisible());
    EXPECT_FALSE(offset()->isVisible());
    m_section->setSourceWidgetVisible(false);
    EXPECT_FALSE(m_section->sourceLabel()->isVisible());
}

TEST_F(GenlockPropertiesWidgetTest, AnUltraLowLatencyCanvasShowsTheWarningAndLocksTheSource)
{
    ASSERT_NO_FATAL_FAILURE(makeSection(Platform::KV70));
    EXPECT_FALSE(m_section->warningLabel()->isVisible());
    EXPECT_TRUE(m_section->sourceWidget()->isEnabled());
    // The flag belongs to the canvas properties, not to the genlock settings, so the section has
    // to follow that change as well.
    change<CanvasProperties>(Halcyte::canvasPropertiesTag,
                             [](CanvasProperties& canvas) { canvas.capacity.ultraLowLatency = true; });
    EXPECT_TRUE(m_section->warningLabel()->isVisible());
    EXPECT_EQ(m_section->warningLabel()->text(),
              QStringLiteral("Ultra Low Latency requires\u00a0Active Input genlock"));
    EXPECT_FALSE(m_section->sourceWidget()->isEnabled());
}

TEST_F(GenlockPropertiesWidgetTest, WithoutAModelNothingIsSentAndTheBoxesAreEmpty)
{
    GenlockPhaseOffsetWidget widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // With no model to trigger it, the refresh is called directly; it has to cope with the missing
    // model and leave the boxes blank rather than at 0.
    widget.onPropertyModelChange();
    EXPECT_EQ(widget.typeComboBox()->currentIndex(), 0);
    EXPECT_TRUE(widget.angleSpinBox()->cleanText().isEmpty());
    EXPECT_TRUE(widget.linesSpinBox()->cleanText().isEmpty());
    widget.typeComboBox()->setFocus();
    QTest::keyClick(widget.typeComboBox(), Qt::Key_Down);
    // The combo box itself still moves; there is just no model to send the new type to.
    EXPECT_EQ(widget.typeComboBox()->currentIndex(), 1);
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace GenlockPropertiesWidgetTestCases
