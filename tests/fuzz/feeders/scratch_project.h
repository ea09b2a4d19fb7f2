#pragma once

#include <main/project/halcyte_project.h>

#include <QString>
#include <QUuid>

// A project whose working folders live below a folder of the caller's
// choice and whose UUID is given, so that files can be packed and expanded
// without a database.
class ScratchProject : public HalcyteProject
{
public:
    ScratchProject(QString const& parent, QUuid const& uuid);

    QString getWorkingFolderParentPath() const override;
    QUuid getProjectUuid() const override;

private:
    QString m_parent;
    QUuid m_uuid;
};
