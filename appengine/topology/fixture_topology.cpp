/*
 * Answers how the project's fixtures are chained by walking a table of links forwards or
 * backwards. Opening a project fills the fixture table and the link index, array changes update
 * them, and closing empties them. A forward walk leaves its first fixture by the requested port
 * and continues through ordinary outputs; a backward walk follows the one link into each fixture.
 * Links can form a ring, so the walks stop when they meet a fixture again. The list of strings is
 * cached and rebuilt on request once marked dirty.
 */
#include "fixture_topology.h"

#include "fixture_topology_p.h"
#include "project_fixture_type_lookup.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>

#include <archive/archive_types.h>
#include <archive/array_change.h>
#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <gorvik_core/bitvector.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using Visited = std::unordered_set<quint32>;

// Order is lost here, and ids at or beyond fixtureBits are dropped.
bitvector toBits(QList<quint32> const& ids)
{
    bitvector bits(FixtureTopology::fixtureBits);
    for (quint32 id : ids) {
        if (id < bits.size())
            bits.set(id);
    }
    return bits;
}

} // namespace

FixtureTopology::FixtureTopology(PanelTopology& panelTopology, QObject* parent)
    : QObject(parent)
    , d(std::make_unique<FixtureTopologyPrivate>(panelTopology, std::make_unique<ProjectFixtureTypeLookup>()))
{
}

FixtureTopology::~FixtureTopology() = default;

void FixtureTopology::setTypeLookup(std::unique_ptr<FixtureTypeLookup> lookup)
{
    // A null lookup is ignored, so the one in use stays.
    if (lookup)
        d->templateLookup = std::move(lookup);
}

void FixtureTopology::onProjectOpened()
{
    d->clear();
    std::vector<FixtureLink> links;
    FixtureTopologyPrivate::TypeFactsById knownTypes;
    Archive::TypedObjectIterator<Fixture> it
        = Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next())
        d->addFixture(*it, links, &knownTypes);
    // Links are collected during the pass and inserted together, after the last fixture has been
    // added.
    d->insertLinks(links);
    d->stringsDirty = true;
}

void FixtureTopology::onProjectClosed()
{
    d->clear();
}

void FixtureTopology::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    std::vector<FixtureLink> links;
    bool dirty = false;
    for (Archive::ConstObjectPtr<Fixture> const& added : change.added) {
        d->addFixture(*added, links);
        dirty = true;
    }
    for (auto const& modified : change.changed) {
        // A modification for which syncFixture returns false does not by itself force the strings
        // to be rebuilt.
        if (d->syncFixture(*modified.first, *modified.second, links))
            dirty = true;
    }
    for (Archive::ConstObjectPtr<Fixture> const& removed : change.removed) {
        d->removeFixture(removed->getObjectId());
        dirty = true;
    }
    // The index refuses a second link into one target, so new links go in only after changes and
    // removals have been handled.
    d->insertLinks(links);
    if (dirty)
        d->stringsDirty = true;
}

quint32 FixtureTopology::getNextFixture(quint32 fixtureId, quint8 port) const
{
    FixtureLink const* link = d->linkFrom(fixtureId, port);
    return link ? link->targetId : noFixture;
}

std::pair<quint32, quint8> FixtureTopology::getPreviousFixture(quint32 fixtureId) const
{
    FixtureLink const* link = d->linkInto(fixtureId);
    return link ? std::make_pair(link->sourceId, link->port) : std::make_pair(noFixture, ordinaryPort);
}

std::pair<quint32, quint8> FixtureTopology::getRootNodeForSubFixture(quint32 fixtureId) const
{
    Visited visited{fixtureId};
    quint32 current = fixtureId;
    while (FixtureLink const* link = d->linkInto(current)) {
        // The first link on a port other than the ordinary one marks the root node. With root 1
        // feeding 5 on port 2 and 5 feeding 6, a query for 6 passes 5 and returns {1, 2}.
        if (link->port != ordinaryPort)
            return {link->sourceId, link->port};
        if (!visited.insert(link->sourceId).second)
            break;
        current = link->sourceId;
    }
    return {noFixture, ordinaryPort};
}

