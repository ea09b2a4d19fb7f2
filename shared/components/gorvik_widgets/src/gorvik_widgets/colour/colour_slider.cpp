/*
 * Draws a gradient strip with a pair of triangles at the current level and turns mouse and wheel
 * input into new levels. Input ends in handlePosition or moveLevel, which store the level, repaint
 * and then report it through reportLevel. setLevel stores and repaints without reporting, so an
 * engine can call it while it handles a report. The gradient is rebuilt when the component or the
 * context colour changes, and a level of -1 means that no handle is drawn.
 */
#include "colour_slider.h"

#include <gorvik_widgets/input/wheel_delta.h>

#include <gorvik_gui/dpi.h>

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

ColourSlider::ColourSlider(QWidget* parent) : ColourSlider(0, Qt::Vertical, parent) {}

ColourSlider::ColourSlider(unsigned int component, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , m_component(component)
    , m_orientation(orientation)
{
    qRegisterMetaType<ColourComponent::Component>("ColourComponent::Component");
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setFocusPolicy(Qt::WheelFocus);
    rebuildGradient();
}

ColourSlider::~ColourSlider() = default;

void ColourSlider::setColour(unsigned int component)
{
    if (component == m_component)
        return;
    m_component = component;
    rebuildGradient();
    update();
}

void ColourSlider::setContextColour(QColor const& colour)
{
    if (colour == m_contextColour)
        return;
    m_contextColour = colour;
    rebuildGradient();
    // A hidden slider needs no repaint, as Qt paints it with the new stops once it is shown.
    if (isVisible())
        repaint();
}

void ColourSlider::setCustomGradient(Stops const& stops)
{
    if (m_component < ColourComponent::FirstCustom)
        return;
    m_stops = stops;
    update();
}

// Emits nothing, and skips the repaint when the level stays the same. An empty level is stored as
// -1.
void ColourSlider::setLevel(std::optional<float> level)
{
    if (level) {
        if (*level == m_level)
            return;
        m_level = *level;
        repaint();
        return;
    }
    if (m_level == -1)
        return;
    m_level = -1;
    repaint();
}

void ColourSlider::clear()
{
    setLevel(std::nullopt);
}

void ColourSlider::nudgeLevel(float steps)
{
    moveLevel(steps);
}

// The length is scaled for the screen, while the thickness is one line of the widget's font; the
// orientation decides which becomes the width.
QSize ColourSlider::hintAlong(double length) const
{
    int const along = int(Gorvik::dpiScaled(length));
    int const across = int(QFontMetricsF(font()).height());
    return m_orientation == Qt::Horizontal ? QSize(along, across) : QSize(across, along);
}

QSize ColourSlider::sizeHint() const
{
    return hintAlong(200);
}

QSize ColourSlider::minimumSizeHint() const
{
    return hintAlong(50);
}

// Builds the stops by running one component through its range while the others stay at the context
// colour's values, so the strip previews the result of a move.
void ColourSlider::rebuildGradient()
{
    using namespace ColourComponent;
    // Custom stops come from setCustomGradient, and a change of context colour must not replace
    // them.
    if (m_component >= FirstCustom)
        return;
    int const r = m_contextColour.red();
    int const g = m_contextColour.green();
    int const b = m_contextColour.blue();
    int h = 0;
    int s = 0;
    int v = 0;
    m_contextColour.getHsv(&h, &s, &v);
    Stops stops;
    auto const ends = [&stops](QColor const& first, QColor const& last) {
        stops = {{0.0, first}, {1.0, last}};
    };
    switch (m_component) {
    case Red: ends(QColor(0, g, b), QColor(255, g, b)); break;
    case Green: ends(QColor(r, 0, b), QColor(r, 255, b)); break;
    case Blue: ends(QColor(r, g, 0), QColor(r, g, 255)); break;
    case Hue:
        stops.append({0.0, QColor::fromHsv(0, s, v)});
        // Colours between stops are blended in RGB, so the hue circle needs a stop every 60
        // degrees; k = 2 puts hue 120 at one third. The last stop repeats hue 0, because fromHsv
        // accepts hues only up to 359.
        for (int k = 1; k <= 5; ++k)
            stops.append({k / 6.0, QColor::fromHsv(60 * k, s, v)});
        stops.append({1.0, QColor::fromHsv(0, s, v)});
        break;
    case Saturation: ends(QColor::fromHsv(h, 0, v), QColor::fromHsv(h, 255, v)); break;
    case Intensity: ends(QColor::fromHsv(h, s, 0), QColor::fromHsv(h, s, 255)); break;
    // The CMY strips run backwards in RGB: cyan 0 is red 255 and cyan 1 is red 0.
    case Cyan: ends(QColor(255, g, b), QColor(0, g, b)); break;
    case Magenta: ends(QColor(r, 255, b), QColor(r, 0, b)); break;
    case Yellow: ends(QColor(r, g, 255), QColor(r, g, 0)); break;
    case Alpha: ends(QColor(r, g, b, 0), m_contextColour); break;
    default: break;
    }
    m_stops = stops;
}

void ColourSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    bool const vertical = m_orientation == Qt::Vertical;
    // In bounding-box coordinates y = 1 is the bottom, so a vertical strip starts there and its
    // level grows upwards.
    QLinearGradient gradient(vertical ? QPointF(0, 1) : QPointF(0, 0), vertical ? QPointF(0, 0) : QPointF(1, 0));
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setStops(m_stops);
    double const m = Gorvik::dpiScaled(1);
    QRectF const strip = vertical ? QRectF(m, 0, width() - 2 * m, height()) : QRectF(0, m, width(), height() - 2 * m);
    painter.fillRect(strip, gradient);
    if (m_level == -1)
        return;
    double const t = Gorvik::dpiScaled(3);
    int const length = vertical ? height() : width();
    // Offset of the handle in whole pixels. A height of 101 and a level of 0.25 give p = 25, and y
    // = 75 in a vertical strip. The lower bound of 0 matters because converting a negative float
    // to unsigned is undefined.
    double const p = double(unsigned(std::max(0.0f, (length - 1) * m_level)));
    auto const triangle = [&painter](QColor const& colour, QPointF a, QPointF b, QPointF c) {
        painter.setPen(colour);
        painter.setBrush(colour);
        QPointF const points[3] = {a, b, c};
        painter.drawPolygon(points, 3);
    };
    if (vertical) {
        double const y = height() - 1 - p;
        // The triangles point inwards from opposite edges, one black and one white, so that one of
        // them stands out on dark as well as light colours.
        triangle(Qt::black, {m, y - t}, {m, y + t}, {m + t, y});
        triangle(Qt::white, {width() - m, y - t}, {width() - m, y + t}, {width() - m - t, y});
    } else {
        double const x = p;
        triangle(Qt::black, {x - t, m}, {x + t, m}, {x, m + t});
        triangle(Qt::white, {x - t, height() - m}, {x + t, height() - m}, {x, height() - m - t});
    }
}

void ColourSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    emit pressed();
    handlePosition(event->pos());
}

void ColourSlider::mouseMoveEvent(QMouseEvent* event)
{
    // An exact comparison: a drag with a second button held down is ignored.
    if (event->buttons() == Qt::LeftButton)
        handlePosition(event->pos());
}

void ColourSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
}

// Maps the pointer to a level, the inverse of the offset in paintEvent: x = 50 in a width of 201
// gives 0.25. A drag can leave the widget, hence the clamp, and the size test avoids dividing by
// zero at one pixel. A vertical strip is flipped, so its top is 1.
void ColourSlider::handlePosition(QPoint const& pos)
{
    float level = 0;
    if (m_orientation == Qt::Horizontal) {
        level = width() > 1 ? float(pos.x()) / float(width() - 1) : 0.0f;
        level = std::clamp(level, 0.0f, 1.0f);
    } else {
        level = height() > 1 ? float(pos.y()) / float(height() - 1) : 0.0f;
        level = 1 - std::clamp(level, 0.0f, 1.0f);
    }
    m_level = level;
    repaint();
    reportLevel();
}

float ColourSlider::step() const
{
    if (m_component == ColourComponent::Hue)
        return m_bitDepth > 8 ? 0.1f / 360 : 1.0f / 360;
    // One step of the channel scale: 1/255 at 8 bits, 1/1023 at 10. The cap of 63 keeps the shift
    // within the 64-bit type.
    return 1.0f / float((uint64_t(1) << std::min<unsigned int>(m_bitDepth, 63)) - 1);
}

// Stops at 0 and 1 without wrapping, hue included, and reports nothing when the level is already
// there. Starting from no level (-1), a single step in either direction lands on 0.
void ColourSlider::moveLevel(float steps)
{
    float const level = std::clamp(m_level + steps * step(), 0.0f, 1.0f);
    if (level == m_level)
        return;
    m_level = level;
    repaint();
    reportLevel();
}

void ColourSlider::wheelEvent(QWheelEvent* event)
{
    int const delta = Gorvik::getWheelDeltaVec(*event).first;
    // A delta of 120 is one wheel notch and moves one step; smaller deltas from smooth scrolling
    // give fractions of a step.
    moveLevel(float(delta) / 120);
    // Accepting the event keeps it from also scrolling a parent widget.
    event->accept();
}

void ColourSlider::reportLevel()
{
    emit levelChanged(m_level);
    emit levelChanged(ColourComponent::Component(m_component), m_level);
}
