/*
 * Lays out items in rows through one routine, doLayout(), which serves both measuring and placing.
 * heightForWidth() runs it without touching the items and setGeometry() runs it with placement, so
 * the announced height and the real rows follow the same rules. The layout owns the items in
 * m_items, and their order is the order on screen.
 */
#include "gorvik_widgets/layout/flow_layout.h"

#include <os/debug.h>

#include <QWidget>

FlowLayout::FlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing)
    : QLayout(parent), m_hSpacing(hSpacing), m_vSpacing(vSpacing)
{
    // A negative margin leaves the style's default margins in force.
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int hSpacing, int vSpacing) : m_hSpacing(hSpacing), m_vSpacing(vSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // takeAt() returns null once the list is empty, which ends the loop. The widgets belong to
    // their parent and are not deleted with the items.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

void FlowLayout::insertWidget(int index, QWidget* widget)
{
    // A layout cannot hold the widget it is installed on.
    if (!widget || widget == parentWidget())
        return;
    G_ASSERT(index <= m_items.size());
    addChildWidget(widget);
    auto* item = new QWidgetItemV2(widget);
    if (index < 0)
        m_items.append(item);
    else
        m_items.insert(index, item);
    invalidate();
}

int FlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    // The caller owns the item from here on.
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::horizontalSpacing() const
{
    return m_hSpacing >= 0 ? m_hSpacing : smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    return m_vSpacing >= 0 ? m_vSpacing : smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    QObject* const owner = parent();
    // The -1 makes doLayout() ask the style of each item's widget instead.
    if (!owner)
        return -1;
    if (owner->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(owner);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    // A layout's parent is either a widget or another layout, so the cast holds here.
    return static_cast<QLayout*>(owner)->spacing();
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // The zero height does not matter, since doLayout() reads only the position and the right
    // edge.
    return doLayout(QRect(0, 0, width, 0), false);
}

void FlowLayout::setGeometry(QRect const& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize FlowLayout::minimumSize() const
{
    // Room for the largest item, not for all of them; the height of the rows comes from
    // heightForWidth().
    QSize size;
    for (QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    QMargins const margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

// Returns the height used, margins included. Without margins, in a width of 200 with spacing 10,
// three items of 90 by 30 start at x 0, 100 and 200; the third would end at 290, beyond 199, so it
// wraps to x 0, y 40, and the result is 70.
int FlowLayout::doLayout(QRect const& rect, bool place) const
{
    QMargins const margins = contentsMargins();
    int x = rect.x() + margins.left();
    int y = rect.y() + margins.top();
    int const rightLimit = rect.right() - margins.right();
    int lineHeight = 0;
    for (QLayoutItem* item : m_items) {
        QWidget* const widget = item->widget();
        int spaceX = horizontalSpacing();
        if (spaceX == -1 && widget)
            spaceX = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Horizontal);
        int spaceY = verticalSpacing();
        if (spaceY == -1 && widget)
            spaceY = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton, Qt::Vertical);
        QSize const hint = item->sizeHint();
        int nextX = x + hint.width() + spaceX;
        // A line never wraps before its first item.
        if (nextX - spaceX > rightLimit && lineHeight > 0) {
            x = rect.x() + margins.left();
            y = y + lineHeight + spaceY;
            nextX = x + hint.width() + spaceX;
            lineHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x = nextX;
        lineHeight = std::max(lineHeight, hint.height());
    }
    // y is absolute, so the top of the rectangle is taken off again.
    return y + lineHeight - rect.y() + margins.bottom();
}
