#include "stored_object_io_p.h"
#include "archive_class_tags.h"
#include "object_base.h"

#include <gorvik_core/io/owned_object_stream.h>

#include <QString>

#include <stdexcept>

namespace Archive {

namespace {

// The registry hands out untyped objects, so a tag read from a damaged file
// must not name one of the archive's own creatable classes that are not
// stored objects: treating those as ObjectBase would be undefined.
bool isForeignArchiveClass(unsigned int tag)
{
    return tag == _TAG_DirectoryBase || tag == _TAG_ObjectTag;
}

} // namespace

void writeStoredObject(OutStream& out, ObjectBase const* object)
{
    writeOwnedObject(out, object);
}

std::unique_ptr<ObjectBase> readStoredObject(InStream& in)
{
    unsigned int const tag = in.peekTag();
    if (isForeignArchiveClass(tag))
        throw std::runtime_error(QStringLiteral("Not a stored object class, id %1").arg(tag).toStdString());
    return readOwnedObject<ObjectBase>(in);
}

} // namespace Archive
