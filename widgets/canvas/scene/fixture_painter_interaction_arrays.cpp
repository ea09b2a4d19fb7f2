// The scene controller's share of the array tools: the array states make a
// tool and hand it to the fixture painter, the add states pass it the mouse.

#include "fixture_painter_interaction.h"

#include "canvas_scene_private.h"
#include "halcyte_association_tool.h"

#include "array_tool.h"
#include "canvas_fixture.h"
#include "circle_array_tool.h"
#include "grid_array_tool.h"
#include "halcyte_fixture_painter.h"
#include "radial_array_tool.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace {

// Null when there is no core or its model is of another class; the array states are then entered
// and left without a tool.
HalcyteArrayToolPropertyModel* canvasArraysModel(HalcyteAppEngine& engine)
{
    ProcessorUiCore* const core = engine.processorUiCore.get();
    return core ? dynamic_cast<HalcyteArrayToolPropertyModel*>(core->arrayToolPropertyModel.get()) : nullptr;
}

} // namespace

ArrayTool* FixturePainterInteraction::arrayTool() const
{
    HalcyteFixturePainter* const painter = fixturePainter();
    return painter ? painter->arrayTool() : nullptr;
}

// The body is in this source file and not in the header, so only code here can instantiate it, as
// the three methods below do. The tool is prepared before the painter receives it.
template <class Tool>
void FixturePainterInteraction::enterArrayState()
{
    HalcyteArrayToolPropertyModel* const model = canvasArraysModel(m_d.engine());
    smart_ptr<ArrayTool> tool(model ? new Tool(*model, &m_d) : nullptr);
    if (tool)
        tool->prepare();
    enteredArrayState(tool);
}

void FixturePainterInteraction::enteredGridArrayState()
{
    enterArrayState<GridArrayTool>();
}

void FixturePainterInteraction::enteredCircleArrayState()
{
    enterArrayState<CircleArrayTool>();
}

void FixturePainterInteraction::enteredRadialArrayState()
{
    enterArrayState<RadialArrayTool>();
}

void FixturePainterInteraction::enteredArrayState(smart_ptr<ArrayTool>& tool)
{
    // Without a model there is no tool, but the tip stack stays paired.
    if (tool)
        tool->setRearView(m_d.rearView());
    HalcyteFixturePainter* const painter = fixturePainter();
    if (painter && tool)
        painter->setArrayTool(tool);
    // The source asks for the tool at each call instead of keeping a pointer, so it cannot outlive
    // a released tool. It gives no rectangle while there is no tool or the array's rectangle is
    // null. It captures this object and stays installed until exitedArrayState() clears it.
    m_d.setArrayToolRectSource([this]() -> std::optional<QRectF> {
        ArrayTool const* const current = arrayTool();
        if (!current || current->arrayRect().isNull())
            return std::nullopt;
        return current->arrayRect();
    });
    m_d.statusTips().push([] { return QCoreApplication::translate("CanvasScenePrivate", "Enter to commit, Escape to discard"); });
}

void FixturePainterInteraction::exitedArrayState()
{
    if (HalcyteArrayToolPropertyModel* const model = canvasArraysModel(m_d.engine()))
        model->setArrayType(3);
    releaseArrayTool();
    m_d.setArrayToolRectSource({});
    m_d.statusTips().unsetCursor();
    m_d.statusTips().pop();
}

void FixturePainterInteraction::releaseArrayTool()
{
    HalcyteFixturePainter* const painter = fixturePainter();
    // Returning early when no tool is held makes repeated calls harmless.
    if (!painter || !painter->hasArrayTool())
        return;
    smart_ptr<ArrayTool> none;
    painter->setArrayTool(none);
}

bool FixturePainterInteraction::handleAddFixtureMouseMove(QGraphicsSceneMouseEvent& event)
{
    HalcyteFixturePainter* const painter = fixturePainter();
    if (!painter)
        return false;
    bool handled = false;
    // With a tool active the move counts as handled if the tool accepted it or all ports are full.
    // Without one, a left drag can start an array once it is long enough. Distance is the sum of
    // both axes in screen pixels, so zoom does not matter: with a threshold of 10, a move of (6,
    // -4) starts it and (6, -3) does not.
    if (ArrayTool* const tool = painter->arrayTool()) {
        tool->handleMouseEvent(&event);
        handled = event.isAccepted() || painter->allPortsFull();
    } else if (!m_d.pressedOnFixtureInAssociate && event.buttons().testFlag(Qt::LeftButton) &&
               (event.screenPos() - event.buttonDownScreenPos(Qt::LeftButton)).manhattanLength() >=
                   QApplication::startDragDistance()) {
        // If the painter declines, the move stays unhandled and the next one tries again.
        if (painter->startDrawingArray()) {
            event.accept();
            handled = true;
            // Shift at the press takes the proposal before the array's
            // fixtures follow it.
            if (m_d.state() == CanvasScenePrivate::AssociateFixture && m_d.shiftAtPress)
                if (HalcyteAssociationTool* const tool = m_d.association().associationTool())
                    tool->acceptProposal();
        }
    }
    // Hovering is reported only with no button down, so a drag does not change what association
    // regards as under the mouse.
    if (!event.buttons())
        m_d.association().associationHover(event.scenePos());
    return handled;
}

bool FixturePainterInteraction::painterPress(QGraphicsSceneMouseEvent& event)
{
    HalcyteFixturePainter* const painter = fixturePainter();
    return painter && painter->handleMouseEvent(&event);
}

bool FixturePainterInteraction::selectPainterPort(bool previous)
{
    HalcyteFixturePainter* const painter = fixturePainter();
    if (!painter || m_d.state() != CanvasScenePrivate::AddOfflineFixture)
        return false;
    // The previous rectangle is kept because the old line must be erased as well; the union with
    // the new one repaints both.
    QRectF const old = m_d.ghostLinkRect;
    bool const changed = previous ? painter->selectPreviousPort() : painter->selectNextPort();
    if (!changed)
        return false;
    // The link can run in any direction, so its rectangle is normalized, then grown by one unit on
    // each side. From (50, 20) to (10, 40) this gives x 9, y 19, width 42, height 22. A level link
    // would otherwise have no height.
    QRectF const now = QRectF(painter->ghostLinkStart(), painter->ghostLinkEnd()).normalized().adjusted(-1, -1, 1, 1);
    m_d.scene()->invalidate(old | now);
    m_d.ghostLinkRect = now;
    return true;
}
