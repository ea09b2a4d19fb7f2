/*
 * Extends a slider with marked snap values that attract the handle during mouse input, and with a
 * cleared state that hides the handle. Mouse handlers reduce the pointer to the pixel where the
 * handle would start; that pixel is tested against the snap positions first and otherwise
 * converted to a value by the style. Snap positions are cached in the same pixel units, dropped
 * when the size, range or orientation changes, and filled again before snapping, painting or
 * showing a tool tip.
 */
#include "gorvik_slider.h"

#include <gorvik_gui/dpi.h>

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <algorithm>

// Both ends count: with a position of 100 and a distance of 5, pixels 95 to 105 match. A point
// without a cached position, such as one outside the slider's range, matches nothing.
bool GorvikSlider::SnapData::inGutter(int pixelPosition) const
{
    int const s = snapDistance();
    return position && *position - s <= pixelPosition && pixelPosition <= *position + s;
}

GorvikSlider::GorvikSlider(QWidget* parent) : QSlider(parent) {}

GorvikSlider::GorvikSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

GorvikSlider::~GorvikSlider() = default;

int GorvikSlider::snapDistance()
{
    return int(Gorvik::dpiScaled(5));
}

void GorvikSlider::snapPointsChanged()
{
    update();
    refreshStatusTip();
}

void GorvikSlider::addSnapValue(int value, QVariant const& data)
{
    // Keeps the points sorted by value with no value twice. Other methods depend on that order:
    // front() is the smallest snap value, and the search in trySnapping() meets smaller values
    // first.
    auto const at = std::lower_bound(m_snapPoints.begin(), m_snapPoints.end(), value,
                                     [](SnapData const& point, int v) { return point.value < v; });
    if (at != m_snapPoints.end() && at->value == value) {
        // Neither the marks nor the status tip depend on the data, so nothing has to be refreshed.
        at->data = data;
        return;
    }
    SnapData point;
    point.value = value;
    point.data = data;
    m_snapPoints.insert(at, point);
    snapPointsChanged();
}

void GorvikSlider::removeSnapValue(QVariant const& data)
{
    // Matches by data, not by value, so several points sharing the same data go together.
    auto const end = std::remove_if(m_snapPoints.begin(), m_snapPoints.end(),
                                    [&data](SnapData const& point) { return point.data == data; });
    if (end == m_snapPoints.end())
        return;
    m_snapPoints.erase(end, m_snapPoints.end());
    snapPointsChanged();
}

void GorvikSlider::clearSnapValues()
{
    if (m_snapPoints.empty())
        return;
    m_snapPoints.clear();
    snapPointsChanged();
}

// Leaves exactly one snap point, the condition under which a double click on the handle resets the
// value. The value doubles as the point's data, so removeSnapValue() can find it by that number.
void GorvikSlider::setDefaultValue(int value)
{
    clearSnapValues();
    addSnapValue(value, QVariant(value));
}

void GorvikSlider::resetValue()
{
    // With several snap points this picks the smallest value; with none the slider stays as it is.
    if (!m_snapPoints.empty())
        setValue(m_snapPoints.front().value);
}

void GorvikSlider::clear()
{
    if (m_cleared)
        return;
    setCleared(true);
    update();
}

void GorvikSlider::setCleared(bool cleared)
{
    if (cleared == m_cleared)
        return;
    m_cleared = cleared;
    // Tracking has to be off before the position is moved below, otherwise the move would change
    // the value too. For example, clearing at 30 in a range of 0 to 100 leaves value() at 30 and
    // puts the position at 31; a later setValue(30) then reaches sliderChange(), which turns
    // tracking on again.
    setTracking(!cleared);
    // Moving the position away from the value makes a later setValue() of
    // the very same value count as a change, which ends the cleared state.
    if (cleared)
        setSliderPosition(value() == maximum() ? minimum() : value() + 1);
}

void GorvikSlider::setSnapToolTipFunction(std::function<QString(QVariant const&)> function)
{
    m_snapToolTip = std::move(function);
}

std::optional<int> GorvikSlider::trySnapping(int pixelPosition)
{
    cacheSnapPositions();
    // Where two gutters overlap, the smaller value wins: with positions 100 and 106 and a distance
    // of 5, pixel 102 lies in both and gives the first point's value.
    for (SnapData const& point : m_snapPoints)
        if (point.inGutter(pixelPosition))
            return point.value;
    return std::nullopt;
}

