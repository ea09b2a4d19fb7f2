#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/failover/failover_properties.h>

#include <archive/object_ptr.h>

// Puts every failover setting back to its default. The first run writes the
// defaults and keeps the version from before; every later run swaps whole
// versions.
class ResetFailoverToDefaultsCommand : public ArchiveCommand
{
public:
    ResetFailoverToDefaultsCommand();
    ~ResetFailoverToDefaultsCommand() override;

    // False, silently, when every setting already has its default.
    bool prepare() override;

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    Archive::ConstObjectPtr<FailoverProperties> m_version;
};
