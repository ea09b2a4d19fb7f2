/*
 * Derives one rectangle from several inputs and holds it as whole canvas pixels, as canvas units
 * (pixels times the pitch) and as fractions of the canvas. A setter stores its input and, where
 * the area may change at once, calls updateGeometry(), which picks the source, adds live offsets
 * and signals a difference from the last scene rectangle. The validated rectangle is kept beside
 * this and takes no part in it. snapToRect() goes the other way, from a selection to a pixel
 * rectangle for the target.
 */
#include "canvas_active_area_geometry.h"

#include "active_area_rect_constrainer.h"
#include "active_area_snap_target.h"

#include <halcyte_objects/canvas/canvas_properties.h>

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any canvas, well inside int.
constexpr double activeAreaOriginLimit = 1 << 30;

} // namespace

CanvasActiveAreaGeometry::CanvasActiveAreaGeometry(QObject* parent)
    : QObject(parent)
{
}

CanvasActiveAreaGeometry::~CanvasActiveAreaGeometry() = default;

void CanvasActiveAreaGeometry::refreshCanvasProperties(CanvasProperties const& properties)
{
    // Without interpolation one canvas unit is one pixel, whatever pitch the properties hold.
    double const pitch = properties.interpolated ? properties.pixelPitch : 1.0;
    if (pitch == m_pixelPitch && properties.capacity.size == m_canvasSize)
        return;
    m_pixelPitch = pitch;
    m_canvasSize = properties.capacity.size;
    // Emptying this takes updateGeometry() past its early return. A canvas that changes only in
    // size can leave the scene rectangle as it was, yet the fractions must be worked out anew.
    m_normalisedRect = QRectF(0, 0, 0, 0);
    refreshRealWorldValidatedRect();
    updateGeometry();
}

void CanvasActiveAreaGeometry::setRect(QRect const& presetRect)
{
    if (presetRect == m_presetRect)
        return;
    m_presetRect = presetRect;
    updateGeometry();
}

void CanvasActiveAreaGeometry::setPlatformAbilities(bool activeAreaSupported, bool fullInputInLowLatency)
{
    m_activeAreaSupported = activeAreaSupported;
    m_fullInputInLowLatency = fullInputInLowLatency;
    updateGeometry();
}

void CanvasActiveAreaGeometry::setLowLatency(bool lowLatency)
{
    if (lowLatency == m_lowLatency)
        return;
    m_lowLatency = lowLatency;
    updateGeometry();
}

void CanvasActiveAreaGeometry::setTestPattern(bool on)
{
    if (on == m_testPatternOn)
        return;
    m_testPatternOn = on;
    updateGeometry();
}

void CanvasActiveAreaGeometry::setInputSize(QSize const& size)
{
    m_inputSizeKnown = true;
    m_inputSize = size;
    updateGeometry();
}

void CanvasActiveAreaGeometry::clearInputSize()
{
    m_inputSizeKnown = false;
    m_inputSize = QSize();
    updateGeometry();
}

void CanvasActiveAreaGeometry::setLiveControlEnabled(bool enabled)
{
    m_liveControlEnabled = enabled;
    updateGeometry();
}

void CanvasActiveAreaGeometry::setActiveAreaControlled(bool controlled)
{
    // No update is needed: isEditable() reads the flag when asked, and the area does not depend on
    // it.
    m_activeAreaControlled = controlled;
}

void CanvasActiveAreaGeometry::setControlOffset(int property, double value)
{
    // Values come from the processor: anything that is not a number leaves
    // the preset's edge or size.
    if (!std::isfinite(value))
        value = noValue;
    switch (property) {
    case ActiveAreaTop: m_controlTop = value; break;
    case ActiveAreaLeft: m_controlLeft = value; break;
    case ActiveAreaWidth: m_controlWidth = value; break;
    case ActiveAreaHeight: m_controlHeight = value; break;
    default: break;
    }
}

void CanvasActiveAreaGeometry::controlValueChanged(int property, double value)
{
    // The range test relies on the four property numbers being consecutive.
    if (property < ActiveAreaTop || property > ActiveAreaHeight)
        return;
    setControlOffset(property, value);
    // The offset is kept even while live control is off, so that enabling it later applies the
    // latest values.
    if (m_liveControlEnabled)
        updateGeometry();
}

void CanvasActiveAreaGeometry::setValidatedRect(QRect const& rect)
{
    if (rect == m_validatedRect)
        return;
    m_validatedRect = rect;
    refreshRealWorldValidatedRect();
}

void CanvasActiveAreaGeometry::refreshRealWorldValidatedRect()
{
    QRect const& r = m_validatedRect;
    double const p = m_pixelPitch;
    // QRect::width() counts pixels, so the far edge is the outer side of the last one: at a pitch
    // of 2.5, 100 pixels from column 10 become 250 units from 25.
    m_realWorldValidatedRect = QRectF(r.left() * p, r.top() * p, r.width() * p, r.height() * p);
}

bool CanvasActiveAreaGeometry::followsPreset() const
{
    return m_activeAreaSupported && !(m_lowLatency && m_fullInputInLowLatency);
}

