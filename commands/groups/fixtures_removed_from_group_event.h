#pragma once

#include <gorvik_widgets/models/archive_object_event.h>

// Tells the application object that fixtures are about to leave their
// groups, so that it can update the selection: the id set names the
// fixtures (array 2). Commands send it synchronously
// (QCoreApplication::sendEvent) before their edit context opens. GUI thread.
class FixturesRemovedFromGroupEvent : public ArchiveObjectEvent
{
public:
    FixturesRemovedFromGroupEvent(unsigned int arrayId, unsigned int objectId);
    ~FixturesRemovedFromGroupEvent() override;

    // Registered once, on first use.
    static QEvent::Type type();
};
