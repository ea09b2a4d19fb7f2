#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector_fwd.h>

#include <QPointF>
#include <QtGlobal>

#include <map>

// Moves fixtures by an offset on the canvas. A fixture in a group keeps its
// position relative to the group, so the offset is first turned back by the
// group's rotation: on the canvas it moves by exactly the offset. Moves of
// one drag (the same merge key and the same fixtures) merge into one step.
class MoveFixturesCommand : public ArchiveCommand
{
public:
    // Merge key 0xFFFFFFFF never merges.
    MoveFixturesCommand(bitvector const& fixtureIds, QPointF const& offset, quint32 mergeKey,
                        QUndoCommand* parent = nullptr);
    // Each mapped fixture goes to its stored position; fixtures the project
    // does not hold are left out.
    MoveFixturesCommand(std::map<unsigned, QPointF> const& positions, quint32 mergeKey, QUndoCommand* parent = nullptr);
    ~MoveFixturesCommand() override;

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;

    // Fixture id to the position the next run gives it.
    std::map<unsigned, QPointF> const& positions() const { return m_positions; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    std::map<unsigned, QPointF> m_positions;
    quint32 m_mergeKey;
};
