// The associate state of the canvas: the pointer chooses the association
// target, Shift acknowledges the proposal, clicks associate fixtures and the
// keys commit, discard and unwind.

#include "association_interaction.h"

#include "canvas_scene_private.h"

#include "canvas_fixture.h"
#include "canvas_item.h"
#include "halcyte_association_tool.h"
#include "halcyte_fixture_painter.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QKeySequence>

namespace {

QString associationStateText(char const* text)
{
    // The context string is part of the translation lookup; changing it would make existing
    // translations of these texts go unfound.
    return QCoreApplication::translate("CanvasScenePrivate", text);
}

} // namespace

void AssociationInteraction::mouseMove(QGraphicsSceneMouseEvent& event)
{
    // Moves and releases go on to the painter interaction, so the associate state adds no drag
    // handling of its own here.
    m_d.painterInteraction().mouseMove(event);
}

void AssociationInteraction::mouseRelease(QGraphicsSceneMouseEvent& event)
{
    m_d.painterInteraction().mouseRelease(event);
}

HalcyteAssociationTool* AssociationInteraction::associationTool() const
{
    // Null when there is no user-interface core yet or its tool is of another type, so each caller
    // tests the result before using it.
    ProcessorUiCore* const core = m_d.engine().processorUiCore.get();
    return core ? dynamic_cast<HalcyteAssociationTool*>(core->associationTool.get()) : nullptr;
}

void AssociationInteraction::associationHover(QPointF const& scenePos)
{
    HalcyteAssociationTool* const tool = associationTool();
    if (!tool || m_d.state() != CanvasScenePrivate::AssociateFixture)
        return;
    CanvasItem const hit = m_d.selection().topMostItem(scenePos, SelectionInteraction::HitFixtures);
    auto* const item = hit.type == CanvasItem::FixtureItem ? static_cast<CanvasFixture*>(hit.item) : nullptr;
    // A fixture qualifies if it is already part of the proposal or could come next. Anything else,
    // empty canvas included, clears the target, so no earlier target lingers once the pointer has
    // left it.
    bool const takeable = item && (item->has(CanvasFixture::AssociationProposed) || tool->canAssociateNext(item));
    tool->setTargetFixture(takeable ? item : nullptr);
}

bool AssociationInteraction::associationClick(QGraphicsSceneMouseEvent const& event)
{
    HalcyteAssociationTool* const tool = associationTool();
    HalcyteFixturePainter* const painter = m_d.painterInteraction().fixturePainter();
    // False leaves the click to the caller; beyond this point every path returns true, even when
    // the click changes nothing.
    if (!tool || !painter || event.button() != Qt::LeftButton)
        return false;
    // Every panel has its fixture; only a commit or a discard is left.
    if (tool->appendedCount() >= tool->proposalEntryCount())
        return true;
    bool const shift = event.modifiers().testFlag(Qt::ShiftModifier);
    CanvasItem const hit = m_d.selection().topMostItem(event.scenePos(), SelectionInteraction::HitFixtures);
    auto* const item = hit.type == CanvasItem::FixtureItem ? static_cast<CanvasFixture*>(hit.item) : nullptr;
    bool const proposed = item && item->has(CanvasFixture::AssociationProposed);
    // With the whole proposal placed, a Shift+click away from it means commit. With 4 entries and
    // 4 proposed, Shift+click on empty canvas commits; with 3 proposed, the same click goes on to
    // associateNewFixture.
    if (shift && !proposed && tool->proposedCount() == tool->proposalEntryCount()) {
        tool->commit();
        return true;
    }
    m_d.painterInteraction().syncPainterLayer();
    if (item) {
        // A click on a fixture that cannot be taken does nothing, rather than falling through and
        // creating a new fixture on top of it.
        if (proposed || tool->canAssociateNext(item))
            painter->associateFixture(item, shift);
    } else {
        painter->associateNewFixture(shift);
    }
    // The fixture under the pointer may have become takeable, or stopped.
    associationHover(event.scenePos());
    return true;
}

void AssociationInteraction::associationShift(bool pressed)
{
    if (m_d.state() != CanvasScenePrivate::AssociateFixture)
        return;
    if (HalcyteAssociationTool* const tool = associationTool())
        if (tool->isAcknowledged() != pressed)
            tool->acknowledgeProposal(pressed);
}

bool AssociationInteraction::associationOverridesShortcut(QKeyEvent const& event) const
{
    if (m_d.state() != CanvasScenePrivate::AssociateFixture || !associationTool())
        return false;
    // Undo and Escape are claimed ahead of application shortcuts so that they arrive at
    // associationKey, where they unwind and cancel.
    return event.matches(QKeySequence::Undo) || event.key() == Qt::Key_Escape;
}

bool AssociationInteraction::associationKey(QKeyEvent const& event)
{
    HalcyteAssociationTool* const tool = associationTool();
    if (!tool || m_d.state() != CanvasScenePrivate::AssociateFixture)
        return false;
    // Undo is matched as a key sequence, since its keys differ by platform, and so is tested apart
    // from the plain key codes below.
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

// ---- The associate state ----------------------------------------------------------

void AssociationInteraction::enteredAssociateFixtureState()
{
    // The state is set first because hover, Shift and key handling all ignore input in any other
    // state.
    m_d.setState(CanvasScenePrivate::AssociateFixture);
    m_d.setAssociationTargetVisible(true);
    if (HalcyteAssociationTool* const tool = associationTool()) {
        // The connections are kept so that leaving the state can drop them; otherwise each new
        // entry would add another set and the handlers would run several times.
        m_connections.push_back(
            connect(tool, &HalcyteAssociationTool::topologyChanged, &m_d, &CanvasScenePrivate::invalidateScene));
        // The candidates follow the type of the next panel.
        m_connections.push_back(connect(tool, &HalcyteAssociationTool::fixtureTemplateChanged, this,
                                                   [this] { m_d.setAssociationTargetVisible(true); }));
    }
    m_d.statusTips().push([] {
        return associationStateText("Click fixtures to associate, Shift+click fixtures to accept proposed topology, "
                                     "Alt+wheel to rotate, Enter to commit, Escape to discard");
    });
}

void AssociationInteraction::exitedAssociateFixtureState()
{
    // Disconnecting comes first, so that nothing the tool signals while its target is cleared
    // reaches these handlers.
    for (QMetaObject::Connection const& connection : m_connections)
        disconnect(connection);
    m_connections.clear();
    if (HalcyteAssociationTool* const tool = associationTool())
        tool->setTargetFixture(nullptr);
    m_d.invalidateScene();
    // Leaving returns to the AddOnlineFixture state, and the final pop matches the status tip
    // pushed on entry, so entries and exits must stay paired.
    m_d.setState(CanvasScenePrivate::AddOnlineFixture);
    m_d.setAssociationTargetVisible(false);
    m_d.statusTips().unsetCursor();
    m_d.statusTips().pop();
}
