#pragma once

#include "clipboard_fixture.h"
#include "clipboard_link.h"

#include <vector>

// A whole fixture copy: the fixtures in ascending id and the links among them.
struct ClipboardFixtures {
    std::vector<ClipboardFixture> fixtures;
    std::vector<ClipboardLink> links;
};
