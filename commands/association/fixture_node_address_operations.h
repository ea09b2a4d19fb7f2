#pragma once

#include <halcyte_objects/vocabulary/node_address.h>

#include <QtGlobal>

#include <map>

namespace HalcyteOperations {

// Fixture id to the node address to give it (0 takes the fixture's
// association away).
using FixtureNodeAddresses = std::map<quint32, NodeAddress>;

// Exchanges every fixture's node address with the one in the map, tells the
// fixture usage tracker, and keeps the old address in the map, so a second
// call restores the start. Runs inside the caller's open edit context; a
// fixture that does not exist is the database's find error. GUI thread.
void swapFixtureNodeAddresses(FixtureNodeAddresses& addresses);

} // namespace HalcyteOperations
