/*
 * Shows a wheel with hue as the clockwise angle from the top and saturation as the distance from
 * the centre, and lets the user pick both with the mouse. paintEvent builds the wheel as a pixmap
 * when the size requires it, then draws the marker and the overlays over it. Building also sets
 * m_radius, which hsToPos and handlePosition use to convert between colours and positions. A pick
 * stores hue and saturation before it emits colourChanged; setColour changes them without
 * emitting. A hue of -1 means that there is no marker.
 */
#include "hs_picker.h"

#include "hs_picker_overlay.h"

#include <gorvik_core/math/colour_space.h>
#include <gorvik_gui/dpi.h>

#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double twoPi = 6.283185307179586;

// Truncates, so a channel reaches 255 only at a level of 1.
QRgb opaqueRgb(float red, float green, float blue)
{
    return qRgb(int(255 * red), int(255 * green), int(255 * blue));
}

} // namespace

HSPicker::HSPicker(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

HSPicker::~HSPicker() = default;

// Both values are needed to place the marker; if either is missing, the marker is hidden.
void HSPicker::setColour(std::optional<float> hue, std::optional<float> saturation)
{
    if (hue && saturation) {
        m_hue = *hue;
        m_saturation = *saturation;
        repaint();
    } else {
        m_hue = -1;
        update();
    }
}

void HSPicker::clear()
{
    m_hue = -1;
    update();
}

// The picker keeps a plain pointer that paintEvent calls through, so an overlay has to be removed
// before it is destroyed. Overlays are painted in the order they were added.
void HSPicker::addOverlay(HSPickerOverlay* overlay)
{
    m_overlays.push_back(overlay);
    connect(overlay, &HSPickerOverlay::changed, this, qOverload<>(&QWidget::update));
    update();
}

void HSPicker::removeOverlay(HSPickerOverlay* overlay)
{
    auto const it = std::find(m_overlays.begin(), m_overlays.end(), overlay);
    if (it == m_overlays.end())
        return;
    m_overlays.erase(it);
    disconnect(overlay, nullptr, this, nullptr);
    update();
}

// With a radius of 100 in a 200 by 200 widget, hue 0 at saturation 0.5 lies at (100, 50), straight
// above the centre; hue 0.25 points right.
QPoint HSPicker::hsToPos(float hue, float saturation) const
{
    double const angle = twoPi * hue;
    return QPoint(int(width() / 2 + m_radius * std::sin(angle) * saturation),
                  int(height() / 2 - m_radius * std::cos(angle) * saturation));
}

// The sextant runs from 0 to 6 around the wheel, so 2 is a hue of one third, and the saturation
// runs from 0 to 255.
QRgb HSPicker::calcColour(float sextant, unsigned int saturation)
{
    float r = 0;
    float g = 0;
    float b = 0;
    Gorvik::hsiToRgb(sextant / 6, saturation / 255.0f, 1.0f, r, g, b);
    return opaqueRgb(r, g, b);
}

QSize HSPicker::sizeHint() const
{
    int const side = int(Gorvik::dpiScaled(200));
    return QSize(side, side);
}

QSize HSPicker::minimumSizeHint() const
{
    int const side = int(Gorvik::dpiScaled(100));
    return QSize(side, side);
}

int HSPicker::heightForWidth(int width) const
{
    return width;
}

bool HSPicker::hasHeightForWidth() const
{
    return true;
}

void HSPicker::rebuildWheel()
{
    // Rounds down to an even side, 201 to 200, which the mirroring around a centre between pixels
    // depends on.
    int const side = std::min(width(), height()) & ~1;
    int const r = side / 2;
    m_radius = r;
    QImage image(std::max(side, 0), std::max(side, 0), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The centre lies between pixels, so the pixels beside each centre line
    // have distance 0. One octant (u <= v) is computed and mirrored into the
    // other seven, which keeps the wheel exactly symmetric.
    for (int v = 0; v < r; ++v) {
        for (int u = 0; u <= v; ++u) {
            int const squared = u * u + v * v;
            // The distance grows with u, so the rest of this row lies outside the circle too and
            // stays transparent.
            if (squared > r * r)
                break;
            // The angle from the vertical axis, at most 45 degrees in this octant. At v = 0, u is
            // 0 as well, and the quotient would be 0 / 0.
            double const theta = v == 0 ? 0.0 : std::atan(double(u) / double(v));
            // Saturation in steps of 1/255: for r = 100, u = 30 and v = 40 the distance is 50, and
            // 127.5 is cut to 127 / 255.
            float const saturation = float(int(255 * std::sqrt(double(squared)) / r)) / 255.0f;
            // The eight mirror images of (u, v): which distance goes across
            // and which down, their sides (left of or above the centre), and
            // the clockwise angle from straight up.
            struct Image
            {
                int across;
                bool left;
                int down;
                bool above;
                double angle;
            };
            double const pi = twoPi / 2;
            Image const images[8] = {
                {u, false, v, true, theta},           {v, false, u, true, pi / 2 - theta},
                {v, false, u, false, pi / 2 + theta}, {u, false, v, false, pi - theta},
                {u, true, v, false, pi + theta},      {v, true, u, false, 3 * pi / 2 - theta},
                {v, true, u, true, 3 * pi / 2 + theta}, {u, true, v, true, twoPi - theta},
            };
            for (Image const& m : images) {
                float red = 0;
                float green = 0;
                float blue = 0;
                Gorvik::hsiToRgb(float(m.angle / twoPi), saturation, 1.0f, red, green, blue);
                // For r = 100, distance 0 lands on column 99 to the left and 100 to the right.
                int const column = m.left ? r - 1 - m.across : r + m.across;
                int const row = m.above ? r - 1 - m.down : r + m.down;
                image.setPixel(column, row, opaqueRgb(red, green, blue));
            }
        }
    }
    m_pixmap = QPixmap::fromImage(image);
}

void HSPicker::paintEvent(QPaintEvent*)
{
    // Turns away a paint nested in this one, as when an overlay's paint calls setColour, which
    // repaints at once.
    if (m_painting)
        return;
    m_painting = true;
    // Comparing with the even side lets a resize from 200 to 201 keep the pixmap. This has to come
    // before hsToPos, which needs the radius.
    if (m_pixmap.isNull() || m_pixmap.width() != (std::min(width(), height()) & ~1))
        rebuildWheel();
    QPainter painter(this);
    painter.drawPixmap((width() - m_pixmap.width()) / 2, (height() - m_pixmap.height()) / 2, m_pixmap);
    if (m_hue != -1) {
        double const d = Gorvik::dpiScaled(9);
        QPoint const centre = hsToPos(m_hue, m_saturation);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(centre.x() - d / 2, centre.y() - d / 2, d, d));
    }
    for (HSPickerOverlay* overlay : m_overlays)
        overlay->paint(painter, *this);
    m_painting = false;
}

void HSPicker::mousePressEvent(QMouseEvent* event)
{
    // The pointer is hidden only when the press landed on the wheel, where the marker takes its
    // place.
    if (handlePosition(event, true))
        setCursor(Qt::BlankCursor);
}

void HSPicker::mouseMoveEvent(QMouseEvent* event)
{
    // Pulling the pointer back onto the rim makes a move of its own.
    if (m_cursorMoved) {
        m_cursorMoved = false;
        return;
    }
    handlePosition(event, false);
}

void HSPicker::mouseReleaseEvent(QMouseEvent*)
{
    emit colourChanged(m_hue, m_saturation);
    unsetCursor();
}

// A press outside the circle picks nothing, whereas a drag beyond it is held at the rim. Returns
// whether a colour was picked.
bool HSPicker::handlePosition(QMouseEvent* event, bool press)
{
    if (!(event->buttons() & Qt::LeftButton))
        return false;
    QPoint const centre(width() / 2, height() / 2);
    int dx = event->pos().x() - centre.x();
    int dy = event->pos().y() - centre.y();
    int const r = m_radius;
    double distance = std::sqrt(double(dx * dx + dy * dy));
    if (dx * dx + dy * dy > r * r) {
        if (press)
            return false;
        // Scales the offset back to the rim: with r = 100, (300, 400) has length 500 and becomes
        // (60, 80). The divisor is never 0, because this branch needs a squared distance above r *
        // r.
        int const n = int(distance);
        dx = dx * r / n;
        dy = dy * r / n;
        // Set before the pointer is moved, so that mouseMoveEvent already knows to skip the
        // resulting move.
        m_cursorMoved = true;
        QCursor::setPos(mapToGlobal(centre + QPoint(dx, dy)));
        // Taken as exactly r, because the integer offsets are truncated and would give a
        // saturation slightly off 1.
        distance = r;
    }
    double theta = 0;
    // Right of the centre is hue 0.25 and left is 0.75; the centre itself counts as right, with
    // saturation 0.
    if (dy == 0)
        theta = dx >= 0 ? twoPi / 4 : 3 * twoPi / 4;
    else {
        // Swapping the arguments and negating dy measures clockwise from the top. An offset of
        // (-50, -50) gives -45 degrees, which becomes 315, a hue of 0.875.
        theta = std::atan2(double(dx), double(-dy));
        while (theta < 0)
            theta += twoPi;
    }
    m_hue = float(theta / twoPi);
    m_saturation = r > 0 ? float(distance / r) : 0.0f;
    emit colourChanged(m_hue, m_saturation);
    repaint();
    return true;
}
