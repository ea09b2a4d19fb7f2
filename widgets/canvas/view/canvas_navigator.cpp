/*
 * Lays out the map above a zoom row, keeps the slider and the transform controller at one zoom
 * level, and turns drags on the frame into a new map scale. Zoom runs both ways between slider and
 * controller, and the slider's signals are blocked while code writes to it, so a change is not
 * sent back. For a drag, hovering picks the edges, the press stores the grip offset, and the moves
 * turn the pointer position into a scale for the map. The widget does not resize itself: it
 * announces a new size hint, which CanvasViewPrivate::setNavigatorGeometry applies.
 */
#include "canvas_navigator.h"

#include "canvas_navigator_view.h"
#include "halcyte_canvas_navigator_scene.h"
#include "halcyte_canvas_transform_controller.h"

#include <appengine/halcyte_actions.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace {

// The context string is part of the key Qt looks translations up by, so changing it loses the
// translated texts.
QString canvasNavigatorText(char const* text)
{
    return QCoreApplication::translate("CanvasNavigator", text);
}

// The edge bits as plain numbers, for switching on combinations.
constexpr int navigatorTop = Gorvik::TopEdge;
constexpr int navigatorLeft = Gorvik::LeftEdge;
constexpr int navigatorBottom = Gorvik::BottomEdge;
constexpr int navigatorRight = Gorvik::RightEdge;

} // namespace

CanvasNavigator::CanvasNavigator(QWidget* parent)
    : QWidget(parent)
    , m_map(new CanvasNavigatorView(this))
    , m_zoomOutButton(new QToolButton(this))
    , m_zoomInButton(new QToolButton(this))
    , m_slider(new GorvikSlider(Qt::Horizontal, this))
    , m_toggleAction(new QAction(this))
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    // Without tracking, moves arrive only while a button is down, and a press would find no
    // hovered edge to start a drag from.
    setMouseTracking(true);
    m_slider->setDefaultValue(100);
    m_slider->setMinimumWidth(static_cast<int>(Gorvik::dpiScaled(80)));
    int const iconSide = static_cast<int>(Gorvik::dpiScaled(16));
    for (QToolButton* button : {m_zoomOutButton, m_zoomInButton}) {
        button->setAutoRaise(true);
        button->setIconSize(QSize(iconSide, iconSide));
    }

    m_toggleAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/navigator_22x22.png")}));
    m_toggleAction->setShortcut(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_N));
    m_toggleAction->setCheckable(true);
    m_toggleAction->setChecked(false);
    m_toggleAction->setEnabled(false);
    // The pointer is process-wide, so the navigator built last holds it. The action stays disabled
    // until CanvasNavigatorView::setScene gets a scene.
    HalcyteActions::showMinimap = m_toggleAction;

    int const m = margin();
    auto* const layout = new QVBoxLayout(this);
    layout->setContentsMargins(m, m, m, m);
    layout->setSpacing(m);
    auto* const mapRow = new QHBoxLayout;
    mapRow->addWidget(m_map);
    layout->addLayout(mapRow);
    auto* const zoomRow = new QHBoxLayout;
    zoomRow->setContentsMargins(0, 0, 0, 0);
    zoomRow->addWidget(m_zoomOutButton);
    zoomRow->addWidget(m_slider, 1);
    zoomRow->addWidget(m_zoomInButton);
    layout->addLayout(zoomRow);
    retranslate();
}

CanvasNavigator::~CanvasNavigator()
{
    // CanvasViewPrivate::setNavigator destroys the old navigator when its replacement already
    // exists and has put its own action here. Clearing the pointer without this test would drop
    // the new action.
    if (HalcyteActions::showMinimap == m_toggleAction)
        HalcyteActions::showMinimap = nullptr;
}

int CanvasNavigator::margin() const
{
    return static_cast<int>(Gorvik::dpiScaled(4));
}

void CanvasNavigator::retranslate()
{
    m_toggleAction->setText(canvasNavigatorText("Toggle Navigator"));
    m_toggleAction->setToolTip(canvasNavigatorText("Toggle Navigator"));
    m_toggleAction->setStatusTip(canvasNavigatorText("Toggle visibility of canvas navigator"));
    m_slider->setToolTip(canvasNavigatorText("Zoom level"));
}

