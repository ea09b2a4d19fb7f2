/*
 * Keeps the segments in a vector and measures, draws and hit-tests them itself. Changes to texts,
 * icons or the number of segments end in invalidateSize(), which drops the cached minimum size;
 * the next minimumSizeHint() measures the segments again, and layoutSegments() shares out the
 * width the widget has beyond that minimum. Painting and hit testing both read the widths that
 * result. Changes of the current segment, whether from code, a mouse press or a checked action,
 * pass through makeCurrent(), which emits the signal and repaints.
 */
#include "segmented_control.h"

#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

int const padding = 4;
int const iconTextGap = 4;

} // namespace

// The default icon size is a square as high as a line of text.
SegmentedControl::SegmentedControl(QWidget* parent)
    : QWidget(parent), m_iconSize(int(QFontMetricsF(font()).height()), int(QFontMetricsF(font()).height()))
{
    // The size hint is the least width, and a layout may give more, which layoutSegments() spreads
    // over the segments; the height stays at the hint.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Without tracking, move events would come only while a button is held, and hovering would go
    // unnoticed.
    setAttribute(Qt::WA_MouseTracking);
}

SegmentedControl::~SegmentedControl() = default;

// Serves as the strip at each end of the row and as the radius of the rounded corners, so the
// first segment starts at this x.
int SegmentedControl::margin() const
{
    return int(Gorvik::dpiScaled(4));
}

int SegmentedControl::insert(int index, Segment segment)
{
    // The addSegment() overloads pass -1 to land here and append.
    if (index < 0 || index > count())
        index = count();
    m_segments.insert(m_segments.begin() + index, std::move(segment));
    invalidateSize();
    return index;
}

int SegmentedControl::addSegment(QString const& text, QVariant const& data)
{
    return insertSegment(-1, QIcon(), text, data);
}

int SegmentedControl::addSegment(QIcon const& icon, QVariant const& data)
{
    return insertSegment(-1, icon, QString(), data);
}

int SegmentedControl::insertSegment(int index, QString const& text, QVariant const& data)
{
    return insertSegment(index, QIcon(), text, data);
}

int SegmentedControl::insertSegment(int index, QIcon const& icon, QVariant const& data)
{
    return insertSegment(index, icon, QString(), data);
}

int SegmentedControl::insertSegment(int index, QIcon const& icon, QString const& text, QVariant const& data)
{
    Segment segment;
    segment.text = text;
    segment.icon = icon;
    segment.data = data;
    return insert(index, std::move(segment));
}

int SegmentedControl::addSegment(QAction* action)
{
    return insertSegment(-1, action);
}

int SegmentedControl::insertSegment(int index, QAction* action)
{
    // An action may have one segment only, because actionEvent() finds the segment to update by
    // searching for the action.
    if (!action || findAction(action) >= 0)
        return -1;
    Segment segment;
    segment.text = action->text();
    segment.icon = action->icon();
    segment.data = action->data();
    segment.action = action;
    // The segment has to be in the vector before addAction() and setCheckable(), since both can
    // send action events to this widget and actionEvent() looks the segment up.
    index = insert(index, std::move(segment));
    addAction(action);
    action->setCheckable(true);
    // setCheckable() may already have made this segment current through actionEvent(); the
    // comparison avoids a second signal.
    if (action->isChecked() && index != m_currentIndex)
        makeCurrent(index);
    return index;
}

void SegmentedControl::removeSegment(int index)
{
    if (!isValid(index))
        return;
    m_segments.erase(m_segments.begin() + index);
    invalidateSize();
}

void SegmentedControl::setText(int index, QString const& text)
{
    if (!isValid(index) || m_segments[size_t(index)].text == text)
        return;
    m_segments[size_t(index)].text = text;
    invalidateSize();
}

void SegmentedControl::setToolTip(int index, QString const& toolTip)
{
    // The tool tip is read when one is requested, so nothing needs measuring or repainting.
    if (isValid(index))
        m_segments[size_t(index)].toolTip = toolTip;
}

void SegmentedControl::setData(int index, QVariant const& data)
{
    if (isValid(index))
        m_segments[size_t(index)].data = data;
}

void SegmentedControl::setIcon(int index, QIcon const& icon)
{
    if (!isValid(index))
        return;
    // QIcon has no equality operator, so setting an icon measures again even if it is the same
    // one.
    m_segments[size_t(index)].icon = icon;
    invalidateSize();
}

