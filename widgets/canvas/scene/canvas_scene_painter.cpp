/*
 * Ties the fixture painter to the scene: its ghost items are placed here, pointer, wheel and Shift
 * input is passed to it, and the current layer is handed over before it creates a fixture. The
 * painter belongs to the engine's user-interface core and is looked up afresh on each use, so
 * these methods do nothing when it is absent. Attaching and detaching frame its time in the scene.
 * In between, pointer and wheel input reaches it only while a fixture is being added or
 * associated.
 */
#include "canvas_scene_private.h"

#include "array_tool.h"
#include "canvas_fixture.h"
#include "canvas_layer.h"
#include "canvas_tool_tip.h"
#include "halcyte_fixture_painter.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>

#include <models/project/layer_property_model.h>
#include <platform_configurations/platform_configuration.h>

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>

// Null without a core, and also when the core holds a painter of another class, so callers have to
// test the result.
HalcyteFixturePainter* CanvasScenePrivate::fixturePainter() const
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    return core ? dynamic_cast<HalcyteFixturePainter*>(core->fixturePainter.get()) : nullptr;
}

void CanvasScenePrivate::attachFixturePainter()
{
    HalcyteFixturePainter* const painter = fixturePainter();
    if (!painter)
        return;
    // Remembered so that detachFixturePainter can remove the items without asking the painter for
    // them.
    m_painterItems = {painter->ghostFixture(), painter->ghostToolTip()};
    for (QGraphicsItem* item : m_painterItems)
        m_scene->addItem(item);
    painter->ghostFixture()->setZValue(CanvasFixture::ghostZ);
    setGhostFixtureItem(painter->ghostFixture());
    // The connection has this object as its context, so it ends when either the painter or this
    // object is destroyed, and the captured pointers aren't used after that.
    connect(painter, &HalcyteFixturePainter::ghostLinkChanged, this, [this, painter] {
        invalidateGhostLink(QLineF(painter->ghostLinkStart(), painter->ghostLinkEnd()));
    });
}

void CanvasScenePrivate::detachFixturePainter()
{
    // The array tool's items live in this scene; it goes before the scene does.
    releaseArrayTool();
    // The painter owns its ghost items; they leave the scene before it
    // deletes its items, whichever of the two goes first.
    setGhostFixtureItem(nullptr);
    // An item that has already left for another scene, or for none, is skipped, since removeItem
    // expects one of its own.
    for (QGraphicsItem* item : m_painterItems)
        if (item && item->scene() == m_scene)
            m_scene->removeItem(item);
    m_painterItems.clear();
}

void CanvasScenePrivate::followLayerPropertyModel(PlatformContext const* configuration)
{
    // The former model has to be let go first, or after a change of configuration it would go on
    // setting the layer alongside the new one.
    disconnect(m_layerModelConnection);
    LayerPropertyModel* const layers = configuration ? configuration->layerPropertyModel() : nullptr;
    if (!layers) {
        setCurrentLayerId(noId);
        return;
    }
    m_layerModelConnection = connect(layers, &AbstractPropertyModel::valueChanged, this,
                                     [this](int id, QVariant const& value) {
                                         // Of the model's properties just number 0 is followed,
                                         // the same one read below.
                                         if (id == 0)
                                             setCurrentLayerId(value.toUInt());
                                     });
    // The signal reports later changes only, so the present value is fetched once by hand.
    setCurrentLayerId(layers->value(0).toUInt());
}

void CanvasScenePrivate::syncPainterLayer()
{
    if (HalcyteFixturePainter* const painter = fixturePainter())
        painter->setCurrentLayer(m_currentLayerItem);
}

void CanvasScenePrivate::painterMouseMove(QGraphicsSceneMouseEvent& event)
{
    HalcyteFixturePainter* const painter = fixturePainter();
    if (!painter || (m_state != AddOfflineFixture && m_state != AssociateFixture))
        return;
    bool const handled = handleAddFixtureMouseMove(event);
    // With the left button down the ghost stays where it is. Otherwise it is moved by the distance
    // from its centre to the pointer, after snapping.
    if (!event.buttons().testFlag(Qt::LeftButton)) {
        CanvasFixture const* const ghost = painter->ghostFixture();
        QPointF const delta = event.scenePos() - ghost->mapToScene(ghost->boundingRect().center());
        painter->offsetGhostFixturePos(snapGhostDelta(delta, event.modifiers().testFlag(Qt::AltModifier)));
    }
    // The ghost is hidden while the move was taken by handleAddFixtureMouseMove.
    painter->setGhostFixtureVisible(!handled);
}

QPointF CanvasScenePrivate::snapGhostDelta(QPointF const& delta, bool altHeld)
{
    HalcyteFixturePainter* const painter = fixturePainter();
    // snapFixture changes the offset it is given, so it works on a copy. Without a painter the
    // delta comes back unsnapped.
    QPointF snapped = delta;
    if (painter)
        snapFixture(painter->ghostFixture(), snapped, altHeld);
    return snapped;
}

bool CanvasScenePrivate::painterRelease(QGraphicsSceneMouseEvent& event)
{
    HalcyteFixturePainter* const painter = fixturePainter();
    if (!painter || (m_state != AddOfflineFixture && m_state != AssociateFixture))
        return false;
    // An array tool comes first and takes the release of whichever button, so no single fixture is
    // created while it exists.
    if (ArrayTool* const tool = painter->arrayTool()) {
        tool->handleMouseEvent(&event);
        return true;
    }
    if (m_state == AssociateFixture)
        return associationClick(event);
    if (m_state != AddOfflineFixture || event.button() != Qt::LeftButton)
        return false;
    // The painter must have the current layer before it creates the fixture.
    syncPainterLayer();
    painter->createFixture();
    return true;
}

bool CanvasScenePrivate::painterWheel(QGraphicsSceneWheelEvent const& event)
{
    HalcyteFixturePainter* const painter = fixturePainter();
    if (!painter || (m_state != AddOfflineFixture && m_state != AssociateFixture))
        return false;
    return painter->handleWheelEvent(event.delta(), event.modifiers());
}

void CanvasScenePrivate::painterShift(bool pressed)
{
    // Association hears of Shift in every state; the join action follows the key only while
    // fixtures are being added.
    associationShift(pressed);
    if (m_state == AddOfflineFixture && HalcyteActions::joinFixtures)
        HalcyteActions::joinFixtures->setChecked(pressed);
}

void CanvasScenePrivate::setPainterVisible(bool visible)
{
    if (HalcyteFixturePainter* const painter = fixturePainter())
        painter->setVisible(visible);
}

void CanvasScenePrivate::drawGhostLink(QPainter& painter)
{
    HalcyteFixturePainter* const tool = fixturePainter();
    if (!tool || !tool->ghostLinkVisible())
        return;
    QPen pen(QColor(0, 0, 0, 128), 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    // Saving and restoring keeps the dashed pen from reaching what drawForeground paints
    // afterwards.
    painter.save();
    painter.setPen(pen);
    painter.drawLine(QLineF(tool->ghostLinkStart(), tool->ghostLinkEnd()));
    painter.restore();
}
