#pragma once

#include <commands/fixtures/delete_fixture_undo_data.h>

#include <gorvik_core/bitvector_fwd.h>

#include <QtGlobal>

#include <map>

// Removing fixtures with everything that refers to them, and putting it all
// back. Runs inside the caller's open edit context. GUI thread.
namespace HalcyteOperations {

using PresetFixtureGains = std::map<unsigned, std::map<unsigned, ColourGains>>;

void removeFixtures(bitvector const& fixtureIds, DeleteFixtureUndoData& undo);
// Empties the record.
void restoreFixtures(DeleteFixtureUndoData& undo);
PresetFixtureGains removeFixturesFromPresets(bitvector const& fixtureIds);
void restoreFixturesInPresets(PresetFixtureGains const& gains);
void clearFixtureErrors(bitvector const& fixtureIds);
void clearFixtureErrors(unsigned fixtureId);
// Nothing for fixture 0xFFFFFFFF or a fixture that cannot be opened.
void setLinkFromPreviousFixture(unsigned fixtureId, quint8 port, unsigned nextId);

} // namespace HalcyteOperations
