/*
 * Keeps an anchor point and an angle, turns mouse input into changes of either, and paints both at
 * a constant screen size. Moves outside a drag run hitTest(), which sets the hover state; a left
 * press turns that hover into a drag, and the release runs hitTest() again to leave it. Angles are
 * kept in degrees and radians together, and listeners hear of changes only through signals. Sizes
 * are in screen pixels and are divided by the view scale before they are used in scene units.
 */
#include "rotate_tool.h"

#include <models/canvas/geometry/position_unit_mapper.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/platform/platform_definition.h>

#include <QFont>
#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>

#include <cmath>

namespace {

// Pixels, not scene units: at a view scale of 2 the handle stands about 20 scene units from the
// anchor.
constexpr double rotateToolHandleDistance = 40.0;
constexpr double rotateToolTolerance = 10.0;
constexpr double rotateToolInnerRadius = 6.0;
constexpr double rotateToolLabelMargin = 5.0;
constexpr double rotateToolPi = 3.14159265358979323846;

double rotateToolDistance(QPointF const& a, QPointF const& b)
{
    return QLineF(a, b).length();
}

} // namespace

RotateTool::RotateTool(CanvasScenePrivate* scene)
    : m_scene(scene)
{
    // setState() calls this without testing it, and calling an empty std::function throws, so it
    // has to be set before the first state change.
    m_stateCallback = [this](State oldState, State newState) { stateChangedCallback(oldState, newState); };
}

RotateTool::~RotateTool() = default;

// Rounding comes before wrapping, so a rounded value is still brought into range: in mode 1, -135
// rounds to -180 and then wraps to 180.
double RotateTool::normalisedAngle(double angle, int rotationMode)
{
    if (rotationMode == 1)
        angle = std::round(angle / 90.0) * 90.0;
    while (angle <= -180.0)
        angle += 360.0;
    while (angle > 180.0)
        angle -= 360.0;
    return angle;
}

// A null definition leaves the current mode as it is.
void RotateTool::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition)
{
    if (definition)
        setRotationMode(static_cast<int>(definition->getPanelRotationMode()));
}

void RotateTool::setRotationMode(int mode)
{
    m_rotationMode = mode;
    // Free turning accepts the stored angle as it stands. Switching to mode 1 rounds it instead:
    // 50 becomes 90 and is announced.
    if (mode == 2)
        return;
    double const angle = normalisedAngle(m_angle, mode);
    if (angle != m_angle) {
        storeAngle(angle);
        emit angleChanged(m_angle);
    }
}

// Degrees and radians are written together here, so handleScenePos() and the label agree. Nothing
// is emitted; callers announce the change themselves.
void RotateTool::storeAngle(double angle)
{
    m_angle = angle;
    m_angleRadians = angle * rotateToolPi / 180.0;
}

void RotateTool::setAngle(double angle)
{
    // The comparison uses the normalised value, so setting 270 while -90 is stored emits nothing,
    // and a listener that writes the same angle back does not cause another signal.
    double const normalised = normalisedAngle(angle, m_rotationMode);
    if (normalised == m_angle)
        return;
    storeAngle(normalised);
    emit angleChanged(m_angle);
}

void RotateTool::setAnchorPos(QPointF const& point)
{
    if (point == m_anchorPos)
        return;
    m_anchorPos = point;
    emit anchorPosChanged(m_anchorPos);
}

QPointF RotateTool::handleScenePos(double viewScale) const
{
    // Whole scene units, so the handle does not shimmer between pixels.
    auto const dx = static_cast<int>(rotateToolHandleDistance * std::sin(m_angleRadians) / viewScale);
    // Angle 0 points up because scene y grows downwards, hence the minus. At 45 degrees and scale
    // 1 the offset 28.28 is cut to (28, -28).
    auto const dy = static_cast<int>(-rotateToolHandleDistance * std::cos(m_angleRadians) / viewScale);
    return m_anchorPos + QPointF(dx, dy);
}

void RotateTool::setState(State state)
{
    if (state == m_state)
        return;
    State const oldState = m_state;
    // Stored before the callback runs, so a listener that asks state() gets the new value.
    m_state = state;
    m_stateCallback(oldState, state);
}

