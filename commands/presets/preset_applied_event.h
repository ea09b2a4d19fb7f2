#pragma once

#include <gorvik_widgets/models/archive_object_event.h>

// Tells the application object that a preset (array 4) was applied. With the
// flag set, the preset editor's group mask becomes the event's group ids.
// Sent synchronously on the GUI thread.
class PresetAppliedEvent : public ArchiveObjectEvent
{
public:
    PresetAppliedEvent(unsigned int presetId, bitvector groupIds, bool setGroupMask);
    ~PresetAppliedEvent() override;

    // Registered once, on first use.
    static QEvent::Type type();

    bitvector const& groupIds() const { return m_groupIds; }
    bool setsGroupMask() const { return m_setGroupMask; }

private:
    bitvector m_groupIds;
    bool m_setGroupMask;
};
