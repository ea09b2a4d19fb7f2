#include "template_parameter_list.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>

#include <iterator>

namespace {

// The last stream format version whose "Orientation" parameter is shown wrongly.
constexpr quint16 lastVisibleOrientationVersion = 9;
constexpr quint16 orientationPidId = 400;

} // namespace

TemplateParameterList::TemplateParameterList(TemplateParameterList const& other)
    : m_entries(other.m_entries)
{
    buildParameterCache();
}

TemplateParameterList& TemplateParameterList::operator=(TemplateParameterList const& other)
{
    if (this != &other) {
        m_entries = other.m_entries;
        buildParameterCache();
    }
    return *this;
}

void TemplateParameterList::addParameter(Parameter const& parameter, bool atFront)
{
    if (atFront) {
        m_entries.push_front(parameter);
        m_index[parameter.pid()] = m_entries.cbegin();
    } else {
        m_entries.push_back(parameter);
        m_index.emplace(parameter.pid(), std::prev(m_entries.cend()));
    }
}

Parameter const* TemplateParameterList::find(PID const& pid) const
{
    auto const found = m_index.find(pid);
    return found == m_index.end() ? nullptr : &*found->second;
}

void TemplateParameterList::buildParameterCache()
{
    m_index.clear();
    for (auto entry = m_entries.cbegin(); entry != m_entries.cend(); ++entry)
        m_index.emplace(entry->pid(), entry);
}

void TemplateParameterList::clear()
{
    m_entries.clear();
    m_index.clear();
}

void TemplateParameterList::load(InStream& in)
{
    clear();
    in.readStartTag(_TAG_list);
    quint32 count = 0;
    in >> count;
    // No room is set aside by the stored count: a damaged count fails on the
    // missing data instead of allocating for it.
    for (quint32 i = 0; i < count; ++i) {
        Parameter parameter;
        in.readStartTag(Parameter::_getClassTag());
        parameter.load(in);
        in.readEndTag(Parameter::_getClassTag());
        m_entries.push_back(parameter);
    }
    in.readEndTag(_TAG_list);

    if (in.version() <= lastVisibleOrientationVersion) {
        for (Parameter& parameter : m_entries) {
            if (parameter.pid().id == orientationPidId)
                parameter.setProperties(parameter.properties() & ~Parameter::Properties(Parameter::Visible));
        }
    }
    buildParameterCache();
}

void TemplateParameterList::save(OutStream& out) const
{
    out.writeStartTag(_TAG_list, true);
    out << quint32(m_entries.size());
    for (Parameter const& parameter : m_entries) {
        out.writeStartTag(Parameter::_getClassTag(), true);
        parameter.save(out);
        out.writeEndTag(Parameter::_getClassTag());
    }
    out.writeEndTag(_TAG_list);
}