// Lists ids in data order: fixtures after the given one are appended, those before it prepended.
// The port matters for the first step only.
QList<quint32> FixtureTopology::fixtureStringContaining(quint32 fixtureId, quint8 port, bool includeRootNode) const
{
    QList<quint32> ids{fixtureId};
    Visited visited{fixtureId};
    if (FixtureLink const* link = d->linkFrom(fixtureId, port)) {
        quint32 current = link->targetId;
        while (visited.insert(current).second) {
            ids.append(current);
            FixtureLink const* next = d->linkFrom(current, ordinaryPort);
            if (!next)
                break;
            current = next->targetId;
        }
    }
    // For a root-node port the result is the node and what hangs on that port; whatever feeds the
    // node is left out.
    if (port != ordinaryPort)
        return ids;
    quint32 current = fixtureId;
    while (FixtureLink const* link = d->linkInto(current)) {
        if (link->port != ordinaryPort) {
            if (includeRootNode && visited.insert(link->sourceId).second)
                ids.prepend(link->sourceId);
            break;
        }
        if (!visited.insert(link->sourceId).second)
            break;
        ids.prepend(link->sourceId);
        current = link->sourceId;
    }
    return ids;
}

bitvector FixtureTopology::fixtureIdsInString(quint32 fixtureId, bool includeRootNode) const
{
    return toBits(fixtureStringContaining(fixtureId, ordinaryPort, includeRootNode));
}

bitvector FixtureTopology::subFixtureIds(quint32 rootId) const
{
    bitvector bits(fixtureBits);
    auto const& bySource = d->index.get<FixtureIndexViews::BySource>();
    // Shared by all ports and seeded with the root, so the root's own bit stays clear even if a
    // chain leads back to it.
    Visited visited{rootId};
    auto const ports = bySource.equal_range(rootId);
    for (auto link = ports.first; link != ports.second; ++link) {
        if (link->port == ordinaryPort)
            continue;
        quint32 current = link->targetId;
        while (visited.insert(current).second) {
            if (current < bits.size())
                bits.set(current);
            // Along the data path only: a root node further down the chain
            // feeds its own ports, whose fixtures are not this root's.
            FixtureLink const* const next = d->linkFrom(current, ordinaryPort);
            if (!next)
                break;
            current = next->targetId;
        }
    }
    return bits;
}

// Both ends are included, and equal ids give a list of one. The result is empty when the chain
// ends or repeats before reaching toId.
QList<quint32> FixtureTopology::fixtureIdsBetween(quint32 fromId, quint32 toId) const
{
    QList<quint32> ids{fromId};
    Visited visited{fromId};
    quint32 current = fromId;
    while (current != toId) {
        FixtureLink const* link = d->linkFrom(current, ordinaryPort);
        if (!link || !visited.insert(link->targetId).second)
            return {};
        current = link->targetId;
        ids.append(current);
    }
    return ids;
}

bool FixtureTopology::isBeforeInString(quint32 fixtureId, quint8 port, quint32 otherId) const
{
    // A fixture counts as before itself, whatever the port.
    if (fixtureId == otherId)
        return true;
    FixtureLink const* link = d->linkFrom(fixtureId, port);
    Visited visited{fixtureId};
    while (link && visited.insert(link->targetId).second) {
        if (link->targetId == otherId)
            return true;
        link = d->linkFrom(link->targetId, ordinaryPort);
    }
    return false;
}

quint32 FixtureTopology::indexOfFixtureInString(quint32 fixtureId) const
{
    quint32 count = 0;
    Visited visited{fixtureId};
    quint32 current = fixtureId;
    while (FixtureLink const* link = d->linkInto(current)) {
        // A root node's port link ends the count, so the first fixture on a port has index 0 and
        // the next one 1.
        if (link->port != ordinaryPort || !visited.insert(link->sourceId).second)
            break;
        ++count;
        current = link->sourceId;
    }
    return count;
}