void CanvasNavigator::setTransformController(HalcyteCanvasTransformController* controller)
{
    if (controller == m_controller)
        return;
    m_map->setTransformController(controller);
    disconnect(m_sliderConnection);
    disconnect(m_controllerConnection);
    m_controller = controller;
    // The new range can clamp the value and emit valueChanged. Blocking keeps that from reaching
    // listeners as if the user had moved the slider.
    bool const blocked = m_slider->blockSignals(true);
    if (controller) {
        m_zoomOutButton->setDefaultAction(controller->zoomOutAction());
        m_zoomInButton->setDefaultAction(controller->zoomInAction());
        m_slider->setRange(static_cast<int>(controller->minimumZoom()), static_cast<int>(controller->maximumZoom()));
        m_slider->setValue(static_cast<int>(controller->zoomLevel()));
        m_sliderConnection = connect(m_slider, &QSlider::valueChanged, this, &CanvasNavigator::setZoomLevel);
        m_controllerConnection =
            connect(controller, qOverload<uint>(&HalcyteCanvasTransformController::zoomLevelChanged), this,
                    &CanvasNavigator::onZoomLevelChange);
    } else {
        // Removing a tool button's default action also clears it as the default, so the button no
        // longer triggers the former controller.
        for (QToolButton* button : {m_zoomOutButton, m_zoomInButton})
            if (QAction* const action = button->defaultAction())
                button->removeAction(action);
        m_slider->setRange(0, 0);
    }
    m_slider->blockSignals(blocked);
}

void CanvasNavigator::setZoomLevel(int level)
{
    // The slider counts in signed numbers and the controller in unsigned ones: a negative level
    // would wrap to a huge zoom, so it becomes 0.
    if (m_controller)
        m_controller->setZoomLevel(static_cast<unsigned int>(std::max(level, 0)));
}

void CanvasNavigator::onZoomLevelChange(uint level)
{
    // Blocking breaks the loop: otherwise setValue would call setZoomLevel, which would call the
    // controller that is just reporting its change. The range goes first, because setValue clamps
    // to the range in force.
    bool const blocked = m_slider->blockSignals(true);
    // The range may have moved since the controller was set.
    if (m_controller)
        m_slider->setRange(static_cast<int>(m_controller->minimumZoom()), static_cast<int>(m_controller->maximumZoom()));
    m_slider->setValue(static_cast<int>(level));
    m_slider->blockSignals(blocked);
}

void CanvasNavigator::setScene(HalcyteCanvasNavigatorScene* scene)
{
    m_map->setScene(scene);
}

void CanvasNavigator::setCanvasDisplayMode(int mode)
{
    m_map->setCanvasDisplayMode(mode);
}

void CanvasNavigator::setVisibleSceneRect(QRectF const& rect)
{
    m_map->setVisibleSceneRect(rect);
}

void CanvasNavigator::setCanvasSize(QSize const& size)
{
    m_map->setCanvasSize(size);
    // The size hint is computed from the map's, so a new canvas shape has to be announced to
    // whoever sizes this widget.
    updateGeometry();
    update();
}

void CanvasNavigator::onProjectOpened()
{
    m_map->onProjectOpened();
    updateGeometry();
}

void CanvasNavigator::onCanvasViewportChanged(QSize const& size)
{
    int const m = margin();
    int const buttonHeight = m_zoomInButton->sizeHint().height();
    // Takes off what sizeHint adds around the map: two side margins, three vertical ones (above,
    // between and below the rows) and the button row. With a margin of 4 and buttons 24 high, a
    // room of 800 x 600 leaves the map 792 x 564. Both places must change together.
    m_map->onCanvasViewportChanged(QSize(size.width() - 2 * m, size.height() - 3 * m - buttonHeight));
}

QSize CanvasNavigator::sizeHint() const
{
    QSize const map = m_map->sizeHint();
    int const m = margin();
    QSize const button = m_zoomInButton->sizeHint();
    // The zoom row needs four margins: one at each end and one on each side of the slider. With a
    // slider of 80, buttons of 22 and a margin of 4 that is 140, so a map 192 wide decides the
    // width with 200.
    int const below = m_slider->minimumWidth() + 2 * button.width() + 4 * m;
    return QSize(std::max(map.width() + 2 * m, below), map.height() + button.height() + 3 * m);
}

