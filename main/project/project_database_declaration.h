#pragma once

#include <archive/database_initialiser.h>

#include <vector>

// How the project database is declared to the object database: its file
// layout and auto-save timing, and its table of nineteen arrays (ids 7 and
// 13 have none). Arrays whose options word is 0x3FFFFFFF live in memory only
// and are never loaded or saved.
namespace ProjectDatabaseDeclaration {

inline constexpr unsigned int memoryOnly = 0x3FFFFFFFu;

Archive::DatabaseInitialiser declaration();
// In declaration order, ended by the entry with id 0xFFFFFFFF.
std::vector<Archive::ArrayInitialiser> arrays();

} // namespace ProjectDatabaseDeclaration
