/*
 * Checks a degree field on its own. The fixture shows a fresh box for each test, type() feeds it
 * text and Return as real key events, and signal spies count what it emits. Angles set from code
 * are kept as given, up to 360, while typed ones are wrapped and, with right angles on, rounded.
 * Steps are a third case: the box reports them and leaves its value alone.
 */
#include <widgets/position_units/rotation_spin_box.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace RotationSpinBoxTestCases {

QString const degrees = QString(QChar(0x00B0));

class RotationSpinBoxTest : public ::testing::Test
{
protected:
    RotationSpinBoxTest()
    {
        QLocale::setDefault(QLocale::c());
        m_box.show();
    }

    // Reads the inner line edit, so the result is the text on screen, suffix included.
    QString shown() const { return m_box.findChild<QLineEdit*>()->text(); }

    // Replaces the text as a user would and presses Return.
    void type(QString const& text)
    {
        m_box.setFocus();
        m_box.selectAll();
        QTest::keyClicks(&m_box, text);
        QTest::keyClick(&m_box, Qt::Key_Return);
    }

    QList<int> steps(QSignalSpy const& spy) const
    {
        QList<int> list;
        for (QList<QVariant> const& args : spy)
            list.append(args.at(0).toInt());
        return list;
    }

    RotationSpinBox m_box;
};

TEST_F(RotationSpinBoxTest, NewFieldRangeAndLook)
{
    EXPECT_DOUBLE_EQ(m_box.minimum(), -360);
    EXPECT_DOUBLE_EQ(m_box.maximum(), 360);
    EXPECT_EQ(m_box.decimals(), 2);
    EXPECT_TRUE(m_box.wrapping());
    // With tracking off, typing "270" emits once on Return and not after each digit; the count of
    // 1 in the typing test relies on it.
    EXPECT_FALSE(m_box.keyboardTracking());
    EXPECT_EQ(m_box.suffix(), degrees);
    EXPECT_EQ(m_box.editMode(), RotationSpinBox::SingleValue);
    EXPECT_FALSE(m_box.isAxisAligned());
    m_box.setValue(90);
    EXPECT_EQ(shown(), QStringLiteral("90") + degrees);
    m_box.setValue(12.5);
    EXPECT_EQ(shown(), QStringLiteral("12.5") + degrees);
    m_box.setValue(-0.25);
    EXPECT_EQ(shown(), QStringLiteral("-0.25") + degrees);
}

TEST_F(RotationSpinBoxTest, TypedValuesWrapAndRoundToRightAngles)
{
    struct Case {
        char const* typed;
        bool axisAligned;
        double value;
        char const* text;
    };
    // Wrapping comes before rounding: -200 becomes 160 and then 180, whereas rounding first would
    // give -180. Both 180 and -180 are kept as typed, so the half turn has two valid forms. Ties
    // go upwards, which takes 45 to 90 but -45 to 0.
    Case const cases[] = {
        {"270", false, -90, "-90"},   {"-270", false, 90, "90"},     {"180", false, 180, "180"},
        {"-180", false, -180, "-180"}, {"181", false, -179, "-179"}, {"12.5", false, 12.5, "12.5"},
        {"135", true, 180, "180"},    {"-200", true, 180, "180"},    {"44", true, 0, "0"},
        {"100", true, 90, "90"},      {"45", true, 90, "90"},        {"-45", true, 0, "0"},
        {"-46", true, -90, "-90"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.typed);
        {
            // 7 equals none of the expected results, so each case has to change the value. The spy
            // is made after this block and counts the typing alone.
            QSignalBlocker const blocker(m_box);
            m_box.setAxisAligned(c.axisAligned);
            m_box.setValue(7);
        }
        QSignalSpy changed(&m_box, qOverload<double>(&QDoubleSpinBox::valueChanged));
        type(QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(m_box.value(), c.value);
        EXPECT_EQ(shown(), QString::fromLatin1(c.text) + degrees);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), c.value);
    }
}

