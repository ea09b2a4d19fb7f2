#pragma once

#include <cstdint>

// The editing task the main widget shows, as the state machine's task states
// say: each task has its own title bar, strip, tool row and side panel.
enum class ProjectEditTask : std::uint8_t {
    None = 0,
    AddOfflineFixtures = 1, // adding fixtures from the library
    AddOnlineFixtures = 2,  // adding fixtures from the network
    AssociateFixtures = 3,
    DrawArray = 4,
    EditTopology = 5,
    IvraMode = 6,           // on-screen colour adjustment
    RecordPreset = 7,
    GraviskMode = 8,        // dynamic calibration
};
