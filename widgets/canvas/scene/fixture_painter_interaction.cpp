/*
 * Moves the painter's ghost and places fixtures in the offline add and associate states. A mouse
 * move goes first to the array handling, whose answer decides whether the ghost is shown. A
 * release goes to the array tool if there is one, then to association, and otherwise creates a
 * fixture. State, current layer, cursor and status tips are shared through the controller, so the
 * enter and exit methods of a state must run as a pair.
 */
#include "fixture_painter_interaction.h"

#include "canvas_scene_private.h"

#include "array_tool.h"
#include "canvas_fixture.h"
#include "canvas_layer.h"
#include "canvas_tool_tip.h"
#include "halcyte_fixture_painter.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>

#include <models/project/layer_property_model.h>
#include <models/platform/platform_context.h>

#include <QAction>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>

namespace {

QString painterStateText(char const* text)
{
    return QCoreApplication::translate("CanvasScenePrivate", text);
}

} // namespace

void FixturePainterInteraction::mouseMove(QGraphicsSceneMouseEvent& event)
{
    CanvasScenePrivate::State const state = m_d.state();
    if (state == CanvasScenePrivate::AddOfflineFixture || state == CanvasScenePrivate::AssociateFixture)
        painterMouseMove(event);
}

void FixturePainterInteraction::mouseRelease(QGraphicsSceneMouseEvent& event)
{
    CanvasScenePrivate::State const state = m_d.state();
    if (state == CanvasScenePrivate::AddOfflineFixture || state == CanvasScenePrivate::AssociateFixture)
        painterRelease(event);
}

HalcyteFixturePainter* FixturePainterInteraction::fixturePainter() const
{
    ProcessorUiCore* const core = m_d.engine().processorUiCore.get();
    return core ? dynamic_cast<HalcyteFixturePainter*>(core->fixturePainter.get()) : nullptr;
}

void FixturePainterInteraction::followLayerPropertyModel(PlatformContext const* configuration)
{
    // The old connection goes first, so that after a change of configuration a previous model can
    // no longer overwrite the current layer. This also holds on the early return, where the layer
    // falls back to noId.
    disconnect(m_layerModelConnection);
    LayerPropertyModel* const layers = configuration ? configuration->layerPropertyModel() : nullptr;
    if (!layers) {
        m_d.setCurrentLayerId(CanvasScenePrivate::noId);
        return;
    }
    m_layerModelConnection = connect(layers, &AbstractPropertyModel::valueChanged, this,
                                     [this](int id, QVariant const& value) {
                                         if (id == 0)
                                             m_d.setCurrentLayerId(value.toUInt());
                                     });
    // The signal only reports later changes, so the value the model holds now is read once here.
    m_d.setCurrentLayerId(layers->value(0).toUInt());
}

void FixturePainterInteraction::syncPainterLayer()
{
    if (HalcyteFixturePainter* const painter = fixturePainter())
        painter->setCurrentLayer(m_d.currentLayerItem());
}

void FixturePainterInteraction::painterMouseMove(QGraphicsSceneMouseEvent& event)
{
    HalcyteFixturePainter* const painter = fixturePainter();
    CanvasScenePrivate::State const state = m_d.state();
    if (!painter || (state != CanvasScenePrivate::AddOfflineFixture && state != CanvasScenePrivate::AssociateFixture))
        return;
    // This runs before the ghost is moved because it may start an array or pass the event to an
    // array tool; its result is needed at the end to hide the ghost.
    bool const handled = handleAddFixtureMouseMove(event);
    // While the left button is held the ghost keeps its place, so a press followed by a small
    // movement does not shift it.
    if (!event.buttons().testFlag(Qt::LeftButton)) {
        CanvasFixture const* const ghost = painter->ghostFixture();
        // The offset runs from the ghost's centre to the cursor, both in scene coordinates. With
        // the centre at (100, 50) and the cursor at (130, 45) it is (30, -5) before snapping.
        QPointF const delta = event.scenePos() - ghost->mapToScene(ghost->boundingRect().center());
        painter->offsetGhostFixturePos(snapGhostDelta(delta, event.modifiers().testFlag(Qt::AltModifier)));
    }
    painter->setGhostFixtureVisible(!handled);
}

QPointF FixturePainterInteraction::snapGhostDelta(QPointF const& delta, bool altHeld)
{
    HalcyteFixturePainter* const painter = fixturePainter();
    // Snapping works on a copy, so the caller's delta stays as it was; without a painter the copy
    // is returned unchanged.
    QPointF snapped = delta;
    if (painter)
        m_d.snapping().snapFixture(painter->ghostFixture(), snapped, altHeld);
    return snapped;
}

