/*
 * Lays out the grid shape for the shared fixture placement. The column and row counts give the
 * number of cells, used both for the capacity check and as the limit on placement. addFixtures
 * hands the base class a walk over the cells and a function that turns a cell's column and row
 * into a corner position and a rotation.
 */
#include <commands/creation/create_grid_fixtures_command.h>

#include <commands/creation/topology_iterator.h>
#include <commands/creation/topology_iterator_source.h>

#include <QTransform>

CreateGridFixturesCommand::CreateGridFixturesCommand(FixTemplateKey const& key, unsigned int layerId,
                                                     ArrayTopology topology, FixtureArrayProperties const& properties,
                                                     unsigned int previousFixtureId, quint8 port,
                                                     quint32 maximumFixtureCount)
    : CreateFixturesCommand(key, layerId, topology, properties, previousFixtureId, port, maximumFixtureCount)
{
}

CreateGridFixturesCommand::~CreateGridFixturesCommand() = default;

quint64 CreateGridFixturesCommand::cells() const
{
    // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and pass for an empty
    // grid.
    return quint64(properties().firstCount) * properties().secondCount;
}

bool CreateGridFixturesCommand::prepareFixtures()
{
    return checkCapacity(cells());
}

void CreateGridFixturesCommand::addFixtures()
{
    FixtureArrayProperties const& array = properties();
    QTransform const turn = QTransform().rotate(array.arrayRotation);
    // The offset is measured in the unrotated grid and then turned. With a 10 x 20 template,
    // spacings 2 and 5 and cell (3, 1), it is (36, 25); an array rotation of 90 maps it to (-25,
    // 36), so an array at (100, 100) puts the corner at (75, 136).
    auto const place = [&](QSizeF const& size, TopologyIterator const& cell) {
        QPointF const offset((size.width() + array.horizontalSpacing) * cell.x(),
                             (size.height() + array.verticalSpacing) * cell.y());
        Placement placement;
        placement.position = array.position + turn.map(offset);
        // Fixtures turn with the grid, so their edges stay parallel to its axes when
        // fixtureRotation is 0.
        placement.rotation = array.fixtureRotation + array.arrayRotation;
        return placement;
    };
    placeFixtures(cells(),
                  TopologyIteratorSource::installed()->iterator(array.firstCount, array.secondCount, topology()),
                  place, false);
}
