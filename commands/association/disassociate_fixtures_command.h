#pragma once

#include <commands/association/abstract_set_fixture_association_command.h>

#include <gorvik_core/bitvector_fwd.h>

// Takes the node addresses away from fixtures; a root node also takes them
// from the fixtures chained behind its ports. Fixtures without an address
// are left out; with none left the command is refused silently. GUI thread.
class DisassociateFixturesCommand : public AbstractSetFixtureAssociationCommand
{
public:
    explicit DisassociateFixturesCommand(bitvector const& fixtureIds, QUndoCommand* parent = nullptr);
};