void RotateTool::stateChangedCallback(State oldState, State newState)
{
    emit stateChanged(oldState, newState);
}

QRectF RotateTool::handlesRect(double viewScale) const
{
    if (viewScale <= 0)
        return QRectF();
    // The handle lies on whole scene units and its ring's pen reaches a
    // pixel past the ring.
    double const reach = (rotateToolHandleDistance + rotateToolTolerance + 2) / viewScale + 1;
    // At scale 1 the reach is 53, a square of 106 units about the anchor. It does not depend on
    // the angle.
    return QRectF(m_anchorPos.x() - reach, m_anchorPos.y() - reach, 2 * reach, 2 * reach);
}

void RotateTool::hitTest(QPointF const& scenePos, double viewScale)
{
    double const tolerance = rotateToolTolerance / viewScale;
    // The handle is tested first, so it wins where both are within reach.
    if (rotateToolDistance(scenePos, handleScenePos(viewScale)) <= tolerance)
        setState(HandleHovered);
    else if (rotateToolDistance(scenePos, m_anchorPos) <= tolerance)
        setState(AnchorHovered);
    else
        setState(Idle);
}

bool RotateTool::mousePressEvent(QPointF const& scenePos, double viewScale, Qt::MouseButton button,
                                 QFlags<Qt::KeyboardModifier>)
{
    if (button != Qt::LeftButton)
        return true;
    // The press relies on the hover state left by the last hitTest(), not on the position passed
    // in; without a prior hover it is not taken.
    switch (m_state) {
    case HandleHovered:
        setState(Rotating);
        m_pressAngle = m_angle;
        // render() draws the handle from this while turning, so it needs a value before the first
        // move arrives. The offset keeps the handle from jumping to the cursor.
        m_handlePos = handleScenePos(viewScale);
        m_pressOffset = scenePos - m_handlePos;
        return true;
    case AnchorHovered:
        setState(MovingAnchor);
        m_pressOffset = scenePos - m_anchorPos;
        return true;
    default:
        return false;
    }
}

bool RotateTool::mouseMoveEvent(QPointF const& scenePos, double viewScale, QFlags<Qt::KeyboardModifier> modifiers)
{
    switch (m_state) {
    case Rotating: {
        m_handlePos = scenePos - m_pressOffset;
        // atan2 measures from the x axis, so 90 is added to make up zero. A handle straight left
        // of the anchor gives 180 + 90 = 270, normalised to -90.
        double const raw = std::atan2(m_handlePos.y() - m_anchorPos.y(), m_handlePos.x() - m_anchorPos.x()) * 180.0 /
                               rotateToolPi +
                           90.0;
        // Without Shift the angle goes to the nearest 5 degrees: 47.6 gives 50 and 47.4 gives 45.
        // With Shift it goes down to a whole degree, 47 for both.
        double a = modifiers.testFlag(Qt::ShiftModifier) ? std::floor(raw) : std::floor((raw + 2.5) / 5.0) * 5.0;
        a = normalisedAngle(a, m_rotationMode);
        if (a != m_angle) {
            storeAngle(a);
            emit angleChanged(a);
        }
        return true;
    }
    case MovingAnchor: {
        QPointF const q = scenePos - m_pressOffset;
        // Worked out from the mouse position, not from the last snapped anchor, so snapping does
        // not add up over a drag.
        setAnchorPos(m_snapper ? m_snapper(q, viewScale) : q);
        return true;
    }
    default:
        hitTest(scenePos, std::abs(viewScale));
        return false;
    }
}

void RotateTool::mouseReleaseEvent(QPointF const& scenePos, double viewScale, Qt::MouseButton button,
                                   QFlags<Qt::KeyboardModifier>)
{
    if (button != Qt::LeftButton)
        return;
    if (m_state == MovingAnchor) {
        hitTest(scenePos, viewScale);
    } else if (m_state == Rotating) {
        // Emitted while the state is still Rotating; hitTest() then ends the drag.
        emit editingAngleFinished();
        hitTest(scenePos, viewScale);
    }
}

// Angle and anchor keep their current values, and editingAngleFinished() is not emitted.
void RotateTool::cancel()
{
    setState(Idle);
}

