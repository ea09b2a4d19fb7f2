#pragma once

#include "preset_editor_notifier.h"

#include <widgets/canvas/aspect_ratio_lock.h>

#include <gorvik_widgets/common/edges.h>
#include <gorvik_core/bitvector_fwd.h>

#include <QUuid>

#include <memory>

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

class PlatformDefinition;
class QRect;

// The edit buffer of the project's edit preset. The engine holds it through this interface, with only the
// operations the engine and the canvas call; the subsystem that owns it implements it.
class PresetEditor
{
public:
    virtual ~PresetEditor() = default;

    // The notification raised while the edit preset has no group mask.
    static QUuid const noGroupMaskNotificationId;

    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition) = 0;
    virtual void onProjectClosed() = 0;

    // Stores the rectangle (canvas pixels, inclusive corners) as the edit preset's active area. With no edges it
    // commits at once (or, unchanged, finishes the edit in progress); with the edges of a drag the commit is
    // gated; with any other edges it commits at once. An unchanged rectangle with edges is ignored.
    virtual void setActiveArea(QRect const& rect, Gorvik::Edges edges) = 0;
    // The lock that ties the active area's sides together.
    virtual AspectRatioLock activeAreaAspectRatioLock() const = 0;
    // Whether the edit preset's current input is locked to a signal; false without state for it.
    virtual bool isCurrentInputLocked() const = 0;
    // The active area becomes the whole current input, when it is locked; else nothing.
    virtual void resetActiveAreaToInput() = 0;
    // The active area becomes the whole canvas, when the editor has state for the current input; else nothing.
    virtual void resetActiveAreaToCanvas() = 0;
    // The groups (array 3) the edit preset applies to.
    virtual void setGroupMask(bitvector const& groupIds) = 0;
    // Whether the group (array 3) is in the edit preset's group mask; false
    // while the editor holds no mask.
    virtual bool isGroupInMask(unsigned int groupId) const
    {
        static_cast<void>(groupId);
        return false;
    }

    // The signals of the edit preset's changes and of the input lock; the
    // editor emits them, models connect to them.
    PresetEditorNotifier* notifier() { return &m_notifier; }

    // Committed changes, from the application object's change dispatch.
    virtual void onGroupArrayChange(Archive::ArrayChangeSignal const& signal) = 0;
    virtual void onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal) = 0;
    virtual void onEditPresetChange(Archive::ObjectChangeSignal const& signal) = 0;

private:
    PresetEditorNotifier m_notifier;
};
