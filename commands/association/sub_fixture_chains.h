#pragma once

#include <functional>

class Fixture;
class FixtureTemplate;

namespace HalcyteOperations {

// Calls `visit` for every fixture chained behind a root node: port by port,
// from the fixture linked on each numbered port along the ordinary links.
// Ports from 255 up are not walked (255 is the ordinary link). A walk stops
// at a fixture that cannot be read and at one visited already, so chains
// that close on themselves in a damaged project end. Reads the committed
// project. GUI thread.
void forEachFixtureBehindRootNode(Fixture const& root, FixtureTemplate const& rootTemplate,
                                  std::function<void(Fixture const&)> const& visit);

} // namespace HalcyteOperations
