#pragma once

#include "value_database.h"

#include <commands/archive_command.h>

#include <archive/object_access.h>

#include <QObject>

#include <utility>

// A value-swap command: one edit serves redo and undo by exchanging the value
// it holds with the stored one; it refuses silently when nothing would change.
// Mergeable when Mergeable is true: consecutive commands fold into the oldest.
template <bool Mergeable>
class SetValueCommand : public ArchiveCommand
{
public:
    SetValueCommand(unsigned int objectId, int value, char const* title = "Set Value")
        : ArchiveCommand([title] { return QObject::tr(title); })
        , m_objectId(objectId)
        , m_value(value)
    {
    }

    int id() const override
    {
        if (!Mergeable)
            return ArchiveCommand::id();
        static int const id_ = nextMergeId();
        return id_;
    }
    bool mergeWith(QUndoCommand const*) override { return Mergeable; }

    bool prepare() override
    {
        Archive::ConstObjectPtr<StoredValue> const stored = Archive::get(kValueArray, m_objectId, 0);
        return stored && stored->value != m_value;
    }

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit()
    {
        Archive::ObjectPtr<StoredValue> const stored = Archive::getMod(kValueArray, m_objectId, 0);
        std::swap(stored->value, m_value);
    }

    unsigned int m_objectId;
    int m_value;
};