int GorvikSlider::pixelPosToRangeValue(int pixelPosition, bool snap)
{
    if (snap) {
        // Snapping comes first because the conversion below would turn pixels near a snap point
        // into neighbouring values.
        if (std::optional<int> const snapped = trySnapping(pixelPosition))
            return *snapped;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    Metrics const metrics = getMetrics(option);
    // The span is the handle's travel, not the groove's length. With a travel of 0 to 200 and a
    // range of 0 to 100, pixel 50 gives 25, or 75 when the option is upside down; pixels beyond
    // either end give the limit.
    return sliderValueFromPosition(minimum(), maximum(), pixelPosition - metrics.start, metrics.end - metrics.start,
                                   option.upsideDown);
}

int GorvikSlider::sliderValueFromPosition(int min, int max, int pos, int span, bool upsideDown)
{
    return QStyle::sliderValueFromPosition(min, max, pos, span, upsideDown);
}

// cacheSnapPositions() only fills in missing positions, so stale ones must be reset whenever the
// geometry or range they were computed from changes.
void GorvikSlider::invalidateSnapPositions()
{
    for (SnapData& point : m_snapPoints)
        point.position.reset();
}

// start and end bound the handle's leading edge, not its centre. QRect::right() is x + width - 1,
// hence the + 1: a groove at 0 that is 210 wide with a handle of 10 gives 209 - 10 + 1 = 200 as
// the end.
GorvikSlider::Metrics GorvikSlider::getMetrics(QStyleOptionSlider const& option) const
{
    QRect const groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    QRect const handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    Metrics metrics;
    if (orientation() == Qt::Horizontal) {
        metrics.handleLength = handle.width();
        metrics.start = groove.x();
        metrics.end = groove.right() - metrics.handleLength + 1;
    } else {
        metrics.handleLength = handle.height();
        metrics.start = groove.y();
        metrics.end = groove.bottom() - metrics.handleLength + 1;
    }
    return metrics;
}

// Distance from the handle's corner to its centre, used to place the handle centrally under a
// press.
QPoint GorvikSlider::getPosOffset(QStyleOptionSlider const& option) const
{
    QRect const handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    return handle.center() - handle.topLeft();
}

int GorvikSlider::pick(QPoint const& point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

void GorvikSlider::cacheSnapPositions()
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    Metrics const metrics = getMetrics(option);
    int const min = minimum();
    int const max = maximum();
    for (SnapData& point : m_snapPoints) {
        // Points outside the range keep an empty position, so they are neither drawn nor snapped
        // to until a range change lets them in.
        if (point.position || point.value < min || point.value > max)
            continue;
        // A single-valued range puts every point at the start.
        int position = metrics.start;
        // The product is formed in 64 bits because range times pixels can exceed an int. In a
        // range of 0 to 100 with a travel of 0 to 200, value 25 lands on pixel 50.
        if (max > min)
            position = int(metrics.start
                           + qint64(point.value - min) * (metrics.end - metrics.start) / (qint64(max) - min));
        // Mirrors the position within the travel, so pixel 50 of 0 to 200 becomes 150, in line
        // with the reversed conversion in pixelPosToRangeValue().
        if (option.upsideDown)
            position = metrics.start + metrics.end - position;
        point.position = position;
    }
}

void GorvikSlider::refreshStatusTip()
{
    QString tip;
    if (!m_snapPoints.empty()) {
        tip = tr("Hold Alt to disable snapping to default value.");
        // Shown for a single point only, the same condition mouseDoubleClickEvent() checks.
        if (m_snapPoints.size() == 1)
            tip.prepend(tr("Double-click handle for default value. "));
    }
    setStatusTip(tip);
}

bool GorvikSlider::event(QEvent* event)
{
    // The tip is stored as translated text, so it has to be built anew in the new language.
    if (event->type() == QEvent::LanguageChange) {
        refreshStatusTip();
    } else if (event->type() == QEvent::ToolTip && m_snapToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        cacheSnapPositions();
        QStyleOptionSlider option;
        initStyleOption(&option);
        // Cached positions refer to the handle's leading edge, while the marks are painted half a
        // handle further on. With a handle of 10 and a position of 50 the mark is at 55, and a
        // pointer at 55 is taken back to 50.
        int const at = pick(help->pos()) - getMetrics(option).handleLength / 2;
        for (SnapData const& point : m_snapPoints) {
            if (!point.inGutter(at))
                continue;
            QString const text = m_snapToolTip(point.data);
            // An empty text passes the turn to another point whose gutter also covers the pointer;
            // if none has a text, the base class handles the event.
            if (text.isEmpty())
                continue;
            QRect const area(*point.position, 0, 2 * int(Gorvik::dpiScaled(5)), height());
            QToolTip::showText(help->globalPos(), text, this, area);
            return true;
        }
    }
    return QSlider::event(event);
}

void GorvikSlider::mousePressEvent(QMouseEvent* event)
{
    // The exclusive-or is non-zero when another button is already held: pressing left (1) while
    // right (2) is down gives 3 ^ 1 = 2, and the press is ignored.
    if (maximum() == minimum() || (event->buttons() ^ event->button())) {
        event->ignore();
        return;
    }
    event->accept();
    bool const snap = !(event->modifiers() & Qt::AltModifier);
    QStyleOptionSlider option;
    initStyleOption(&option);
    int const absoluteButtons = style()->styleHint(QStyle::SH_Slider_AbsoluteSetButtons, &option, this);
    int const pageButtons = style()->styleHint(QStyle::SH_Slider_PageSetButtons, &option, this);
    int const handleStart = pick(event->pos()) - pick(getPosOffset(option));
    if (event->button() & absoluteButtons) {
        setSliderPosition(pixelPosToRangeValue(handleStart, snap));
        // While the slider is cleared, tracking is off and the line above moves only the position.
        // This action commits it as the value, which also ends the cleared state.
        triggerAction(QAbstractSlider::SliderMove);
        setRepeatAction(QAbstractSlider::SliderNoAction);
        // Treats the press as a grab of the handle, so the same press can go on as a drag.
        m_pressedControl = QStyle::SC_SliderHandle;
        update();
    } else if (event->button() & pageButtons) {
        m_pressedControl = style()->hitTestComplexControl(QStyle::CC_Slider, &option, event->pos(), this);
        if (m_pressedControl == QStyle::SC_SliderGroove) {
            int const pressValue = pixelPosToRangeValue(handleStart, snap);
            SliderAction const action = pressValue > value() ? SliderPageStepAdd : SliderPageStepSub;
            triggerAction(action);
            // Pages again after 500 ms and then every 50 ms, until the release sets the repeat
            // action back to none.
            setRepeatAction(action, 500, 50);
        }
    } else {
        event->ignore();
        return;
    }
    if (m_pressedControl == QStyle::SC_SliderHandle) {
        // The handle may just have jumped to the pointer, so its rectangle is computed afresh
        // before the grab offset is measured.
        initStyleOption(&option);
        setRepeatAction(QAbstractSlider::SliderNoAction);
        QRect const handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        m_clickOffset = pick(event->pos() - handle.topLeft());
        update(handle);
        setSliderDown(true);
    }
}

void GorvikSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressedControl != QStyle::SC_SliderHandle) {
        event->ignore();
        return;
    }
    event->accept();
    bool const snap = !(event->modifiers() & Qt::AltModifier);
    // Subtracting the grab offset keeps the same spot of the handle under the pointer. Alt is read
    // on each move, so snapping can be switched during a drag.
    setSliderPosition(pixelPosToRangeValue(pick(event->pos()) - m_clickOffset, snap));
}

