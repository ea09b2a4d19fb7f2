#pragma once

#include <fixture_library/internals/flat_fixture_mi_entry.h>
#include <fixture_library/manufacturers_cache.h>

// The factories of the session classes that the fixture library's own
// classes do not provide: each returns a new default object, untyped.
void* createFixtureLibraryDetail_FlatFixtureMiEntry();
void* createManufacturersCache();

// Hands the session classes' tags, registered names and factories to the
// class registry. Runs once among the static initialisers, before main.
void registerSessionClasses();