void RotateTool::render(QPainter& painter)
{
    // m11 is negative in a mirrored view and can be 0 in a turned one, so its magnitude is used,
    // with 1 in place of 0.
    double const s = std::abs(painter.worldTransform().m11()) > 0 ? std::abs(painter.worldTransform().m11()) : 1.0;
    painter.save();
    QFont font;
    font.setPointSizeF(QFont().pointSizeF() / s);
    font.setWeight(75);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing, true);

    QColor translucent(Qt::black);
    translucent.setAlpha(128);
    QPen thinPen(translucent, 1);
    thinPen.setCosmetic(true);
    QPen solidPen(Qt::black, 1);
    solidPen.setCosmetic(true);
    QColor faintWhite = HalcyteColours::nearWhite;
    faintWhite.setAlpha(128);

    double const x = m_anchorPos.x();
    double const y = m_anchorPos.y();
    double const cross = rotateToolInnerRadius / s;
    double const outer = rotateToolTolerance / s;
    painter.setPen(thinPen);
    painter.drawLine(QLineF(int(x - cross), int(y), int(x + cross), int(y)));
    painter.drawLine(QLineF(int(x), int(y - cross), int(x), int(y + cross)));

    QPainterPath ring;
    // The odd-even rule leaves the inner circle unfilled, so the cross drawn before it stays
    // visible.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(m_anchorPos, outer, outer);
    ring.addEllipse(m_anchorPos, cross, cross);
    painter.setPen(solidPen);
    bool const anchorActive = m_state == AnchorHovered || m_state == MovingAnchor;
    painter.setBrush(anchorActive ? faintWhite : HalcyteColours::nearWhite);
    painter.drawPath(ring);

    // During a turn the handle follows the mouse at whatever distance, although the angle moves in
    // steps.
    QPointF const handle = m_state == Rotating ? m_handlePos : handleScenePos(s);
    bool const handleActive = m_state == HandleHovered || m_state == Rotating;
    painter.setBrush(handleActive ? faintWhite : HalcyteColours::nearWhite);
    painter.drawEllipse(handle, outer, outer);

    QLineF const axis(m_anchorPos, handle);
    double const length = axis.length();
    // The line runs from rim to rim. When the rings touch or overlap there is none, which also
    // keeps the division away from a zero length.
    if (length > 2 * outer) {
        QPointF const d = (handle - m_anchorPos) / length;
        QPointF const from = m_anchorPos + d * outer;
        QPointF const to = m_anchorPos + d * (length - outer);
        painter.setPen(thinPen);
        painter.drawLine(QLineF(int(from.x()), int(from.y()), int(to.x()), int(to.y())));
    }

    if (m_state == MovingAnchor || m_state == Rotating) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(solidPen);
        painter.setBrush(HalcyteColours::nearWhite);
        double const m = rotateToolLabelMargin / s;
        QFontMetrics const metrics(font);
        int const h = metrics.height();
        QString const text = m_state == MovingAnchor ? PositionUnitMapper::toString(m_anchorPos)
                                                      : QString::number(m_angle, 'g', 6) + QChar(0x00B0);
        double const w = static_cast<int>(2 * m + metrics.horizontalAdvance(text));
        double left = x - (w + outer + m);
        // A negative angle puts the handle on the left, so the label moves to the right of the
        // anchor.
        if (m_state == Rotating && m_angle < 0)
            left = x + outer + m;
        QRectF const rect(left, y - h / 2, w, h);
        painter.drawRect(rect);
        drawLabel(painter, rect, text, painter.worldTransform().m11() < 0);
    }
    painter.restore();
}

void RotateTool::drawLabel(QPainter& painter, QRectF const& rect, QString const& text, bool mirrored)
{
    if (!mirrored) {
        painter.drawText(rect, Qt::AlignCenter, text);
        return;
    }
    // The rear view mirrors the scene; mirror the text back so it reads.
    painter.save();
    painter.scale(-1, 1);
    // Together with the flip this maps x to 2 * rect.x() + width - x, so the rectangle lands on
    // itself: with x 10 and width 30, 10 goes to 40 and 40 to 10.
    painter.translate(-2 * rect.x() - rect.width(), 0);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}