void SegmentedControl::setSegmentEnabled(int index, bool enabled)
{
    if (!isValid(index) || m_segments[size_t(index)].enabled == enabled)
        return;
    m_segments[size_t(index)].enabled = enabled;
    // Enabling changes only colours and how the mouse is treated, so a repaint is enough.
    update();
}

QString SegmentedControl::text(int index) const
{
    return isValid(index) ? m_segments[size_t(index)].text : QString();
}

bool SegmentedControl::isSegmentEnabled(int index) const
{
    return isValid(index) && m_segments[size_t(index)].enabled;
}

void SegmentedControl::setIconSize(QSize const& size)
{
    if (size == m_iconSize)
        return;
    m_iconSize = size;
    invalidateSize();
}

QVariant SegmentedControl::data(int index) const
{
    return isValid(index) ? m_segments[size_t(index)].data : QVariant();
}

int SegmentedControl::findData(QVariant const& data) const
{
    // When several segments carry equal data, the one with the lowest index is returned.
    for (int i = 0; i < count(); ++i)
        if (m_segments[size_t(i)].data == data)
            return i;
    return -1;
}

QVariant SegmentedControl::getCurrentData() const
{
    // With no current segment the index is -1 and data() returns an invalid QVariant.
    return data(m_currentIndex);
}

int SegmentedControl::findAction(QAction* action) const
{
    // Segments without an action store null, so a null argument would otherwise match the first of
    // them.
    if (!action)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (m_segments[size_t(i)].action == action)
            return i;
    return -1;
}

double SegmentedControl::segmentWidth(int index) const
{
    return isValid(index) ? m_segments[size_t(index)].width : 0.0;
}

// The index must be valid. Each segment takes its width plus one pixel for the divider, cut to a
// whole number: with a margin of 4 and widths 30.5 and 20, the extents are 4 to 35 and 35 to 56.
QPair<int, int> SegmentedControl::segmentExtent(int index) const
{
    int edge = margin();
    for (int i = 0; i < index; ++i)
        edge += int(m_segments[size_t(i)].width + 1);
    return {edge, edge + int(m_segments[size_t(index)].width + 1)};
}

int SegmentedControl::hitTest(int x) const
{
    int const m = margin();
    if (x < m)
        return -1;
    int edge = m;
    for (int i = 0; i < count(); ++i) {
        edge += int(m_segments[size_t(i)].width + 1);
        // The right edge is exclusive, so a pixel on the boundary belongs to the next segment. An
        // x beyond the last edge falls out of the loop and gives -1.
        if (edge > x)
            return i;
    }
    return -1;
}

void SegmentedControl::setCurrentIndex(int index)
{
    // -1 is accepted as "no current segment"; other indices out of range are ignored.
    if (index == m_currentIndex || (index != -1 && !isValid(index)))
        return;
    makeCurrent(index);
}

// Does not check the index; callers do. The index is stored before the signal, so that a slot
// calling currentIndex() sees the new one.
void SegmentedControl::makeCurrent(int index)
{
    m_currentIndex = index;
    emit currentIndexChanged(index);
    update();
}

void SegmentedControl::invalidateSize()
{
    // An invalid size is the mark that makes minimumSizeHint() measure again.
    m_minimumSize = QSize();
    updateGeometry();
    // The display widths follow at once when the size does not change.
    layoutSegments();
    update();
}

// Fills in each segment's minimumWidth as well as the cached size, which is why both members are
// mutable. With a margin of 4 and two texts 20 and 30 wide, the width is 8 + 28 + 38 + 1 = 75, the
// last 1 being the divider.
void SegmentedControl::computeMinimumSize() const
{
    QFontMetricsF const metrics(font());
    double width = 2 * margin();
    for (Segment& segment : m_segments) {
        double w = 2 * padding;
        bool const hasIcon = !segment.icon.isNull();
        bool const hasText = !segment.text.isEmpty();
        if (hasIcon)
            w += m_iconSize.width();
        if (hasText)
            w += metrics.horizontalAdvance(segment.text);
        if (hasIcon && hasText)
            w += iconTextGap;
        segment.minimumWidth = w;
        width += w;
    }
    // size() is unsigned, so subtracting 1 from an empty vector's size would wrap to a huge
    // number.
    if (!m_segments.empty())
        width += double(m_segments.size() - 1);
    double const height = std::max(metrics.height(), double(m_iconSize.height())) + 2 * padding;
    m_minimumSize = QSize(int(width), int(height)).expandedTo(QApplication::globalStrut());
}

