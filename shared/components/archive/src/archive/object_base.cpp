/*
 * Gives stored objects their do-nothing defaults and registers the base class with its factory
 * during static initialisation.
 */
#include "object_base.h"
#include "archive_class_tags.h"

#include <gorvik_core/io/tag_registry.h>

namespace Archive {

namespace {

void* createObjectBase()
{
    return new ObjectBase;
}

TagRegistrar const s_objectBaseRegistration(_TAG_ObjectBase, QStringLiteral("ObjectBase"), &createObjectBase,
                                            &typeid(ObjectBase));

} // namespace

// The other object's id is deliberately not copied: m_objectId takes its member default, NoId. A
// defaulted copy constructor would duplicate the id.
ObjectBase::ObjectBase(ObjectBase const&)
{
}

ObjectBase& ObjectBase::operator=(ObjectBase const&)
{
    return *this;
}

ObjectBase::~ObjectBase() = default;

void ObjectBase::load(InStream&)
{
}

void ObjectBase::save(OutStream&) const
{
}

unsigned int ObjectBase::getInstanceTag() const
{
    return _TAG_ObjectBase;
}

ObjectBase* ObjectBase::clone() const
{
    return nullptr;
}

unsigned int ObjectBase::_getClassTag()
{
    return _TAG_ObjectBase;
}

} // namespace Archive
