/*
 * Drives the fine-control spin box, and the control that pairs a spin box with a menu of default
 * values, through key, wheel and mouse events. The spin box tests mostly run tables of cases and
 * read back the text, the value and the number of changes. A KeyboardModifierMonitor stands in for
 * the held keys, so a test can make it disagree with the event. The menu tests share one shown
 * control; its menu runs inside the click that opens it, so the reply to the menu is queued before
 * the click.
 */
#include <widgets/property_view/double_spin_box_with_defaults.h>
#include <widgets/property_view/double_spin_box_with_fine_control.h>
#include <widgets/property_view/drop_down_tool_button.h>

#include <gorvik_widgets/input/keyboard_modifier_monitor.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <vector>

namespace SpinBoxesTestCases {

// text is the expected number without the suffix, written with the decimal separator of language.
struct StripCase {
    char const* name;
    bool strip;
    int decimals;
    double value;
    QLocale::Language language;
    char const* text;
};

TEST(DoubleSpinBoxWithFineControlTest, TrailingZerosGoOnlyWhenStripping)
{
    // With 0 decimals there is no separator, so the zeros of 100 are digits of the number and must
    // stay. 3.00 loses its separator together with its zeros.
    StripCase const cases[] = {
        {"a trailing zero", true, 2, 3.10, QLocale::C, "3.1"},
        {"all decimals zero", true, 2, 3.00, QLocale::C, "3"},
        {"a whole number keeps its zeros", true, 0, 100.0, QLocale::C, "100"},
        {"negative", true, 2, -2.50, QLocale::C, "-2.5"},
        {"zero", true, 1, 0.0, QLocale::C, "0"},
        {"no trailing zero", true, 2, 1.05, QLocale::C, "1.05"},
        {"four decimals", true, 4, 29.97002997, QLocale::C, "29.97"},
        {"off", false, 2, 3.10, QLocale::C, "3.10"},
        {"decimal comma", true, 3, 2.5, QLocale::German, "2,5"},
        {"decimal comma, whole", true, 3, 20.0, QLocale::German, "20"},
    };
    for (StripCase const& c : cases) {
        SCOPED_TRACE(c.name);
        DoubleSpinBoxWithFineControl box;
        box.setLocale(QLocale(c.language));
        // Range and decimals both precede the value. The default range of 0 to 99.99 would clamp
        // 100.0 and -2.50, and the value is rounded to the decimals: 29.97002997 becomes 29.9700
        // and shows as 29.97.
        box.setRange(-1000.0, 1000.0);
        box.setDecimals(c.decimals);
        // text() includes the suffix, so the zeros have to go from the number in front of it, not
        // from the end of the whole text.
        box.setSuffix(QStringLiteral("Hz"));
        EXPECT_FALSE(box.stripTrailingZeroes()) << "off on construction";
        box.setStripTrailingZeroes(c.strip);
        box.setValue(c.value);
        EXPECT_EQ(box.text(), QLatin1String(c.text) + QStringLiteral("Hz"));
    }
}

TEST(DoubleSpinBoxWithFineControlTest, SwitchingStrippingOnRewritesTheShownText)
{
    DoubleSpinBoxWithFineControl box;
    box.setLocale(QLocale::c());
    box.setDecimals(2);
    box.setValue(4.5);
    EXPECT_EQ(box.text(), QStringLiteral("4.50"));
    // The value stays 4.5, so the switch itself has to rewrite the text without a value change to
    // trigger it.
    box.setStripTrailingZeroes(true);
    EXPECT_EQ(box.text(), QStringLiteral("4.5"));
}

TEST(DoubleSpinBoxWithFineControlTest, StrippingKeepsRoomForEveryDecimal)
{
    DoubleSpinBoxWithFineControl plain;
    DoubleSpinBoxWithFineControl stripped;
    for (DoubleSpinBoxWithFineControl* box : {&plain, &stripped}) {
        box->setLocale(QLocale::c());
        box->setRange(23.5, 61.0);
        box->setDecimals(4);
        box->setSuffix(QStringLiteral("Hz"));
    }
    // A spin box derives its width from the texts of its limits. Stripped, these are 23.5Hz and
    // 61Hz, too short for a value with four decimals in between, so the hint must not shrink.
    stripped.setStripTrailingZeroes(true);
    EXPECT_GE(stripped.sizeHint().width(), plain.sizeHint().width()) << "59.9401Hz still fits";
    EXPECT_GE(stripped.minimumSizeHint().width(), plain.minimumSizeHint().width());
}

struct StepCase {
    char const* name;
    Qt::KeyboardModifiers held;
    bool wheel;
    double expected;
};

// One step up from 10.0 gives 11.0; with Shift the step of 1.0 becomes 0.1 and gives 10.1. Keys
// and wheel have to agree, and the step must be 1.0 again afterwards, or the next plain step would
// be a small one.
TEST(DoubleSpinBoxWithFineControlTest, ShiftStepsByATenthAndRestoresTheStep)
{
    StepCase const cases[] = {
        {"arrow key", Qt::NoModifier, false, 11.0},
        {"arrow key with Shift", Qt::ShiftModifier, false, 10.1},
        {"wheel", Qt::NoModifier, true, 11.0},
        {"wheel with Shift", Qt::ShiftModifier, true, 10.1},
    };
    for (StepCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the box and so destroyed after it, because the box is given a bare
        // pointer.
        KeyboardModifierMonitor monitor;
        // Monitor and event carry the same keys here, so this test does not tell which of them the
        // box reads.
        monitor.setModifiers(c.held);
        DoubleSpinBoxWithFineControl box;
        box.setKeyboardModifierMonitor(&monitor);
        box.setRange(0.0, 100.0);
        // Without decimals, rounding would swallow the step of 0.1.
        box.setDecimals(2);
        box.setSingleStep(1.0);
        box.setValue(10.0);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        // Attached after the set-up, so the initial setValue is not counted.
        QSignalSpy changes(&box, qOverload<double>(&QDoubleSpinBox::valueChanged));
        if (c.wheel) {
            QPoint const centre = box.rect().center();
            // An angle delta of 120 is one notch of a common wheel and so one step.
            QWheelEvent event(centre, box.mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, c.held,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(&box, &event);
        } else {
            QTest::keyClick(&box, Qt::Key_Up, c.held);
        }
        EXPECT_DOUBLE_EQ(box.value(), c.expected);
        EXPECT_EQ(changes.count(), 1);
        EXPECT_DOUBLE_EQ(box.singleStep(), 1.0) << "the step is restored";
    }
}

TEST(DoubleSpinBoxWithFineControlTest, TheModifiersAreThoseAtTheStepNotThoseOfTheEvent)
{
    KeyboardModifierMonitor monitor;
    DoubleSpinBoxWithFineControl box;
    box.setKeyboardModifierMonitor(&monitor);
    box.setDecimals(2);
    box.setValue(5.0);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The event says Shift, the keyboard has let go of it since.
    QTest::keyClick(&box, Qt::Key_Down, Qt::ShiftModifier);
    // The monitor reports no keys, so the full default step of 1.0 applies: 5.0 goes to 4.0, where
    // the event's Shift would have given 4.9.
    EXPECT_DOUBLE_EQ(box.value(), 4.0);
}

class DoubleSpinBoxWithDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_control.spinBox()->setRange(0.0, 300.0);
        m_control.spinBox()->setDecimals(4);
        m_control.resize(160, m_control.sizeHint().height());
        m_control.show();
        // The menu tests compare positions on screen and open a popup, which needs a window that
        // is really exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_control));
    }

