#pragma once

#include "array_change_signal.h"
#include "archive_types.h"
#include "id_allocator.h"
#include "pointer_base.h"

#include <gorvik_core/bitvector_fwd.h>
#include <gorvik_core/transponder_list.h>

#include <QString>

#include <boost/dynamic_bitset.hpp>

#include <map>
#include <set>
#include <vector>

class InStream;
class OutStream;
class QDir;

namespace Archive {

class Database;
struct Notifier;

// The objects of one numbered array of a database: a table of slots indexed
// by object id, each holding the committed version of an object with its
// sequence number and edit time. Around it the array hands out ids, keeps the
// working copies of every open edit context (keyed by thread), checks and
// applies the changes of commits and remote edits, reports them to its
// database, collects the change signals sent after a commit and computes the
// checksum that synchronisation compares.
//
// Not thread-safe by itself: its database calls it only under the database
// lock each operation needs. Owned by its database.
class Array
{
public:
    // One edit context's versions of this array's objects: changed copies,
    // added or restored objects, or the removed marker.
    using EditArray = std::map<ObjectId, PointerBase>;

    // Options: bit 31 binary stream, bits 0 to 29 objects per file.
    static constexpr unsigned int BinaryOption = 0x80000000u;
    static constexpr unsigned int TextOption = 0x40000000u;
    static constexpr unsigned int ObjectsPerFileMask = 0x3FFFFFFFu;
    // Objects-per-file value of an array that is never stored.
    static constexpr unsigned int TransientArray = 0x3FFFFFFFu;
    // Loaded and remote ids may lie above the capacity, but never beyond
    // this many times it (and at least MinimumIdLimit): a damaged file or
    // message must not make the table grow without bound.
    static constexpr unsigned long IdLimitFactor = 16;
    static constexpr unsigned long MinimumIdLimit = 65536;

    Array(ArrayId id, unsigned long capacity);
    ~Array();
    Array(Array const&) = delete;
    Array& operator=(Array const&) = delete;

    ArrayId getId() const { return m_id; }
    void setArchiveOptions(Database* database, unsigned int options, QString const& name);
    // Returns the previous binary bit.
    bool setStreamBinary(bool binary);
    unsigned int getOptions() const { return m_options; }
    bool isStreamBinary() const { return (m_options & BinaryOption) != 0; }
    // False for an array that is never stored.
    bool isPersisted() const { return (m_options & ObjectsPerFileMask) != TransientArray; }
    QString const& getName() const { return m_name; }
    Database* getDatabase() const { return m_database; }
    // The id of the owning database, 0xFFFFFFFF without one.
    DatabaseId getDatabaseId() const;

    // The number of ids that may be allocated (the highest allowed id + 1).
    unsigned long getCapacity() const { return (unsigned long)m_allocator.highest() + 1; }
    // Ids at or above this are refused wherever they would grow the table.
    ObjectId idLimit() const { return m_idLimit; }
    int getObjectCount() const { return m_objectCount; }
    std::size_t getSlotCount() const { return m_slots.size(); }
    IdAllocator const& idAllocator() const { return m_allocator; }
    // Bit i set when object id i changed since the array was last saved.
    bitvector const& modifiedIds() const { return m_modifiedIds; }
    bool hasFormatMismatch() const { return m_formatMismatch; }

    // Drops every slot and object and restarts the ids; edit arrays and
    // pending changes stay.
    void clear();

    // Allocates a new id when id is 0xFFFFFFFF, else reserves the given one;
    // false when none is left, the id is taken or its slot holds an object.
    // Success is reported to the database.
    bool checkOrAllocateId(unsigned int& id);
    // Gives an id back (reported to the database); error 10 when its slot holds an object.
    void recoverId(unsigned int id);

    // Committed reads.
    // A copy of the slot; empty with sequence number and edit time 0 beyond the table.
    PointerBase getObject(ObjectId id) const;
    unsigned int getObjectSequenceNum(ObjectId id) const;
    // A deep copy of the object with the slot's sequence number and edit time
    // and the same object id; empty when there is no object or it cannot be cloned.
    PointerBase cloneObject(ObjectId id) const;
    // The next (previous) object after (before) id; 0xFFFFFFFF starts at the
    // first (last) slot. Error 12 for an id beyond the table.
    PointerBase findNext(ObjectId id) const;
    PointerBase findBack(ObjectId id) const;
    unsigned int getCrc() const;

    // Edit arrays, keyed by the owning thread (currentThreadKey()).
    EditArray* findEditArray(quint32 key);
    EditArray const* findEditArray(quint32 key) const;
    EditArray& createEditArray(quint32 key);
    void destroyEditArray(quint32 key);

    // Reads as the calling thread's edit context sees the array: its entries
    // override the slots and its removed markers hide objects.
    PointerBase findEdit(ObjectId id) const;
    PointerBase findNextEdit(ObjectId id) const;
    PointerBase findBackEdit(ObjectId id) const;

