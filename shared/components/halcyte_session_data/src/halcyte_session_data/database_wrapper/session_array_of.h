#pragma once

namespace DatabaseWrapper::ArchiveInterface {

// The session array that holds the objects of class T: each stored session
// class that is read or written through the accessors specialises it with
// `static constexpr unsigned int value`.
template <typename T>
struct SessionArrayOf;

} // namespace DatabaseWrapper::ArchiveInterface
