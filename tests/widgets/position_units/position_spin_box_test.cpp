/*
 * Checks a spin box that stores millimetres but shows and reads them in the unit of the mapper
 * bound to it. The tests set a value or a unit, type, step or scroll, and then compare the text in
 * the line edit, the value in millimetres and the signals sent. They also cover the blank state
 * for mixed values, where the box hides its value without reporting a change.
 */
#include <widgets/position_units/position_spin_box.h>
#include <models/canvas/geometry/position_unit_mapper.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace PositionSpinBoxTestCases {

class PositionSpinBoxTest : public ::testing::Test
{
protected:
    PositionSpinBoxTest()
    {
        QLocale::setDefault(QLocale::c());
        // The range is in millimetres, whatever unit is shown. Its lower end is the value the box
        // takes in the blank state.
        m_box.setRange(-1000, 30000);
        m_box.setUnitMapper(&m_mapper);
    }

    // Reads the line edit itself, suffix included, through findChild because the spin box's own
    // lineEdit() is protected.
    QString shown() const { return m_box.findChild<QLineEdit*>()->text(); }

    PositionUnitMapper m_mapper;
    PositionSpinBox m_box;
};

TEST_F(PositionSpinBoxTest, ShowsMillimetresInTheMapperUnitWithoutTrailingZeros)
{
    struct Case
    {
        char const* name;
        CanvasUnit unit;
        double pitch;
        double value;
        char const* text;
    };
    // Millimetres are divided by 25.4 for inches and by the pitch for pixels, so 3.0 at a pitch of
    // 2.0 is 1.5px. The unknown unit shows the plain millimetres without a suffix.
    Case const cases[] = {
        {"millimetres", CanvasUnit::Millimetres, 1.0, 12.5, "12.5mm"},
        {"whole millimetres", CanvasUnit::Millimetres, 1.0, 3.0, "3mm"},
        {"zero", CanvasUnit::Millimetres, 1.0, 0.0, "0mm"},
        {"inches", CanvasUnit::Inches, 1.0, 25.4, "1in"},
        {"zero inches", CanvasUnit::Inches, 1.0, 0.0, "0in"},
        {"pixels", CanvasUnit::Pixels, 2.5, 2.5, "1px"},
        {"pixels with a fraction", CanvasUnit::Pixels, 2.0, 3.0, "1.5px"},
        {"negative", CanvasUnit::Millimetres, 1.0, -0.25, "-0.25mm"},
        {"thousands without separators", CanvasUnit::Millimetres, 1.0, 12345.6, "12345.6mm"},
        {"unknown unit", static_cast<CanvasUnit>(9), 1.0, 4.5, "4.5"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_mapper.setPixelPitch(c.pitch);
        m_mapper.setCanvasUnit(c.unit);
        m_box.setValue(c.value);
        EXPECT_EQ(shown(), QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(m_box.value(), c.value) << "the value stays in millimetres";
    }
}

TEST_F(PositionSpinBoxTest, FollowsUnitChangesOfItsMapperOnly)
{
    m_box.setValue(25.4);
    EXPECT_EQ(shown(), QStringLiteral("25.4mm"));
    m_mapper.setCanvasUnit(CanvasUnit::Inches);
    EXPECT_EQ(shown(), QStringLiteral("1in"));
    EXPECT_EQ(m_box.suffix(), QStringLiteral("in"));

    PositionUnitMapper other;
    m_box.setUnitMapper(&other);
    EXPECT_EQ(shown(), QStringLiteral("25.4mm")) << "binding shows the new mapper's unit at once";
    m_mapper.setCanvasUnit(CanvasUnit::Pixels);
    EXPECT_EQ(shown(), QStringLiteral("25.4mm")) << "the previous mapper is disconnected";
    other.setCanvasUnit(CanvasUnit::Inches);
    EXPECT_EQ(shown(), QStringLiteral("1in"));
}

TEST_F(PositionSpinBoxTest, TypedTextIsReadInTheMapperUnitAndReportedOnReturnOnly)
{
    m_mapper.setPixelPitch(2.5);
    m_mapper.setCanvasUnit(CanvasUnit::Pixels);
    m_box.setValue(0);
    QSignalSpy changed(&m_box, QOverload<double>::of(&QDoubleSpinBox::valueChanged));

    // Selecting everything makes the typed digits replace the old number and suffix. On Return, 12
    // pixels at a pitch of 2.5 become 12 * 2.5 = 30 mm; a report for each key would have sent 2.5
    // for the "1" first.
    m_box.findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(&m_box, QStringLiteral("12"));
    EXPECT_EQ(changed.count(), 0) << "no report while typing";
    QTest::keyClick(&m_box, Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(m_box.value(), 30.0);
    EXPECT_EQ(shown(), QStringLiteral("12px"));

    m_box.findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(&m_box, QStringLiteral("1"));
    QTest::keyClick(&m_box, Qt::Key_Enter);
    EXPECT_DOUBLE_EQ(m_box.value(), 2.5);
    EXPECT_EQ(shown(), QStringLiteral("1px"));
}

TEST_F(PositionSpinBoxTest, MixedValuesShowNothingAndEmitNothing)
{
    m_box.setValue(12.5);
    QSignalSpy changed(&m_box, QOverload<double>::of(&QDoubleSpinBox::valueChanged));

    m_box.setEditMode(PositionSpinBox::MixedValues);
    EXPECT_EQ(shown(), QString());
    EXPECT_EQ(m_box.suffix(), QString());
    // The box falls to its minimum, from 12.5 to -1000, without valueChanged, so value() tells a
    // caller nothing useful while the field is blank.
    EXPECT_DOUBLE_EQ(m_box.value(), m_box.minimum());

    m_mapper.setCanvasUnit(CanvasUnit::Inches);
    EXPECT_EQ(shown(), QString()) << "a unit change leaves the blank field blank";

    m_box.setEditMode(PositionSpinBox::MixedValues);
    EXPECT_EQ(shown(), QString());

    m_box.blockSignals(true);
    m_box.setEditMode(PositionSpinBox::SingleValue);
    EXPECT_FALSE(m_box.signalsBlocked()) << "signals are unblocked afterwards in any case";
    EXPECT_EQ(m_box.suffix(), QStringLiteral("in"));
    EXPECT_EQ(shown(), m_box.text());
    // Leaving the blank state does not bring 12.5 back: the value is still the minimum, and -1000
    // / 25.4 is -39.37. The caller has to set a real value.
    EXPECT_EQ(shown(), QStringLiteral("-39.37in"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PositionSpinBoxTest, ABlankFieldOfMixedValuesKeepsItsWidth)
{
    m_box.setRange(-1000000, 1000000);
    m_box.setValue(12.5);
    QSize const single = m_box.sizeHint();
    QSize const singleMinimum = m_box.minimumSizeHint();

    m_box.setEditMode(PositionSpinBox::MixedValues);
    EXPECT_EQ(m_box.sizeHint(), single);
    EXPECT_EQ(m_box.minimumSizeHint(), singleMinimum);

    // Laid out beside a greedy neighbour it keeps room for its numbers.
    QWidget row;
    auto* const layout = new QHBoxLayout(&row);
    auto* const other = new QLineEdit(&row);
    other->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_box.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(&m_box);
    layout->addWidget(other);
    // The row is only 40 wider than the box's size hint, so the expanding neighbour competes with
    // it for space.
    row.resize(single.width() + 40, 40);
    row.show();
    QApplication::processEvents();
    EXPECT_GE(m_box.width(), singleMinimum.width());
    EXPECT_GT(m_box.width(), QFontMetrics(m_box.font()).horizontalAdvance(QStringLiteral("-1000000")));
    // Adding the box to the layout made it a child of row, which deletes its children when it goes
    // out of scope. The box is a fixture member, so it has to be taken out first or it would be
    // destroyed twice.
    layout->removeWidget(&m_box);
    m_box.setParent(nullptr);

    m_box.setEditMode(PositionSpinBox::SingleValue);
    EXPECT_EQ(m_box.sizeHint(), single);
}

TEST_F(PositionSpinBoxTest, StepsAreAskedForNeverTaken)
{
    // The box starts at its maximum, where a step up could not change the value; the request must
    // be sent all the same.
    m_box.setValue(30000);
    m_box.setFocus();
    QSignalSpy stepped(&m_box, &PositionSpinBox::valueStepped);
    QSignalSpy changed(&m_box, QOverload<double>::of(&QDoubleSpinBox::valueChanged));

    QTest::keyClick(&m_box, Qt::Key_Up);
    QTest::keyClick(&m_box, Qt::Key_Down);
    QTest::keyClick(&m_box, Qt::Key_PageUp);
    QTest::keyClick(&m_box, Qt::Key_PageDown);
    QPoint const centre = m_box.rect().center();
    // An angle delta of -120 is one wheel notch down, expected as a single step of -1, while the
    // page keys ask for 10.
    QWheelEvent wheel(centre, m_box.mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&m_box, &wheel);

    QList<int> steps;
    for (QList<QVariant> const& args : stepped)
        steps.append(args.at(0).toInt());
    EXPECT_EQ(steps, (QList<int>{1, -1, 10, -10, -1})) << "up works at the maximum as well";
    EXPECT_EQ(changed.count(), 0);
    EXPECT_DOUBLE_EQ(m_box.value(), 30000);
}

} // namespace PositionSpinBoxTestCases
