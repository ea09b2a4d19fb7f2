/*
 * Checks a spin box that turns arrow keys, page keys and the wheel into a signal carrying the
 * step, while its value stays as it was. Typed text still sets the value, and steps are reported
 * at the ends of the range as well.
 */
#include <gorvik_widgets/input/stepper_spin_box.h>

#include "../widget_events.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace {

TEST(StepperSpinBoxTest, StepsAreReportedWithoutChangingTheValue)
{
    StepperSpinBox box;
    box.setRange(-100, 100);
    box.setValue(5);
    box.show();
    QSignalSpy stepped(&box, &StepperSpinBox::valueStepped);
    QSignalSpy changed(&box, qOverload<int>(&QSpinBox::valueChanged));

    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_PageUp);
    // An angle of 120 is one wheel notch and gives a step of 1, whereas Page Up above gives 10.
    sendWheel(&box, 120);
    std::vector<int> deltas;
    for (QList<QVariant> const& args : stepped)
        deltas.push_back(args.at(0).toInt());
    EXPECT_EQ(deltas, (std::vector<int>{1, -1, 10, 1}));
    EXPECT_EQ(box.value(), 5);
    EXPECT_EQ(changed.count(), 0);

    // Typing still changes the value.
    box.findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(&box, QStringLiteral("42"));
    EXPECT_EQ(box.value(), 42);
    EXPECT_EQ(stepped.count(), 4);
}

TEST(StepperSpinBoxTest, TheEndsOfTheRangeStillStepOutwards)
{
    StepperSpinBox box;
    box.setRange(-3, 3);
    box.setValue(3);
    box.show();
    QSignalSpy stepped(&box, &StepperSpinBox::valueStepped);
    QTest::keyClick(&box, Qt::Key_Up);
    // Moves to the lower end from code, which reports no step: the count below is 2, one for the
    // key and one for the wheel.
    box.setValue(-3);
    sendWheel(&box, -120);
    ASSERT_EQ(stepped.count(), 2);
    EXPECT_EQ(stepped.at(0).at(0).toInt(), 1);
    EXPECT_EQ(stepped.at(1).at(0).toInt(), -1);

    box.setReadOnly(true);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(stepped.count(), 2) << "a read-only box does not step";
}

} // namespace
