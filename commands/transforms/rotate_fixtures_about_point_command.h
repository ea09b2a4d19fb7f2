#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector_fwd.h>

#include <QPointF>
#include <QtGlobal>

#include <map>
#include <utility>

// Turns fixtures by an angle (degrees) about a point of the canvas: each
// fixture's rotation grows by the angle and its position turns about the
// point (for a fixture in a group, the point as the group sees it). Turns of
// one drag (the same merge key and the same fixtures) merge into one step.
class RotateFixturesAboutPointCommand : public ArchiveCommand
{
public:
    // Merge key 0xFFFFFFFF never merges. Without the canvas's placement of
    // groups (FixtureTransformSource) a fixture in a group cannot be turned
    // and the command refuses silently.
    RotateFixturesAboutPointCommand(bitvector const& fixtureIds, double angle, QPointF const& pivot,
                                    quint32 mergeKey, QUndoCommand* parent = nullptr);
    ~RotateFixturesAboutPointCommand() override;

    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
    bool prepare() override;

    // Fixture id to the (rotation, position) the next run gives it.
    std::map<unsigned, std::pair<double, QPointF>> const& orientations() const { return m_orientations; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    std::map<unsigned, std::pair<double, QPointF>> m_orientations;
    quint32 m_mergeKey;
    bool m_complete = true;
};