std::unordered_map<quint32, quint32> FixtureTopology::indexesOfFixturesInStrings() const
{
    // Each fixture has at most one link into it, so the walk backwards from
    // a fixture is always the same: it ends at a fixture without an ordinary
    // link into it, or comes back to a fixture it passed (a ring). A walk
    // stops early at a fixture whose index is known, and gives every
    // fixture it passed its index.
    std::unordered_map<quint32, quint32> indexes;
    indexes.reserve(d->fixtures.size());
    std::vector<quint32> path;
    std::unordered_map<quint32, std::size_t> onPath;
    for (auto const& entry : d->fixtures) {
        if (indexes.count(entry.first))
            continue;
        path.clear();
        onPath.clear();
        quint32 current = entry.first;
        // Past the walk's last fixture: nothing (0), a known index plus one,
        // or the place on the path where a ring closes.
        quint32 beyond = 0;
        // Larger than any place on the path, so the test after the loop fails unless a ring was
        // found.
        std::size_t ringStart = path.max_size();
        for (;;) {
            onPath.emplace(current, path.size());
            path.push_back(current);
            FixtureLink const* link = d->linkInto(current);
            if (!link || link->port != ordinaryPort)
                break;
            auto const known = indexes.find(link->sourceId);
            if (known != indexes.end()) {
                // If the source has index 3, the current fixture gets 4 and the one the walk came
                // from 5.
                beyond = known->second + 1;
                break;
            }
            auto const seen = onPath.find(link->sourceId);
            if (seen != onPath.end()) {
                ringStart = seen->second;
                break;
            }
            current = link->sourceId;
        }
        std::size_t const last = path.size() - 1;
        if (ringStart <= last) {
            // A ring of `ring` fixtures: from each of them the walk passes
            // the other ring fixtures; from a fixture before the ring, also
            // the fixtures between it and the ring.
            quint32 const ring = quint32(last - ringStart + 1);
            // Take the path 7, 1, 3, 2 where 1 feeds 7 and 2 is fed by 1: ringStart is 1 and ring
            // is 3. Fixtures 1, 3 and 2 get index 2, and 7 gets 2 + 1 = 3, the same as
            // indexOfFixtureInString counts.
            for (std::size_t i = 0; i <= last; ++i)
                indexes[path[i]] = ring - 1 + (i < ringStart ? quint32(ringStart - i) : 0);
        } else {
            for (std::size_t i = 0; i <= last; ++i)
                indexes[path[i]] = beyond + quint32(last - i);
        }
    }
    return indexes;
}

FixtureIndex const& FixtureTopology::getFixtureIndex() const
{
    return d->index;
}

QList<FixtureStringInfo> FixtureTopology::getFixtureStrings()
{
    if (d->stringsDirty) {
        d->strings.clear();
        Archive::TypedObjectIterator<Fixture> it
            = Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase);
        while (it.next()) {
            // Each string is built backwards from its last fixture, one with nothing on its
            // ordinary output. A closed ring has no such fixture and yields no string.
            if (it->nextId(ordinaryPort) != noFixture)
                continue;
            FixtureStringInfo string;
            quint32 current = it->getObjectId();
            quint8 port = ordinaryPort;
            Visited visited;
            while (visited.insert(current).second) {
                auto const info = d->fixtures.find(current);
                if (info == d->fixtures.end())
                    break;
                string.fixtures.prepend(info->second);
                // Here port is the one on which current feeds the fixture handled before it.
                // Anything but the ordinary port makes current the root node, which has just been
                // prepended and ends the string.
                if (port != ordinaryPort) {
                    string.rootId = current;
                    string.rootPort = port;
                    break;
                }
                FixtureLink const* link = d->linkInto(current);
                if (!link)
                    break;
                current = link->sourceId;
                port = link->port;
            }
            d->strings.append(string);
        }
        d->stringsDirty = false;
    }
    return d->strings;
}

FixtureInfo const* FixtureTopology::fixtureInfo(quint32 fixtureId) const
{
    auto const found = d->fixtures.find(fixtureId);
    // The pointer leads into the fixture table, so it must not be kept across a project change or
    // close.
    return found == d->fixtures.end() ? nullptr : &found->second;
}
