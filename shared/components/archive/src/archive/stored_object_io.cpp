#include "stored_object_io_p.h"
#include "object_base.h"

#include <gorvik_core/io/owned_object_stream.h>

namespace Archive {

void writeStoredObject(OutStream& out, ObjectBase const* object)
{
    writeOwnedObject(out, object);
}

std::unique_ptr<ObjectBase> readStoredObject(InStream& in)
{
    // Only classes registered as stored objects are created: a tag of any
    // other class in a damaged file is refused by the registry.
    return readOwnedObject<ObjectBase>(in);
}

} // namespace Archive