TEST(RotationSpinBoxRounding, RoundsToTheNearestRightAngleHalvesUpwards)
{
    struct Case {
        double in;
        double out;
    };
    // A tie moves towards the larger number and not away from zero: 135 is 1.5 right angles and
    // gives 180, -135 is -1.5 and gives -90. Nothing is wrapped here, so 359 gives 360.
    Case const cases[] = {{45, 90},     {-45, 0},   {44.99, 0},  {-45.01, -90}, {134.99, 90},
                          {135, 180},  {-135, -90}, {-136, -180}, {0, 0},        {359, 360}};
    for (Case const& c : cases)
        EXPECT_DOUBLE_EQ(RotationSpinBox::roundValueToAxes(c.in), c.out) << c.in;
}

TEST_F(RotationSpinBoxTest, TurningRightAnglesOnRoundsOnceAndOnlyWhenNeeded)
{
    m_box.setValue(45);
    QSignalSpy changed(&m_box, qOverload<double>(&QDoubleSpinBox::valueChanged));
    m_box.setAxisAligned(true);
    EXPECT_DOUBLE_EQ(m_box.value(), 90);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 90);

    m_box.setAxisAligned(true);
    m_box.setAxisAligned(false);
    m_box.setAxisAligned(true);
    EXPECT_EQ(changed.count(), 1) << "a value on a right angle stays, repeating the mode does nothing";

    m_box.setAxisAligned(false);
    {
        // The rounding from 30 to 0 must still take place under the caller's blocker; only the
        // signal is held back.
        QSignalBlocker const blocker(m_box);
        m_box.setValue(30);
        m_box.setAxisAligned(true);
    }
    EXPECT_DOUBLE_EQ(m_box.value(), 0);
    EXPECT_EQ(changed.count(), 1) << "blocked by the caller";
}

TEST_F(RotationSpinBoxTest, StepsAreReportedNeverTaken)
{
    m_box.setValue(360);
    m_box.setFocus();
    QSignalSpy stepped(&m_box, &RotationSpinBox::valueStepped);
    QSignalSpy changed(&m_box, qOverload<double>(&QDoubleSpinBox::valueChanged));
    auto const keysAndWheel = [this] {
        QTest::keyClick(&m_box, Qt::Key_Up);
        QTest::keyClick(&m_box, Qt::Key_Down);
        QTest::keyClick(&m_box, Qt::Key_PageUp);
        QPoint const centre = m_box.rect().center();
        QWheelEvent wheel(centre, m_box.mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&m_box, &wheel);
    };
    keysAndWheel();
    EXPECT_EQ(steps(stepped), (QList<int>{1, -1, 10, -1})) << "up works at the maximum as well";
    stepped.clear();
    // Each step now counts 90 degrees, so the ten steps of Page Up arrive as 900. A receiver adds
    // the number as it is.
    m_box.setAxisAligned(true);
    keysAndWheel();
    EXPECT_EQ(steps(stepped), (QList<int>{90, -90, 900, -90}));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_DOUBLE_EQ(m_box.value(), 360);
}

TEST_F(RotationSpinBoxTest, MixedValuesShowAnEmptyFieldWithoutSuffix)
{
    m_box.setValue(12.5);
    QSignalSpy changed(&m_box, qOverload<double>(&QDoubleSpinBox::valueChanged));
    m_box.setEditMode(RotationSpinBox::MixedValues);
    EXPECT_EQ(shown(), QString());
    EXPECT_EQ(m_box.suffix(), QString());
    EXPECT_DOUBLE_EQ(m_box.value(), 360);

    // setEditMode() changes the value silently, but has to put back the earlier blocking state; a
    // plain unblock at its end would undo what the caller set.
    m_box.blockSignals(true);
    m_box.setEditMode(RotationSpinBox::SingleValue);
    EXPECT_TRUE(m_box.signalsBlocked()) << "the caller's blocking is kept";
    m_box.blockSignals(false);
    EXPECT_EQ(m_box.suffix(), degrees);
    // The old 12.5 is gone: leaving the mode shows 360, so the caller has to set the value it
    // wants.
    EXPECT_EQ(shown(), QStringLiteral("360") + degrees);
    m_box.setEditMode(RotationSpinBox::SingleValue);
    EXPECT_EQ(changed.count(), 0);
}

} // namespace RotationSpinBoxTestCases
