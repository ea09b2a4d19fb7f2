/*
 * Works in two passes, because the turn depends on all listed fixtures: the first gathers their
 * geometry, the second computes each new rotation and position with the common step. If any
 * geometry is missing, no orientation is computed and prepare() refuses. Do and undo both swap the
 * held orientations with the stored ones.
 */
#include <commands/transforms/reorient_fixtures_command.h>

#include <commands/operations/fixture_geometry_operations.h>
#include <commands/transforms/fixture_rotation.h>
#include <commands/transforms/fixture_transform_source.h>
#include <commands/operations/template_rect_source.h>
#include <commands/transforms/transform_command_support_p.h>

#include <halcyte_objects/fixture_template/fixture_template.h>

#include <QDebug>
#include <QObject>
#include <QRectF>
#include <QTransform>

#include <cmath>
#include <vector>

namespace {

// The tolerance grows with the size, so rounding in large rectangles does not matter: 100 by
// 100.00000005 differs by 0.00000005, within the allowed 0.0000001 or so, and counts as square. An
// empty 0 by 0 rectangle does too.
bool reorientIsSquare(QRectF const& rect)
{
    return std::abs(rect.width() - rect.height()) <= 1e-9 * std::max(std::abs(rect.width()), std::abs(rect.height()));
}

} // namespace

ReorientFixturesCommand::ReorientFixturesCommand(bitvector const& fixtureIds, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Reorient Fixtures"); }, parent)
{
    TemplateRectSource const* rects = TemplateRectSource::installed();
    FixtureTransformSource const* placement = FixtureTransformSource::installed();
    struct Listed {
        unsigned id;
        double rotation;
        QPointF position;
        QRectF rect;
    };
    std::vector<Listed> listed;
    HalcyteOperations::detail::forEachStoredFixture(fixtureIds, [&](unsigned id, Fixture const& fixture) {
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate(
            Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture.templateId(), Archive::CurrentDatabase));
        if (!rects || !placement || !fixtureTemplate) {
            m_complete = false;
            return;
        }
        listed.push_back({id, fixture.rotation(), fixture.position(), rects->fixtureTemplateRect(*fixtureTemplate, false)});
    });
    if (!m_complete) {
        qWarning() << "ReorientFixturesCommand: a fixture's geometry is unknown; nothing turned";
        return;
    }
    for (Listed const& fixture : listed) {
        // One oblong fixture is enough to give the whole selection the half turn, square ones
        // included.
        if (!reorientIsSquare(fixture.rect))
            m_step = 180.0;
    }
    double const s = std::sin(m_step * M_PI / 180.0);
    double const c = std::cos(m_step * M_PI / 180.0);
    double const half = HalcyteOperations::detail::effectiveCanvasPitch() / 2;
    for (Listed const& fixture : listed) {
        // The group's transform is left out, so the centre is in the same frame as the stored
        // position, relative to the group for a grouped fixture.
        QPointF const centre = placement->fixtureTransform(fixture.id, false).map(fixture.rect.center());
        // Stored positions lie half a pitch from scene coordinates, so the pivot is shifted to
        // match: with a pitch of 1, centre (10, 10) gives pivot (9.5, 9.5).
        QPointF const pivot = centre - QPointF(half, half);
        // A rotation of 135 with a step of 90 gives 225, which is stored as -135.
        m_orientations[fixture.id] = {HalcyteOperations::normalisedRotation(fixture.rotation + m_step),
                                      HalcyteOperations::rotate(fixture.position, s, c, pivot)};
    }
}

ReorientFixturesCommand::~ReorientFixturesCommand() = default;

bool ReorientFixturesCommand::prepare()
{
    return m_complete;
}

void ReorientFixturesCommand::doArchiveEdit()
{
    HalcyteOperations::detail::swapFixtureOrientations(m_orientations);
}

void ReorientFixturesCommand::undoArchiveEdit()
{
    HalcyteOperations::detail::swapFixtureOrientations(m_orientations);
}