QSize CanvasNavigator::minimumSizeHint() const
{
    QSize const map = m_map->minimumSizeHint();
    int const m = margin();
    QSize const button = m_zoomInButton->sizeHint();
    int const below = m_slider->minimumWidth() + 2 * button.width() + 4 * m;
    return QSize(std::max(map.width() + 2 * m, below), map.height() + button.height() + 3 * m);
}

void CanvasNavigator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Source mode replaces the old pixels with transparent ones instead of blending over them; the
    // normal mode must be back before the frame is drawn.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setBrush(HalcyteColours::nearBlack);
    painter.setPen(HalcyteColours::blue);
    // The half-pixel offset puts the outline on pixel centres. At a width of 200 it runs from 0.5
    // to 199.5, so the right-hand line stays inside the widget.
    painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

// ---- Resizing by the inner edges --------------------------------------------

Gorvik::Edges CanvasNavigator::edgesAt(QPoint const& position) const
{
    // Each edge has a band reaching one margin to either side of its outermost pixel. With a
    // margin of 4 and a width of 200, x from 195 to 203 is the right edge and x up to 4 the left
    // one. Right and bottom are tested first and win in a widget so small that the bands overlap.
    int const m = margin();
    int const x = position.x();
    int const y = position.y();
    int const w = width();
    int const h = height();
    bool const inY = -m <= y && y <= h - 1 + m;
    bool const inX = -m <= x && x <= w - 1 + m;
    Gorvik::Edges edges;
    if (w - 1 - m <= x && x <= w - 1 + m && inY)
        edges |= Gorvik::RightEdge;
    else if (-m <= x && x <= m && inY)
        edges |= Gorvik::LeftEdge;
    if (h - 1 - m <= y && y <= h - 1 + m && inX)
        edges |= Gorvik::BottomEdge;
    else if (-m <= y && y <= m && inX)
        edges |= Gorvik::TopEdge;

    // Only the edges facing the inside of the canvas view.
    int const bits = static_cast<int>(edges);
    // The whole combination has to match. In the bottom-right corner of the view, the navigator's
    // top-right tip gives top plus right, which is not listed, so the result is no edge at all and
    // not just the top one.
    auto allowed = [bits](std::initializer_list<int> ok) {
        return std::find(ok.begin(), ok.end(), bits) != ok.end();
    };
    int const T = navigatorTop, L = navigatorLeft, B = navigatorBottom, R = navigatorRight;
    switch (static_cast<int>(corner)) {
    case navigatorTop | navigatorLeft:
        return allowed({B, R, B | R}) ? edges : Gorvik::Edges();
    case navigatorLeft | navigatorBottom:
        return allowed({T, R, T | R}) ? edges : Gorvik::Edges();
    case navigatorTop | navigatorRight:
        return allowed({L, B, L | B}) ? edges : Gorvik::Edges();
    case navigatorBottom | navigatorRight:
        return allowed({T, L, T | L}) ? edges : Gorvik::Edges();
    default:
        return Gorvik::Edges();
    }
}

