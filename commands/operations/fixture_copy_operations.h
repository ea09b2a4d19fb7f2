#pragma once

#include <commands/canvas/canvas_properties_undo_data.h>
#include <commands/operations/operation_result.h>
#include <commands/operations/sub_device_location.h>

#include <halcyte_objects/vocabulary/node_address.h>

#include <gorvik_core/bitvector_fwd.h>

#include <QPointF>

#include <map>
#include <vector>

struct ClipboardFixture;
struct ClipboardFixtures;
class PlatformDefinition;

// Duplicating and pasting fixtures, and finding a sub-device behind its
// root node. Runs inside the caller's open edit context. GUI thread.
namespace HalcyteOperations {

// `groupIdMap` maps source groups to their duplicates (empty: duplicates
// join the source groups); `anchorId` naming a source becomes its duplicate.
void duplicateFixtures(bitvector const& fixtureIds, std::map<unsigned, unsigned> const& groupIdMap,
                       bitvector& newIds, unsigned& anchorId);
// Changes the record only on success.
Result canPasteFixtures(std::vector<ClipboardFixture> const& fixtures, CanvasPropertiesUndoData& record,
                        PlatformDefinition const& platform);
void pasteFixtures(ClipboardFixtures const& clipboard, QPointF const& at, unsigned layerId, bitvector& newIds,
                   std::map<unsigned, unsigned>& idMap);
SubDeviceLocation findSubDeviceLocation(NodeAddress const& address);

} // namespace HalcyteOperations