QSize SegmentedControl::minimumSizeHint() const
{
    if (!m_minimumSize.isValid())
        computeMinimumSize();
    return m_minimumSize;
}

QSize SegmentedControl::sizeHint() const
{
    return minimumSizeHint();
}

void SegmentedControl::layoutSegments()
{
    // This call comes first because it brings the segments' minimumWidth values up to date when
    // the cache has been dropped.
    int const minimumWidth = minimumSizeHint().width();
    int const extra = width() - minimumWidth;
    int const n = count();
    for (int i = 0; i < n; ++i) {
        Segment& segment = m_segments[size_t(i)];
        segment.width = segment.minimumWidth;
        // The remainder goes to the leftmost segments, one pixel each: 7 extra pixels over 3
        // segments give 3, 2 and 2. When the widget is narrower than its minimum, the segments
        // keep their minimum widths.
        if (extra > 0)
            segment.width += extra / n + (i < extra % n ? 1 : 0);
    }
}

void SegmentedControl::resizeEvent(QResizeEvent* event)
{
    layoutSegments();
    QWidget::resizeEvent(event);
}

void SegmentedControl::mousePressEvent(QMouseEvent* event)
{
    int const x = int(std::lround(event->localPos().x()));
    if (x < margin())
        return;
    int const index = hitTest(x);
    if (index < 0)
        return;
    Segment const& segment = m_segments[size_t(index)];
    // Taken before any signal goes out: a slot may insert or remove segments, which would leave
    // the reference above dangling.
    QAction* const action = segment.action;
    if (index != m_currentIndex && segment.enabled)
        makeCurrent(index);
    // Sent after currentIndexChanged(), and also when the pressed segment was already current.
    emit clicked(index);
    if (action)
        action->activate(QAction::Trigger);
}

