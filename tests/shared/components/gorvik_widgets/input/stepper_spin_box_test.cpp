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

} // namespace
