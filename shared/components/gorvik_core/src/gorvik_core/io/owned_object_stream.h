#pragma once

// The convention for an owned object streamed by pointer: an absent object is
// the NULL tag with an empty element; a present one is framed by its class
// tag, so that the reader can create it through the tag registry.
//
// T provides getInstanceTag(), save(OutStream&) const and load(InStream&);
// each class is registered with a factory that makes it as a T (createAs<T, X>
// and madeAs = &typeid(T)); a tag registered for anything else is refused.

#include "in_stream.h"
#include "out_stream.h"
#include "stream_tags.h"
#include "tag_registry.h"

#include <memory>
#include <typeinfo>

template <typename T>
void writeOwnedObject(OutStream& out, T const* object)
{
    if (!object) {
        out.writeStartTag(_TAG_NULL, false);
        out.writeEndTag(_TAG_NULL);
        return;
    }
    unsigned int const tag = object->getInstanceTag();
    out.writeStartTag(tag, true);
    object->save(out);
    out.writeEndTag(tag);
}

// Returns the new object (the caller owns it), or null for an absent one.
template <typename T>
std::unique_ptr<T> readOwnedObject(InStream& in)
{
    unsigned int const tag = in.peekTag();
    if (tag == _TAG_NULL) {
        in.readStartTag(_TAG_NULL);
        in.readEndTag(_TAG_NULL);
        return nullptr;
    }
    std::unique_ptr<T> object(static_cast<T*>(TagRegistry::makeObjectAs(tag, typeid(T))));
    in.readStartTag(tag);
    object->load(in);
    in.readEndTag(tag);
    return object;
}
