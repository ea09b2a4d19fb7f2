#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector.h>

#include <QtGlobal>

#include <map>
#include <utility>

// Switches an override of colour values on or off for a set of objects of
// one array. prepare leaves out the objects already in the requested state
// and records what each of the others is to receive: switching on copies the
// values that applied until then, switching off keeps the object's own values
// so that undo brings them back. Each run flips the state, so redo and undo
// are the same code.
template <typename Record> class ColourOverrideCommand : public ArchiveCommand
{
public:
    quint32 targetArray() const { return m_array; }
    bitvector const& targets() const { return m_objects; }

protected:
    ColourOverrideCommand(TitleFunction title, quint32 array, bitvector const& objects, bool overridden)
        : ArchiveCommand(std::move(title))
        , m_array(array)
        , m_objects(objects)
        , m_overridden(overridden)
    {
    }

    quint32 m_array;
    bitvector m_objects;
    // The state the next run establishes.
    bool m_overridden;
    std::map<quint32, Record> m_records;
};
