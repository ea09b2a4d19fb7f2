/*
 * Drives popovers through a real window and checks where they land, what closes them and what a
 * handle reports afterwards. The fixture shows a 400 x 300 window with an anchor button, a second
 * button and a slider, and passes the application's events to Popover::notify() through an event
 * filter. Tests open a popover with open(), then look at the frame through
 * PopoverWidget::topmost() and stack(), and at the payload through the returned PopoverPointer.
 * Closed popovers are destroyed by deferred deletes, so tests call deleteClosed() before checking
 * what remains. Payloads belong to the fixture, not to the popover showing them.
 */
#include <gorvik_widgets/popovers/popover.h>
#include <gorvik_widgets/popovers/popover_pointer.h>
#include <gorvik_widgets/popovers/popover_widget.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMargins>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// What the application does with every event: popovers see it first.
class PopoverHandOff : public QObject
{
public:
    // The filter sits on the application object, so qApp must exist before a fixture is built.
    PopoverHandOff() { qApp->installEventFilter(this); }
    ~PopoverHandOff() override { qApp->removeEventFilter(this); }
    // A true result makes Qt drop the event before it reaches watched; false lets it carry on.
    // Both outcomes are tested: a click on the anchor is swallowed, a click on another button
    // arrives.
    bool eventFilter(QObject* watched, QEvent* event) override { return Popover::notify(watched, event); }
};

// A look with a close button in the top-right corner when closable.
class RecordingDelegate : public Popover::WidgetDelegate
{
public:
    // Keeps the edges in call order, because the arrow may be set more than once before the
    // popover settles; the test reads the last one.
    void setArrowEdge(Qt::Edge edge) override { edges.push_back(edge); }
    QMargins getContentMargins(bool closable) const override
    {
        // The order is left, top, right, bottom. A closable 100 x 80 payload therefore gives a
        // frame of 2 + 100 + 2 = 104 by 20 + 80 + 2 = 102.
        return closable ? QMargins(2, 20, 2, 2) : QMargins(2, 2, 2, 2);
    }
    bool hitTestCloseButton(QRect const& rect, QPoint const& pos) const override
    {
        // QRect::right() is the last column inside the rectangle, so the 16-pixel square ends
        // flush with it. For a width of 104, right() is 103 and the button covers x 88 to 103 and
        // y 0 to 15.
        return QRect(rect.right() - 15, 0, 16, 16).contains(pos);
    }
    void render(QPainter& painter, QRect const& rect, Qt::Edge edge, int offset, bool closable,
                bool hovered) const override
    {
        painter.fillRect(rect, Qt::darkGray);
        rendered = {rect, edge, offset, closable, hovered};
    }

    struct Render
    {
        QRect rect;
        // Zero is none of the four Qt edges. The placement test also expects it from a popover
        // that has no arrow.
        Qt::Edge edge = Qt::Edge(0);
        int offset = 0;
        bool closable = false;
        bool hovered = false;
    };
    std::vector<Qt::Edge> edges;
    // Mutable because render() is const but has to leave its arguments behind for the test; only
    // the latest call is kept.
    mutable Render rendered;
};

