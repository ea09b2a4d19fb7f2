#pragma once

namespace Archive {

class PointerBase;

// An observer of one database's changes, installed by the replication layer
// (Database::setController; not owned). Called with the database's edit,
// write and read locks held during a commit: it must not call back into the
// database's edit operations.
class Controller
{
public:
    virtual ~Controller();

    // A local commit starts; editTime is its edit time.
    virtual void beginEdit(unsigned int editTime) = 0;
    // The local commit has been applied.
    virtual void endEdit() = 0;
    // The local commit failed and nothing was applied.
    virtual void cancelEdit() = 0;
    // An object id was allocated or reserved.
    virtual void allocateId(unsigned int arrayId, unsigned int objId) = 0;
    // An allocated id was given back.
    virtual void recoverId(unsigned int arrayId, unsigned int objId) = 0;
    // A changed object was swapped in; the handle carries its new sequence number and edit time.
    virtual void objectChanged(unsigned int arrayId, PointerBase& object) = 0;
    // An object was inserted or restored.
    virtual void objectInserted(unsigned int arrayId, PointerBase& object) = 0;
    // An object was removed; sequence is the sequence number it had.
    virtual void objectRemoved(unsigned int arrayId, unsigned int objId, unsigned int sequence) = 0;
};

} // namespace Archive
