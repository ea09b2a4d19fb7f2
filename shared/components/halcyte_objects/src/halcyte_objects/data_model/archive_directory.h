#pragma once

#include "directory.h"

#include <archive/object_base.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tagged_value_stream.h>

// The class tag of each stored directory instance: every instance that is
// stored specialises this with a std::integral_constant of its tag, beside
// the element class (a file-format constant, like every class tag).
template <typename T, unsigned int N>
struct ArchiveDirectoryTag;

// A directory stored as a project object. Its stream form is the empty
// base-object block (start and end tag 52) followed by the directory block
// (start tag 53, both maps, end tag 53), in every format version.
template <typename T, unsigned int N>
class ArchiveDirectory : public Archive::ObjectBase, public Directory<T, N>
{
public:
    static unsigned int _getClassTag() { return ArchiveDirectoryTag<T, N>::value; }
    unsigned int getInstanceTag() const override { return _getClassTag(); }

    void load(InStream& in) override
    {
        Archive::ObjectBase base;
        readTaggedValue(in, base);
        in.readStartTag(DirectoryBase::_getClassTag());
        DirectoryBase::load(in);
        in.readEndTag(DirectoryBase::_getClassTag());
    }

    void save(OutStream& out) const override
    {
        writeTaggedValue(out, Archive::ObjectBase());
        out.writeStartTag(DirectoryBase::_getClassTag(), true);
        DirectoryBase::save(out);
        out.writeEndTag(DirectoryBase::_getClassTag());
    }

    ArchiveDirectory* clone() const override { return new ArchiveDirectory(*this); }
};
