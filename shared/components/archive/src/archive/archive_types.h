#pragma once

#include <QMetaType>

// The numbers that address databases, their arrays and the objects in them.
namespace Archive {

using DatabaseId = unsigned int;
using ArrayId = unsigned int;
using ObjectId = unsigned int;

// No database, array or object; also an object not yet placed in an array.
constexpr unsigned int NoId = 0xFFFFFFFFu;
// Where a database is looked up, 0 stands for the current database.
constexpr DatabaseId CurrentDatabase = 0;

} // namespace Archive
