#pragma once

#include <archive/database_initialiser.h>

#include <vector>

// The identity and layout of the session database: the in-memory mirror of a
// connected processor's session-scoped data.
namespace SessionArchive::Detail {

// The session database's id, fixed so that nothing else takes it.
constexpr unsigned int databaseId = 65000;

// The session arrays.
constexpr unsigned int fixtureLibraryArray = 1;
constexpr unsigned int mirroredArray = 2;
constexpr unsigned int notificationSettingsArray = 3;

struct Initialisers {
    Archive::DatabaseInitialiser properties;
    // Ends with the closing entry (array id 0xFFFFFFFF).
    std::vector<Archive::ArrayInitialiser> arrays;
};

// A copy of the session database's properties and arrays, built once.
Initialisers getInitialisers();

} // namespace SessionArchive::Detail