void CanvasNavigator::setCursorForEdges(Gorvik::Edges edges)
{
    switch (static_cast<int>(edges)) {
    case navigatorTop:
    case navigatorBottom:
        setCursor(Qt::SizeVerCursor);
        break;
    case navigatorLeft:
    case navigatorRight:
        setCursor(Qt::SizeHorCursor);
        break;
    case navigatorTop | navigatorLeft:
    case navigatorBottom | navigatorRight:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case navigatorLeft | navigatorBottom:
    case navigatorTop | navigatorRight:
        setCursor(Qt::SizeBDiagCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

// Gives the scale at which the dragged edge would lie under the pointer, with gx and gy in the
// coordinates of geometry(). A larger scale means a smaller map. Without a canvas size or a
// hovered edge the present scale comes back unchanged.
double CanvasNavigator::resizedScale(int gx, int gy) const
{
    double const s = m_map->scale();
    QSize const canvas = m_map->canvasSize();
    double const cw = canvas.width();
    double const ch = canvas.height();
    if (cw <= 0 || ch <= 0)
        return s;
    double const slope = ch / cw;
    QRect const g = geometry();
    int const x1 = g.left(), y1 = g.top(), x2 = g.right(), y2 = g.bottom();
    QRect const mg = m_map->geometry();
    int const mx1 = mg.left(), mx2 = mg.right(), my2 = mg.bottom();
    // The map is cw / s wide, and a drag adds or takes pixels from that. With a canvas 1000 wide
    // at scale 10 the map has 100 pixels; pulling the left edge 25 pixels outwards gives 10 * 1000
    // / (1000 + 250) = 8, a map of 125. Dragging past the opposite edge makes the divisor, and so
    // the result, negative.
    auto top = [&] { return s * ch / (ch - (gy - y1) * s); };
    auto left = [&] { return s * cw / (cw - (gx - x1) * s); };
    auto bottom = [&] { return s * ch / (ch + (gy - y2) * s); };
    auto right = [&] { return s * cw / (cw + (gx - x2) * s); };
    switch (static_cast<int>(m_hoveredEdges)) {
    case navigatorTop:
        return top();
    case navigatorLeft:
        return left();
    case navigatorBottom:
        return bottom();
    case navigatorRight:
        return right();
    case navigatorBottom | navigatorRight:
        // The map keeps its aspect, so only one axis can follow the pointer: the one that gives
        // the larger map. With a slope of 0.5, 20 pixels right and 4 down compares 4 with 10, and
        // the right edge decides.
        return gy - (y2 + 1) >= (gx - (x2 + 1)) * slope ? bottom() : right();
    case navigatorLeft | navigatorBottom:
        return gy - (y2 + 1) >= -(gx - (x1 - 1)) * slope ? bottom() : left();
    case navigatorTop | navigatorRight:
        return gy - (y1 + my2 - 1) <= -(gx - (x1 + mx1)) * slope ? top() : right();
    case navigatorTop | navigatorLeft:
        return gy - (y1 + my2 - 1) <= (gx - (x1 + mx2 - 1)) * slope ? top() : left();
    default:
        return s;
    }
}

void CanvasNavigator::mousePressEvent(QMouseEvent* event)
{
    if (!m_hoveredEdges) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_resizing = 1;
    m_pressOffsetX = 0;
    m_pressOffsetY = 0;
    // The pointer is in screen coordinates and the geometry in the parent's. The offset holds the
    // difference, grip distance included: with the left edge at 300 and a press at 802 it is 502,
    // and a later 790 gives 288, which is 12 pixels outwards.
    QPoint const global = event->globalPos();
    QRect const g = geometry();
    if (m_hoveredEdges & Gorvik::LeftEdge)
        m_pressOffsetX = global.x() - g.left();
    else if (m_hoveredEdges & Gorvik::RightEdge)
        m_pressOffsetX = global.x() - g.right();
    if (m_hoveredEdges & Gorvik::TopEdge)
        m_pressOffsetY = global.y() - g.top();
    else if (m_hoveredEdges & Gorvik::BottomEdge)
        m_pressOffsetY = global.y() - g.bottom();
    event->accept();
}

void CanvasNavigator::mouseMoveEvent(QMouseEvent* event)
{
    // The edges are looked up only between drags. During one they stay as pressed, even when the
    // pointer leaves their band.
    if (!m_resizing) {
        m_hoveredEdges = edgesAt(event->localPos().toPoint());
        setCursorForEdges(m_hoveredEdges);
        return;
    }
    QPoint const global = event->globalPos();
    double scale = resizedScale(global.x() - m_pressOffsetX, global.y() - m_pressOffsetY);
    // A negative scale means the pointer has passed the opposite edge, so the map goes to its
    // smallest size.
    if (scale < 0)
        scale = m_map->maximumScale();
    // setScale bounds the value, so the hint is announced only if the scale really moved.
    double const before = m_map->scale();
    m_map->setScale(scale);
    if (m_map->scale() != before)
        updateGeometry();
}

void CanvasNavigator::mouseReleaseEvent(QMouseEvent* event)
{
    m_resizing = 0;
    QWidget::mouseReleaseEvent(event);
}

void CanvasNavigator::enterEvent(QEvent* event)
{
    // The button was released outside: the drag is over.
    if (m_resizing && QApplication::mouseButtons() == Qt::NoButton) {
        m_resizing = 0;
        return;
    }
    QWidget::enterEvent(event);
}
