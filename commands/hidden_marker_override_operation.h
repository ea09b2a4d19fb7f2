#pragma once

#include <halcyte_objects/video/hidden_marker_parameters.h>

#include <boost/dynamic_bitset.hpp>

#include <map>

// Switching the hidden-marker override of a set of groups on or off,
// reversibly, inside the caller's open edit context. A group whose override
// is on has its own marker record in the camera settings of the video
// properties, used instead of the global one.
namespace HiddenMarker::Operation {

// What one switch changes, and the override records that travel with it.
// Moved, not copied, between the operation, its callers and commands.
struct OverrideUndoData {
    // Bit g: group g's override state is switched by this record.
    boost::dynamic_bitset<> groups;
    // True when the record switches overrides on.
    bool enable = false;
    // The records the next application in the inserting direction puts into
    // the group overrides, or that the last application in the removing
    // direction took out of them; keyed by group id.
    std::map<unsigned, HiddenMarkerParameters> parameters;
};

// The record of switching the groups' overrides to `enable`, not applied:
// only the groups whose state changes keep their bit, and every override
// switched on starts as a copy of the global record as it is now. Reads the
// current database's video properties.
OverrideUndoData buildOverrideUndoData(boost::dynamic_bitset<> const& groups, bool enable);

// Applies the record forwards (backwards = false) or backwards, and returns
// it as the application leaves it. An empty group set reads and writes
// nothing.
OverrideUndoData applyOverrideUndoData(OverrideUndoData&& data, bool backwards);

// Builds the record and applies it forwards; the returned record undoes it.
OverrideUndoData setOverrideEnabled(boost::dynamic_bitset<> const& groups, bool enable);
// Applies the record backwards; the result is dropped.
void undoSetOverrideEnabled(OverrideUndoData&& data);

} // namespace HiddenMarker::Operation
