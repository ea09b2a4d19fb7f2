#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/preset/position_preset.h>

#include <gorvik_core/bitvector.h>

#include <QPointF>

#include <map>

// Moves groups' anchors (the pivots of their rotation) to new canvas
// positions. For a rotated group the offset changes with the anchor, so that
// the group's fixtures stay where they are on the canvas. Holds, per group,
// the anchor and offset to exchange with the edit preset's; each run swaps
// them. GUI thread.
class SetGroupAnchorPosCommand : public ArchiveCommand
{
public:
    // The group's anchor goes to the canvas position.
    SetGroupAnchorPosCommand(unsigned int groupId, QPointF const& position, QUndoCommand* parent = nullptr);
    // Each group's anchor moves by delta on the canvas.
    SetGroupAnchorPosCommand(bitvector const& groupIds, QPointF const& delta, QUndoCommand* parent = nullptr);
    // Starts empty; addGroup gives each group its anchor.
    explicit SetGroupAnchorPosCommand(QUndoCommand* parent = nullptr);
    ~SetGroupAnchorPosCommand() override;

    // Works out the group's new anchor and offset from its placement now
    // and the anchor's new canvas position, replacing an earlier entry. A
    // rotated group needs the canvas's placement of groups: without one
    // installed, or for a group the project does not hold, nothing is added.
    void addGroup(unsigned int groupId, PositionPreset::Transformation const& transformation,
                  QPointF const& position);

    // Refuses silently when no group has an entry.
    bool prepare() override;

    struct Placement {
        QPointF anchor;
        QPointF offset;
    };
    std::map<unsigned, Placement> const& placements() const { return m_placements; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    std::map<unsigned, Placement> m_placements;
};
