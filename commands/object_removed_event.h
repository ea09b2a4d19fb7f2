#pragma once

#include <gorvik_widgets/models/archive_object_event.h>

// Tells the application object that objects of one array are about to be
// removed, so that the selection and the views drop them first. Commands send
// it synchronously (QCoreApplication::sendEvent) before their edit context
// opens. The payload, when set, is an Archive::ObjectBitvectorMap naming
// objects of further arrays that go with them.
class ObjectRemovedEvent : public ArchiveObjectEvent
{
public:
    ObjectRemovedEvent(unsigned int arrayId, unsigned int objectId);
    // The objects whose bits are set, with the set's own bit count.
    ObjectRemovedEvent(unsigned int arrayId, bitvector const& objectIds);
    ~ObjectRemovedEvent() override;

    // Registered once, on first use.
    static QEvent::Type type();
};
