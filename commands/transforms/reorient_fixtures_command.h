#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector_fwd.h>

#include <QPointF>

#include <map>
#include <utility>

// Turns each fixture about its own centre by a quarter turn when every
// listed fixture is square, else by a half turn (a quarter would change the
// footprint of an oblong one).
class ReorientFixturesCommand : public ArchiveCommand
{
public:
    // Without the canvas's geometry (TemplateRectSource and
    // FixtureTransformSource) no centre is known and the command refuses
    // silently.
    explicit ReorientFixturesCommand(bitvector const& fixtureIds, QUndoCommand* parent = nullptr);
    ~ReorientFixturesCommand() override;

    bool prepare() override;

    // 90 or 180.
    double step() const { return m_step; }
    // Fixture id to the (rotation, position) the next run gives it.
    std::map<unsigned, std::pair<double, QPointF>> const& orientations() const { return m_orientations; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    std::map<unsigned, std::pair<double, QPointF>> m_orientations;
    double m_step = 90.0;
    bool m_complete = true;
};
