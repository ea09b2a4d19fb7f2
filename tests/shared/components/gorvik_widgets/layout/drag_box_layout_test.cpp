/*
 * Drags widgets inside a box layout with synthetic mouse events and checks the order of the items,
 * the widget positions and the drag signals. Most tests share a fixture of three stacked rows:
 * build() fills the layout, moveTo() and release() send the pointer events, and order() reads back
 * the sequence. The container is not shown, so relayout() has to be called after a move before
 * positions are compared. Two positions matter throughout: the slot the layout gives an item, and
 * the place where the dragged widget is drawn.
 */
#include <gorvik_widgets/layout/drag_box_layout.h>
#include <gorvik_widgets/layout/drag_stop_layout_item.h>
#include <gorvik_widgets/layout/draggable_widget_item.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <vector>

namespace {

// Counts the presses that get through to the widget itself, which shows whether the layout
// swallowed one.
class PressCountingWidget : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        QWidget::mousePressEvent(event);
    }
};

// Three 30-pixel rows A, B, C in a vertical layout without margins or
// spacing; optionally a stop between B and C.
class DragBoxLayoutTest : public ::testing::Test
{
protected:
    void build(bool withStop)
    {
        m_layout = new DragBoxLayout(QBoxLayout::TopToBottom, &m_container);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(0);
        for (int i = 0; i < 3; ++i) {
            auto* widget = new PressCountingWidget;
            widget->setFixedSize(100, 30);
            m_widgets.push_back(widget);
        }
        m_layout->addDraggableWidget(m_widgets[0]);
        m_layout->addDraggableWidget(m_widgets[1]);
        if (withStop) {
            // The stop is an ordinary entry in the layout's item list, so it takes index 2 and
            // moves C to index 3.
            m_stop = new DragStopLayoutItem;
            m_layout->addItem(m_stop);
        }
        m_layout->addDraggableWidget(m_widgets[2]);
        m_container.resize(100, 90);
        relayout();
    }

    // activate() applies a pending layout change at once, without waiting for the event loop to
    // deliver a layout request.
    void relayout() { m_layout->activate(); }

