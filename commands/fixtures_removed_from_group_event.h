#pragma once

#include <gorvik_widgets/models/archive_object_event.h>

// Tells the application object that fixtures (array 2, the event's ids) left
// their group, so that they leave the selection. Sent synchronously on the
// GUI thread.
class FixturesRemovedFromGroupEvent : public ArchiveObjectEvent
{
public:
    explicit FixturesRemovedFromGroupEvent(bitvector const& fixtureIds);
    ~FixturesRemovedFromGroupEvent() override;

    // Registered once, on first use.
    static QEvent::Type type();
};
