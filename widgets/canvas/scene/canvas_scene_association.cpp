// The associate state of the canvas: the pointer chooses the association
// target, Shift acknowledges the proposal, clicks associate fixtures and the
// keys commit, discard and unwind.

#include "canvas_scene_private.h"

#include "canvas_fixture.h"
#include "canvas_item.h"
#include "halcyte_association_tool.h"
#include "halcyte_fixture_painter.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QKeySequence>

// Null without a UI core, and also when the core's tool is some other kind of association tool, so
// callers test the result before use.
HalcyteAssociationTool* CanvasScenePrivate::associationTool() const
{
    ProcessorUiCore* const core = m_engine.processorUiCore.get();
    return core ? dynamic_cast<HalcyteAssociationTool*>(core->associationTool.get()) : nullptr;
}

void CanvasScenePrivate::associationHover(QPointF const& scenePos)
{
    HalcyteAssociationTool* const tool = associationTool();
    if (!tool || m_state != AssociateFixture)
        return;
    CanvasItem const hit = topMostItem(scenePos, HitFixtures);
    auto* const item = hit.type == CanvasItem::FixtureItem ? static_cast<CanvasFixture*>(hit.item) : nullptr;
    // A fixture already in the proposal stays a target even if canAssociateNext would refuse it;
    // otherwise an unsuitable hit clears the target with null, so moving off a fixture drops it.
    bool const takeable = item && (item->has(CanvasFixture::AssociationProposed) || tool->canAssociateNext(item));
    tool->setTargetFixture(takeable ? item : nullptr);
}

bool CanvasScenePrivate::associationClick(QGraphicsSceneMouseEvent const& event)
{
    HalcyteAssociationTool* const tool = associationTool();
    HalcyteFixturePainter* const painter = fixturePainter();
    if (!tool || !painter || event.button() != Qt::LeftButton)
        return false;
    // Every panel has its fixture; only a commit or a discard is left.
    if (tool->appendedCount() >= tool->proposalEntryCount())
        return true;
    bool const shift = event.modifiers().testFlag(Qt::ShiftModifier);
    CanvasItem const hit = topMostItem(event.scenePos(), HitFixtures);
    auto* const item = hit.type == CanvasItem::FixtureItem ? static_cast<CanvasFixture*>(hit.item) : nullptr;
    bool const proposed = item && item->has(CanvasFixture::AssociationProposed);
    // Shift-click away from the proposal commits once it is full. With 5 of 8 entries proposed the
    // counts differ, and the click goes on to associate or place a fixture instead.
    if (shift && !proposed && tool->proposedCount() == tool->proposalEntryCount()) {
        tool->commit();
        return true;
    }
    syncPainterLayer();
    if (item) {
        // A click on a fixture that is neither proposed nor able to come next associates nothing,
        // yet is still consumed; it does not place a new fixture there.
        if (proposed || tool->canAssociateNext(item))
            painter->associateFixture(item, shift);
    } else {
        painter->associateNewFixture(shift);
    }
    // The fixture under the pointer may have become takeable, or stopped.
    associationHover(event.scenePos());
    return true;
}

void CanvasScenePrivate::associationShift(bool pressed)
{
    if (m_state != AssociateFixture)
        return;
    // Acts on a change alone, so the repeats of a held Shift key do not acknowledge the proposal
    // again.
    if (HalcyteAssociationTool* const tool = associationTool())
        if (tool->isAcknowledged() != pressed)
            tool->acknowledgeProposal(pressed);
}

// Claims the two keys that associationKey turns into unwind and cancel. Return and Enter are
// handled there too but are not claimed here.
bool CanvasScenePrivate::associationOverridesShortcut(QKeyEvent const& event) const
{
    if (m_state != AssociateFixture || !associationTool())
        return false;
    return event.matches(QKeySequence::Undo) || event.key() == Qt::Key_Escape;
}

bool CanvasScenePrivate::associationKey(QKeyEvent const& event)
{
    HalcyteAssociationTool* const tool = associationTool();
    if (!tool || m_state != AssociateFixture)
        return false;
    // Tested before the switch because undo is a key sequence with modifiers, while the switch
    // looks at the bare key.
    if (event.matches(QKeySequence::Undo)) {
        tool->unwind();
        return true;
    }
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        tool->commit();
        return true;
    case Qt::Key_Escape:
        tool->cancel();
        return true;
    default:
        return false;
    }
}
