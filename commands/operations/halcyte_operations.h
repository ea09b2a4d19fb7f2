#pragma once

// The shared editing operations on the current project, for the commands,
// models and tools that call several of them.
#include <commands/operations/canvas_geometry_operations.h>
#include <commands/operations/capacity_operations.h>
#include <commands/operations/fixture_copy_operations.h>
#include <commands/operations/fixture_geometry_operations.h>
#include <commands/operations/fixture_removal_operations.h>
#include <commands/operations/fixture_template_operations.h>
#include <commands/operations/fixture_topology_access.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/frames/frame_snapshot_operations.h>
#include <commands/operations/group_operations.h>
#include <commands/snapshot_operations.h>
