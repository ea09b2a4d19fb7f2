/*
 * Stores the bytes of the canvas background image in the project stream and registers a factory
 * under the class tag during static initialisation, so that an object can be created from its tag.
 */
#include "archive_image_data.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_archiveImageDataFactory(ArchiveImageData::_getClassTag(), &createArchiveImageData,
                                                    &typeid(Archive::ObjectBase));

} // namespace

void ArchiveImageData::load(InStream& in)
{
    // Must come first: a block left unread would be taken for the start of the image bytes.
    Halcyte::skipLegacyObjectBaseBlock(in);
    in >> imageData;
}

void ArchiveImageData::save(OutStream& out) const
{
    out << imageData;
}

unsigned int ArchiveImageData::getInstanceTag() const
{
    return _getClassTag();
}

ArchiveImageData* ArchiveImageData::clone() const
{
    return new ArchiveImageData(*this);
}

void* createArchiveImageData()
{
    return createAs<Archive::ObjectBase, ArchiveImageData>();
}
