#pragma once

#include "archive_types.h"

#include <tuple>
#include <type_traits>

class InStream;
class OutStream;

namespace Archive {

// Names one stored object: database, array and object id. The default tag
// names nothing (all three 0xFFFFFFFF); database id 0 addresses whichever
// database is current when the tag is used.
class ObjectTag
{
public:
    constexpr ObjectTag() = default;
    constexpr ObjectTag(DatabaseId dbId, ArrayId arrayId, ObjectId objId)
        : m_dbId(dbId)
        , m_arrayId(arrayId)
        , m_objId(objId)
    {
    }

    constexpr DatabaseId getDbId() const { return m_dbId; }
    constexpr ArrayId getArrayId() const { return m_arrayId; }
    constexpr ObjectId getObjId() const { return m_objId; }

    // Streamed as array id, object id, database id.
    void load(InStream& in);
    void save(OutStream& out) const;
    unsigned int getInstanceTag() const;
    static unsigned int _getClassTag();

    bool operator==(ObjectTag const& other) const { return key() == other.key(); }
    bool operator!=(ObjectTag const& other) const { return key() != other.key(); }
    bool operator<(ObjectTag const& other) const { return key() < other.key(); }

private:
    std::tuple<DatabaseId, ArrayId, ObjectId> key() const { return std::make_tuple(m_dbId, m_arrayId, m_objId); }

    DatabaseId m_dbId = NoId;
    ArrayId m_arrayId = NoId;
    ObjectId m_objId = NoId;
};

// A tag that also names the class of the object stored at it. The typed
// reads of object_access.h hand out handles of that class, and a handle of
// one class does not convert to a handle of an unrelated one
// (object_ptr.h), so reading or editing the object as another class does
// not compile. T may be incomplete where the tag is declared.
template <typename T>
class TypedObjectTag : public ObjectTag
{
public:
    using Object = T;

    constexpr TypedObjectTag(DatabaseId dbId, ArrayId arrayId, ObjectId objId)
        : ObjectTag(dbId, arrayId, objId)
    {
    }
};

// Whether an object of class U may be stored at a tag of type Tag: anything
// at an untyped tag, an object of the named class (or of one derived from
// it) at a typed one.
template <typename Tag, typename U>
inline constexpr bool tagHolds = true;
template <typename T, typename U>
inline constexpr bool tagHolds<TypedObjectTag<T>, U> = std::is_base_of<T, U>::value;

} // namespace Archive

Q_DECLARE_METATYPE(Archive::ObjectTag)
