/*
 * Holds the lookup, stream form and class registration of a two-way numbering. The two maps are
 * stored one after the other and neither is derived from the other or checked against it on
 * loading, so code that fills them must keep them in step.
 */
#include "directory_base.h"
#include "archive_class_tags.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

void* createDirectoryBase()
{
    return new DirectoryBase;
}

// Constructed during static initialisation, which ties the class tag to the factory above.
TagRegistrar const s_directoryBaseRegistration(Archive::_TAG_DirectoryBase, QStringLiteral("DirectoryBase"),
                                               &createDirectoryBase,
                                               &typeid(DirectoryBase));

} // namespace

DirectoryBase::~DirectoryBase() = default;

Archive::ObjectId DirectoryBase::getId(decimal number) const
{
    // Matches the exact double: a number computed as 0.1 + 0.2 does not find an entry stored under
    // 0.3.
    auto const it = m_numberToId.find(number);
    return it == m_numberToId.end() ? Archive::NoId : it->second;
}

void DirectoryBase::load(InStream& in)
{
    // Both maps are read into locals first, so an exception while reading leaves the directory as
    // it was.
    std::map<double, quint32> numberToId;
    std::map<quint32, double> idToNumber;
    in >> numberToId >> idToNumber;
    m_numberToId.clear();
    for (auto const& entry : numberToId)
        m_numberToId.emplace(entry.first, entry.second);
    m_idToNumber.clear();
    for (auto const& entry : idToNumber)
        m_idToNumber.emplace(entry.first, entry.second);
}

void DirectoryBase::save(OutStream& out) const
{
    // Each map is a tagged element with its count before the pairs, in the order load reads them.
    // A single object 7 numbered 1.5 gives 1, 1.5, 7 and then 1, 7, 1.5.
    out.writeStartTag(_TAG_map, true);
    out << quint32(m_numberToId.size());
    for (auto const& entry : m_numberToId)
        out << double(entry.first) << quint32(entry.second);
    out.writeEndTag(_TAG_map);
    out.writeStartTag(_TAG_map, true);
    out << quint32(m_idToNumber.size());
    for (auto const& entry : m_idToNumber)
        out << quint32(entry.first) << double(entry.second);
    out.writeEndTag(_TAG_map);
}

unsigned int DirectoryBase::getInstanceTag() const
{
    return Archive::_TAG_DirectoryBase;
}

unsigned int DirectoryBase::_getClassTag()
{
    return Archive::_TAG_DirectoryBase;
}
