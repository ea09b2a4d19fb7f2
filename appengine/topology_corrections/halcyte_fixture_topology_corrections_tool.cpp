/*
 * Rebuilds three sets of corrections from scratch each time validate() runs, normally from a timer
 * that setDirty() starts. The project's strings give the expected links and sub-fixtures, the
 * discovered strings give the actual ones. In between, strings of equal length are scored against
 * each other, and a pair in which each is the other's single best match may yield association
 * corrections. Updates of the association actions are blocked during the run, so listeners of
 * topologyErrorsChanged() find the finished result.
 */
#include "halcyte_fixture_topology_corrections_tool.h"

#include "topology_string_comparison.h"

#include <appengine/topology/fixture_topology.h>
#include <appengine/topology/panel_string.h>
#include <appengine/topology/panel_topology.h>

#include <archive/array_change.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <QTimerEvent>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Stands for "no fixture" in this code: a string that hangs on no root node has it as rootId, and
// an address without a known fixture maps to it.
constexpr quint32 noCorrectionFixture = 0xFFFFFFFF;

// 256 divided by the root node's output port count: the sub-address span of
// one port. A root node without ports or with more than 256 has no valid
// span, and then no sub-fixture records or port links come from it.
std::optional<quint16> subfixturePortSpan(FixtureTopology const& topology, quint32 rootId)
{
    FixtureInfo const* const info = topology.fixtureInfo(rootId);
    if (!info || info->portScanCount < 2)
        return std::nullopt;
    quint32 const ports = info->portScanCount - 1;
    if (ports > 256)
        return std::nullopt;
    // With a portScanCount of 5 there are 4 ports and a span of 64; with 257 there are 256 ports
    // and a span of 1. A single port gives 256, which would not fit into 8 bits.
    return static_cast<quint16>(256 / ports);
}

// The best-scoring partner of one string, or -1 when there is none or the best score is shared. An
// ambiguous match is thereby treated as no match.
struct BestPartner {
    quint32 score = 0;
    int partner = -1;

    // Whether the candidate became the partner.
    bool offer(quint32 candidateScore, int candidate)
    {
        if (candidateScore > score) {
            score = candidateScore;
            partner = candidate;
            return true;
        }
        // The score is kept on a tie, so only a strictly higher one can name a partner again.
        // Offers of 5, 5 and 4 end with -1; a following 7 makes its candidate the partner.
        if (candidateScore == score)
            partner = -1;
        return false;
    }
};

// The project's links and the sub-fixtures its root-node strings expect.
void recordProjectLinks(QList<FixtureStringInfo> const& strings, FixtureTopology const& topology,
                        TopologyCorrections& links, RootNodeConfigurationCorrections& rootNodes)
{
    auto const& byTarget = topology.getFixtureIndex().get<FixtureIndexViews::ByTarget>();
    for (FixtureStringInfo const& string : strings) {
        // A link needs two neighbours, so a string with a single fixture has nothing to record.
        if (string.fixtures.size() < 2)
            continue;
        bool const onRootNode = string.rootId != noCorrectionFixture;
        std::optional<quint16> const span =
            onRootNode ? subfixturePortSpan(topology, string.rootId) : std::optional<quint16>();
        for (int index = 1; index < string.fixtures.size(); ++index) {
            FixtureInfo const& previous = string.fixtures[index - 1];
            FixtureInfo const& fixture = string.fixtures[index];
            auto const in = byTarget.find(fixture.id);
            // The port comes from the connection that leads into the fixture; 255 is used when the
            // index has none. recordHardwareLinks() also uses 255 for links between neighbouring
            // panels.
            quint8 const port = in != byTarget.end() ? in->port : quint8(255);
            if (onRootNode && span) {
                // Positions count from 1 and each port starts a new span. With a span of 64, the
                // fixtures at index 1 and 2 on port 1 get positions 65 and 66. The entry at index
                // 0 gets no position. A result above 255 is dropped by addLogicalSubfixture().
                unsigned int const position = static_cast<unsigned int>(index - 1) + string.rootPort * *span + 1u;
                rootNodes.addLogicalSubfixture(string.rootId, position, fixture.key);
            }
            // A link is left out when both of its ends have address 0; one addressed end is enough
            // to record it.
            if (previous.address != 0 || fixture.address != 0)
                links.addLogicalFixtureLink(FixtureLinkDef{previous.id, port, fixture.id});
        }
    }
}

