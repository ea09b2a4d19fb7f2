#pragma once

#include <commands/archive_command.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <utility>

// A value-swap command on one field of a project singleton (one object at a
// fixed tag): the same edit serves redo and undo by exchanging the held value
// with the stored one. prepare is the base's (always); a class that must
// refuse an unchanged value returns differs() from its own prepare. A missing
// object ends the run as the database's find error, without a commit.
template <typename Object, typename T>
class SingletonFieldCommand : public ArchiveCommand
{
public:
    using Field = T Object::*;

protected:
    SingletonFieldCommand(TitleFunction title, Archive::ObjectTag const& tag, Field field, T value,
                          QUndoCommand* parent = nullptr)
        : ArchiveCommand(std::move(title), parent)
        , m_tag(tag)
        , m_field(field)
        , m_value(std::move(value))
    {
    }

    // The committed object, null without it.
    Archive::ConstObjectPtr<Object> committed() const { return Archive::ConstObjectPtr<Object>(Archive::get(m_tag)); }

    // Whether the held value differs from the committed one; false without
    // the object.
    bool differs() const
    {
        Archive::ConstObjectPtr<Object> const object = committed();
        return object && !((*object).*m_field == m_value);
    }

    T const& value() const { return m_value; }

    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit()
    {
        Archive::ObjectPtr<Object> const object(Archive::getMod(m_tag));
        if (!object)
            throw Archive::archive_exception(Archive::FindError, m_tag.getObjId(), m_tag.getArrayId(),
                                             m_tag.getDbId());
        std::swap((*object).*m_field, m_value);
    }

    Archive::ObjectTag m_tag;
    Field m_field;
    T m_value;
};
