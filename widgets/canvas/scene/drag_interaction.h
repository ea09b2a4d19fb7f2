#pragma once

#include "canvas_interaction.h"

#include <gorvik_core/bitvector.h>

#include <QPointF>
#include <QRectF>
#include <Qt>

#include <memory>

class ArchiveCommand;

// Dragging, duplicating and nudging the selection, and dragging a group's
// anchor: the geometry cache shows the live offset, and periodic commits
// fold it into the project as moves that merge into one undo step per drag.
// The press that starts a drag and the drag's bookkeeping stay the
// controller's (CanvasScenePrivate::dragStarted and the fields beside it).
// GUI thread only.
class DragInteraction : public CanvasInteraction
{
public:
    using CanvasInteraction::CanvasInteraction;

    // DragSelection, DragDuplicate and DragGroupAnchor.
    void mouseMove(QGraphicsSceneMouseEvent& event) override;
    void mouseRelease(QGraphicsSceneMouseEvent& event) override;

    void handleDragMove(QGraphicsSceneMouseEvent* event);
    void handleDragRelease();
    // Sets the item index aside for a drag (when the scene has one) or brings it back.
    void setDragIndexDropped(bool dropped);
    void handleAnchorDragMove(QGraphicsSceneMouseEvent* event);
    void handleAnchorDragRelease();
    bool duplicateSelectedFixtures();
    bool duplicateSelectedGroups();
    void setDraggedFixturesRaised(bitvector const& fixtureIds, bool raised);
    // The clamped total offset of the drag after a move by `delta`, which is
    // reduced by what the clamp removed.
    QPointF calculateDragOffset(QPointF& delta);
    // Clamps `offset` so that `rect` moved by it stays in the scene
    // rectangle; returns the part removed.
    QPointF validateDragOffset(QPointF& offset, QRectF const& rect) const;
    void updateDraggedFixtures(bitvector const& fixtureIds);
    void redrawWhereStored(unsigned int draggedArray, bitvector const& dragged);
    void updateDraggedFixtureToolTip();
    void refreshTopLeftToolTipCorner();
    void startDragCommitTimer();
    // The periodic commit, from the scene's timer handler.
    void dragCommitTimerFired();
    // The command of the drag so far, or null; the caller runs it.
    std::unique_ptr<ArchiveCommand> commitDrag();
    std::unique_ptr<ArchiveCommand> commitMoveDrag();
    void cancelDrag();
    // Arrow keys; true when the key was consumed.
    bool nudgeSelection(Qt::Key key, Qt::KeyboardModifiers modifiers);
    // The fixtures the selection manager's selection stands for: the fixture
    // selection, or the selected groups' fixtures.
    bitvector fixtureSelection() const;
};