// The links the discovered network shows and the sub-fixtures found behind
// root nodes.
void recordHardwareLinks(QList<PanelString> const& strings, FixtureTopology const& topology,
                         FixtureUsageTracker const* tracker, TopologyCorrections& links,
                         RootNodeConfigurationCorrections& rootNodes)
{
    // Without a tracker every address maps to noCorrectionFixture. Then no root node and no link
    // is recorded, because the steps below check for that value.
    auto const fixtureAt = [tracker](NodeAddress const& address) {
        return tracker ? tracker->fixtureIdForNodeAddress(address) : noCorrectionFixture;
    };
    for (PanelString const& string : strings) {
        QList<PanelStringItem> const& panels = string.panels();
        if (panels.isEmpty())
            continue;
        PanelStringItem const& first = panels.front();
        quint32 current = fixtureAt(first.address());
        if (first.fixtureClass() == FixtureClass::RootNode)
            rootNodes.addRootNode(current);
        // The low 16 bits are the sub-address, and clearing them gives the address of the root
        // node. For 0x00120041 the sub-address is 0x41, which is 65, and the root node is looked
        // up at 0x00120000.
        quint16 const subAddress = static_cast<quint16>(first.address() & 0xFFFF);
        quint32 root = noCorrectionFixture;
        std::optional<quint16> span;
        // Sub-addresses run from 1 to 255; a larger one names no port.
        if (subAddress != 0 && subAddress <= 255) {
            root = fixtureAt(first.address() & ~NodeAddress(0xFFFF));
            span = root != noCorrectionFixture ? subfixturePortSpan(topology, root) : std::optional<quint16>();
            if (span) {
                rootNodes.addPhysicalSubfixture(root, subAddress, first.key());
                auto const port = static_cast<quint8>(static_cast<quint16>(subAddress / *span));
                links.addPhysicalFixtureLink(FixtureLinkDef{root, port, current});
            }
        }
        for (int index = 1; index < panels.size(); ++index) {
            PanelStringItem const& panel = panels[index];
            // A span is present only if the string starts at a valid sub-address of a known root
            // node, so root is valid here. The sub-address of this panel is not checked yet;
            // addPhysicalSubfixture() drops 0 and values above 255.
            if (span)
                rootNodes.addPhysicalSubfixture(root, static_cast<quint16>(panel.address() & 0xFFFF), panel.key());
            quint32 const next = fixtureAt(panel.address());
            if (panel.fixtureClass() == FixtureClass::RootNode)
                rootNodes.addRootNode(next);
            if (current != noCorrectionFixture && next != noCorrectionFixture)
                links.addPhysicalFixtureLink(FixtureLinkDef{current, 255, next});
            // Moves on even when the place has no known fixture. In a string of A, unknown, B no
            // link is recorded, rather than a false one from A to B.
            current = next;
        }
    }
}

// Whether every changed run pairs as many fixtures as panels of equal types,
// with at least one changed run.
bool qualifiesForAssociation(TopologyStringComparison const& result, FixtureStringInfo const& fixtures,
                             PanelString const& panels)
{
    // One unsuitable run rejects the whole string. Changed runs of 2 fixtures against 2 panels
    // with equal keys qualify, while a further run of 1 against 0 makes the result false. Equal
    // counts also keep the panel index below within its run.
    bool changed = false;
    for (TopologyStringRun const& run : result.runs) {
        if (run.common)
            continue;
        changed = true;
        if (run.fixtureCount != run.panelCount || run.fixtureCount < 1)
            return false;
        for (int t = 0; t < run.fixtureCount; ++t)
            if (!(fixtures.fixtures[run.firstFixture + t].key == panels.panels()[run.firstPanel + t].key()))
                return false;
    }
    return changed;
}

} // namespace

HalcyteFixtureTopologyCorrectionsTool::HalcyteFixtureTopologyCorrectionsTool(FixtureTopology& fixtureTopology,
                                                                             PanelTopology& panelTopology)
    : m_fixtureTopology(fixtureTopology)
    , m_panelTopology(panelTopology)
{
    connect(&m_panelTopology, &PanelTopology::changed, this, &HalcyteFixtureTopologyCorrectionsTool::setDirty);
}

