#pragma once

#include <commands/delete_group_undo_data.h>
#include <commands/fixture_template_undo_data.h>
#include <commands/group_preset_data.h>
#include <commands/hidden_marker_override_operation.h>

#include <halcyte_objects/colour_processing/colour_gains.h>

#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/ivra/ivra_items.h>

#include <archive/object_ptr.h>

#include <QtGlobal>

#include <list>
#include <map>
#include <utility>


// Everything removeFixtures took out of the project, for restoreFixtures to
// put back; restoring empties it.
struct DeleteFixtureUndoData {
    // In removal order (ascending id).
    std::list<Archive::ConstObjectPtr<Fixture>> fixtures;
    std::list<Archive::ConstObjectPtr<IvraItems>> adjustmentItems;
    // Removed fixture id to the staying (fixture, port) that linked to it.
    std::map<unsigned, std::pair<unsigned, quint8>> links;
    // Preset id to fixture id to the fixture's own gains.
    std::map<unsigned, std::map<unsigned, ColourGains>> presetGains;
    // The groups removed because they became empty.
    std::list<DeleteGroupUndoData> groups;
    std::map<unsigned, GroupPresetData> groupPresetData;
    HiddenMarker::Operation::OverrideUndoData overrideUndoData;
    FixtureTemplateUndoData fixtureTemplates;
};
