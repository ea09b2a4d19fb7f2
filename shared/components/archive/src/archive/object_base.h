#pragma once

#include "archive_types.h"

class InStream;
class OutStream;

namespace Archive {

// The base of every stored object. A stored object is never changed in
// place: the database edits clones (clone()) and swaps them in at commit.
// Its object id is set by the database; a new object and a copy start
// without one (0xFFFFFFFF).
class ObjectBase
{
public:
    ObjectBase() = default;
    ObjectBase(ObjectBase const& other);
    // Keeps this object's own id: the id belongs to the slot, not the contents.
    ObjectBase& operator=(ObjectBase const& other);

    // The object's own fields; the base has none.
    virtual void load(InStream& in);
    virtual void save(OutStream& out) const;
    virtual unsigned int getInstanceTag() const;
    virtual ~ObjectBase();
    // A new heap copy of the same dynamic class; the caller owns it. The base
    // returns null: a class that does not override it cannot be edited.
    virtual ObjectBase* clone() const;

    static unsigned int _getClassTag();

    ObjectId getObjectId() const { return m_objectId; }
    void setObjectId(ObjectId id) { m_objectId = id; }

private:
    ObjectId m_objectId = NoId;
};

} // namespace Archive
