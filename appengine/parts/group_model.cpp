#include "group_model.h"

namespace {
GroupModel* groupModelInstance = nullptr;
} // namespace

GroupModel* GroupModel::get()
{
    return groupModelInstance;
}

void GroupModel::setInstance(GroupModel* model)
{
    groupModelInstance = model;
}