HalcyteFixtureTopologyCorrectionsTool::~HalcyteFixtureTopologyCorrectionsTool() = default;

void HalcyteFixtureTopologyCorrectionsTool::setDirty()
{
    // A running timer is left alone, so a steady stream of changes cannot keep pushing the
    // comparison back.
    if (m_timerId == -1)
        m_timerId = startTimer(validationDelayMs, Qt::CoarseTimer);
}

void HalcyteFixtureTopologyCorrectionsTool::onProjectOpened()
{
    setDirty();
}

// A timer that is already running is not stopped, so validate() may still run after this; it looks
// for a current database before it fetches the tracker.
void HalcyteFixtureTopologyCorrectionsTool::onProjectClosed()
{
    m_topologyCorrections.clear();
    m_associationCorrections.clear();
    m_rootNodeCorrections.clear();
    // Nothing is left to correct until the next validation.
    m_topologyCorrections.updateActions();
}

void HalcyteFixtureTopologyCorrectionsTool::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    // Added or edited fixtures do not start a comparison from here; only removals do.
    if (change.removed.empty())
        return;
    // Corrections of removed fixtures go at once instead of with the delayed comparison, so that
    // the action does not offer a fixture that is gone in the meantime.
    for (Archive::ConstObjectPtr<Fixture> const& removed : change.removed)
        if (removed)
            m_associationCorrections.remove(removed->getObjectId());
    setDirty();
}

void HalcyteFixtureTopologyCorrectionsTool::retranslate()
{
    m_topologyCorrections.retranslate();
    m_associationCorrections.retranslate();
}

TopologyCorrections* HalcyteFixtureTopologyCorrectionsTool::getTopologyCorrections() const
{
    return &m_topologyCorrections;
}

AssociationCorrections* HalcyteFixtureTopologyCorrectionsTool::getAssociationCorrections() const
{
    return &m_associationCorrections;
}

RootNodeConfigurationCorrections* HalcyteFixtureTopologyCorrectionsTool::getRootNodeConfigurationCorrections() const
{
    return &m_rootNodeCorrections;
}

void HalcyteFixtureTopologyCorrectionsTool::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId || m_timerId == -1) {
        FixtureTopologyCorrectionsTool::timerEvent(event);
        return;
    }
    killTimer(m_timerId);
    // startTimer() repeats, so the timer is killed first. The id is reset before validate()
    // because setDirty() ignores calls while an id is set; a change reported during the comparison
    // can then start a new timer.
    m_timerId = -1;
    validate();
    emit topologyErrorsChanged();
}

