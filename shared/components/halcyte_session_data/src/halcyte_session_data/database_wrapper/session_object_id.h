#pragma once

#include <archive/strong_id.h>

namespace DatabaseWrapper {

// The id of a stored object of class T in its session array; the default id names no object.
template <typename T>
using SessionObjectId = Archive::Detail::StrongId<T, unsigned int, 0xFFFFFFFFu>;

} // namespace DatabaseWrapper