void GorvikSlider::mouseReleaseEvent(QMouseEvent* event)
{
    // buttons() lists those still held, so the press ends only when the last one is released.
    if (m_pressedControl == QStyle::SC_None || event->buttons()) {
        event->ignore();
        return;
    }
    event->accept();
    // Saved before the reset because both the slider-down state and the repainted area depend on
    // what was pressed.
    auto const released = QStyle::SubControl(m_pressedControl);
    m_pressedControl = QStyle::SC_None;
    setRepeatAction(QAbstractSlider::SliderNoAction);
    // When tracking is off, this is the step at which QAbstractSlider commits a dragged position
    // as the value.
    if (released == QStyle::SC_SliderHandle)
        setSliderDown(false);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = released;
    update(style()->subControlRect(QStyle::CC_Slider, &option, released, this));
}

void GorvikSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_snapPoints.size() == 1) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        if (style()->hitTestComplexControl(QStyle::CC_Slider, &option, event->pos(), this)
            == QStyle::SC_SliderHandle) {
            setValue(m_snapPoints.front().value);
            return;
        }
    }
    // The base handler forwards the event to mousePressEvent(), so fast clicking on the groove
    // still counts as separate presses.
    QSlider::mouseDoubleClickEvent(event);
}

void GorvikSlider::sliderChange(SliderChange change)
{
    if (change == SliderRangeChange || change == SliderOrientationChange)
        invalidateSnapPositions();
    else if (change == SliderValueChange && m_cleared)
        setCleared(false);
    QSlider::sliderChange(change);
}

void GorvikSlider::resizeEvent(QResizeEvent* event)
{
    invalidateSnapPositions();
    QSlider::resizeEvent(event);
}

void GorvikSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove;
    if (!m_cleared)
        option.subControls |= QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    option.activeSubControls = QStyle::SC_None;

    cacheSnapPositions();
    // Moves each mark from the handle's leading edge to its centre, so the handle sits centrally
    // on the mark when it has snapped.
    int const half = getMetrics(option).handleLength / 2;
    painter.setPen(palette().color(QPalette::WindowText));
    for (SnapData const& point : m_snapPoints) {
        if (!point.position)
            continue;
        int const c = *point.position + half;
        if (orientation() == Qt::Horizontal)
            painter.drawLine(c, 0, c, height());
        else
            painter.drawLine(0, c, width(), c);
    }
    // Drawn after the marks, so the groove and handle cover them where they overlap.
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}