void SegmentedControl::mouseMoveEvent(QMouseEvent* event)
{
    int index = hitTest(event->pos().x());
    bool const overDisabled = index >= 0 && !m_segments[size_t(index)].enabled;
    // A disabled segment counts as no hover, so hoveredIndex() reports -1 over it.
    if (overDisabled)
        index = -1;
    if (index != m_hoveredIndex || overDisabled) {
        m_hoveredIndex = index;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void SegmentedControl::leaveEvent(QEvent* event)
{
    if (m_hoveredIndex != -1) {
        m_hoveredIndex = -1;
        update();
    }
    QWidget::leaveEvent(event);
}

void SegmentedControl::actionEvent(QActionEvent* event)
{
    int const index = findAction(event->action());
    // Actions added to the widget without a segment of their own are ignored.
    if (index < 0)
        return;
    if (event->type() == QEvent::ActionChanged) {
        Segment& segment = m_segments[size_t(index)];
        segment.text = event->action()->text();
        segment.icon = event->action()->icon();
        // Checking an action elsewhere, say in a menu, moves the current segment here. Unchecking
        // one leaves the current segment as it is.
        if (event->action()->isChecked() && index != m_currentIndex)
            makeCurrent(index);
    } else if (event->type() == QEvent::ActionRemoved) {
        // QAction's destructor takes the action off its widgets, which also leads here, so a
        // segment does not outlive its action.
        m_segments.erase(m_segments.begin() + index);
    } else {
        // Covers ActionAdded, for which insertSegment() has already copied everything.
        return;
    }
    invalidateSize();
}

bool SegmentedControl::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int const index = help->pos().x() >= margin() ? hitTest(help->pos().x()) : -1;
        if (index >= 0 && !m_segments[size_t(index)].toolTip.isEmpty()) {
            QPair<int, int> const extent = segmentExtent(index);
            // QToolTip hides the tip once the pointer leaves this rectangle, so the tip does not
            // linger over a neighbouring segment.
            QRect const area(extent.first, 0, extent.second - extent.first, minimumSizeHint().height());
            QToolTip::showText(help->globalPos(), m_segments[size_t(index)].toolTip, this, area);
            return true;
        }
    }
    return QWidget::event(event);
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    int const m = margin();
    int const H = minimumSizeHint().height();
    int const W = width();
    QPalette::ColorGroup const group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    QPalette const& pal = palette();
    QColor const background = pal.color(group, QPalette::Base);
    QColor const current = pal.color(group, QPalette::Highlight);
    QColor const hovered = pal.color(group, QPalette::Light);
    QColor const outline = pal.color(group, QPalette::Button);
    QColor const textColour = pal.color(group, QPalette::Text);
    QColor const currentText = pal.color(group, QPalette::HighlightedText);
    QColor const disabledText = pal.color(QPalette::Disabled, QPalette::Text);
    bool const mouseOver = underMouse() && isEnabled();
    // The current colour wins over the hover colour when a segment is both.
    auto fillOf = [&](int index) {
        if (index == m_currentIndex)
            return current;
        if (index == m_hoveredIndex && mouseOver)
            return hovered;
        return background;
    };

    QPainter painter(this);
    painter.setPen(outline);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Diameter of the corner arcs. The half-pixel offsets below put the one-pixel outline on pixel
    // centres, which keeps it sharp under antialiasing.
    double const d = 2 * m;
    // The left cap runs from the top edge through a quarter arc, down the side and through a
    // second arc to the bottom. It takes the first segment's fill, so the two look like one piece.
    QPainterPath left;
    left.moveTo(m, 0.5);
    left.arcTo(QRectF(0.5, 0.5, d, d), 90, 90);
    left.lineTo(0.5, H - m - 0.5);
    left.arcTo(QRectF(0.5, H - d - 0.5, d, d), 180, 90);
    painter.setBrush(fillOf(0));
    painter.drawPath(left);

    // Mirrors the left cap; the negative sweep angles turn the arcs clockwise.
    QPainterPath right;
    right.moveTo(W - d - 0.5, 0.5);
    right.arcTo(QRectF(W - d - 0.5, 0.5, d, d), 90, -90);
    right.lineTo(W - 0.5, H - m - 0.5);
    right.arcTo(QRectF(W - d - 0.5, H - d - 0.5, d, d), 0, -90);
    painter.setBrush(fillOf(count() - 1));
    painter.drawPath(right);

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(QPointF(m, 0.5), QPointF(W - m - 0.5, 0.5));
    painter.drawLine(QPointF(m, H - 0.5), QPointF(W - m - 0.5, H - 0.5));

    QFontMetricsF const metrics(font());
    double x = m;
    for (int i = 0; i < count(); ++i) {
        Segment const& segment = m_segments[size_t(i)];
        // Starts at 1 and is H - 2 high, so the outline's top and bottom rows stay visible.
        painter.fillRect(QRectF(x, 1, segment.width, H - 2), fillOf(i));

        double const contentWidth = segment.width - 2 * padding;
        bool const hasIcon = !segment.icon.isNull();
        double const textWidth = segment.text.isEmpty() ? 0.0 : metrics.horizontalAdvance(segment.text);
        double const iconWidth = hasIcon ? m_iconSize.width() : 0;
        double const used = textWidth + iconWidth + (hasIcon && textWidth > 0 ? iconTextGap : 0);
        // Centres icon, gap and text as one block: in a segment 60 wide, an icon of 16 and a text
        // of 20 use 40 of the 52 inside the padding, so the content starts at x + 4 + 6.
        double contentX = x + padding + (contentWidth - used) / 2;
        if (hasIcon) {
            QIcon::Mode const mode = !isEnabled()        ? QIcon::Disabled
                                     : i == m_hoveredIndex ? QIcon::Active
                                                           : QIcon::Normal;
            QPixmap pixmap = segment.icon.pixmap(m_iconSize, mode, i == m_currentIndex ? QIcon::On : QIcon::Off);
            // QIcon may return a smaller pixmap than requested; it is enlarged here with its
            // proportions kept.
            if (pixmap.width() < m_iconSize.width())
                pixmap = pixmap.scaled(m_iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            painter.drawPixmap(QPointF(contentX, padding), pixmap);
            contentX += iconWidth + iconTextGap;
        }
        if (!segment.text.isEmpty()) {
            painter.setPen(i == m_currentIndex ? currentText : segment.enabled ? textColour : disabledText);
            painter.drawText(QRectF(contentX, padding, textWidth, H - 2 * padding), Qt::AlignHCenter | Qt::AlignVCenter,
                             segment.text);
        }
        double const e = x + segment.width;
        if (i + 1 < count()) {
            painter.setPen(outline);
            painter.drawLine(QPointF(e + 0.5, 0.5), QPointF(e + 0.5, H - 0.5));
        }
        // Steps over the divider's pixel, the same 1 that hitTest() and computeMinimumSize() allow
        // for.
        x = e + 1;
    }
}
