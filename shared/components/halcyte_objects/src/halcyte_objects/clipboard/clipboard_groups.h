#pragma once

#include "clipboard_fixtures.h"
#include "clipboard_group.h"

#include <vector>

// A whole group copy: the union of the groups' fixtures with their links,
// then the groups in ascending group id. Whatever takes a fixture copy takes
// its fixtures part.
struct ClipboardGroups : ClipboardFixtures {
    std::vector<ClipboardGroup> groups;
};
