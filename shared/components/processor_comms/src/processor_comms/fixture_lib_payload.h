#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <map>
#include <set>
#include <vector>

class InStream;
class OutStream;

// The container forms of the fixture-library payloads: a container tag, a
// uint32 count, then class-tagged elements. Readers check the count against
// the bytes left before reading; false when it cannot be backed.
namespace FixtureLibPayload {

// A vector (tag 6) of pack ids, in order.
bool readPackIds(InStream& in, std::vector<FixturePackId>& ids);
void writePackIds(OutStream& out, std::vector<FixturePackId> const& ids);

// A set (tag 9) of fixture-type keys, ascending.
bool readKeys(InStream& in, std::set<FixTemplateKey>& keys);
void writeKeys(OutStream& out, std::set<FixTemplateKey> const& keys);

// A map (tag 8) from fixture-type key to pack id, ascending by key.
bool readPreferences(InStream& in, std::map<FixTemplateKey, FixturePackId>& preferences);
void writePreferences(OutStream& out, std::map<FixTemplateKey, FixturePackId> const& preferences);

} // namespace FixtureLibPayload
