/*
 * Drives the centi and deci percent editors through their slider, spin box and report timer, and
 * checks what reaches valueChanged. The slider holds whole units, 100 to the percent in one editor
 * and 10 in the other, while the spin box shows percent. A slider move leaves a report waiting on
 * the timer, and setValue or setRange sends a waiting report early. The tests fire the time-out by
 * hand instead of waiting for it. The last test sets an editor into a table and checks which
 * widget takes the wheel.
 */
#include <widgets/fixture_library/centi_percent_editor.h>
#include <widgets/fixture_library/deci_percent_editor.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <limits>

namespace {

// Runs the report timer's time-out now, as 250 ms passing would.
void expireReport(PercentEditor& editor)
{
    // A fatal assertion leaves just this helper, so the calling test goes on and its own count
    // check fails next.
    ASSERT_TRUE(editor.reportTimer()->isActive());
    // The time-out below does not pass through the timer's own event, which is where a single-shot
    // timer stops itself, so it has to be stopped here or isActive() would stay true.
    editor.reportTimer()->stop();
    // QTimer::timeout is a private signal that code outside the class cannot emit, hence the call
    // by name.
    QMetaObject::invokeMethod(editor.reportTimer(), "timeout");
}

} // namespace

TEST(PercentEditor, ReportsAtMostOncePerIntervalWithTheLatestValue)
{
    CentiPercentEditor editor;
    QSignalSpy reports(&editor, &PercentEditor::valueChanged);
    EXPECT_EQ(editor.reportTimer()->interval(), 250);
    EXPECT_TRUE(editor.reportTimer()->isSingleShot());

    // A drag: three slider moves, one report when the interval ends.
    editor.slider()->setValue(1000);
    editor.slider()->setValue(2000);
    editor.slider()->setValue(2500);
    EXPECT_EQ(reports.count(), 0);
    expireReport(editor);
    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports.at(0).at(0).toInt(), 2500);
    EXPECT_DOUBLE_EQ(editor.spinBox()->value(), 25.0);

    // A value shown while a report waits sends the waiting one first, and
    // showing a value reports nothing itself.
    editor.slider()->setValue(4000);
    // The count goes from 1 to 2 and not to 3: the waiting 4000 is sent, the 100 is not.
    editor.setValue(100);
    ASSERT_EQ(reports.count(), 2);
    EXPECT_EQ(reports.at(1).at(0).toInt(), 4000);
    EXPECT_FALSE(editor.reportTimer()->isActive());
    EXPECT_EQ(editor.value(), 100);

    // A range change flushes too.
    editor.slider()->setValue(300);
    editor.setRange(0, 5000);
    EXPECT_EQ(reports.count(), 3);
}

TEST(PercentEditor, AMixedValueShowsEmptyAndAMoveThenReports)
{
    DeciPercentEditor editor;
    QSignalSpy reports(&editor, &PercentEditor::valueChanged);
    // The lowest int stands for a mixed value; it is no percentage, so the spin box has no number
    // to show.
    editor.setValue(std::numeric_limits<int>::lowest());
    EXPECT_TRUE(editor.spinBox()->cleanText().isEmpty());
    EXPECT_EQ(reports.count(), 0);
    editor.slider()->setValue(500);
    expireReport(editor);
    ASSERT_EQ(reports.count(), 1);
    EXPECT_EQ(reports.at(0).at(0).toInt(), 500);
    EXPECT_DOUBLE_EQ(editor.spinBox()->value(), 50.0);
}

TEST(PercentEditor, RangesAcrossZeroSnapThere)
{
    struct Case {
        int minimum;
        int maximum;
        // Zero is a snap point when it lies strictly inside the range: -10000..10000 has one,
        // while 0..10000 and -500..0 merely touch zero and have none.
        std::size_t snaps;
        double spinMinimum;
    };
    for (Case const& c : {Case{-10000, 10000, 1, -100.0}, Case{0, 10000, 0, 0.0}, Case{-500, 0, 0, -5.0}}) {
        CentiPercentEditor editor;
        editor.setRange(c.minimum, c.maximum);
        EXPECT_EQ(editor.slider()->snapPoints().size(), c.snaps) << c.minimum << ".." << c.maximum;
        EXPECT_DOUBLE_EQ(editor.spinBox()->minimum(), c.spinMinimum);
        EXPECT_EQ(editor.slider()->minimum(), c.minimum);
    }
    DeciPercentEditor deci;
    EXPECT_EQ(deci.slider()->maximum(), 1000);
    deci.setRange(-1000, 1000);
    EXPECT_DOUBLE_EQ(deci.spinBox()->minimum(), -100.0);
    EXPECT_EQ(deci.slider()->snapPoints().size(), 1u);
}

TEST(PercentEditor, TheColourBecomesTheSlidersHighlight)
{
    CentiPercentEditor editor;
    editor.setColour(QColor(Qt::red));
    // A palette keeps a separate colour for each group, so one set for the active group alone
    // would be lost when the window loses focus or the slider is disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(editor.slider()->palette().color(group, QPalette::Highlight), QColor(Qt::red));
}

TEST(PercentEditor, TheWheelScrollsTheTableUntilAControlHasTheFocus)
{
    // Sixty rows are far taller than the 200 pixel table, which gives the scroll bar room to move.
    QStandardItemModel model(60, 2);
    QTableView table;
    table.setModel(&model);
    table.resize(300, 200);
    auto* const editor = new CentiPercentEditor(&table);
    table.setIndexWidget(model.index(0, 1), editor);
    editor->setValue(5000);
    table.show();
    QApplication::setActiveWindow(&table);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    table.setFocus();

    // A wheel turn over a control: what the control ignores, the
    // application hands to the parents in turn (as it does for the window
    // system's wheel events); here the test does that walk.
    auto const wheel = [](QWidget* target) {
        QPoint const at = target->rect().center();
        for (QWidget* w = target; w; w = w->parentWidget()) {
            // The event is built afresh for each widget, because its position is local to the
            // receiver and its accepted flag must not carry over from the one before.
            QPoint const local = target->mapTo(w, at);
            QWheelEvent event(local, w->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &event);
            if (event.isAccepted())
                return w;
        }
        return static_cast<QWidget*>(nullptr);
    };
    int const before = table.verticalScrollBar()->value();
    EXPECT_EQ(wheel(editor->slider()), table.viewport());
    EXPECT_EQ(wheel(editor->spinBox()), table.viewport());
    EXPECT_EQ(editor->value(), 5000);
    EXPECT_GT(table.verticalScrollBar()->value(), before);

    // Focused, the spin box takes the wheel (and its focus policy admits it).
    table.verticalScrollBar()->setValue(0);
    // The editor sits in the first row, which the two turns above scrolled away.
    QApplication::processEvents();
    editor->spinBox()->setFocus();
    EXPECT_EQ(editor->spinBox()->focusPolicy(), Qt::WheelFocus);
    // Read after the focus change, so that a scroll caused by the focus itself is not taken for
    // one by the wheel.
    int const scrolled = table.verticalScrollBar()->value();
    EXPECT_EQ(wheel(editor->spinBox()), editor->spinBox());
    EXPECT_NE(editor->value(), 5000);
    EXPECT_EQ(table.verticalScrollBar()->value(), scrolled);
    table.setFocus();
    EXPECT_EQ(editor->spinBox()->focusPolicy(), Qt::StrongFocus);
}
