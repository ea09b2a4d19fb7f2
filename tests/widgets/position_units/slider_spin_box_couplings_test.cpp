/*
 * Couples a slider and a number field through a helper and checks that each control follows the
 * other. CouplingForm supplies a shown window with both, the fixtures add a helper and two spies,
 * and input goes in through the slider or as keys into the field. The helper reports a finished
 * edit as valueChanged and a step as valueStepped, not as both. Values shown through setValue()
 * are reported as neither. The slider holds whole numbers, so only the field carries fractions.
 */
#include <widgets/position_units/position_spin_box.h>
#include <widgets/position_units/rotation_spin_box.h>
#include <widgets/position_units/slider_position_spin_box_helper.h>
#include <widgets/position_units/slider_rotation_spin_box_helper.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace SliderSpinBoxCouplingsTestCases {

// The two controls side by side in a shown window, as a form holds them.
template <class SpinBox>
struct CouplingForm
{
    CouplingForm()
    {
        QLocale::setDefault(QLocale::c());
        auto* const layout = new QHBoxLayout(&window);
        layout->addWidget(slider);
        layout->addWidget(spinBox);
        window.show();
        // Focus, which some cases depend on, goes only to an active window.
        QApplication::setActiveWindow(&window);
        // Activation focuses the first control; cases choose their own.
        if (QWidget* const focused = QApplication::focusWidget())
            focused->clearFocus();
    }

    // The window comes first because the two controls below are created with it as their parent.
    // It owns them and deletes them with itself, so nothing else may.
    QWidget window;
    GorvikSlider* slider = new GorvikSlider(Qt::Horizontal, &window);
    SpinBox* spinBox = new SpinBox(&window);
};

