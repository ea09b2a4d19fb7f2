#pragma once

#include <commands/links/abstract_set_fixture_topology_command.h>

#include <list>

// Chains fixtures in the given order: the first sends on the given port to
// the second, each further one follows on the ordinary port. Links that
// would leave a listed fixture with two predecessors are cut, and so is a
// link from the last fixture back into the list; what leads into the first
// and out of the list from the last stays. The edits are computed from the
// installed fixture topology when the command is made (none installed: no
// edits, and the command is refused). GUI thread.
class SetFixtureTopologyCommand : public AbstractSetFixtureTopologyCommand
{
public:
    SetFixtureTopologyCommand(std::list<quint32> const& fixtureIds, quint8 port, QUndoCommand* parent = nullptr);
};
