#pragma once

#include <commands/operations/fixture_template_undo_data.h>

#include <halcyte_objects/vocabulary/domain_enums.h>

#include <gorvik_core/bitvector_fwd.h>

#include <QString>

class FixTemplateKey;
class FixtureTemplate;
class FixtureUsageTracker;

// Finding, adding, removing and restoring the project's fixture types, and
// filling the usage trackers. Operations that change objects run inside the
// caller's open edit context of the current database. GUI thread.
namespace HalcyteOperations {

// The project's template for the key (the tracker read in the context),
// writing its id to `id` when given; else the fixture library's template,
// leaving `id` untouched; null when neither knows the key.
FixtureTemplate const* getFixtureTemplate(FixTemplateKey const& key, unsigned* id = nullptr);
// The project's template id for the key, adding the library's template when
// the project has none; 0xFFFFFFFF when the library does not know it.
unsigned findOrAddFixtureTemplate(FixTemplateKey const& key);
// Adds a copy under a new id, registers it and gives its key a template
// state (and output colorimetry) when it has none yet. Returns the new id.
unsigned addFixtureTemplate(FixtureTemplate const& fixtureTemplate);
void addFixtureTemplateState(FixtureTemplate const& fixtureTemplate, FixtureUsageTracker& tracker);
// Removes the templates, then the root-node templates no fixture uses any
// more; template states and colorimetries stay.
FixtureTemplateUndoData removeFixtureTemplates(bitvector const& templateIds);
// Puts the templates back under their ids and empties the record.
void restoreFixtureTemplates(FixtureTemplateUndoData& undo);

// Fills the three live usage trackers from the project's objects.
void cacheUsage();

// The class shared by the discovered panels, or -1 (also when none resolves).
int getCommonFixtureClassForPanels(bitvector const& panelIds);
// The class's translated display word, plural by `count`.
QString getFixtureClassString(FixtureClass fixtureClass, unsigned long count);

} // namespace HalcyteOperations
