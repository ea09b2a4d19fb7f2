/*
 * Supplies the circle's cell count and the place of each cell, while the base class does the
 * placing. prepareFixtures() checks the room for that count, and addFixtures() hands
 * placeFixtures() a walk over the cells and a function that turns a cell's index into an angle.
 */
#include <commands/creation/create_circle_fixtures_command.h>

#include <commands/creation/topology_iterator.h>
#include <commands/creation/topology_iterator_source.h>

CreateCircleFixturesCommand::CreateCircleFixturesCommand(FixTemplateKey const& key, unsigned int layerId,
                                                         ArrayTopology topology,
                                                         FixtureArrayProperties const& properties,
                                                         unsigned int previousFixtureId, quint8 port,
                                                         quint32 maximumFixtureCount)
    : CreateFixturesCommand(key, layerId, topology, properties, previousFixtureId, port, maximumFixtureCount)
{
}

CreateCircleFixturesCommand::~CreateCircleFixturesCommand() = default;

quint64 CreateCircleFixturesCommand::cells() const
{
    return properties().firstCount;
}

bool CreateCircleFixturesCommand::prepareFixtures()
{
    return checkCapacity(cells());
}

void CreateCircleFixturesCommand::addFixtures()
{
    FixtureArrayProperties const& array = properties();
    // Spaced by the whole count, so a circle cut short leaves a gap.
    double const step = array.firstCount == 0 ? 0.0 : 360.0 / array.firstCount;
    // With eight fixtures the step is 45, so the cell with index 2 stands 90 degrees clockwise
    // from the start angle.
    auto const place = [&](QSizeF const& size, TopologyIterator const& cell) {
        return centredAtAngle(array.position, array.radius, array.arrayRotation + cell.index() * step,
                              array.fixtureRotation, size);
    };
    // Relies on the base prepare() having refused the command when no walk source is installed.
    placeFixtures(cells(), TopologyIteratorSource::installed()->iterator(array.firstCount, topology()), place, false);
}
