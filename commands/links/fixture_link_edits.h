#pragma once

#include <QtGlobal>

#include <map>
#include <utility>

namespace HalcyteOperations {

// Link edits keyed by (fixture id, output port): the fixture id to link
// there, 0xFFFFFFFF to cut the link.
using FixtureLinkEdits = std::map<std::pair<quint32, quint8>, quint32>;

// Exchanges every edit with the fixture's stored link and keeps the old
// target in the map, so a second call restores the start. Runs inside the
// caller's open edit context; a fixture that does not exist is the
// database's find error. GUI thread.
void swapFixtureLinks(FixtureLinkEdits& edits);

// One link edit per fixture, keyed by fixture id: the output port and the
// fixture id to link there (0xFFFFFFFF cuts the link).
using FixtureOutputEdits = std::map<quint32, std::pair<quint8, quint32>>;

// The same exchange as swapFixtureLinks, on one output per fixture.
void swapFixtureOutputs(FixtureOutputEdits& edits);

} // namespace HalcyteOperations
