#pragma once

#include <commands/links/abstract_set_fixture_topology_command.h>

#include <appengine/topology/fixture_link_def.h>

#include <set>

// Applies a computed set of link corrections in one step: the links to make
// and the links to cut. A link made on an output wins over a cut of the
// same output. GUI thread.
class CorrectTopologyCommand : public AbstractSetFixtureTopologyCommand
{
public:
    CorrectTopologyCommand(std::set<FixtureLinkDef> const& linksToCut, std::set<FixtureLinkDef> const& linksToMake,
                           QUndoCommand* parent = nullptr);
};
