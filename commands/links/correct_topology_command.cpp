/*
 * Turns two sets of links into edits for the base class, which applies and reverts them.
 */
#include <commands/links/correct_topology_command.h>

#include <QObject>

CorrectTopologyCommand::CorrectTopologyCommand(std::set<FixtureLinkDef> const& linksToCut,
                                               std::set<FixtureLinkDef> const& linksToMake, QUndoCommand* parent)
    : AbstractSetFixtureTopologyCommand([] { return QObject::tr("Correct Fixture Topology"); }, parent)
{
    // Links to make go first because addEdit keeps the first edit of an output.
    for (FixtureLinkDef const& link : linksToMake)
        addEdit(link.fixtureId, link.port, link.linkedFixtureId);
    for (FixtureLinkDef const& link : linksToCut)
        addEdit(link.fixtureId, link.port, 0xFFFFFFFF);
}
