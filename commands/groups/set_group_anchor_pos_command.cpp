/*
 * Works out each group's new anchor and offset when the group is added, and stores them in
 * m_placements. Running the command exchanges those values with the edit preset's, so do and undo
 * share archiveEdit() and must alternate. prepare() drops entries whose group has gone since.
 */
#include <commands/groups/set_group_anchor_pos_command.h>

#include <commands/operations/fixture_geometry_operations.h>
#include <commands/transforms/fixture_transform_source.h>
#include <commands/groups/group_command_support_p.h>

#include <QObject>
#include <QTransform>
#include <QtDebug>

#include <cmath>

SetGroupAnchorPosCommand::SetGroupAnchorPosCommand(unsigned int groupId, QPointF const& position,
                                                   QUndoCommand* parent)
    : SetGroupAnchorPosCommand(parent)
{
    addGroup(groupId, GroupCommandSupport::placement(groupId), position);
}

SetGroupAnchorPosCommand::SetGroupAnchorPosCommand(bitvector const& groupIds, QPointF const& delta,
                                                   QUndoCommand* parent)
    : SetGroupAnchorPosCommand(parent)
{
    HalcyteOperations::detail::forEachId(groupIds, [&](unsigned groupId) {
        PositionPreset::Transformation const t = GroupCommandSupport::placement(groupId);
        // Offset plus anchor is taken as the anchor's canvas position now: offset (30, 10), anchor
        // (20, 30) and delta (5, 0) give (55, 40).
        addGroup(groupId, t, t.offset + t.anchor + delta);
    });
}

SetGroupAnchorPosCommand::SetGroupAnchorPosCommand(QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Move Group Anchor"); }, parent)
{
}

SetGroupAnchorPosCommand::~SetGroupAnchorPosCommand() = default;

void SetGroupAnchorPosCommand::addGroup(unsigned int groupId, PositionPreset::Transformation const& transformation,
                                        QPointF const& position)
{
    if (!GroupCommandSupport::storedGroup(groupId))
        return;
    // Without rotation the pivot has no effect on the fixtures, so the offset stays and no
    // transform source is needed. Position (50, 40) with offset (30, 10) gives anchor (20, 30).
    if (transformation.rotation == 0) {
        m_placements[groupId] = {position - transformation.offset, transformation.offset};
        return;
    }
    // The source's transform is combined below with the given transformation, so both must
    // describe the same placement of the group.
    FixtureTransformSource const* const source = FixtureTransformSource::installed();
    if (!source) {
        qWarning() << "SetGroupAnchorPosCommand: no placement of groups is installed; group" << groupId
                   << "keeps its anchor";
        return;
    }
    // The new pivot in the group's frame; the offset takes up the turn of
    // the distance the pivot moved, so the fixtures stay on the canvas.
    QPointF const local = source->groupTransform(groupId).inverted().map(position);
    // At 180 degrees a pivot moved by (10, 0) turns into (-10, 0), so the offset changes by (-20,
    // 0).
    QPointF const moved = local - transformation.anchor;
    double const radians = transformation.rotation * M_PI / 180.0;
    QPointF const turned = HalcyteOperations::rotate(moved, std::sin(radians), std::cos(radians), QPointF());
    m_placements[groupId] = {local, transformation.offset + turned - moved};
}

bool SetGroupAnchorPosCommand::prepare()
{
    // erase returns the next entry, so the iterator advances only when the entry is kept.
    for (auto it = m_placements.begin(); it != m_placements.end();) {
        if (GroupCommandSupport::storedGroup(it->first))
            ++it;
        else
            it = m_placements.erase(it);
    }
    return !m_placements.empty();
}

void SetGroupAnchorPosCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetGroupAnchorPosCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetGroupAnchorPosCommand::archiveEdit()
{
    PositionPreset& placements = GroupCommandSupport::modEditPositionPart();
    for (auto& entry : m_placements) {
        // Each swap hands back the value it replaced. If the preset's anchor was (0, 0) and the
        // entry held (20, 30), the entry holds (0, 0) afterwards, ready for undo; placements()
        // then shows the former values.
        entry.second.anchor = placements.swapAnchor(entry.first, entry.second.anchor);
        entry.second.offset = placements.swapOffset(entry.first, entry.second.offset);
    }
}
