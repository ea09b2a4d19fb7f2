#pragma once

#include <gorvik_core/bitvector_fwd.h>

#include <QUuid>

#include <memory>

class PlatformDefinition;

// The edit buffer of the project's edit preset. The engine holds it through this interface, with only the
// operations the engine calls; the subsystem that owns it implements it.
class PresetEditor
{
public:
    virtual ~PresetEditor() = default;

    // The notification raised while the edit preset has no group mask.
    static QUuid const noGroupMaskNotificationId;

    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) = 0;
    virtual void onProjectClosed() = 0;
    // The groups (array 3) the edit preset applies to.
    virtual void setGroupMask(bitvector const& groupIds) = 0;
};
