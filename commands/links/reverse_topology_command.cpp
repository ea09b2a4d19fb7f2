#include <commands/links/reverse_topology_command.h>

#include <commands/operations/fixture_topology_access.h>

#include <appengine/topology/fixture_topology.h>

#include <QObject>

ReverseTopologyCommand::ReverseTopologyCommand(quint32 firstId, quint32 lastId, QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Reverse Fixture Topology"); }, parent)
{
    FixtureTopology const* topology = HalcyteOperations::fixtureTopology();
    if (!topology)
        return;
    QList<quint32> const run = topology->fixtureIdsBetween(firstId, lastId);
    if (run.size() < 2)
        return;
    constexpr quint8 ordinary = FixtureTopology::ordinaryPort;
    auto const add = [this](quint32 fixtureId, quint8 port, quint32 targetId) {
        m_linkEdits.emplace(fixtureId, std::make_pair(port, targetId));
    };
    // In a chain that closes on itself (a damaged project) the fixtures
    // before and after the run are in the run: linking to them would join a
    // fixture to itself, so the reversed run stands alone instead.
    auto const [previous, previousPort] = topology->getPreviousFixture(firstId);
    if (previous != FixtureTopology::noFixture && !run.contains(previous))
        add(previous, previousPort, lastId);
    for (int i = run.size() - 1; i >= 1; --i)
        add(run[i], ordinary, run[i - 1]);
    quint32 after = topology->getNextFixture(lastId, ordinary);
    if (run.contains(after))
        after = FixtureTopology::noFixture;
    add(firstId, ordinary, after);
}

bool ReverseTopologyCommand::prepare()
{
    return !m_linkEdits.empty();
}

void ReverseTopologyCommand::doArchiveEdit()
{
    archiveEdit();
}

void ReverseTopologyCommand::undoArchiveEdit()
{
    archiveEdit();
}

void ReverseTopologyCommand::archiveEdit()
{
    HalcyteOperations::swapFixtureOutputs(m_linkEdits);
}
