/*
 * Holds size limits for a rectangle on the canvas and bends a dragged rectangle to them.
 * cacheConstraints() turns the lock, the canvas size and the current rectangle into four limits
 * kept as doubles. The integer getters truncate these and the QRectF form of constrain() scales
 * them, while the QRect form works from the canvas size itself. The refresh methods bring in a new
 * canvas or preset and recompute when the values they read differ. constrain() changes the
 * caller's rectangle in place and returns the edges it was given plus those it moved.
 */
#include "active_area_rect_constrainer.h"

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/active_area_preset.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QRectF>

#include <algorithm>

namespace {

constexpr int activeAreaMinimumSide = 32;

// True only when the whole set is that single edge. A corner drag, right and bottom together,
// therefore matches neither test in constrain() and gets no size limit there.
bool activeAreaEdgesAre(Gorvik::Edges edges, Gorvik::Edge edge)
{
    return edges == Gorvik::Edges(edge);
}

} // namespace

ActiveAreaRectConstrainer::ActiveAreaRectConstrainer(AspectRatioLock lock, QSize const& canvasSize,
                                                     bool allowNegativeOrigin, QRect const& rect,
                                                     QObject* parent)
    : RectConstrainer(parent)
    , m_lock(lock)
    , m_canvasSize(canvasSize)
    , m_allowNegativeOrigin(allowNegativeOrigin)
    , m_rect(rect)
{
    // The limits start at -1, so they must be worked out before a getter is called. Nothing can be
    // connected to the object yet, so the signal sent from here reaches no one.
    cacheConstraints();
}

ActiveAreaRectConstrainer::~ActiveAreaRectConstrainer() = default;

int ActiveAreaRectConstrainer::getMinimumX() const
{
    // On a canvas 1920 wide the origin may run from -1919 to 1919: an area as wide as the canvas
    // then still covers one column at either end.
    return m_allowNegativeOrigin ? 1 - m_canvasSize.width() : 0;
}

int ActiveAreaRectConstrainer::getMaximumX() const { return m_canvasSize.width() - 1; }

int ActiveAreaRectConstrainer::getMinimumY() const
{
    return m_allowNegativeOrigin ? 1 - m_canvasSize.height() : 0;
}

int ActiveAreaRectConstrainer::getMaximumY() const { return m_canvasSize.height() - 1; }
// The cast truncates: a 4:3 lock has a minimum width of 32 * 4 / 3 = 42.67, given here as 42.
int ActiveAreaRectConstrainer::getMinimumWidth() const { return static_cast<int>(m_minimumWidth); }
int ActiveAreaRectConstrainer::getMaximumWidth() const { return static_cast<int>(m_maximumWidth); }
int ActiveAreaRectConstrainer::getMinimumHeight() const { return static_cast<int>(m_minimumHeight); }
int ActiveAreaRectConstrainer::getMaximumHeight() const { return static_cast<int>(m_maximumHeight); }

