/*
 * Lays out the radial shape: spokes at equal angles, each holding the same number of fixtures. The
 * product of the two counts feeds both the capacity check and the placement limit. addFixtures
 * reads a cell's x as the spoke and its y as the position along it, and leaves the conversion from
 * angle and distance to a corner to centredAtAngle.
 */
#include <commands/creation/create_radial_fixtures_command.h>

#include <commands/creation/topology_iterator.h>
#include <commands/creation/topology_iterator_source.h>

CreateRadialFixturesCommand::CreateRadialFixturesCommand(FixTemplateKey const& key, unsigned int layerId,
                                                         ArrayTopology topology,
                                                         FixtureArrayProperties const& properties,
                                                         unsigned int previousFixtureId, quint8 port,
                                                         quint32 maximumFixtureCount)
    : CreateFixturesCommand(key, layerId, topology, properties, previousFixtureId, port, maximumFixtureCount)
{
}

CreateRadialFixturesCommand::~CreateRadialFixturesCommand() = default;

quint64 CreateRadialFixturesCommand::cells() const
{
    return quint64(properties().firstCount) * properties().secondCount;
}

bool CreateRadialFixturesCommand::prepareFixtures()
{
    return checkCapacity(cells());
}

void CreateRadialFixturesCommand::addFixtures()
{
    FixtureArrayProperties const& array = properties();
    // Zero spokes give a step of 0 instead of a division by zero; 8 spokes give 45 degrees.
    double const step = array.firstCount == 0 ? 0.0 : 360.0 / array.firstCount;
    // The count is converted to double before subtracting, so the arithmetic cannot wrap as
    // unsigned would. With 3 fixtures per spoke, radius 100, spacing 5 and template height 20,
    // positions 0, 1 and 2 lie at 150, 125 and 100.
    auto const place = [&](QSizeF const& size, TopologyIterator const& cell) {
        // Position 0 along a spoke is the outermost; the last lies at the radius.
        double const distance =
            array.radius + (double(array.secondCount) - 1 - cell.y()) * (array.verticalSpacing + size.height());
        // The distance is to the fixture's centre, not its corner. With a start angle of 30 and a
        // step of 45, spoke 2 points to 120 degrees.
        return centredAtAngle(array.position, distance, array.arrayRotation + cell.x() * step,
                              array.fixtureRotation, size);
    };
    // A source must be installed when this runs, as installed() returns null without one.
    placeFixtures(cells(),
                  TopologyIteratorSource::installed()->iterator(array.firstCount, array.secondCount, topology()),
                  place, true);
}
