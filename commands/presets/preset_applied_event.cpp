#include <commands/presets/preset_applied_event.h>

#include <utility>

PresetAppliedEvent::PresetAppliedEvent(unsigned int presetId, bitvector groupIds, bool setGroupMask)
    : ArchiveObjectEvent(type(), 4, presetId)
    , m_groupIds(std::move(groupIds))
    , m_setGroupMask(setGroupMask)
{
}

PresetAppliedEvent::~PresetAppliedEvent() = default;

QEvent::Type PresetAppliedEvent::type()
{
    static QEvent::Type const registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
