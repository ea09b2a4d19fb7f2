/*
 * Maintains a map of fixture records by id and, beside it, an index of the links between fixtures.
 * Adding or syncing a fixture erases outdated links at once but only queues new ones in the
 * caller's vector, which insertLinks() enters afterwards. A caller handling several fixtures can
 * thus finish the erasures first, so that a unique view does not refuse a link over one about to
 * go. The scan count stored in each record decides which ports are read for links.
 */
#include "fixture_topology_p.h"

#include "fixture_type_lookup.h"

#include <halcyte_objects/fixture/base_fixture.h>

#include <utility>

namespace {

constexpr quint32 noFixture = 0xFFFFFFFF;
constexpr quint8 ordinaryPort = 255;

// The n-th port examined for links: the ordinary output first, then 0, 1, ...
quint8 scannedPort(quint32 n)
{
    // For example, n = 1 gives port 0 and n = 255 gives port 254. With a scan count of at most
    // 256, port 255 comes up just once, at n = 0.
    return n == 0 ? ordinaryPort : quint8(n - 1);
}

} // namespace

FixtureTopologyPrivate::FixtureTopologyPrivate(PanelTopology& panelTopology, std::unique_ptr<FixtureTypeLookup> lookup)
    : panelTopology(panelTopology)
    , templateLookup(std::move(lookup))
{
}

FixtureTopologyPrivate::~FixtureTopologyPrivate() = default;

void FixtureTopologyPrivate::readTemplate(BaseFixture const& fixture, FixtureInfo& info,
                                          TypeFactsById* knownTypes) const
{
    // The defaults are restored first because syncFixture() passes a record that still holds the
    // previous type; if no template is found, nothing of that type may remain.
    info.key = FixTemplateKey();
    info.fixtureClass = FixtureClass::Fixture;
    info.portScanCount = 1;
    std::optional<FixtureTypeFacts> facts;
    if (knownTypes) {
        // The entry starts as an empty optional, so a template that was not found is remembered
        // too and not looked up again for the next fixture.
        auto const [known, added] = knownTypes->try_emplace(fixture.templateId());
        if (added)
            known->second = templateLookup->typeFacts(fixture);
        facts = known->second;
    } else {
        facts = templateLookup->typeFacts(fixture);
    }
    // With 4 output ports the count becomes 5, for port 255 and ports 0 to 3; with 300 it is
    // capped at 256.
    if (facts) {
        info.key = facts->key;
        info.fixtureClass = facts->fixtureClass;
        // Port numbers are 8-bit and 255 is the ordinary output: at most
        // ports 0 to 254 can feed sub-fixtures.
        info.portScanCount = std::min<quint32>(facts->outputPortCount, 255) + 1;
    }
}

void FixtureTopologyPrivate::collectLinks(BaseFixture const& fixture, quint32 portScanCount,
                                          std::vector<FixtureLink>& links) const
{
    quint32 const id = fixture.getObjectId();
    for (quint32 n = 0; n < portScanCount; ++n) {
        quint8 const port = scannedPort(n);
        quint32 const next = fixture.nextId(port);
        if (next != noFixture)
            links.push_back(FixtureLink{id, port, next, {}, {}, 0});
    }
}

void FixtureTopologyPrivate::addFixture(BaseFixture const& fixture, std::vector<FixtureLink>& links,
                                        TypeFactsById* knownTypes)
{
    // A walk comes in ascending ids: the end is the place to look first.
    FixtureInfo& info = fixtures.try_emplace(fixtures.end(), fixture.getObjectId())->second;
    // For an id already recorded, try_emplace() returns the existing entry, which is overwritten
    // here. Its links in the index are not erased by this.
    info.id = fixture.getObjectId();
    info.address = fixture.address();
    readTemplate(fixture, info, knownTypes);
    collectLinks(fixture, info.portScanCount, links);
}

