/*
 * Computes each fixture's new rotation and position once, in the constructor, and swaps them with
 * the stored ones on every do and undo. The pivot arrives in canvas coordinates and is converted
 * separately for each fixture, since groups have their own frames.
 */
#include <commands/transforms/rotate_fixtures_about_point_command.h>

#include <commands/operations/fixture_geometry_operations.h>
#include <commands/transforms/fixture_rotation.h>
#include <commands/transforms/fixture_transform_source.h>
#include <commands/transforms/transform_command_support_p.h>

#include <QDebug>
#include <QObject>
#include <QTransform>

#include <cmath>

RotateFixturesAboutPointCommand::RotateFixturesAboutPointCommand(bitvector const& fixtureIds, double angle,
                                                                 QPointF const& pivot, quint32 mergeKey,
                                                                 QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Rotate Fixtures"); }, parent)
    , m_mergeKey(mergeKey)
{
    double const s = std::sin(angle * M_PI / 180.0);
    double const c = std::cos(angle * M_PI / 180.0);
    // Positions sit half a pixel from scene coordinates.
    double const half = HalcyteOperations::detail::effectiveCanvasPitch() / 2;
    FixtureTransformSource const* placement = FixtureTransformSource::installed();
    HalcyteOperations::detail::forEachStoredFixture(fixtureIds, [&](unsigned id, Fixture const& fixture) {
        QPointF centre = pivot;
        if (fixture.groupId() != Fixture::noGroup) {
            // Only grouped fixtures need the placement. One that cannot be placed makes prepare()
            // refuse the whole command, so a selection is not turned in part.
            if (!placement) {
                m_complete = false;
                return;
            }
            // The inverse takes the canvas point into the group's frame, where the fixture's
            // position is stored. For an unrotated group offset by (100, 50), pivot (120, 60)
            // becomes (20, 10).
            centre = placement->groupTransform(fixture.groupId()).inverted().map(pivot);
        }
        centre -= QPointF(half, half);
        // The angle needs no conversion, as a turn has the same size inside a rotated group. A
        // rotation of 170 turned by 30 gives 200, stored as -160.
        m_orientations[id] = {HalcyteOperations::normalisedRotation(fixture.rotation() + angle),
                              HalcyteOperations::rotate(fixture.position(), s, c, centre)};
    });
    if (!m_complete)
        qWarning() << "RotateFixturesAboutPointCommand: no placement of groups is installed; nothing turned";
}

RotateFixturesAboutPointCommand::~RotateFixturesAboutPointCommand() = default;

int RotateFixturesAboutPointCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool RotateFixturesAboutPointCommand::mergeWith(QUndoCommand const* other)
{
    auto const* newer = dynamic_cast<RotateFixturesAboutPointCommand const*>(other);
    // The keys must be equal, so testing this one against 0xFFFFFFFF covers both. The older
    // command already holds the orientations from before the drag and takes nothing from the
    // newer.
    return newer && m_mergeKey != 0xFFFFFFFF && newer->m_mergeKey == m_mergeKey
        && HalcyteOperations::detail::sameFixtureIds(m_orientations, newer->m_orientations);
}

bool RotateFixturesAboutPointCommand::prepare()
{
    return m_complete;
}

void RotateFixturesAboutPointCommand::doArchiveEdit()
{
    HalcyteOperations::detail::swapFixtureOrientations(m_orientations);
}

void RotateFixturesAboutPointCommand::undoArchiveEdit()
{
    HalcyteOperations::detail::swapFixtureOrientations(m_orientations);
}
