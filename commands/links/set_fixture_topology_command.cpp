/*
 * Works out, from the installed topology, the link edits that chain the listed fixtures in order,
 * and leaves applying them to the base class. Every check reads the topology as it is installed,
 * not the edits gathered so far.
 */
#include <commands/links/set_fixture_topology_command.h>

#include <commands/operations/fixture_topology_access.h>

#include <appengine/topology/fixture_topology.h>

#include <QObject>

#include <set>

SetFixtureTopologyCommand::SetFixtureTopologyCommand(std::list<quint32> const& fixtureIds, quint8 port,
                                                     QUndoCommand* parent)
    : AbstractSetFixtureTopologyCommand([] { return QObject::tr("Set Fixture Topology"); }, parent)
{
    FixtureTopology const* topology = HalcyteOperations::fixtureTopology();
    if (!topology || fixtureIds.size() < 2)
        return;
    std::set<quint32> const listed(fixtureIds.begin(), fixtureIds.end());
    quint32 previous = fixtureIds.front();
    quint8 outputPort = port;
    for (auto it = std::next(fixtureIds.begin()); it != fixtureIds.end(); ++it) {
        quint32 const fixtureId = *it;
        // A link already in place needs no edit. With X -> B -> C stored and the list A, B, C on
        // the ordinary port, only two edits result: X is cut and A is linked to B.
        if (topology->getNextFixture(previous, outputPort) != fixtureId) {
            auto const [source, sourcePort] = topology->getPreviousFixture(fixtureId);
            if (source != FixtureTopology::noFixture
                && (listed.count(source) == 0 || sourcePort != FixtureTopology::ordinaryPort))
                addEdit(source, sourcePort, FixtureTopology::noFixture);
            // If this output was already given an edit, the earlier one stays, as addEdit does not
            // overwrite.
            addEdit(previous, outputPort, fixtureId);
        }
        previous = fixtureId;
        // The given port applies to the first fixture alone.
        outputPort = FixtureTopology::ordinaryPort;
    }
    // The chain must not close on itself.
    quint32 const last = fixtureIds.back();
    if (listed.count(topology->getNextFixture(last, FixtureTopology::ordinaryPort)) != 0)
        addEdit(last, FixtureTopology::ordinaryPort, FixtureTopology::noFixture);
}