    // Each change has a check that only answers and an apply that throws;
    // an apply that throws leaves the slot unchanged.
    bool checkSwap(ObjectId id, unsigned int sequence, bool force) const;
    void swap(ObjectId id, PointerBase& object, unsigned int editTime, bool force);
    bool checkInsert(ObjectId id, unsigned int sequence, bool force) const;
    void insert(ObjectId id, PointerBase& object, unsigned int editTime, bool force);
    // Forced on a missing object, makes the slot consistent first (reserves
    // and gives back the id, grows the table), hence not const.
    bool checkRemove(ObjectId id, unsigned int sequence, bool force);
    void remove(ObjectId id, unsigned int sequence, unsigned int editTime, bool force, PointerBase* unused = nullptr);
    bool checkRestore(ObjectId id, unsigned int sequence) const;
    void restore(ObjectId id, PointerBase& object, unsigned int editTime);

    // The changes collected since the last take, in object id order; an id
    // changed twice keeps its first record.
    void clearPendingSignals();
    void takePendingSignals(ArrayObjectChangeSet& out);
    // Sends one object signal per change in id order to the object watchers
    // (keyed by object id: the watchers joined without a key and those of
    // the changed object), then one array signal to the array watchers; nothing for an empty set.
    // The set is left empty.
    void sendPendingSignals(ArrayObjectChangeSet& changes);

    TransponderList& objectWatchers() { return m_objectWatchers; }
    TransponderList& arrayWatchers() { return m_arrayWatchers; }

    // Persistence. An array record holds slots with their ids, sequence
    // numbers and edit times; an array is stored as one record in a single
    // database file, or in the database folder as one file NAME.SUFFIX or as
    // a subfolder NAME of files "s-e.SUFFIX" ("s.SUFFIX" for one slot per
    // file) of one block of slots each. Saving runs under the database's
    // write lock, loading while the database is being opened.

    // Writes the record of the slots [first, end).
    void saveArrayFile(OutStream& out, std::size_t first, std::size_t end, Notifier const& notifier) const;
    // Reads one record into the array; a slot's place comes from its id.
    // Error 9 for an id at or above idLimit() or for a slot given twice.
    void loadArrayFile(InStream& in);
    // The record of all slots, for a single database file; clears the
    // modified ids unless keepModified. Nothing for an array never stored.
    void saveToStream(OutStream& out, bool keepModified, Notifier const& notifier);
    void loadFromStream(InStream& in);
    // Writes the files of the changed blocks (all files with writeAll or a
    // pending rewrite) into dir, as `version` streams. With rewriteOnMismatch
    // an array loaded in another form first loses all its files and is then
    // written whole in its configured form. Error 7 when an old file cannot
    // be removed; stream errors propagate and leave the modified ids set.
    void saveToDirectory(unsigned short version, QDir const& dir, bool writeAll, Notifier const& notifier,
                         bool rewriteOnMismatch);
    // Reads the array's files from dir in whichever form they are, noting a
    // form other than the configured one; files newer than `version` throw
    // version_exception. Adds the array's id under the version read.
    void loadFromDirectory(QDir const& archiveDir, unsigned short version,
                           std::map<unsigned short, std::set<unsigned int>>& versions);

    // The name of the file of the block starting at slot `first`, for the
    // array's current options: "NAME.SUFFIX" for one file, "s-e.SUFFIX" or
    // "s.SUFFIX" (inside the subfolder NAME) for split files.
    QString fileName(std::size_t first) const;

private:
    bool isBeyond(ObjectId id) const { return id >= m_slots.size(); }
    bool isLive(ObjectId id) const { return !isBeyond(id) && m_slots[id].holdsObject(); }
    void growTo(ObjectId id);
    void markChanged(ObjectId id);
    [[noreturn]] void fail(int code, ObjectId id) const;
    unsigned int objectsPerFile() const { return m_options & ObjectsPerFileMask; }
    QString suffix(bool binary) const;
    void writeFile(QString const& path, unsigned short version, std::size_t first, std::size_t end,
                   Notifier const& notifier) const;
    // Returns the stream version of the file.
    unsigned short readFile(QString const& path, bool binary, unsigned short version);
    void removeStoredFiles(QDir const& dir) const;

    ArrayId m_id;
    unsigned int m_options = BinaryOption;
    QString m_name;
    std::vector<PointerBase> m_slots;
    int m_objectCount = 0;
    IdAllocator m_allocator;
    ObjectId m_idLimit;
    std::map<quint32, EditArray> m_editArrays;
    bitvector m_modifiedIds;
    Database* m_database = nullptr;
    TransponderList m_objectWatchers;
    TransponderList m_arrayWatchers;
    ArrayObjectChangeSet m_pending;
    mutable bool m_crcDirty = true;
    mutable unsigned int m_crc = 0;
    bool m_formatMismatch = false;
};

} // namespace Archive
