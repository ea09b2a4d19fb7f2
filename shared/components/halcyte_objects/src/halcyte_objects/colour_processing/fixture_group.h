#pragma once

#include <QtGlobal>

#include <optional>

// The group of a fixture of the current database: none when the fixture
// does not exist, is in no group, or no database is open. Call it on the
// thread that owns the database.
std::optional<quint32> fixtureGroup(quint32 fixtureNumber);
