/*
 * Streams object tags as three 32-bit numbers and registers the class with its factory during
 * static initialisation.
 */
#include "object_tag.h"
#include "archive_class_tags.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace Archive {

namespace {

void* createObjectTag()
{
    return new ObjectTag;
}

TagRegistrar const s_objectTagRegistration(_TAG_ObjectTag, QStringLiteral("ObjectTag"), &createObjectTag,
                                           &typeid(ObjectTag));

} // namespace

void ObjectTag::load(InStream& in)
{
    // Read through quint32 locals, which fix the width in the stream whatever the id types are.
    quint32 arrayId = 0;
    quint32 objId = 0;
    quint32 dbId = 0;
    in >> arrayId >> objId >> dbId;
    m_arrayId = arrayId;
    m_objId = objId;
    m_dbId = dbId;
}

void ObjectTag::save(OutStream& out) const
{
    // The order must match load(); it differs from the database-first order used for comparing.
    out << quint32(m_arrayId) << quint32(m_objId) << quint32(m_dbId);
}

unsigned int ObjectTag::getInstanceTag() const
{
    return _TAG_ObjectTag;
}

unsigned int ObjectTag::_getClassTag()
{
    return _TAG_ObjectTag;
}

} // namespace Archive
