#pragma once

#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/device_parameters/pid.h>

#include <list>
#include <map>

class InStream;
class OutStream;

// The device parameters of a fixture type in the order the type declares
// them, with an index by PID. Two entries may carry one PID; the index always
// names the first of them in list order. Copies hold their own entries and
// an index rebuilt over them.
class TemplateParameterList
{
public:
    using Entries = std::list<Parameter>;

    TemplateParameterList() = default;
    TemplateParameterList(TemplateParameterList const& other);
    TemplateParameterList& operator=(TemplateParameterList const& other);

    // Always adds a new entry. At the front it becomes the entry found for
    // its PID; at the back it is found only when its PID was not yet present.
    void addParameter(Parameter const& parameter, bool atFront);
    // The first entry carrying the PID, or null.
    Parameter const* find(PID const& pid) const;
    void buildParameterCache();

    Entries const& entries() const { return m_entries; }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear();

    // A list of tagged parameters. load replaces the entries; for streams of
    // format version 9 and below the "Orientation" parameter loses its
    // visibility, which those streams carried wrongly.
    void load(InStream& in);
    void save(OutStream& out) const;

private:
    Entries m_entries;
    std::map<PID, Entries::const_iterator> m_index;
};