bool CanvasActiveAreaGeometry::isEditable() const
{
    return followsPreset() && !(m_liveControlEnabled && m_activeAreaControlled);
}

void CanvasActiveAreaGeometry::holdUpdates()
{
    ++m_updatesHeld;
}

void CanvasActiveAreaGeometry::releaseUpdates()
{
    // Holds nest, and the release of the last one updates. A release without a hold is ignored, so
    // the count cannot go below zero.
    if (m_updatesHeld > 0 && --m_updatesHeld == 0)
        updateGeometry();
}

void CanvasActiveAreaGeometry::closeProject()
{
    m_presetRect = QRect();
    m_pixelRect = QRect();
    m_inputSizeKnown = false;
    m_inputSize = QSize();
}

void CanvasActiveAreaGeometry::updateGeometry()
{
    if (m_updatesHeld > 0)
        return;
    double x = 0, y = 0, w = 0, h = 0;
    if (!followsPreset()) {
        QSize const size = m_testPatternOn ? m_canvasSize : (m_inputSizeKnown ? m_inputSize : QSize(0, 0));
        w = size.width();
        h = size.height();
    } else {
        x = m_presetRect.left();
        y = m_presetRect.top();
        w = m_presetRect.width();
        h = m_presetRect.height();
        if (m_liveControlEnabled) {
            if (m_controlLeft != noValue)
                x += m_controlLeft;
            if (m_controlTop != noValue)
                y += m_controlTop;
            if (m_controlWidth != noValue)
                w += m_controlWidth;
            if (m_controlHeight != noValue)
                h += m_controlHeight;
            // A large negative offset must not empty or invert the area, so at least one pixel is
            // left. The lower bound is applied last and wins on an empty canvas.
            w = std::max(1.0, std::min(w, double(m_canvasSize.width())));
            h = std::max(1.0, std::min(h, double(m_canvasSize.height())));
            // Offsets from the processor may be huge; the origin must stay a
            // pixel position.
            x = std::max(-activeAreaOriginLimit, std::min(x, activeAreaOriginLimit));
            y = std::max(-activeAreaOriginLimit, std::min(y, activeAreaOriginLimit));
        }
    }
    // The cast drops the fraction, which the scene rectangle keeps: a left edge of 100 with an
    // offset of 12.7 gives pixel 112, but 112.7 times the pitch.
    m_pixelRect = QRect(int(x), int(y), int(w), int(h));
    QRectF const old = m_sceneRect;
    QRectF const next(x * m_pixelPitch, y * m_pixelPitch, w * m_pixelPitch, h * m_pixelPitch);
    bool const same = qFuzzyCompare(old.x(), next.x()) && qFuzzyCompare(old.y(), next.y())
                      && qFuzzyCompare(old.width(), next.width())
                      && qFuzzyCompare(old.height(), next.height());
    // After a canvas change the fractions are empty; they are then refilled below without a signal
    // if the scene rectangle is the same.
    if (same && (m_normalisedRect.width() != 0 || m_normalisedRect.height() != 0))
        return;
    m_sceneRect = next;
    double const cw = m_pixelPitch * m_canvasSize.width();
    double const ch = m_pixelPitch * m_canvasSize.height();
    if (cw != 0 && ch != 0)
        m_normalisedRect = QRectF(next.x() / cw, next.y() / ch, next.width() / cw, next.height() / ch);
    if (!same)
        emit geometryChanged(old, next);
}

void CanvasActiveAreaGeometry::snapToRect(QRectF const& selection, ActiveAreaRectConstrainer const& constrainer,
                                          ActiveAreaSnapTarget& target) const
{
    // Written as negations so that a NaN side is refused as well.
    if (!(selection.width() > 0) || !(selection.height() > 0))
        return;
    AspectRatioLock const lock = target.aspectRatioLock();
    double const ratio = lock == AspectRatio16x9 ? 16.0 / 9.0 : lock == AspectRatio4x3 ? 4.0 / 3.0 : 1.0;
    QRectF rect = selection;
    // The side too long for the ratio drives, so that the other one grows around the selection. At
    // 16:9 a 320 x 100 selection is wider than 1.78: the height becomes 180, and centring moves
    // the top up by 40.
    Gorvik::Edges const edge = selection.width() / selection.height() > ratio ? Gorvik::Edges(Gorvik::RightEdge)
                                                                               : Gorvik::Edges(Gorvik::BottomEdge);
    constrainer.constrain(rect, edge);
    double const x = rect.x() + (selection.width() - rect.width()) / 2;
    double const y = rect.y() + (selection.height() - rect.height()) / 2;
    double const p = m_pixelPitch;
    // Adding half a pitch rounds a positive edge to the nearest pixel boundary, and the - 1 makes
    // the far corner inclusive. At a pitch of 2, edges at 5.2 and 25.2 give columns 3 to 12, ten
    // pixels.
    int const left = int((x + p / 2) / p);
    int const top = int((y + p / 2) / p);
    int const right = int((x + rect.width() + p / 2) / p) - 1;
    int const bottom = int((y + rect.height() + p / 2) / p) - 1;
    target.setActiveArea(QRect(QPoint(left, top), QPoint(right, bottom)));
}
