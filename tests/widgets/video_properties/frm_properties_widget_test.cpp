/*
 * Covers the frame rate multiplier box and the label with the resulting output rate. The fixture
 * opens an output for a platform, hands the widget the platform definition and the property model,
 * and empties the undo stack. Edits in the box are then followed into the stored VideoProperties,
 * while setOutputRate feeds the label from the model side.
 */
#include "output_sections_database.h"

#include <widgets/video_properties/frm_properties_widget.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace FrmPropertiesWidgetTestCases {

class FrmPropertiesWidgetTest : public OutputSectionsDatabaseTest
{
protected:
    void TearDown() override
    {
        // Destroyed before the base class takes away the model and the platform definition it was
        // given.
        m_widget.reset();
        OutputSectionsDatabaseTest::TearDown();
    }

    void makeWidget(Platform platform)
    {
        AbstractPropertyModel* const model = openOutput(platform);
        ASSERT_NE(model, nullptr);
        m_widget = std::make_unique<FrmPropertiesWidget>();
        m_widget->setPlatformDefinition(m_configuration->platformDefinition());
        m_widget->setPropertyModel(model);
        m_widget->resize(320, 40);
        m_widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_widget.get()));
        // Whatever the setup put on the stack is dropped, so the tests count commands from zero.
        m_stack.clear();
    }

    std::unique_ptr<FrmPropertiesWidget> m_widget;
};

TEST_F(FrmPropertiesWidgetTest, TheFactorRangeIsThePlatformsAndItsLowestReadsOff)
{
    // A largest factor of 1 equals the minimum, leaving "Off" as the sole choice; that is the
    // platform whose widget is expected to be disabled.
    struct Case {
        Platform platform;
        int largest;
        bool enabled;
    } const cases[] = {
        {Platform::KV70, 10, true},
        {Platform::W6, 6, true},
        {Platform::J4, 1, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.platform));
        ASSERT_NO_FATAL_FAILURE(makeWidget(c.platform));
        EXPECT_EQ(m_widget->factorSpinBox()->minimum(), 1);
        EXPECT_EQ(m_widget->factorSpinBox()->maximum(), c.largest);
        // The minimum, factor 1, is shown as the word "Off" instead of a number.
        EXPECT_EQ(m_widget->factorSpinBox()->text(), QStringLiteral("Off"));
        EXPECT_EQ(m_widget->isEnabled(), c.enabled) << "by the flags of the factor";
        EXPECT_EQ(m_widget->factorLabel()->text(), QStringLiteral("Multiplier"));
    }
    m_widget->setPlatformDefinition(nullptr);
    EXPECT_EQ(m_widget->factorSpinBox()->maximum(), 1) << "only Off without a platform";
}

TEST_F(FrmPropertiesWidgetTest, EachStepIsOneEditAndTheOutputRateFollows)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(Platform::KV70));
    QSpinBox* const box = m_widget->factorSpinBox();
    box->setFocus();
    // One step up from "Off" stores factor 2.
    QTest::keyClick(box, Qt::Key_Up);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(stored<VideoProperties>(Halcyte::videoPropertiesTag)->frameRateMultiplicationFactor, 2u);
    EXPECT_EQ(box->value(), 2);
    QTest::keyClick(box, Qt::Key_Up);
    ASSERT_EQ(m_stack.count(), 2);
    EXPECT_EQ(box->text(), QStringLiteral("3"));
    // Undo moves the index from 2 to 1. If the box sent the restored value back, a new command
    // would raise it to 2 again.
    m_stack.undo();
    EXPECT_EQ(box->value(), 2);
    EXPECT_EQ(m_stack.index(), 1) << "the model's value is not sent back";

    setOutputRate(240.0);
    EXPECT_EQ(m_widget->outputRateLabel()->text(), QStringLiteral("= 240.00Hz"));
    // The label rounds to two decimals: 59.94005994 reads 59.94.
    setOutputRate(59.94005994);
    EXPECT_EQ(m_widget->outputRateLabel()->text(), QStringLiteral("= 59.94Hz"));
}

TEST_F(FrmPropertiesWidgetTest, AnOutOfRangeRateIsBoldRed)
{
    ASSERT_NO_FATAL_FAILURE(makeWidget(Platform::KV70));
    QLabel const* const rate = m_widget->outputRateLabel();
    // A normal rate first, so the bold red afterwards is a change and not the initial look.
    setOutputRate(60.0);
    EXPECT_TRUE(rate->isVisible());
    EXPECT_FALSE(rate->font().bold());
    EXPECT_EQ(rate->palette().color(QPalette::WindowText), HalcyteColours::white);

    setOutputRate(5000.0);
    EXPECT_TRUE(rate->font().bold());
    EXPECT_EQ(rate->palette().color(QPalette::WindowText), HalcyteColours::red);

    // A negative rate stands for unknown and hides the label instead of marking it red.
    setOutputRate(-1.0);
    EXPECT_FALSE(rate->isVisible()) << "an unknown rate is hidden";
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace FrmPropertiesWidgetTestCases
