#pragma once

// The shared editing operations on the current project, for the commands,
// models and tools that call several of them.
#include <commands/canvas_geometry_operations.h>
#include <commands/capacity_operations.h>
#include <commands/fixture_copy_operations.h>
#include <commands/fixture_geometry_operations.h>
#include <commands/fixture_removal_operations.h>
#include <commands/fixture_template_operations.h>
#include <commands/fixture_topology_access.h>
#include <commands/fixture_z_values.h>
#include <commands/frame_snapshot_operations.h>
#include <commands/group_operations.h>
#include <commands/snapshot_operations.h>