void FixtureTopologyPrivate::removeLinksFrom(quint32 sourceId)
{
    auto& bySource = index.get<FixtureIndexViews::BySource>();
    // Erasing by source alone takes the links of all ports, including those beyond the fixture's
    // current scan count.
    bySource.erase(sourceId);
}

void FixtureTopologyPrivate::removeFixture(quint32 fixtureId)
{
    // Links go in both directions, so that neither linkFrom() nor linkInto() of a neighbour leads
    // to the removed fixture any more.
    removeLinksFrom(fixtureId);
    index.get<FixtureIndexViews::ByTarget>().erase(fixtureId);
    fixtures.erase(fixtureId);
}

bool FixtureTopologyPrivate::syncFixture(BaseFixture const& before, BaseFixture const& after,
                                         std::vector<FixtureLink>& links)
{
    // A fixture without a record yields false and queues no links; it has to come in through
    // addFixture().
    auto const found = fixtures.find(after.getObjectId());
    if (found == fixtures.end())
        return false;
    FixtureInfo& info = found->second;
    bool changed = false;
    // The address is compared with the recorded one, whereas the template and the links are
    // compared between `before` and `after`.
    if (after.address() != info.address) {
        info.address = after.address();
        changed = true;
    }
    if (after.templateId() != before.templateId()) {
        // A new type can bring other ports (a fixture becoming a root node):
        // read the type again and index the links of every port it has.
        readTemplate(after, info);
        // Links of the old type go before the new ones are collected, even where a port keeps its
        // target, since the queued copy could otherwise clash with the indexed one.
        removeLinksFrom(info.id);
        collectLinks(after, info.portScanCount, links);
        return true;
    }
    auto& bySourcePort = index.get<FixtureIndexViews::BySourcePort>();
    for (quint32 n = 0; n < info.portScanCount; ++n) {
        quint8 const port = scannedPort(n);
        quint32 const was = before.nextId(port);
        quint32 const now = after.nextId(port);
        if (was == now)
            continue;
        // Only this fixture's own link on the port goes: a link that another
        // fixture holds into the old target stays.
        if (was != noFixture) {
            auto const link = bySourcePort.find(std::make_tuple(info.id, port));
            // The index may hold no link here, or one to another target, because insertLinks() can
            // drop a refused link; only the link that `before` describes is erased.
            if (link != bySourcePort.end() && link->targetId == was)
                bySourcePort.erase(link);
        }
        if (now != noFixture)
            links.push_back(FixtureLink{info.id, port, now, {}, {}, 0});
        // A target moved from 7 to 9 erases the link to 7 here and queues one to 9; a port set to
        // noFixture only erases.
        changed = true;
    }
    return changed;
}

void FixtureTopologyPrivate::insertLinks(std::vector<FixtureLink> const& links)
{
    // The result of push_back() is ignored, so of two links that clash in a unique view the
    // earlier in the vector stays.
    auto& inOrder = index.get<FixtureIndexViews::InInsertionOrder>();
    for (FixtureLink const& link : links)
        inOrder.push_back(link);
}

void FixtureTopologyPrivate::clear()
{
    strings.clear();
    fixtures.clear();
    index.clear();
    // An empty string list already matches an empty index, so nothing is left to rebuild.
    stringsDirty = false;
}

FixtureLink const* FixtureTopologyPrivate::linkFrom(quint32 sourceId, quint8 port) const
{
    auto const& bySourcePort = index.get<FixtureIndexViews::BySourcePort>();
    auto const found = bySourcePort.find(std::make_tuple(sourceId, port));
    // The pointer refers to the element inside the index, so it must not be kept across a change
    // that can erase the link.
    return found == bySourcePort.end() ? nullptr : &*found;
}

FixtureLink const* FixtureTopologyPrivate::linkInto(quint32 targetId) const
{
    auto const& byTarget = index.get<FixtureIndexViews::ByTarget>();
    auto const found = byTarget.find(targetId);
    return found == byTarget.end() ? nullptr : &*found;
}