void HalcyteFixtureTopologyCorrectionsTool::validate()
{
    // The clear() and the many add() calls below would otherwise each refresh the actions, and the
    // notification would vanish and return within one run.
    m_associationCorrections.blockNotification(true);
    m_topologyCorrections.clear();
    m_associationCorrections.clear();
    m_rootNodeCorrections.clear();

    QList<FixtureStringInfo> const fixtureStrings = m_fixtureTopology.getFixtureStrings();
    QList<PanelString> const discovered = m_panelTopology.discoveredStrings(PanelInterface{0xFFFFFFFF, 0}, true);
    Archive::ConstObjectPtr<FixtureUsageTracker> tracker;
    // The tracker stays null without a current database, which recordHardwareLinks() accepts.
    if (Archive::getCurrentDatabase() != Archive::NoId)
        tracker = Archive::get(Halcyte::fixtureUsageTag);

    recordProjectLinks(fixtureStrings, m_fixtureTopology, m_topologyCorrections, m_rootNodeCorrections);

    // The node address of every discovered place, with its string, so that
    // the strings sharing no address with a project string are known without
    // comparing place by place: their comparison is one changed run.
    std::vector<TopologyStringPlaces> discoveredPlaces;
    discoveredPlaces.reserve(static_cast<std::size_t>(discovered.size()));
    std::vector<std::pair<NodeAddress, int>> addressStrings;
    for (int d = 0; d < discovered.size(); ++d) {
        discoveredPlaces.push_back(topologyStringPlaces(discovered[d]));
        for (NodeAddress const address : discoveredPlaces.back().addresses)
            addressStrings.emplace_back(address, d);
    }
    // Sorted by address and then by string index, so that the strings with one address stand side
    // by side for the binary search below.
    std::sort(addressStrings.begin(), addressStrings.end());
    // sharing[d] is f + 1 while project string f shares an address with d.
    std::vector<int> sharing(static_cast<std::size_t>(discovered.size()), 0);

    // Only the comparison with the current best partner is kept: the only
    // one read afterwards. The working comparison and table are reused.
    std::vector<TopologyStringComparison> bestComparisons(static_cast<std::size_t>(fixtureStrings.size()));
    TopologyStringComparison result;
    std::vector<quint32> table;
    std::vector<BestPartner> bestForFixtures(static_cast<std::size_t>(fixtureStrings.size()));
    std::vector<BestPartner> bestForDiscovered(static_cast<std::size_t>(discovered.size()));
    for (int f = 0; f < fixtureStrings.size(); ++f) {
        TopologyStringPlaces const fixturePlaces = topologyStringPlaces(fixtureStrings[f]);
        for (NodeAddress const address : fixturePlaces.addresses) {
            // Index 0 is the smallest possible, so the search lands on the first entry of the
            // address. With (A, 0), (A, 2), (B, 1) a search for A marks strings 0 and 2.
            auto place = std::lower_bound(addressStrings.begin(), addressStrings.end(),
                                          std::pair<NodeAddress, int>(address, 0));
            for (; place != addressStrings.end() && place->first == address; ++place)
                sharing[static_cast<std::size_t>(place->second)] = f + 1;
        }
        for (int d = 0; d < discovered.size(); ++d) {
            TopologyStringPlaces const& panelPlaces = discoveredPlaces[static_cast<std::size_t>(d)];
            // Strings of different length are never paired. Equal length alone does not make the
            // counts within each run equal, so qualifiesForAssociation() still checks them.
            if (panelPlaces.size() != fixturePlaces.size())
                continue;
            if (sharing[static_cast<std::size_t>(d)] == f + 1)
                compareTopologyStrings(fixturePlaces, panelPlaces, result, table);
            else
                compareDisjointTopologyStrings(fixturePlaces.size(), panelPlaces.size(), result);
            quint32 const score = scoreTopologyComparison(result, fixturePlaces, panelPlaces);
            // A score of 0 is no match, and such a pair is not offered to either side.
            if (score == 0)
                continue;
            // Has to be read before the swap below, after which result holds the previous best
            // comparison instead of this one.
            bool const perfect = result.isPerfect();
            if (bestForFixtures[f].offer(score, d))
                std::swap(bestComparisons[static_cast<std::size_t>(f)], result);
            bestForDiscovered[d].offer(score, f);
            // The search for this project string ends at a perfect match, so a later discovered
            // string can neither tie with it nor be offered this project string.
            if (perfect)
                break;
        }
    }

    // Runs after all scoring, because a later project string can still take over a discovered one.
    // If string 0 prefers discovered string 1 with 8, but that one has a 9 from string 2, string 0
    // gets no corrections. A tie on either side leaves -1 and fails the same test.
    for (int f = 0; f < fixtureStrings.size(); ++f) {
        int const d = bestForFixtures[f].partner;
        if (d == -1 || bestForDiscovered[d].partner != f)
            continue;
        TopologyStringComparison const& best = bestComparisons[static_cast<std::size_t>(f)];
        if (best.isPerfect())
            continue;
        if (!qualifiesForAssociation(best, fixtureStrings[f], discovered[d]))
            continue;
        for (TopologyStringRun const& run : best.runs) {
            if (run.common)
                continue;
            // Fixtures and panels are paired by their offset in the run: with both starts at 3 and
            // a count of 2, fixtures 3 and 4 get the addresses of panels 3 and 4.
            for (int t = 0; t < run.fixtureCount; ++t)
                m_associationCorrections.add(fixtureStrings[f].fixtures[run.firstFixture + t].id,
                                             discovered[d].panels()[run.firstPanel + t].address());
        }
    }

    recordHardwareLinks(discovered, m_fixtureTopology, tracker.get(), m_topologyCorrections, m_rootNodeCorrections);

    // Refreshes the association actions once if anything changed during the run. The topology
    // corrections are not blocked and get their own call.
    m_associationCorrections.blockNotification(false);
    m_topologyCorrections.updateActions();
}
