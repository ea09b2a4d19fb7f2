#pragma once

#include <halcyte_objects/clipboard/clipboard_fixtures.h>
#include <halcyte_objects/clipboard/clipboard_groups.h>

#include <gorvik_core/bitvector.h>

// The records of a copy, read from the current project's database as
// committed: fixtures with their types, placements, layers and the links
// among them, and groups with their placements in the edit preset. Ids that
// hold no object are passed over. GUI thread only.
namespace ClipboardCopy {

// The fixtures in ascending id and their links, in the order of their
// source, then port 255, then the numbered ports. In fixture mode a grouped
// fixture is placed on the canvas by its group's transformation; in group
// mode it is written as stored, relative to its group. Each copied
// fixture's layer id is added to layerIds (ids beyond its width are not).
ClipboardFixtures fixtures(bitvector const& fixtureIds, bool groupMode, bitvector& layerIds);

// The fixtures of every group (in group mode) and the groups in ascending id.
ClipboardGroups groups(bitvector const& groupIds, bitvector& layerIds);

// The union of the groups' members, as wide as the fixture array.
bitvector groupMembers(bitvector const& groupIds);

// The step between pastes: ten pixels of the canvas when it is
// interpolated, otherwise ten canvas units (also without a project).
double pasteStep();

// A rotation in degrees brought into (-180, 180].
double canvasRotation(double degrees);

} // namespace ClipboardCopy
