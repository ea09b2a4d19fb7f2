#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QtGlobal>

#include <map>
#include <set>

class InStream;

// Readers of the two older forms in which templates stored their sub-device
// types, each key bare (manufacturer, family, product) rather than tagged.
// Each wraps the container it fills; reading empties it first.

// Format versions 30 to 34: a set of keys, without groups.
struct OldShowsPreVersion35 {
    std::set<FixTemplateKey>& keys;
};

// Format versions 35 to 200: a map of keys to their groups.
struct OldShowsPreVersion201 {
    std::map<FixTemplateKey, quint32>& subDevices;
};

InStream& operator>>(InStream& in, OldShowsPreVersion35& form);
InStream& operator>>(InStream& in, OldShowsPreVersion201& form);
