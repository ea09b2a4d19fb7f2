/*
 * Loads the chooser rows by walking the group array when a project opens, then passes later
 * changes to the base model with the same naming function, so loaded and updated rows read alike.
 */
#include "group_model.h"

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <list>

namespace {
GroupModel* groupModelInstance = nullptr;
} // namespace

GroupModel::GroupModel(QObject* parent)
    : ArchiveObjectModel(parent)
{
}

GroupModel::~GroupModel() = default;

GroupModel* GroupModel::get()
{
    if (groupModelInstance)
        return groupModelInstance;
    // Reached only while no model is installed; the static is a pointer, so no destructor runs at
    // exit.
    static GroupModel* const processModel = new GroupModel;
    return processModel;
}

void GroupModel::setInstance(GroupModel* model)
{
    groupModelInstance = model;
}

void GroupModel::onProjectOpened()
{
    std::list<ObjectEntry> entries;
    // Goes in first, so a project without groups still yields one row.
    entries.push_back(ObjectEntry{0xFFFFFFFFu, tr("None"), {}});
    Archive::TypedObjectIterator<Group> it = Archive::getIterator(Halcyte::GROUP_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next()) {
        unsigned int const id = it.current()->getObjectId();
        entries.push_back(ObjectEntry{id, Halcyte::groupName(id), it.current()});
    }
    resetEntries(entries);
}

void GroupModel::onProjectClosed()
{
    resetEntries({});
}

void GroupModel::onGroupArrayChange(Archive::ArrayChangeSignal const& signal)
{
    onArrayChange(signal, &Halcyte::groupName, {});
}
