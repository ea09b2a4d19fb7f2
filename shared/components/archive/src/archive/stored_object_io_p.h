#pragma once

#include <memory>

class InStream;
class OutStream;

namespace Archive {

class ObjectBase;

// A stored object inside a stream: the NULL element for no object, else the
// object's class tag framing its fields. Shared by array files and
// single-object files.
void writeStoredObject(OutStream& out, ObjectBase const* object);
// Null for the NULL element. Creates the object through the tag registry;
// a tag that is unknown, not creatable or registered by a class that is not
// a stored object throws std::runtime_error, as do stream errors.
std::unique_ptr<ObjectBase> readStoredObject(InStream& in);

} // namespace Archive