    // Moves the pointer to a point given in the container's coordinates.
    void moveTo(QWidget* widget, QPoint const& inContainer)
    {
        // The dragged widget moves between calls, so the local point is worked out anew each time.
        // With A at y 14, container y 31 is local y 17.
        QPoint const local = widget->mapFrom(&m_container, inContainer);
        // The changed button is NoButton, as in any move, while the set of held buttons contains
        // the left one.
        QMouseEvent event(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    void release(QWidget* widget)
    {
        // The release comes at container y 0 wherever the drag ended. Final positions are expected
        // to come from the slots, not from this point.
        QTest::mouseRelease(widget, Qt::LeftButton, {}, widget->mapFrom(&m_container, QPoint(50, 0)));
    }

    // Returns indices into m_widgets in layout order. A stop matches no widget and is left out, so
    // {1, 0, 2} means B, A, C with or without a stop.
    std::vector<int> order() const
    {
        std::vector<int> result;
        for (int i = 0; i < m_layout->count(); ++i) {
            QWidget* widget = m_layout->itemAt(i)->widget();
            for (int w = 0; w < static_cast<int>(m_widgets.size()); ++w)
                if (m_widgets[w] == widget)
                    result.push_back(w);
        }
        return result;
    }

    QWidget m_container;
    DragBoxLayout* m_layout = nullptr;
    DragStopLayoutItem* m_stop = nullptr;
    std::vector<PressCountingWidget*> m_widgets;
};

TEST_F(DragBoxLayoutTest, DraggingPastTheNextMidpointReordersAndKeepsTheWidgetUnderThePointer)
{
    build(false);
    QWidget* a = m_widgets[0];
    QSignalSpy started(m_layout, &DragBoxLayout::dragStarted);
    QSignalSpy ended(m_layout, &DragBoxLayout::dragEnded);

    // A is held 15 pixels below its top, so its top is the pointer's y minus 15. Pointer 29 gives
    // top 14 and bottom 14 + 29 = 43. B covers 30 to 59, and its midpoint is (30 + 59) / 2 = 44 in
    // whole numbers.
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(50, 15));
    moveTo(a, QPoint(50, 15 + 14)); // bottom edge at 43, short of B's midpoint 44
    relayout();
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(a->y(), 14);

    moveTo(a, QPoint(50, 15 + 16)); // bottom edge at 45
    relayout();
    EXPECT_EQ(order(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(a->y(), 16) << "the widget stays under the pointer after its slot moved";
    // The item already reports its new slot at y 30 while the widget itself is still drawn at y
    // 16. Only the release brings the two together.
    EXPECT_EQ(m_layout->itemAt(1)->geometry(), QRect(0, 30, 100, 30));

    release(a);
    relayout();
    EXPECT_EQ(a->y(), 30);
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(m_layout->isDragging());

    // And back up again past B's midpoint.
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(50, 15));
    // A now rests at y 30, so the press was at container y 45. Pointer 28 gives top 28 - 15 = 13,
    // while B covers 0 to 29 with midpoint 14.
    moveTo(a, QPoint(50, 45 - 17)); // top edge at 13, above B's midpoint 14
    relayout();
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    release(a);
    relayout();
    EXPECT_EQ(a->y(), 0);
}

TEST_F(DragBoxLayoutTest, AStopBoundsTheDragsOnEitherSide)
{
    build(true);
    QWidget* a = m_widgets[0];
    QWidget* c = m_widgets[2];
    QRect const stop = m_stop->geometry();
    // QRect's bottom is top + height - 1. A rectangle without height at y 60 therefore has bottom
    // 59, and (60 + 59) / 2 rounds down to 59.
    int const stopMid = (stop.top() + stop.bottom()) / 2;
    ASSERT_EQ(stopMid, 59);
    EXPECT_EQ(c->y(), 60) << "the stop takes no room";

    // A is dragged far down: it passes B but stops with its bottom at the stop.
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(50, 15));
    moveTo(a, QPoint(50, 100));
    relayout();
    // Unbounded, pointer 130 would put A's top at 115. The stop holds its bottom at 59, which is
    // top 30, the second slot.
    moveTo(a, QPoint(50, 130));
    relayout();
    EXPECT_EQ(order(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(a->geometry().bottom(), stopMid);
    release(a);
    relayout();

    // C is dragged far up: it cannot rise above the stop.
    QTest::mousePress(c, Qt::LeftButton, {}, QPoint(50, 15));
    // Unbounded, C's top would be 0 - 15 = -15. It is held at 59, one pixel above its slot at 60,
    // and returns there after the release.
    moveTo(c, QPoint(50, 0));
    relayout();
    EXPECT_EQ(order(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(c->y(), stopMid);
    EXPECT_EQ(m_layout->indexOf(c), 3);
    EXPECT_TRUE(m_layout->isDragging());
    release(c);
    EXPECT_FALSE(m_layout->isDragging());
    relayout();
    EXPECT_EQ(c->y(), 60);
}

TEST_F(DragBoxLayoutTest, OnlyMovesAlongTheAxisOfTheStartDistanceStartADrag)
{
    build(false);
    int const threshold = QApplication::startDragDistance();
    struct Case
    {
        char const* name;
        QPoint delta;
        bool drags;
    };
    Case const cases[] = {
        {"short down", {0, threshold - 1}, false},
        {"short up", {0, -(threshold - 1)}, false},
        {"far across the axis", {60, 0}, false},
        {"start distance down", {0, threshold}, true},
    };
    // B starts in the middle at y 30, so it has a neighbour on both sides to swap with if a drag
    // went too far.
    QWidget* b = m_widgets[1];
    for (Case const& test : cases) {
        SCOPED_TRACE(test.name);
        QSignalSpy started(m_layout, &DragBoxLayout::dragStarted);
        QSignalSpy ended(m_layout, &DragBoxLayout::dragEnded);
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(50, 15));
        // Container y 45 is the press point, B's top 30 plus 15, so the pointer travels exactly by
        // delta.
        moveTo(b, QPoint(50, 45) + test.delta);
        EXPECT_EQ(m_layout->isDragging(), test.drags);
        release(b);
        relayout();
        // dragStarted is reported even when the pointer stays short of the start distance;
        // dragEnded comes only if a drag was really under way. Code that pairs the two signals
        // must allow for a start without an end.
        EXPECT_EQ(started.count(), 1);
        EXPECT_EQ(ended.count(), test.drags ? 1 : 0);
        EXPECT_EQ(b->y(), 30);
        EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
    }
}

TEST_F(DragBoxLayoutTest, RightButtonPressIsIgnoredButReachesTheWidget)
{
    build(false);
    QSignalSpy started(m_layout, &DragBoxLayout::dragStarted);
    QTest::mousePress(m_widgets[0], Qt::RightButton, {}, QPoint(50, 15));
    // This move reports the left button as held, so it is the earlier right-button press that
    // keeps a drag from starting.
    moveTo(m_widgets[0], QPoint(50, 80));
    relayout();
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(m_widgets[0]->presses, 1);
    EXPECT_EQ(order(), (std::vector<int>{0, 1, 2}));
}

TEST_F(DragBoxLayoutTest, TakingTheDraggedWidgetOutEndsTheDragSilently)
{
    build(false);
    QWidget* a = m_widgets[0];
    QSignalSpy started(m_layout, &DragBoxLayout::dragStarted);
    QSignalSpy ended(m_layout, &DragBoxLayout::dragEnded);
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(50, 15));
    moveTo(a, QPoint(50, 40));
    ASSERT_TRUE(m_layout->isDragging());

    // takeAt() hands the item to the caller, who deletes it. Deleting a layout item leaves its
    // widget alive, so A can still receive the events below.
    delete m_layout->takeAt(m_layout->indexOf(a));
    EXPECT_FALSE(m_layout->isDragging());
    release(a);
    EXPECT_EQ(ended.count(), 0);

    // The layout no longer watches the widget.
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(50, 15));
    // Still the one start from the first press; the second press adds none.
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(m_layout->takeAt(10), nullptr);
}

TEST(DragBoxLayoutOrientationTest, FollowsTheDirection)
{
    struct Case
    {
        QBoxLayout::Direction direction;
        Qt::Orientation orientation;
    };
    Case const cases[] = {
        {QBoxLayout::LeftToRight, Qt::Horizontal},
        {QBoxLayout::RightToLeft, Qt::Horizontal},
        {QBoxLayout::TopToBottom, Qt::Vertical},
        {QBoxLayout::BottomToTop, Qt::Vertical},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.direction);
        DragBoxLayout layout(test.direction, nullptr);
        EXPECT_EQ(layout.getOrientation(), test.orientation);
    }
}

TEST(DragBoxLayoutFlagsTest, RaiseOnDragIsSetAndCanBeCleared)
{
    DragBoxLayout layout(QBoxLayout::TopToBottom, nullptr);
    EXPECT_TRUE(layout.flags().testFlag(DragBoxLayout::RaiseOnDrag));
    // The second argument sets or clears just the flag named in the first.
    layout.setFlags(DragBoxLayout::RaiseOnDrag, false);
    EXPECT_FALSE(layout.flags().testFlag(DragBoxLayout::RaiseOnDrag));
    layout.setFlags(DragBoxLayout::RaiseOnDrag, true);
    EXPECT_TRUE(layout.flags().testFlag(DragBoxLayout::RaiseOnDrag));
}

} // namespace
