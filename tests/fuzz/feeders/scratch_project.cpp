/*
 * Answers the project's path and UUID queries with the values given at construction.
 */
#include "scratch_project.h"

ScratchProject::ScratchProject(QString const& parent, QUuid const& uuid)
    : m_parent(parent)
    , m_uuid(uuid)
{
}

QString ScratchProject::getWorkingFolderParentPath() const
{
    return m_parent;
}

QUuid ScratchProject::getProjectUuid() const
{
    return m_uuid;
}
