#include <gorvik_widgets/input/drag_val_widget.h>

#include "../widget_events.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

namespace {

class DragValWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        drag = new DragValWidget(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(drag);
        layout->addWidget(after);
        drag->setRange({0, 255}, {0.0, 100.0});
        drag->setDecimals(1);
        drag->setSuffix(QStringLiteral(" %"));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        spy = std::make_unique<QSignalSpy>(drag, &DragValWidget::valueChanged);
    }

    std::vector<int> emitted()
    {
        std::vector<int> out;
        for (QList<QVariant> const& args : *spy)
            out.push_back(args.at(0).toInt());
        spy->clear();
        return out;
    }

    void press(int x) { sendMouse(drag, QEvent::MouseButtonPress, {x, 5}, Qt::LeftButton, Qt::LeftButton); }
    void move(int x, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        sendMouse(drag, QEvent::MouseMove, {x, 5}, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    void release(int x) { sendMouse(drag, QEvent::MouseButtonRelease, {x, 5}, Qt::LeftButton, Qt::NoButton); }

    using Values = std::vector<int>;

    QWidget window;
    QLineEdit* before = nullptr;
    DragValWidget* drag = nullptr;
    QLineEdit* after = nullptr;
    std::unique_ptr<QSignalSpy> spy;
};

TEST_F(DragValWidgetTest, RawValuesAreShownInTheDisplayRange)
{
    drag->setValue(128);
    EXPECT_EQ(drag->valueText(false), QStringLiteral("50.2 %"));
    EXPECT_EQ(drag->valueText(true), QStringLiteral("50.2"));
    EXPECT_EQ(drag->rawValue(50.0), 128);  // (0.5 * 100 + 255 * 50) / 100

    struct Case {
        int raw;
        double display;
    };
    Case const cases[] = {{0, 0.0}, {255, 100.0}, {51, 20.0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_DOUBLE_EQ(drag->displayValue(c.raw), c.display);
        EXPECT_EQ(drag->rawValue(c.display), c.raw);
    }

    drag->setFlag(DragValWidget::ShowPositiveSign, true);
    EXPECT_EQ(drag->valueText(false), QStringLiteral("+50.2 %"));
    drag->setRange({-10, 10}, {-1.0, 1.0});
    drag->setValue(-5);
    EXPECT_EQ(drag->valueText(false), QStringLiteral("-0.5 %"));

    // Degenerate ranges map to the display minimum and the raw minimum.
    drag->setRange({3, 3}, {7.0, 7.0});
    EXPECT_DOUBLE_EQ(drag->displayValue(3), 7.0);
    EXPECT_EQ(drag->rawValue(99.0), 3);
}

TEST_F(DragValWidgetTest, DraggingKeepsTheFractionalRemainder)
{
    drag->setSensitivity(2.0);  // half a unit per pixel
    EXPECT_DOUBLE_EQ(drag->unitsPerPixel(), 0.5);
    drag->setValue(100);
    spy->clear();

    press(10);
    move(13);  // 1.5 units
    EXPECT_EQ(drag->value(), 101);
    move(14);  // 0.5 more and the remainder
    EXPECT_EQ(drag->value(), 102);
    move(12, Qt::ControlModifier);  // -2 px x 10
    EXPECT_EQ(drag->value(), 92);
    release(12);
    EXPECT_EQ(emitted(), (Values{101, 102, 92}));
    EXPECT_FALSE(drag->lineEdit()->isVisible());

    // The value stops at the ends of the raw range.
    press(0);
    move(2000);
    release(2000);
    EXPECT_EQ(drag->value(), 255);

    drag->setSensitivity(-1);
    EXPECT_DOUBLE_EQ(drag->unitsPerPixel(), 0.0);
    drag->setSensitivity(1e-13);
    EXPECT_DOUBLE_EQ(drag->unitsPerPixel(), 0.0);
}

TEST_F(DragValWidgetTest, WheelNotchesAndHalfNotchesMakeSteps)
{
    drag->setValue(10);
    spy->clear();
    sendWheel(drag, 120);
    sendWheel(drag, 60);
    EXPECT_EQ(drag->value(), 11);
    sendWheel(drag, 60);
    EXPECT_EQ(drag->value(), 12);
    sendWheel(drag, -120, Qt::ControlModifier);
    EXPECT_EQ(drag->value(), 2);
    sendWheel(drag, -240);
    EXPECT_EQ(drag->value(), 0);
    EXPECT_EQ(emitted(), (Values{11, 12, 2, 0}));

    // The wheel works on a single-valued range too.
    drag->setRange({5, 5}, {0.0, 1.0});
    EXPECT_EQ(emitted(), Values{5});
    sendWheel(drag, 120);
    EXPECT_EQ(drag->value(), 5);
}

TEST_F(DragValWidgetTest, ClearedWidgetShowsDashesAndAnyValueEndsIt)
{
    drag->setDecimals(2);
    drag->setValue(40);
    spy->clear();
    drag->clear();
    EXPECT_TRUE(drag->isCleared());
    EXPECT_EQ(drag->value(), 0);
    EXPECT_EQ(drag->valueText(false), QStringLiteral("-.-- %"));
    EXPECT_EQ(drag->valueText(true), QString());
    drag->setDecimals(0);
    EXPECT_EQ(drag->valueText(false), QStringLiteral("- %"));
    EXPECT_EQ(spy->count(), 0);

    drag->setValue(0);
    EXPECT_FALSE(drag->isCleared());
    EXPECT_EQ(emitted(), Values{0});
}

TEST_F(DragValWidgetTest, ClickWithoutDraggingOpensTheLineEdit)
{
    drag->setValue(128);
    spy->clear();
    press(10);
    release(10);
    QLineEdit* edit = drag->lineEdit();
    ASSERT_TRUE(edit->isVisible());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("50.2"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("50.2"));

    // Typing commits at every accepted keystroke and keeps the typed text.
    QTest::keyClicks(edit, QStringLiteral("20"));
    EXPECT_EQ(emitted(), (Values{5, 51}));
    EXPECT_EQ(edit->text(), QStringLiteral("20"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(drag->value(), 51);
    // The focus comes back to the widget, not to the hidden line edit.
    EXPECT_TRUE(drag->hasFocus());
    QTest::keyClicks(drag, QStringLiteral("9"));
    EXPECT_EQ(drag->value(), 51);
}

TEST_F(DragValWidgetTest, WithoutCommitWhileTypingTheValueWaitsForReturnOrFocusLoss)
{
    drag->setFlag(DragValWidget::CommitWhileTyping, false);
    drag->setValue(0);
    spy->clear();
    drag->setEditVisible(true);
    QLineEdit* edit = drag->lineEdit();
    QTest::keyClicks(edit, QStringLiteral("50"));
    EXPECT_EQ(spy->count(), 0);
    after->setFocus();
    EXPECT_FALSE(edit->isVisible());
    EXPECT_EQ(emitted(), Values{128});

    // Text that is not a number changes nothing.
    drag->setEditVisible(true);
    drag->handleEdit(QStringLiteral("abc"));
    drag->hideEdit();
    EXPECT_EQ(drag->value(), 128);
    EXPECT_EQ(spy->count(), 0);
}

TEST_F(DragValWidgetTest, SingleValuedRangeIgnoresThePressButItsReleaseOpensTheEdit)
{
    drag->setRange({7, 7}, {1.0, 1.0});
    EXPECT_FALSE(sendMouse(drag, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton));
    move(40);
    EXPECT_EQ(drag->value(), 7);
    release(40);
    EXPECT_TRUE(drag->lineEdit()->isVisible());
}

TEST_F(DragValWidgetTest, TabbingInOpensTheLineEdit)
{
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_TRUE(drag->lineEdit()->isVisible());
    EXPECT_TRUE(drag->lineEdit()->hasFocus());
    QTest::keyClick(drag->lineEdit(), Qt::Key_Tab);
    EXPECT_FALSE(drag->lineEdit()->isVisible());
    EXPECT_TRUE(after->hasFocus());
}

TEST_F(DragValWidgetTest, StatusTipAndMinimumSize)
{
    EXPECT_EQ(drag->statusTip(), QStringLiteral("Hold Ctrl to increase sensitivity whilst dragging or scrolling"));
    int const wide = drag->minimumSizeHint().width();
    drag->setRange({0, 255}, {0.0, 100000.0});
    EXPECT_GT(drag->minimumSizeHint().width(), wide);
    drag->setRange({0, 255}, {0.0, 0.0});
    int const zero = drag->minimumSizeHint().width();
    drag->setRange({0, 255}, {0.0, 1.0});
    EXPECT_EQ(drag->minimumSizeHint().width(), zero);
    EXPECT_EQ(drag->sizeHint(), drag->minimumSizeHint());
    EXPECT_EQ(drag->minimumSizeHint().height(), drag->lineEdit()->minimumSizeHint().height());
}

} // namespace