// The buttons and the slider are children of m_window and are deleted with it. The window size
// matters: the expected rectangles in the placement cases are worked out for 400 x 300.
class PopoverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.resize(400, 300);
        m_anchor = new QPushButton(QStringLiteral("Anchor"), &m_window);
        m_other = new QPushButton(QStringLiteral("Other"), &m_window);
        m_other->setGeometry(300, 200, 60, 20);
        m_outsideSlider = new QSlider(Qt::Horizontal, &m_window);
        m_outsideSlider->setGeometry(10, 200, 100, 20);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    void TearDown() override
    {
        // Closing comes first, so that the deferred deletes it causes are run by the next line and
        // no popover is left for the following test. The default delegate is shared by the whole
        // process and is reset for the same reason.
        Popover::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Popover::setDefaultDelegate(nullptr);
    }

    // A payload of exactly that size, owned by the test.
    QWidget* payload(QSize size)
    {
        // The unique_ptr stays the owner while a popover has the widget as a child, so a payload
        // must be given back, not deleted, when its popover goes.
        m_payloads.push_back(std::make_unique<QWidget>());
        m_payloads.back()->setFixedSize(size);
        return m_payloads.back().get();
    }

    // Moves the shared anchor first, in window coordinates, and then passes its rect() in the
    // anchor's own coordinates. Calling it with a new geometry while a popover is open would move
    // that popover's anchor.
    PopoverPointer open(QWidget* content, QRect const& anchorGeometry, Qt::Edge edge, bool closable = false)
    {
        m_anchor->setGeometry(anchorGeometry);
        return Popover::showWidgetInPopover(content, m_anchor, m_anchor->rect(), edge, closable);
    }

    // Deferred deletes are not delivered by a plain processEvents() outside an event loop, so they
    // are sent by name.
    static void deleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Goes through QApplication::sendEvent(), so the application's event filter sees the wheel
    // before the target does. Delivery is synchronous and the result can be checked at once. A
    // delta of 120 is one notch of an ordinary wheel.
    static void sendWheel(QWidget* target, QPoint pos, int delta)
    {
        QWheelEvent wheel(QPointF(pos), QPointF(target->mapToGlobal(pos)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }

    // Declared before the window, so the filter is installed first and removed last, after the
    // window's own destruction events.
    PopoverHandOff m_handOff;
    QWidget m_window;
    QPushButton* m_anchor = nullptr;
    QPushButton* m_other = nullptr;
    QSlider* m_outsideSlider = nullptr;
    // Declared last and so destroyed before m_window.
    std::vector<std::unique_ptr<QWidget>> m_payloads;
};

TEST_F(PopoverTest, PlacedBesideTheAnchorInsideTheWindow)
{
    struct Case {
        char const* name;
        QRect anchor;
        Qt::Edge side;
        QSize size;
        QRect expected;
        Qt::Edge arrow;
        int offset;
    };
    // Positions follow QRect::center(), which rounds down. Below: the anchor spans x 100 to 179,
    // its centre is 139, and 139 - 50 = 89. Near the right edge the wish is 369 - 100 = 269, but
    // only 400 - 200 = 200 fits, so the arrow offset is 69. At the left edge 9 - 100 = -91 is
    // raised to 0 and the offset is -91. A height of 350 fits neither side of the anchor, so the
    // popover goes to the corner without an arrow.
    Case const cases[] = {
        {"below", {100, 50, 80, 20}, Qt::BottomEdge, {100, 80}, {89, 70, 100, 80}, Qt::TopEdge, 0},
        {"above when the bottom is near", {100, 260, 80, 20}, Qt::BottomEdge, {100, 80}, {89, 180, 100, 80},
         Qt::BottomEdge, 0},
        {"above as asked", {100, 150, 80, 20}, Qt::TopEdge, {100, 80}, {89, 70, 100, 80}, Qt::BottomEdge, 0},
        {"shifted left at the right edge", {350, 50, 40, 20}, Qt::BottomEdge, {200, 80}, {200, 70, 200, 80},
         Qt::TopEdge, 69},
        {"shifted right at the left edge", {0, 50, 20, 20}, Qt::BottomEdge, {200, 80}, {0, 70, 200, 80},
         Qt::TopEdge, -91},
        {"right", {100, 100, 40, 20}, Qt::RightEdge, {100, 80}, {140, 69, 100, 80}, Qt::LeftEdge, 0},
        {"left when the right is short", {350, 100, 40, 20}, Qt::RightEdge, {100, 80}, {250, 69, 100, 80},
         Qt::RightEdge, 0},
        {"no room on either side", {100, 100, 80, 20}, Qt::BottomEdge, {100, 350}, {0, 0, 100, 350},
         Qt::Edge(0), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PopoverPointer const handle = open(payload(c.size), c.anchor, c.side);
        ASSERT_TRUE(handle.isVisible());
        PopoverWidget const* popover = PopoverWidget::topmost();
        ASSERT_NE(popover, nullptr);
        EXPECT_EQ(popover->parentWidget(), &m_window);
        EXPECT_EQ(popover->geometry(), c.expected);
        EXPECT_EQ(popover->arrowEdge(), c.arrow);
        EXPECT_EQ(popover->arrowOffset(), c.offset);
        // Every case reuses the one anchor, so the popover must be gone before the next open()
        // moves it. The handle outlives it and has to notice.
        Popover::closeAll();
        deleteClosed();
        EXPECT_FALSE(handle.isVisible());
    }
}

TEST_F(PopoverTest, APayloadThatShrinksOnceShownMovesFromTheCornerToItsAnchor)
{
    // As a form does whose rows settle when it is first polished: too tall for either side at first.
    QWidget* const content = payload({100, 350});
    PopoverPointer const handle = open(content, {100, 50, 80, 20}, Qt::BottomEdge);
    PopoverWidget const* popover = PopoverWidget::topmost();
    ASSERT_NE(popover, nullptr);
    ASSERT_EQ(popover->geometry(), QRect(0, 0, 100, 350));
    content->setFixedSize(100, 80);
    // Changing the fixed size only posts a layout request; sending it here makes the popover
    // measure and place itself again before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(popover->geometry(), QRect(89, 70, 100, 80));
    EXPECT_EQ(popover->arrowEdge(), Qt::TopEdge);
}

TEST_F(PopoverTest, TheDelegateKnowsTheArrowAndPaintsThePopover)
{
    RecordingDelegate delegate;
    Popover::setDefaultDelegate(&delegate);
    // Below the anchor the frame would end at 280 + 102 = 382, past the window's 300, so it goes
    // above and the arrow points out of its bottom edge.
    open(payload({100, 80}), {100, 260, 80, 20}, Qt::BottomEdge, true);
    PopoverWidget* popover = PopoverWidget::topmost();
    ASSERT_NE(popover, nullptr);
    ASSERT_FALSE(delegate.edges.empty());
    EXPECT_EQ(delegate.edges.back(), Qt::BottomEdge);
    // The payload inside the closable margins.
    EXPECT_EQ(popover->geometry().size(), QSize(104, 102));
    EXPECT_EQ(popover->payload()->geometry().topLeft(), QPoint(2, 20));
    // grab() paints the widget into a pixmap straight away, which calls render() without waiting
    // for a paint event.
    popover->grab();
    EXPECT_EQ(delegate.rendered.rect, QRect(0, 0, 104, 102));
    EXPECT_EQ(delegate.rendered.edge, Qt::BottomEdge);
    EXPECT_TRUE(delegate.rendered.closable);
}

TEST_F(PopoverTest, ClickingTheAnchorClosesWithoutReachingTheButton)
{
    QWidget* content = payload({100, 80});
    PopoverPointer const handle = open(content, {100, 50, 80, 20}, Qt::BottomEdge);
    QSignalSpy clicks(m_anchor, &QPushButton::clicked);
    QTest::mouseClick(m_anchor, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(PopoverWidget::topmost(), nullptr);
    // The popover has left the stack already, but the handle and the payload's parent are checked
    // only after the closed widget is really destroyed.
    deleteClosed();
    EXPECT_FALSE(handle.isVisible());
    EXPECT_EQ(handle.get(), nullptr);
    // The payload is given back and can be shown again.
    EXPECT_EQ(content->parent(), nullptr);
    EXPECT_TRUE(open(content, {100, 50, 80, 20}, Qt::BottomEdge).isVisible());
}

TEST_F(PopoverTest, ClickingElsewhereClosesAndTheClickGoesThrough)
{
    open(payload({100, 80}), {100, 50, 80, 20}, Qt::BottomEdge);
    QSignalSpy clicks(m_other, &QPushButton::clicked);
    QTest::mouseClick(m_other, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(PopoverWidget::topmost(), nullptr);
}

TEST_F(PopoverTest, ClicksInsideThePopoverKeepItOpen)
{
    auto* content = new QPushButton(QStringLiteral("Inside"));
    // Ownership goes to the fixture before the button is shown in a popover, as with payload().
    m_payloads.emplace_back(content);
    content->setFixedSize(100, 40);
    open(content, {100, 50, 80, 20}, Qt::BottomEdge);
    QSignalSpy clicks(content, &QPushButton::clicked);
    QTest::mouseClick(content, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_NE(PopoverWidget::topmost(), nullptr);
}

TEST_F(PopoverTest, TheWheelScrollsOnlyInsideThePopover)
{
    auto* inside = new QSlider(Qt::Horizontal);
    m_payloads.emplace_back(inside);
    inside->setFixedSize(100, 20);
    inside->setRange(0, 100);
    inside->setValue(50);
    m_outsideSlider->setRange(0, 100);
    m_outsideSlider->setValue(50);
    open(inside, {100, 50, 80, 20}, Qt::BottomEdge);

    // Both sliders start in the middle of their range, so a notch in either direction could move
    // them. The outer one must not move while the popover is open.
    sendWheel(m_outsideSlider, QPoint(50, 10), 120);
    EXPECT_EQ(m_outsideSlider->value(), 50);
    sendWheel(inside, QPoint(50, 10), 120);
    // Only a change is checked, because the size of a wheel step depends on the system's scroll
    // settings.
    EXPECT_NE(inside->value(), 50);
}

TEST_F(PopoverTest, EscapeClosesTheTopPopoverAndAResizeClosesAll)
{
    auto* opener = new QPushButton(QStringLiteral("More"));
    m_payloads.emplace_back(opener);
    opener->setFixedSize(120, 40);
    open(opener, {100, 50, 80, 20}, Qt::BottomEdge);
    // The second popover is anchored to the payload of the first, which stacks them instead of
    // replacing one by the other.
    PopoverPointer const inner =
        Popover::showWidgetInPopover(payload({80, 60}), opener, opener->rect(), Qt::BottomEdge, false);
    ASSERT_EQ(PopoverWidget::stack().size(), 2);

    // The key goes to the window and not to a popover, yet it takes only the topmost one from the
    // stack.
    QTest::keyClick(&m_window, Qt::Key_Escape);
    ASSERT_EQ(PopoverWidget::stack().size(), 1);
    EXPECT_EQ(PopoverWidget::topmost()->payload(), opener);

    Popover::showWidgetInPopover(payload({80, 60}), opener, opener->rect(), Qt::BottomEdge, false);
    ASSERT_EQ(PopoverWidget::stack().size(), 2);
    m_window.resize(420, 320);
    // Gives the resize a chance to arrive where the platform delivers it later than the resize()
    // call.
    QCoreApplication::processEvents();
    EXPECT_TRUE(PopoverWidget::stack().isEmpty());
}

TEST_F(PopoverTest, HidingTheAnchorCloses)
{
    open(payload({100, 80}), {100, 50, 80, 20}, Qt::BottomEdge);
    // hide() delivers its event synchronously, so the popover must be off the stack without any
    // event processing.
    m_anchor->hide();
    EXPECT_EQ(PopoverWidget::topmost(), nullptr);
}

TEST_F(PopoverTest, TheCloseButtonClosesAClosablePopover)
{
    RecordingDelegate delegate;
    Popover::setDefaultDelegate(&delegate);
    open(payload({100, 80}), {100, 50, 80, 20}, Qt::BottomEdge, true);
    PopoverWidget* popover = PopoverWidget::topmost();
    ASSERT_NE(popover, nullptr);
    // Qt reports moves without a pressed button only to widgets with mouse tracking. The moves
    // below are sent directly and would not show that it is missing.
    EXPECT_TRUE(popover->hasMouseTracking());
    // With a frame 104 wide this is (99, 5), inside the button's x 88 to 103. The first move, to
    // (10, 5), is on the same height but left of it.
    QPoint const onClose(popover->width() - 5, 5);
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 5), popover->mapToGlobal(QPoint(10, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(popover, &move);
    EXPECT_FALSE(popover->isCloseHovered());
    QMouseEvent hover(QEvent::MouseMove, QPointF(onClose), popover->mapToGlobal(onClose), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(popover, &hover);
    EXPECT_TRUE(popover->isCloseHovered());
    QTest::mouseClick(popover, Qt::LeftButton, Qt::NoModifier, onClose);
    EXPECT_EQ(PopoverWidget::topmost(), nullptr);
}

TEST_F(PopoverTest, AVisiblePayloadIsRefused)
{
    QWidget* content = payload({100, 80});
    PopoverPointer const first = open(content, {100, 50, 80, 20}, Qt::BottomEdge);
    // The payload is already visible in the first popover, so the second call yields an empty
    // handle and leaves the first popover and its handle as they were.
    PopoverPointer const second = open(content, {100, 50, 80, 20}, Qt::BottomEdge);
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(first.get(), content);
    EXPECT_EQ(PopoverWidget::stack().size(), 1);
}

TEST_F(PopoverTest, HandlesCopyAndCloseTheirPopover)
{
    QWidget* content = payload({100, 80});
    PopoverPointer handle = open(content, {100, 50, 80, 20}, Qt::BottomEdge);
    PopoverPointer const copy(handle);
    PopoverPointer empty;
    // Assigning an empty handle changes nothing: handle still refers to its payload. The
    // assignment the other way round does take effect.
    handle = empty;
    EXPECT_EQ(handle.get(), content);
    empty = handle;
    EXPECT_EQ(empty.get(), content);
    // Closing through a temporary copy closes the one popover that copy, handle and empty all
    // refer to.
    PopoverPointer(copy).close();
    EXPECT_EQ(PopoverWidget::topmost(), nullptr);
    deleteClosed();
    EXPECT_FALSE(copy.isVisible());
    EXPECT_FALSE(empty.isVisible());
}

} // namespace