// Replaces the field's text as a user would and presses Return.
void typeIntoCoupledField(QAbstractSpinBox* box, QString const& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

class SliderPositionSpinBoxHelperTest : public ::testing::Test
{
protected:
    SliderPositionSpinBoxHelperTest()
    {
        m_helper.setRange(Range<int>(-100, 100), Range<double>(-100, 100));
        m_helper.setPageStep(1);
    }

    CouplingForm<PositionSpinBox> m_form;
    // Member order counts: the helper needs both controls at construction and the spies need the
    // helper. Destruction runs backwards, so the helper goes before the window and its controls.
    SliderPositionSpinBoxHelper m_helper{m_form.slider, m_form.spinBox, &m_form.window};
    QSignalSpy m_changed{&m_helper, qOverload<double>(&SliderPositionSpinBoxHelper::valueChanged)};
    QSignalSpy m_stepped{&m_helper, &SliderPositionSpinBoxHelper::valueStepped};
};

TEST_F(SliderPositionSpinBoxHelperTest, RangeAndStepReachBothControls)
{
    m_helper.setRange(Range<int>(-10, 20), Range<double>(-10.5, 20.5));
    m_helper.setPageStep(2.5);
    EXPECT_EQ(m_form.slider->minimum(), -10);
    EXPECT_EQ(m_form.slider->maximum(), 20);
    EXPECT_DOUBLE_EQ(m_form.spinBox->minimum(), -10.5);
    EXPECT_DOUBLE_EQ(m_form.spinBox->maximum(), 20.5);
    EXPECT_DOUBLE_EQ(m_form.spinBox->singleStep(), 2.5);
    // The slider's step is an int, so 2.5 is cut to 2 while the field keeps the half.
    EXPECT_EQ(m_form.slider->singleStep(), 2);
}

TEST_F(SliderPositionSpinBoxHelperTest, MovingTheSliderSetsTheWholeValueAndStepsGoOnFromIt)
{
    m_form.slider->setFocus();
    QTest::keyClick(m_form.slider, Qt::Key_Right);
    m_form.slider->setValue(7);
    EXPECT_DOUBLE_EQ(m_form.spinBox->value(), 7);
    ASSERT_EQ(m_changed.count(), 2);
    EXPECT_DOUBLE_EQ(m_changed.at(0).at(0).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(m_changed.at(1).at(0).toDouble(), 7.0);

    m_form.spinBox->setFocus();
    QTest::keyClick(m_form.spinBox, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(m_form.spinBox->value(), 8);
    EXPECT_EQ(m_form.slider->value(), 8);
    ASSERT_EQ(m_stepped.count(), 1);
    EXPECT_EQ(m_stepped.at(0).at(0).toInt(), 1);
    EXPECT_EQ(m_changed.count(), 2) << "a step is reported as a step only";
}

TEST_F(SliderPositionSpinBoxHelperTest, StepsKeepTheTypedFractionOnAGridOfWholeNumbers)
{
    struct Case {
        char const* name;
        char const* typed;
        double singleStep;
        Qt::Key key;
        double result;
        int emitted;
    };
    // The whole part moves and the typed fraction is put back: 2.3 plus ten steps is 12.3. With
    // half steps the whole part still lands on a whole number, so up gives 3.3 while down comes
    // back to 2.3. The emitted number counts steps, not distance, and is -1 even when the value
    // stays.
    Case const cases[] = {
        {"2.30 up", "2.3", 1, Qt::Key_Up, 3.3, 1},
        {"2.30 down", "2.3", 1, Qt::Key_Down, 1.3, -1},
        {"3.00 up", "3", 1, Qt::Key_Up, 4, 1},
        {"-2.30 up", "-2.3", 1, Qt::Key_Up, -1.3, 1},
        {"2.30 half up", "2.3", 0.5, Qt::Key_Up, 3.3, 1},
        {"2.30 half down stays", "2.3", 0.5, Qt::Key_Down, 2.3, -1},
        {"2.30 page up", "2.3", 1, Qt::Key_PageUp, 12.3, 10},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_helper.setPageStep(c.singleStep);
        // Typing 50 first makes the next entry a real change. Without it the page-up case would
        // type 2.3 into a field already left at 2.3 by the case before.
        typeIntoCoupledField(m_form.spinBox, QStringLiteral("50"));
        typeIntoCoupledField(m_form.spinBox, QString::fromLatin1(c.typed));
        m_changed.clear();
        m_stepped.clear();
        QTest::keyClick(m_form.spinBox, c.key);
        EXPECT_NEAR(m_form.spinBox->value(), c.result, 1e-9);
        EXPECT_EQ(m_form.slider->value(), int(c.result));
        ASSERT_EQ(m_stepped.count(), 1);
        EXPECT_EQ(m_stepped.at(0).at(0).toInt(), c.emitted);
        EXPECT_EQ(m_changed.count(), 0);
    }

    // The fraction survives a step onto a value that has none of its own.
    m_helper.setPageStep(1);
    typeIntoCoupledField(m_form.spinBox, QStringLiteral("2.3"));
    QTest::keyClick(m_form.spinBox, Qt::Key_Up);
    QTest::keyClick(m_form.spinBox, Qt::Key_Up);
    EXPECT_NEAR(m_form.spinBox->value(), 4.3, 1e-9);
}

TEST_F(SliderPositionSpinBoxHelperTest, AStepPastTheRangeIsIgnoredSilently)
{
    m_helper.setRange(Range<int>(0, 10), Range<double>(0, 10));
    // 9.5 + 1 is 10.5, past the end at 10. The step is dropped whole and not cut to 10, which
    // would lose the typed fraction.
    typeIntoCoupledField(m_form.spinBox, QStringLiteral("9.5"));
    m_stepped.clear();
    QTest::keyClick(m_form.spinBox, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(m_form.spinBox->value(), 9.5);
    EXPECT_EQ(m_stepped.count(), 0);

    typeIntoCoupledField(m_form.spinBox, QStringLiteral("0.5"));
    QTest::keyClick(m_form.spinBox, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(m_form.spinBox->value(), 0.5);
    EXPECT_EQ(m_stepped.count(), 0);
    QTest::keyClick(m_form.spinBox, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(m_form.spinBox->value(), 1.5);
    EXPECT_EQ(m_stepped.count(), 1);
}

TEST_F(SliderPositionSpinBoxHelperTest, ShowingAValueNeverEmitsAndSparesAFocusedField)
{
    m_helper.setValue(12.75);
    EXPECT_DOUBLE_EQ(m_form.spinBox->value(), 12.75);
    // The slider cuts towards zero: 12.75 gives 12 and, below, -3.5 gives -3, where rounding down
    // would give -4.
    EXPECT_EQ(m_form.slider->value(), 12);
    m_form.spinBox->setFocus();
    ASSERT_TRUE(m_form.spinBox->hasFocus());
    // A focused field may hold a half-typed number, so setValue() passes it by and moves only the
    // slider. clear() makes no such exception and empties the field.
    m_helper.setValue(-3.5);
    EXPECT_DOUBLE_EQ(m_form.spinBox->value(), 12.75);
    EXPECT_EQ(m_form.slider->value(), -3);
    m_helper.clear();
    EXPECT_EQ(m_form.spinBox->cleanText(), QString());
    EXPECT_EQ(m_changed.count(), 0);
    EXPECT_EQ(m_stepped.count(), 0);

    m_helper.setEnabled(false);
    EXPECT_FALSE(m_form.slider->isEnabled());
    EXPECT_FALSE(m_form.spinBox->isEnabled());
}

class SliderRotationSpinBoxHelperTest : public ::testing::Test
{
protected:
    CouplingForm<RotationSpinBox> m_form;
    // No range is set here, unlike in the position fixture, because the helper gives the slider
    // its range itself and changes it with the mode.
    SliderRotationSpinBoxHelper m_helper{m_form.slider, m_form.spinBox, &m_form.window};
    QSignalSpy m_changed{&m_helper, &SliderRotationSpinBoxHelper::valueChanged};
    QSignalSpy m_stepped{&m_helper, &SliderRotationSpinBoxHelper::valueStepped};
};

TEST_F(SliderRotationSpinBoxHelperTest, TheSliderCountsDegreesAndTypingMovesIt)
{
    EXPECT_EQ(m_form.slider->minimum(), -180);
    EXPECT_EQ(m_form.slider->maximum(), 180);
    m_form.slider->setValue(33);
    EXPECT_DOUBLE_EQ(m_form.spinBox->value(), 33);
    typeIntoCoupledField(m_form.spinBox, QStringLiteral("270"));
    EXPECT_EQ(m_form.slider->value(), -90);
    // 12.7 reaches both the slider and the signal as 12, so receivers of valueChanged get whole
    // degrees.
    typeIntoCoupledField(m_form.spinBox, QStringLiteral("12.7"));
    EXPECT_EQ(m_form.slider->value(), 12);
    ASSERT_EQ(m_changed.count(), 3);
    EXPECT_EQ(m_changed.at(0).at(0).toInt(), 33);
    EXPECT_EQ(m_changed.at(1).at(0).toInt(), -90);
    EXPECT_EQ(m_changed.at(2).at(0).toInt(), 12);
}

TEST_F(SliderRotationSpinBoxHelperTest, RightAnglesMoveTheSliderInQuarterTurns)
{
    m_form.slider->setValue(45);
    m_changed.clear();
    m_helper.setAxisAligned(true);
    // Eight positions each way share 180 degrees, so one is worth 22.5 and a right angle is four
    // of them: 90 / 22.5 = 4.
    EXPECT_EQ(m_form.slider->minimum(), -8);
    EXPECT_EQ(m_form.slider->maximum(), 8);
    EXPECT_DOUBLE_EQ(m_form.spinBox->value(), 90) << "the field's rounding reaches the slider";
    EXPECT_EQ(m_form.slider->value(), 4);
    ASSERT_EQ(m_changed.count(), 1);
    EXPECT_EQ(m_changed.at(0).at(0).toInt(), 90);

    struct Case {
        int moved;
        int slider;
        int degrees;
    };
    // Positions snap to multiples of 4. 1 is 22.5 degrees and falls to 0, 7 is 157.5 and rises to
    // 180. Ties go away from zero, so -2, which is -45 degrees, gives -90, although the field's
    // own rounding takes -45 to 0.
    Case const cases[] = {{2, 4, 90}, {1, 0, 0}, {-2, -4, -90}, {-5, -4, -90}, {7, 8, 180}, {-8, -8, -180}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.moved);
        m_changed.clear();
        {
            // A slider says nothing when set to the value it has, so it is first moved quietly to
            // a value other than c.moved.
            QSignalBlocker const blocker(m_form.slider);
            m_form.slider->setValue(c.moved == 0 ? 1 : 0);
        }
        m_form.slider->setValue(c.moved);
        EXPECT_EQ(m_form.slider->value(), c.slider);
        EXPECT_DOUBLE_EQ(m_form.spinBox->value(), c.degrees);
        ASSERT_EQ(m_changed.count(), 1);
        EXPECT_EQ(m_changed.at(0).at(0).toInt(), c.degrees);
    }

    // Steps come from the field already multiplied by 90.
    m_stepped.clear();
    // The last case left the controls at -180, where this starts. -270 plus 360 is 90, but the
    // signal carries the step of -90 and not the distance covered.
    m_form.spinBox->setFocus();
    QTest::keyClick(m_form.spinBox, Qt::Key_Down);
    EXPECT_DOUBLE_EQ(m_form.spinBox->value(), 90) << "-180 - 90 wraps";
    EXPECT_EQ(m_form.slider->value(), 4);
    ASSERT_EQ(m_stepped.count(), 1);
    EXPECT_EQ(m_stepped.at(0).at(0).toInt(), -90);

    m_changed.clear();
    m_helper.setAxisAligned(false);
    EXPECT_EQ(m_form.slider->minimum(), -180);
    EXPECT_EQ(m_form.slider->value(), 90);
    // Repeating the mode must leave the slider alone: 90 is in degrees by now and may not be
    // converted from a right-angle position a second time.
    m_helper.setAxisAligned(false);
    EXPECT_EQ(m_form.slider->value(), 90);
    EXPECT_EQ(m_changed.count(), 0);
}

TEST_F(SliderRotationSpinBoxHelperTest, StepsMoveBothControlsAndWrap)
{
    typeIntoCoupledField(m_form.spinBox, QStringLiteral("179.5"));
    m_changed.clear();
    QTest::keyClick(m_form.spinBox, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(m_form.spinBox->value(), -179.5);
    // The step reaches 180.5, which wraps to -179.5; cutting towards zero makes -179 of it.
    EXPECT_EQ(m_form.slider->value(), -179);
    ASSERT_EQ(m_stepped.count(), 1);
    EXPECT_EQ(m_stepped.at(0).at(0).toInt(), 1);
    EXPECT_EQ(m_changed.count(), 0);
}

TEST_F(SliderRotationSpinBoxHelperTest, ShowingAValueWrapsRoundsAndNeverEmits)
{
    struct Case {
        bool axisAligned;
        int shown;
        int field;
        int slider;
    };
    // 200 wraps to -160 before it is rounded, so it ends at -180 and position -8; the other order
    // would give 180. As with the slider, -45 goes to -90.
    Case const cases[] = {
        {false, 200, -160, -160}, {false, -181, 179, 179}, {false, 180, 180, 180}, {true, 45, 90, 4},
        {true, 44, 0, 0},         {true, -45, -90, -4},   {true, 200, -180, -8},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.shown);
        {
            QSignalBlocker const blocker(m_helper);
            m_helper.setAxisAligned(c.axisAligned);
        }
        m_helper.setValue(c.shown);
        EXPECT_DOUBLE_EQ(m_form.spinBox->value(), c.field);
        EXPECT_EQ(m_form.slider->value(), c.slider);
    }
    m_changed.clear();
    m_form.spinBox->setFocus();
    ASSERT_TRUE(m_form.spinBox->hasFocus());
    m_helper.setValue(0);
    EXPECT_DOUBLE_EQ(m_form.spinBox->value(), -180) << "left alone while it has the focus";
    EXPECT_EQ(m_form.slider->value(), 0);
    EXPECT_EQ(m_changed.count(), 0);
    EXPECT_EQ(m_stepped.count(), 0);

    m_helper.setVisible(false);
    EXPECT_FALSE(m_form.slider->isVisible());
    EXPECT_FALSE(m_form.spinBox->isVisible());
}

} // namespace SliderSpinBoxCouplingsTestCases
