#pragma once

#include "archive_types.h"

#include <tuple>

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

} // namespace Archive

Q_DECLARE_METATYPE(Archive::ObjectTag)
