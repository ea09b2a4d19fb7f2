#pragma once

#include <functional>

namespace Archive {

// The application's callbacks on one database; each may be empty.
struct Notifier {
    // After every commit and remote edit, with the notifier lock held.
    std::function<void(unsigned int dbId)> edited;
    // With true before and false after the database writes itself.
    void (*saving)(unsigned int dbId, bool starting) = nullptr;
    // When an array starts writing a run of slotCount slots.
    void (*arraySaving)(unsigned int dbId, unsigned int arrayId, unsigned int slotCount) = nullptr;
    // For each slot an array writes.
    void (*objectSaving)(unsigned int dbId, unsigned int arrayId, unsigned int slot) = nullptr;
    // When a save that the database's own auto-save timer started failed;
    // the database's lastSaveFailure() says why.
    void (*saveFailed)(unsigned int dbId) = nullptr;
};

} // namespace Archive
