#pragma once

#include <commands/archive_command.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QUndoCommand>

#include <map>
#include <type_traits>
#include <utility>

namespace GenericCommands {

// One property of the stored objects of class T, which live in one array:
// a const getter (returning the value or a const reference to it) and a
// setter taking the value.
template <typename T, typename Getter, typename Setter>
struct Property {
    using Object = T;
    using Value = std::decay_t<std::invoke_result_t<Getter, T const&>>;

    unsigned int arrayId;
    Getter getter;
    Setter setter;
};

template <typename T, typename Getter, typename Setter>
Property<T, Getter, Setter> makeProperty(unsigned int arrayId, Getter getter, Setter setter)
{
    return Property<T, Getter, Setter>{arrayId, getter, setter};
}

// Sets one property of stored objects: made with the new value for every
// target whose value differs (a missing object adds nothing), redo and undo
// both exchange the held values with the stored ones. With Mergeable false
// consecutive edits stay separate undo steps; with it true an edit of the
// same targets merges into the one before, which keeps the values from
// before the first. GUI thread.
template <typename P, bool Mergeable = false>
class SetPropertyCommand : public ArchiveCommand
{
public:
    using Value = typename P::Value;
    using Object = typename P::Object;

    SetPropertyCommand(TitleFunction title, P property)
        : ArchiveCommand(std::move(title))
        , m_property(property)
    {
    }

    void addTarget(unsigned int objectId, Value const& value)
    {
        Archive::ConstObjectPtr<Object> const object(
            Archive::get(m_property.arrayId, objectId, Archive::CurrentDatabase));
        if (object && ((*object).*m_property.getter)() != value)
            m_values.emplace(objectId, value);
    }

    // Refuses silently when no object would change.
    bool prepare() override { return !m_values.empty(); }

    int id() const override
    {
        static int const setPropertyId = nextMergeId();
        return setPropertyId;
    }

    bool mergeWith(QUndoCommand const* other) override
    {
        if (!Mergeable || other->id() != id())
            return false;
        auto const& values = static_cast<SetPropertyCommand const*>(other)->m_values;
        if (values.size() != m_values.size())
            return false;
        for (auto const& entry : values) {
            if (m_values.count(entry.first) == 0)
                return false;
        }
        return true;
    }

    // Object id to the value the next run writes.
    std::map<unsigned int, Value> const& values() const { return m_values; }

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit()
    {
        for (auto& [objectId, value] : m_values) {
            Archive::ObjectPtr<Object> const object(
                Archive::getMod(m_property.arrayId, objectId, Archive::CurrentDatabase));
            if (!object)
                throw Archive::archive_exception(Archive::FindError, objectId, m_property.arrayId,
                                                 Archive::CurrentDatabase);
            Value previous = ((*object).*m_property.getter)();
            ((*object).*m_property.setter)(value);
            value = std::move(previous);
        }
    }

    P m_property;
    std::map<unsigned int, Value> m_values;
};

} // namespace GenericCommands