void ActiveAreaRectConstrainer::cacheConstraints()
{
    double const w = m_canvasSize.width();
    double const h = m_canvasSize.height();
    double const side = activeAreaMinimumSide;
    switch (m_lock) {
    case FreeAspectRatio:
        m_minimumWidth = side;
        m_minimumHeight = side;
        m_maximumWidth = w;
        m_maximumHeight = h;
        break;
    case KeepAspectRatio: {
        double const rw = m_rect.width();
        double const rh = m_rect.height();
        // An empty area or canvas has no ratio to keep: leave the limits free.
        if (rw <= 0 || rh <= 0 || w <= 0 || h <= 0) {
            m_minimumWidth = side;
            m_minimumHeight = side;
            m_maximumWidth = w;
            m_maximumHeight = h;
            break;
        }
        double const ratio = rw / rh;
        // The side that fills more of the canvas reaches its end first, so it sets the maximum. On
        // a 1920 x 1080 canvas an 800 x 200 area has ratio 4 and 0.42 >= 0.19, so the limits run
        // from 128 x 32 to 1920 x 480. A 200 x 400 area takes the other branch: 32 x 64 to 540 x
        // 1080.
        if (rw / w >= rh / h) {
            m_minimumHeight = side;
            m_minimumWidth = side * ratio;
            m_maximumWidth = w;
            m_maximumHeight = w / ratio;
        } else {
            m_minimumWidth = side;
            m_minimumHeight = side / ratio;
            m_maximumWidth = h * ratio;
            m_maximumHeight = h;
        }
        break;
    }
    case AspectRatio4x3:
    case AspectRatio16x9: {
        // For a fixed shape the height rules and the width follows from it: 4:3 on a 1920 x 1080
        // canvas gives a maximum of 1440 x 1080.
        double const ratio = m_lock == AspectRatio4x3 ? 4.0 / 3.0 : 16.0 / 9.0;
        m_minimumHeight = side;
        m_minimumWidth = side * ratio;
        m_maximumWidth = h * ratio;
        m_maximumHeight = h;
        break;
    }
    }
    emit constraintsChanged();
}

Gorvik::Edges ActiveAreaRectConstrainer::constrain(QRect& rect, Gorvik::Edges edges) const
{
    // The tests below need the edges the caller named. Moving the origin back adds edges, and a
    // right-edge drag would then no longer count as one.
    Gorvik::Edges const dragged = edges;
    int const canvasW = m_canvasSize.width();
    int const canvasH = m_canvasSize.height();
    if (!m_allowNegativeOrigin) {
        if (rect.left() < 0) {
            rect.moveLeft(0);
            edges |= Gorvik::LeftEdge;
        }
        if (rect.top() < 0) {
            rect.moveTop(0);
            edges |= Gorvik::TopEdge;
        }
    }
    bool const bottomOnly = activeAreaEdgesAre(dragged, Gorvik::BottomEdge);
    bool const widthDrives = activeAreaEdgesAre(dragged, Gorvik::RightEdge);
    // QRect's right and bottom are inclusive, so a side of n pixels ends at start + n - 1. The top
    // left corner stays put and the dragged edge gives way.
    if (bottomOnly) {
        if (rect.height() < activeAreaMinimumSide)
            rect.setBottom(rect.top() + activeAreaMinimumSide - 1);
        else if (rect.height() > canvasH)
            rect.setBottom(rect.top() + canvasH - 1);
    } else if (widthDrives) {
        if (rect.width() < activeAreaMinimumSide)
            rect.setRight(rect.left() + activeAreaMinimumSide - 1);
        else if (rect.width() > canvasW)
            rect.setRight(rect.left() + canvasW - 1);
    }
    if (m_lock != AspectRatio4x3 && m_lock != AspectRatio16x9)
        return edges;
    int const num = m_lock == AspectRatio4x3 ? 4 : 16;
    int const den = m_lock == AspectRatio4x3 ? 3 : 9;
    if (widthDrives) {
        // Multiplying first keeps the integer division accurate: at 16:9 a width of 100 gives 9 *
        // 100 / 16 = 56. At 4:3 on a canvas 1080 high, a width of 1600 asks for 1200, so the
        // height is cut to 1080 and the width comes back to 1440.
        int height = std::max(activeAreaMinimumSide, den * rect.width() / num);
        if (m_lock == AspectRatio4x3 && height > canvasH) {
            height = canvasH;
            rect.setRight(rect.left() + num * canvasH / den - 1);
        }
        if (height != rect.height()) {
            rect.setBottom(rect.top() + height - 1);
            edges |= Gorvik::BottomEdge;
        }
    } else if (bottomOnly) {
        int const width = num * rect.height() / den;
        // The right edge is reported only when it really moves: 90 high at 16:9 wants 160 wide,
        // and an area already that wide adds nothing.
        if (rect.right() != rect.left() + width - 1) {
            rect.setRight(rect.left() + width - 1);
            edges |= Gorvik::RightEdge;
        }
    }
    return edges;
}

