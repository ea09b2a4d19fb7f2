#pragma once

#include <gorvik_widgets/models/archive_object_event.h>

// Tells the application object that objects of one array were created, so
// that it can select them. Commands send it synchronously
// (QCoreApplication::sendEvent) after the first commit of their edit.
class ObjectCreatedEvent : public ArchiveObjectEvent
{
public:
    ObjectCreatedEvent(unsigned int arrayId, unsigned int objectId, bool flag = false);
    ~ObjectCreatedEvent() override;

    // Registered once, on first use.
    static QEvent::Type type();

    // Free for the sender; the group and layer commands leave it false.
    bool flag() const { return m_flag; }

private:
    bool m_flag;
};
