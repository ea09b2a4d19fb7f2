#pragma once

#include <gorvik_widgets/models/archive_object_event.h>

// Tells the application object that a preset (array 4) was recorded, so that
// the recording state ends and the preset can become the selection. Sent
// synchronously on the GUI thread.
class PresetRecordedEvent : public ArchiveObjectEvent
{
public:
    explicit PresetRecordedEvent(unsigned int presetId);
    ~PresetRecordedEvent() override;

    // Registered once, on first use.
    static QEvent::Type type();
};