Gorvik::Edges ActiveAreaRectConstrainer::constrain(QRectF& rect, Gorvik::Edges edges) const
{
    Gorvik::Edges const dragged = edges;
    if (!m_allowNegativeOrigin) {
        if (rect.x() < 0) {
            rect.moveLeft(0);
            edges |= Gorvik::LeftEdge;
        }
        if (rect.y() < 0) {
            rect.moveTop(0);
            edges |= Gorvik::TopEdge;
        }
    }
    // A QRectF side is the plain difference of its edges, so the - 1 of the QRect form has no
    // place here.
    double const minW = m_minimumWidth * m_scale;
    double const maxW = m_maximumWidth * m_scale;
    double const minH = m_minimumHeight * m_scale;
    double const maxH = m_maximumHeight * m_scale;
    bool const bottomOnly = activeAreaEdgesAre(dragged, Gorvik::BottomEdge);
    bool const widthDrives = activeAreaEdgesAre(dragged, Gorvik::RightEdge);
    // std::clamp would be undefined with limits the wrong way round (an empty canvas).
    if (widthDrives)
        rect.setWidth(std::min(std::max(rect.width(), minW), maxW));
    else if (bottomOnly)
        rect.setHeight(std::min(std::max(rect.height(), minH), maxH));
    if (m_lock != AspectRatio4x3 && m_lock != AspectRatio16x9)
        return edges;
    double const ratio = m_lock == AspectRatio4x3 ? 4.0 / 3.0 : 16.0 / 9.0;
    if (widthDrives) {
        double height = std::max(minH, rect.width() / ratio);
        if (m_lock == AspectRatio4x3 && height > maxH) {
            rect.setWidth(maxH * ratio);
            height = maxH;
        }
        if (height != rect.height()) {
            rect.setHeight(height);
            edges |= Gorvik::BottomEdge;
        }
    } else if (bottomOnly) {
        double const width = rect.height() * ratio;
        if (width != rect.width()) {
            rect.setWidth(width);
            edges |= Gorvik::RightEdge;
        }
    }
    return edges;
}

void ActiveAreaRectConstrainer::onProjectOpened(PlatformDefinition const& definition)
{
    m_allowNegativeOrigin = definition.hasCapability(PlatformDefinition::ActiveAreaBeyondCanvasOrigin);
    if (Archive::ConstObjectPtr<CanvasProperties> const properties = Archive::get(Halcyte::canvasPropertiesTag))
        refreshCanvasProperties(*properties);
    if (Archive::ConstObjectPtr<Preset> const preset = Archive::get(Halcyte::editPresetTag))
        refreshEditPreset(*preset);
}

void ActiveAreaRectConstrainer::refreshCanvasProperties(CanvasProperties const& properties)
{
    // Edits of other canvas properties arrive here too; they must not send constraintsChanged().
    if (properties.capacity.size == m_canvasSize)
        return;
    m_canvasSize = properties.capacity.size;
    cacheConstraints();
}

void ActiveAreaRectConstrainer::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* properties = dynamic_cast<CanvasProperties const*>(signal.newObject.object()))
        refreshCanvasProperties(*properties);
}

void ActiveAreaRectConstrainer::refreshEditPreset(Preset const& preset)
{
    // A preset without an active area part leaves the last area and lock in force.
    ActiveAreaPreset const* area = preset.activeAreaPreset();
    if (!area)
        return;
    auto const lock = static_cast<AspectRatioLock>(area->aspectRatioLock);
    // Either one alone can change the limits: the area through its ratio under the keep lock, the
    // lock by choosing the case.
    if (area->activeArea == m_rect && lock == m_lock)
        return;
    m_rect = area->activeArea;
    m_lock = lock;
    cacheConstraints();
}

void ActiveAreaRectConstrainer::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* preset = dynamic_cast<Preset const*>(signal.newObject.object()))
        refreshEditPreset(*preset);
}
