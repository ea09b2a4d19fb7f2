/*
 * Holds the zoom level within its range and tells listeners when it or the centre moves. The zoom
 * actions, the step functions and the range setter all end in the two-argument setZoomLevel, which
 * clamps, stores, refreshes the actions and then emits. Callers may therefore pass levels outside
 * the range, but arithmetic on the unsigned level has to avoid wrapping before it gets there.
 */
#include "halcyte_canvas_transform_controller.h"

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/helpers/widget_helpers.h>

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QKeySequence>

#include <algorithm>

namespace {

// The context is a fixed string, not this class's name; translations are looked up by it together
// with the English text.
QString transformControllerText(char const* text)
{
    return QCoreApplication::translate("CanvasTransformController", text);
}

} // namespace

HalcyteCanvasTransformController::HalcyteCanvasTransformController(QObject* parent)
    : QObject(parent)
{
    // Queued connections and signal spies carry the operation.
    qRegisterMetaType<ZoomOperation>();
    createActions();
}

HalcyteCanvasTransformController::~HalcyteCanvasTransformController() = default;

void HalcyteCanvasTransformController::createActions()
{
    m_zoomIn = new QAction(this);
    m_zoomIn->setObjectName(QStringLiteral("zoomInButton"));
    m_zoomIn->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/zoom_in_16x16.png"), QStringLiteral(":/icons/zoom_in_22x22.png")}));
    // Ctrl and the equals key zoom in without Shift on keyboards where plus is the shifted equals
    // key.
    m_zoomIn->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL + Qt::Key_Equal)});
    m_zoomIn->setShortcutContext(Qt::WindowShortcut);
    connect(m_zoomIn, &QAction::triggered, this, &HalcyteCanvasTransformController::zoomIn);

    m_zoomOut = new QAction(this);
    m_zoomOut->setObjectName(QStringLiteral("zoomOutButton"));
    m_zoomOut->setIcon(Gorvik::getDpiScaledIcon(
        {QStringLiteral(":/icons/zoom_out_16x16.png"), QStringLiteral(":/icons/zoom_out_22x22.png")}));
    m_zoomOut->setShortcut(QKeySequence(QKeySequence::ZoomOut));
    m_zoomOut->setShortcutContext(Qt::WindowShortcut);
    connect(m_zoomOut, &QAction::triggered, this, &HalcyteCanvasTransformController::zoomOut);

    m_zoomOneToOne = new QAction(this);
    m_zoomOneToOne->setObjectName(QStringLiteral("zoomOneToOneButton"));
    m_zoomOneToOne->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/zoom_1_to_1_22x22.png")}));
    m_zoomOneToOne->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_0));
    m_zoomOneToOne->setShortcutContext(Qt::WindowShortcut);
    connect(m_zoomOneToOne, &QAction::triggered, this, &HalcyteCanvasTransformController::zoomOneToOne);

    m_scrollDrag = new QAction(this);
    m_scrollDrag->setCheckable(true);

    // Both calls use the actions without null checks, so they come after the last one is created.
    retranslate();
    updateActions();
}

void HalcyteCanvasTransformController::zoomIn()
{
    setZoomLevel(std::min(m_maximumZoom, m_zoomLevel + zoomStep), ZoomIn);
}

void HalcyteCanvasTransformController::zoomOut()
{
    // A plain unsigned subtraction would wrap: step 3 from level 2 must give 0, not about 4.29
    // billion. The minimum is applied next, so 21 goes to 18 and then to 20.
    unsigned int const lower = zoomStep > m_zoomLevel ? 0 : m_zoomLevel - zoomStep;
    setZoomLevel(std::max(m_minimumZoom, lower), ZoomOut);
}

void HalcyteCanvasTransformController::zoomOneToOne()
{
    setZoomLevel(100, ZoomOneToOne);
}

void HalcyteCanvasTransformController::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    updateActions();
}

void HalcyteCanvasTransformController::setZoomRange(unsigned int minimum, unsigned int maximum)
{
    m_minimumZoom = minimum;
    m_maximumZoom = maximum;
    // Pulls the current level into the new range. It returns early if the level already fits, so
    // updateActions runs again below: a moved limit alone can change which actions are enabled.
    setZoomLevel(m_zoomLevel, ZoomSet);
    updateActions();
}

void HalcyteCanvasTransformController::setZoomLevel(unsigned int percent)
{
    setZoomLevel(percent, ZoomSet);
}

void HalcyteCanvasTransformController::setZoomLevel(unsigned int percent, ZoomOperation operation)
{
    // The minimum is applied last and so wins if the two limits ever cross.
    unsigned int level = std::min(percent, m_maximumZoom);
    level = std::max(level, m_minimumZoom);
    if (level == m_zoomLevel)
        return;
    // Stored before the signals so that a slot reading zoomLevel() sees the new value. Both
    // overloads are emitted for one change; a receiver connected to both is called twice.
    m_zoomLevel = level;
    updateActions();
    emit zoomLevelChanged(level);
    emit zoomLevelChanged(level, operation);
}

void HalcyteCanvasTransformController::offsetZoomLevel(int steps)
{
    // Worked out in 64 bits so that a large step count cannot overflow. From level 25, -10 steps
    // of 3 give -30, limited to -25; the sum is 0, which setZoomLevel raises to the minimum of 20.
    long long d = static_cast<long long>(steps) * zoomStep;
    if (d < 0 && -d > static_cast<long long>(m_zoomLevel))
        d = -static_cast<long long>(m_zoomLevel);
    long long const wanted = static_cast<long long>(m_zoomLevel) + d;
    auto const bounded = static_cast<unsigned int>(std::min<long long>(wanted, m_maximumZoom));
    setZoomLevel(bounded, ZoomOffset);
}

// Repeats the arithmetic of zoomIn and zoomOut without changing anything, so the three must be
// altered together. Other operations return the level as given, unclamped.
unsigned int HalcyteCanvasTransformController::nextZoomLevel(unsigned int level, ZoomOperation operation) const
{
    switch (operation) {
    case ZoomIn:
        return std::min(m_maximumZoom, level + zoomStep);
    case ZoomOut:
        return std::max(m_minimumZoom, zoomStep > level ? 0u : level - zoomStep);
    default:
        return level;
    }
}

void HalcyteCanvasTransformController::setCenter(QPointF const& center)
{
    // Ends the exchange when a listener hands back the centre it has just been told.
    if (center == m_center)
        return;
    m_center = center;
    emit centerChanged(center);
}

void HalcyteCanvasTransformController::updateActions()
{
    m_zoomIn->setEnabled(m_enabled && m_zoomLevel < m_maximumZoom);
    m_zoomOut->setEnabled(m_enabled && m_zoomLevel > m_minimumZoom);
    m_zoomOneToOne->setEnabled(m_enabled);
}

void HalcyteCanvasTransformController::retranslate()
{
    m_zoomIn->setText(transformControllerText("Zoom In"));
    m_zoomOut->setText(transformControllerText("Zoom Out"));
    m_zoomOneToOne->setText(transformControllerText("Zoom 1:1"));
    m_scrollDrag->setText(transformControllerText("Scroll Drag"));
    for (QAction* action : {m_zoomIn, m_zoomOut, m_zoomOneToOne}) {
        action->setToolTip(QString());
        Gorvik::setToolTipWithShortcut(action, QKeySequence(), QString());
    }
}