    static QStringList menuTexts(QMenu const* menu)
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << action->text();
        return texts;
    }

    // Clicks the drop-down button; while its menu runs, notes where it opened
    // and picks the entry at row with the keyboard (-1: closes it).
    QRect pickFromMenu(int row)
    {
        QRect opened;
        // The menu runs its own event loop inside mouseClick, which returns when the menu has
        // closed. The timer is therefore started before the click and fires within that loop,
        // while the captured local is still alive.
        QTimer::singleShot(0, [&opened, row] {
            auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            opened = menu->geometry();
            if (row < 0) {
                menu->close();
                return;
            }
            // The first Down selects row 0, so row 2 takes three presses.
            for (int i = 0; i <= row; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::mouseClick(m_control.dropDownButton(), Qt::LeftButton);
        return opened;
    }

    DoubleSpinBoxWithDefaults m_control;
};

TEST_F(DoubleSpinBoxWithDefaultsTest, TheMenuListsTheValuesAndIsReplacedWhole)
{
    EXPECT_TRUE(menuTexts(m_control.defaultsMenu()).isEmpty());
    m_control.setDefaultValues({23.976, 60.0, 59.94005994005994, 119.88011988});
    // The texts carry at most six significant digits, whatever decimals the spin box has:
    // 59.94005994 gives 59.9401, and 119.88011988 gives 119.880, shown as 119.88. Four decimals
    // would give 119.8801.
    EXPECT_EQ(menuTexts(m_control.defaultsMenu()),
              (QStringList{QStringLiteral("23.976"), QStringLiteral("60"), QStringLiteral("59.9401"),
                           QStringLiteral("119.88")}));
    // The action's data keeps the full value, so choosing an entry does not have to go through its
    // shortened text.
    EXPECT_DOUBLE_EQ(m_control.defaultsMenu()->actions().at(2)->data().toDouble(), 59.94005994005994);
    m_control.setDefaultValues({25.0});
    EXPECT_EQ(menuTexts(m_control.defaultsMenu()), QStringList{QStringLiteral("25")});
    m_control.setDefaultValues({});
    EXPECT_TRUE(menuTexts(m_control.defaultsMenu()).isEmpty());
}

TEST_F(DoubleSpinBoxWithDefaultsTest, TheMenuOpensBelowTheButtonAndAChoiceSetsTheValueOnce)
{
    m_control.setDefaultValues({24.0, 50.0, 60.0});
    // Starts away from 60.0 so that the first choice is a real change, and before the spy is
    // attached.
    m_control.spinBox()->setValue(50.0);
    QSignalSpy changes(m_control.spinBox(), qOverload<double>(&QDoubleSpinBox::valueChanged));

    QRect const opened = pickFromMenu(2);
    DropDownToolButton const* const button = m_control.dropDownButton();
    // The bottom and right of a QRect are its last pixels inside. If the button's corner maps to
    // (500, 300), the menu's top row is 300 and its last column 499.
    QPoint const bottomRight = m_control.mapToGlobal(button->geometry().bottomRight());
    EXPECT_EQ(opened.top(), bottomRight.y()) << "below the button";
    EXPECT_EQ(opened.right() + 1, bottomRight.x()) << "the right sides aligned";
    EXPECT_DOUBLE_EQ(m_control.spinBox()->value(), 60.0);
    EXPECT_EQ(changes.count(), 1);

    pickFromMenu(2);
    EXPECT_EQ(changes.count(), 1) << "an equal value is silent";
    pickFromMenu(-1);
    EXPECT_EQ(changes.count(), 1) << "a closed menu changes nothing";
    EXPECT_DOUBLE_EQ(m_control.spinBox()->value(), 60.0);
}

TEST_F(DoubleSpinBoxWithDefaultsTest, TheButtonIsASquareAsHighAsTheSpinBox)
{
    QSize const hint = m_control.dropDownButton()->sizeHint();
    EXPECT_EQ(hint.width(), hint.height());
    EXPECT_GT(hint.height(), 0);
    EXPECT_LE(hint.height(), m_control.spinBox()->sizeHint().height());
    EXPECT_EQ(m_control.dropDownButton()->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // Set on the control, read from its spin box: with 4 decimals, 30.5 would otherwise show as
    // 30.5000.
    m_control.setStripTrailingZeroes(true);
    m_control.spinBox()->setValue(30.5);
    EXPECT_EQ(m_control.spinBox()->text(), QStringLiteral("30.5"));
}

} // namespace SpinBoxesTestCases
