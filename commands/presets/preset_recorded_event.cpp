#include <commands/presets/preset_recorded_event.h>

PresetRecordedEvent::PresetRecordedEvent(unsigned int presetId)
    : ArchiveObjectEvent(type(), 4, presetId)
{
}

PresetRecordedEvent::~PresetRecordedEvent() = default;

QEvent::Type PresetRecordedEvent::type()
{
    static QEvent::Type const registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}
