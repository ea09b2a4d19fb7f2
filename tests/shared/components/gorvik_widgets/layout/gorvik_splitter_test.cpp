/*
 * Checks a splitter in which each widget has a handle of its own that sets that widget's size,
 * shares its visibility and goes away with it. The fixture shows a splitter with two panels;
 * handleOf() finds the handle for a widget, and mouse events sent to the handle act as a drag.
 * Adding or removing a widget changes the layout by two items, the widget and its handle. Where a
 * handle may be deleted later or a layout is pending, settle() must run before the result is
 * compared.
 */
#include <gorvik_widgets/layout/gorvik_splitter.h>
#include <gorvik_widgets/layout/gorvik_splitter_handle.h>

#include "../widget_events.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QSignalSpy>
#include <QTest>

namespace {

// Fixed hints make the sizes predictable. The minimum width of 40 is the limit that a drag to the
// left runs into.
class Panel : public QWidget
{
public:
    using QWidget::QWidget;
    QSize minimumSizeHint() const override { return QSize(40, 30); }
    QSize sizeHint() const override { return QSize(80, 30); }
};

// The handle has no meta-object of its own, so findChildren cannot tell it
// from other widgets.
QList<GorvikSplitterHandle*> handlesOf(QWidget const& splitter)
{
    QList<GorvikSplitterHandle*> handles;
    // Only direct children are searched, so handles of a splitter nested inside a panel would not
    // be counted.
    for (QWidget* child : splitter.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (auto* handle = dynamic_cast<GorvikSplitterHandle*>(child))
            handles << handle;
    return handles;
}

class GorvikSplitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        splitter.resize(600, 100);
        first = new Panel;
        second = new Panel;
        splitter.addWidget(first);
        splitter.addWidget(second);
        splitter.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splitter));
    }

    // Returns null when the widget has no handle, so a test checks the result before using it.
    GorvikSplitterHandle* handleOf(QWidget* widget) const
    {
        for (auto* handle : handlesOf(splitter))
            if (handle->widget() == widget)
                return handle;
        return nullptr;
    }

    void settle()
    {
        QApplication::sendPostedEvents();
        // Deferred deletions are left out by the general call above when no event loop is running,
        // so they are asked for by type.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    GorvikSplitter splitter;
    Panel* first = nullptr;
    Panel* second = nullptr;
};

TEST_F(GorvikSplitterTest, DraggingAHandleFixesTheWidgetsWidthNotBelowItsMinimum)
{
    QSignalSpy moved(&splitter, &GorvikSplitter::splitterMoved);
    GorvikSplitterHandle* handle = handleOf(first);
    ASSERT_NE(handle, nullptr);
    int const startRight = first->geometry().right();

    // The grip is in the handle's own coordinates, one pixel from its left edge and halfway down.
    QPoint const grip(1, handle->height() / 2);
    dragMouse(handle, grip, grip + QPoint(70, 0));
    settle();
    // right() is the last pixel inside the widget, so startRight + 1 - x is the old width, and the
    // drag adds 70 to it.
    EXPECT_EQ(first->width(), startRight + 1 + 70 - first->x());
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).value<QWidget*>(), first);
    EXPECT_EQ(moved.at(0).at(1).toInt(), first->width());

    // Far to the left: the widget stops at its minimum size hint.
    dragMouse(handle, grip, grip - QPoint(500, 0));
    settle();
    // 500 pixels to the left would make the width negative; it ends at the minimum hint, and the
    // signal carries this limited width, not the distance dragged.
    EXPECT_EQ(first->width(), 40);
    EXPECT_EQ(moved.at(1).at(1).toInt(), 40);
    // The second widget follows, keeping its own size.
    EXPECT_EQ(second->x(), first->x() + 40 + handle->width());

    // Other buttons do not drag.
    sendMouse(handle, QEvent::MouseButtonPress, grip, Qt::RightButton, Qt::RightButton);
    sendMouse(handle, QEvent::MouseButtonRelease, grip, Qt::RightButton, Qt::NoButton);
    // The count is still 2, one for each of the two left-button drags.
    EXPECT_EQ(moved.count(), 2);
}

TEST_F(GorvikSplitterTest, VerticalHandlesSizeHeights)
{
    GorvikSplitter column;
    column.setOrientation(Qt::Vertical);
    column.resize(100, 400);
    auto* panel = new Panel;
    EXPECT_EQ(column.addWidget(panel), 0);
    column.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&column));
    // Even a single widget has a handle, since a handle sizes its own widget instead of dividing
    // the space between two.
    ASSERT_EQ(handlesOf(column).size(), 1);
    auto* handle = handlesOf(column).front();
    EXPECT_EQ(handle->orientation(), Qt::Vertical);
    EXPECT_EQ(handle->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(column.sizePolicy().verticalPolicy(), QSizePolicy::Minimum);

    QSignalSpy moved(&column, &GorvikSplitter::splitterMoved);
    int const before = panel->height();
    dragMouse(handle, QPoint(5, 1), QPoint(5, 101));
    // No settle() comes before this: the new height is in place as soon as the drag returns.
    EXPECT_EQ(panel->height(), before + 100);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(1).toInt(), before + 100);
}

TEST_F(GorvikSplitterTest, HandleFollowsItsWidgetsVisibility)
{
    GorvikSplitterHandle* handle = handleOf(second);
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->isVisible());
    second->hide();
    // The handle follows at once, without the event loop having to run.
    EXPECT_FALSE(handle->isVisible());
    second->show();
    EXPECT_TRUE(handle->isVisible());

    // A hidden widget gets a hidden handle.
    auto* hidden = new Panel(&splitter);
    // Hidden before it is added, so the splitter sees no later hide event and has to take over the
    // state on adding.
    hidden->hide();
    splitter.addWidget(hidden);
    EXPECT_FALSE(handleOf(hidden)->isVisible());
}

TEST_F(GorvikSplitterTest, DestroyedOrRemovedWidgetTakesItsHandleAlong)
{
    auto* layout = static_cast<QBoxLayout*>(splitter.layout());
    // Two widgets, two handles and one further item that stays to the end. Each removal takes two,
    // so the count goes 5, 3, 1.
    EXPECT_EQ(layout->count(), 5);

    delete first;
    settle();
    EXPECT_EQ(layout->count(), 3);
    EXPECT_EQ(handlesOf(splitter).size(), 1);

    Panel stranger;
    // A widget that was never added is ignored and the layout stays as it is.
    splitter.removeWidget(&stranger);
    EXPECT_EQ(layout->count(), 3);

    splitter.removeWidget(second);
    settle();
    EXPECT_EQ(layout->count(), 1);
    EXPECT_TRUE(handlesOf(splitter).isEmpty());
    // Removing takes the widget out of the layout but does not delete or reparent it, so the
    // splitter still owns it.
    EXPECT_EQ(second->parentWidget(), &splitter);
}

} // namespace
