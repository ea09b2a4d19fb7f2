/*
 * Streams the fixture adjacency map with its id lists and progress, and answers neighbour lookups
 * from that map. Loading and saving follow the same field order, so a change to one needs the same
 * change in the other. A registrar ties the class tag to the factory, which creates an empty
 * object for load to fill.
 */
#include "ivra_adjacent_fixtures.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

// Runs during static initialisation. The type given here must be the one the factory casts to
// before returning void*, since the pointer can only be turned back through that same type.
TagFactoryRegistrar const s_ivraAdjacentFixturesFactory(IvraAdjacentFixtures::_getClassTag(),
                                                        &createIvraAdjacentFixtures,
                                                        &typeid(Archive::ObjectBase));

} // namespace

bool operator==(IvraAdjacency const& a, IvraAdjacency const& b)
{
    return a.fixture == b.fixture && a.edge == b.edge && a.value == b.value;
}

bool operator!=(IvraAdjacency const& a, IvraAdjacency const& b)
{
    return !(a == b);
}

void IvraAdjacentFixtures::load(InStream& in)
{
    Halcyte::skipLegacyObjectBaseBlock(in);
    // Neighbours are appended below, so loading into a filled object would otherwise mix old and
    // new lists.
    adjacent.clear();
    qint32 entries = 0;
    in >> entries;
    // Entry by entry, so that a damaged count fails on the missing data
    // rather than allocating for it.
    for (qint32 i = 0; i < entries; ++i) {
        quint32 fixtureId = 0;
        qint32 neighbours = 0;
        in >> fixtureId >> neighbours;
        // A zero or negative count skips the loop, and the map gets no entry for that fixture.
        for (qint32 j = 0; j < neighbours; ++j) {
            IvraAdjacency neighbour;
            in >> neighbour.fixture >> neighbour.edge >> neighbour.value;
            adjacent[fixtureId].push_back(neighbour);
        }
    }
    in >> idListA >> idListB >> idListMap;
    in >> progressCountA >> progressDone >> requested >> progressCountB;
}

void IvraAdjacentFixtures::save(OutStream& out) const
{
    // The cast fixes the count at 32 bits, as load reads it; size() has a platform-dependent
    // width. One fixture 7 with two neighbours is written as 1, 7, 2 and then six values.
    out << qint32(adjacent.size());
    for (auto const& [fixtureId, neighbours] : adjacent) {
        out << fixtureId << qint32(neighbours.size());
        for (IvraAdjacency const& neighbour : neighbours)
            out << neighbour.fixture << neighbour.edge << neighbour.value;
    }
    out << idListA << idListB << idListMap;
    out << progressCountA << progressDone << requested << progressCountB;
}

IvraAdjacentFixtures* IvraAdjacentFixtures::clone() const
{
    return new IvraAdjacentFixtures(*this);
}

IvraAdjacentFixtures::NeighbourList const& IvraAdjacentFixtures::getAdjacentFixtures(quint32 fixtureId) const
{
    // Static, so that a reference to it outlives the call. find is used because operator[] would
    // insert an entry and is not available on a const map. A returned list lasts until its entry
    // is removed, for example by load.
    static NeighbourList const none;
    auto const found = adjacent.find(fixtureId);
    return found == adjacent.end() ? none : found->second;
}

void* createIvraAdjacentFixtures()
{
    // The cast to the base comes before the conversion to void*, to match the type named in the
    // registrar.
    return static_cast<Archive::ObjectBase*>(new IvraAdjacentFixtures);
}