bool FixturePainterInteraction::painterRelease(QGraphicsSceneMouseEvent& event)
{
    HalcyteFixturePainter* const painter = fixturePainter();
    CanvasScenePrivate::State const state = m_d.state();
    if (!painter || (state != CanvasScenePrivate::AddOfflineFixture && state != CanvasScenePrivate::AssociateFixture))
        return false;
    // An active array tool takes the release of any button and ends the handling here, so neither
    // association nor the placing of a single fixture sees it.
    if (ArrayTool* const tool = painter->arrayTool()) {
        tool->handleMouseEvent(&event);
        return true;
    }
    if (m_d.state() == CanvasScenePrivate::AssociateFixture)
        return m_d.association().associationClick(event);
    if (m_d.state() != CanvasScenePrivate::AddOfflineFixture || event.button() != Qt::LeftButton)
        return false;
    // The painter is given the current layer right before it creates the fixture, so that the
    // placement does not depend on a layer handed over earlier.
    syncPainterLayer();
    painter->createFixture();
    return true;
}

bool FixturePainterInteraction::painterWheel(QGraphicsSceneWheelEvent const& event)
{
    HalcyteFixturePainter* const painter = fixturePainter();
    CanvasScenePrivate::State const state = m_d.state();
    if (!painter || (state != CanvasScenePrivate::AddOfflineFixture && state != CanvasScenePrivate::AssociateFixture))
        return false;
    return painter->handleWheelEvent(event.delta(), event.modifiers());
}

void FixturePainterInteraction::painterShift(bool pressed)
{
    // Association hears of Shift in every state, while the join action follows the key only in the
    // offline add state: checked on press, unchecked on release. The action pointer may be null.
    m_d.association().associationShift(pressed);
    if (m_d.state() == CanvasScenePrivate::AddOfflineFixture && HalcyteActions::joinFixtures)
        HalcyteActions::joinFixtures->setChecked(pressed);
}

void FixturePainterInteraction::setPainterVisible(bool visible)
{
    if (HalcyteFixturePainter* const painter = fixturePainter())
        painter->setVisible(visible);
}

void FixturePainterInteraction::drawGhostLink(QPainter& painter)
{
    HalcyteFixturePainter* const tool = fixturePainter();
    if (!tool || !tool->ghostLinkVisible())
        return;
    QPen pen(QColor(0, 0, 0, 128), 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen stays one pixel wide at every zoom; otherwise the width of 1.0 would be a
    // scene unit and grow with the view.
    pen.setCosmetic(true);
    painter.save();
    painter.setPen(pen);
    painter.drawLine(QLineF(tool->ghostLinkStart(), tool->ghostLinkEnd()));
    painter.restore();
}

// ---- The add states ---------------------------------------------------------------

void FixturePainterInteraction::resetArrayCounts()
{
    ProcessorUiCore* const core = m_d.engine().processorUiCore.get();
    if (auto* const model = core ? dynamic_cast<HalcyteArrayToolPropertyModel*>(core->arrayToolPropertyModel.get())
                                 : nullptr) {
        // One column by one row makes a single position, so the counts of the last array do not
        // carry over into the next use of the model.
        model->setValue(HalcyteArrayToolPropertyModel::ColumnsProperty, 1);
        model->setValue(HalcyteArrayToolPropertyModel::RowsProperty, 1);
    }
}

void FixturePainterInteraction::enteredAddOfflineFixtureState()
{
    // The state is set before the other calls so that whatever they trigger already sees the new
    // state. The exit method likewise sets Idle first.
    m_d.setState(CanvasScenePrivate::AddOfflineFixture);
    m_d.clearSelection();
    m_d.forceEdit();
    m_d.refreshCurrentLayer();
    if (m_d.onlineStateVisible())
        m_d.setOnlineStateFlags(false);
    // The cursor is dereferenced, so m_addCursor must have been created before this state is
    // entered.
    m_d.statusTips().setCursor(*m_d.m_addCursor);
    m_d.statusTips().push([] {
        return painterStateText("Click to add fixture, Shift+click to start new string, Click+drag to create "
                                     "array, Alt+wheel to rotate, Alt+Shift+wheel to fine rotate, Escape to finish");
    });
}

void FixturePainterInteraction::exitedAddOfflineFixtureState()
{
    m_d.setState(CanvasScenePrivate::Idle);
    resetArrayCounts();
    m_d.restoreCanvasDisplayMode();
    m_d.refreshCurrentLayer();
    m_d.followOnlineStateAction();
    m_d.statusTips().unsetCursor();
    // Removes the tip pushed on entry. Tips form a stack, so a missing or extra pop would leave
    // the wrong text on top for the states that follow.
    m_d.statusTips().pop();
}

void FixturePainterInteraction::enteredAddOnlineFixtureState()
{
    // Unlike the offline state, this one turns the online flags on and sets neither cursor nor
    // tip. Its exit therefore must not pop, as that would remove an entry pushed by someone else.
    m_d.setState(CanvasScenePrivate::AddOnlineFixture);
    m_d.clearSelection();
    m_d.forceEdit();
    m_d.refreshCurrentLayer();
    if (!m_d.onlineStateVisible())
        m_d.setOnlineStateFlags(true);
}

void FixturePainterInteraction::exitedAddOnlineFixtureState()
{
    m_d.setState(CanvasScenePrivate::Idle);
    resetArrayCounts();
    m_d.restoreCanvasDisplayMode();
    m_d.refreshCurrentLayer();
    m_d.followOnlineStateAction();
}
