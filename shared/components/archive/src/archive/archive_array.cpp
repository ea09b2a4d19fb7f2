/*
 * Keeps committed objects in a table indexed by id, and beside it one map of edited versions per
 * thread, which the edit reads lay over the table. An apply method tests its conditions again and
 * throws if they fail; otherwise it writes the slot, marks the id as changed and, when an object
 * came, went or was replaced, tells the database and queues a change in m_pending. The queued
 * changes are taken out and sent to the watchers in separate steps. A removed object leaves its
 * slot behind with a raised sequence number, against which later inserts and restores are
 * measured.
 */
#include "archive_array.h"
#include "archive_database.h"
#include "archive_error.h"
#include "object_base.h"
#include "object_change_signal.h"
#include "thread_key.h"

#include <gorvik_core/bitvector.h>
#include <gorvik_core/crc32_gorvik.h>

#include <QtEndian>

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

namespace Archive {

namespace {

// Turns a count into the highest id: 100 gives 99. Zero is handled apart because capacity - 1
// would wrap round to a huge number.
unsigned int highestIdFor(unsigned long capacity)
{
    // 0xFFFFFFFF stands for no object, so it is never an id.
    if (capacity == 0)
        return 0;
    return unsigned(std::min<unsigned long>(capacity - 1, NoId - 1));
}

ObjectId idLimitFor(unsigned long capacity)
{
    // A capacity of 1000 gives 16000, which the minimum lifts to 65536, while 10000 gives 160000.
    // The cap at NoId keeps that value itself from passing as an id below the limit.
    unsigned long const limit = std::max(capacity * Array::IdLimitFactor, Array::MinimumIdLimit);
    return ObjectId(std::min<unsigned long>(limit, NoId));
}

void appendBigEndian(unsigned char*& out, quint32 value)
{
    qToBigEndian(value, out);
    out += 4;
}

} // namespace

Array::Array(ArrayId id, unsigned long capacity)
    : m_id(id)
    , m_allocator(highestIdFor(capacity))
    , m_idLimit(idLimitFor(capacity))
{
}

Array::~Array() = default;

void Array::setArchiveOptions(Database* database, unsigned int options, QString const& name)
{
    m_database = database;
    m_options = options;
    m_name = name;
}

bool Array::setStreamBinary(bool binary)
{
    bool const previous = isStreamBinary();
    // Rebuilt from the file count and exactly one of the two format bits, so binary and text are
    // never set together.
    m_options = (m_options & ObjectsPerFileMask) | (binary ? BinaryOption : TextOption);
    return previous;
}

DatabaseId Array::getDatabaseId() const
{
    return m_database ? m_database->getId() : NoId;
}

void Array::clear()
{
    // The sequence numbers go with the slots, so afterwards every id reads as sequence number 0
    // again.
    m_slots.clear();
    m_objectCount = 0;
    m_allocator.reset();
    m_modifiedIds.clear();
    m_crcDirty = true;
    m_formatMismatch = false;
}

bool Array::checkOrAllocateId(unsigned int& id)
{
    if (id == NoId) {
        if (!m_allocator.allocateId(id))
            return false;
    } else if (isLive(id) || !m_allocator.reserveId(id)) {
        return false;
    }
    if (m_database)
        m_database->notifyAllocateId(m_id, id);
    return true;
}

void Array::recoverId(unsigned int id)
{
    if (isLive(id))
        fail(RecoverIdFailed, id);
    m_allocator.deallocateId(id);
    if (m_database)
        m_database->notifyRecoverId(m_id, id);
}

PointerBase Array::getObject(ObjectId id) const
{
    if (isBeyond(id))
        return PointerBase();
    return m_slots[id];
}

unsigned int Array::getObjectSequenceNum(ObjectId id) const
{
    // With 0 for an id beyond the table, the first unforced insert there has to carry sequence
    // number 1.
    return isBeyond(id) ? 0 : m_slots[id].getSequenceNum();
}

PointerBase Array::cloneObject(ObjectId id) const
{
    if (!isLive(id))
        return PointerBase();
    PointerBase const& slot = m_slots[id];
    ObjectBase* copy = slot.object()->clone();
    if (!copy)
        return PointerBase();
    // The id is set explicitly, so the copy does not depend on clone() carrying it over.
    copy->setObjectId(id);
    return PointerBase(copy, slot.getSequenceNum(), slot.getEditTime());
}

PointerBase Array::findNext(ObjectId id) const
{
    ObjectId start = 0;
    if (id != NoId) {
        if (isBeyond(id))
            fail(FindError, id);
        start = id + 1;
    }
    // Slots of removed objects stay in the table, so they have to be stepped over here.
    for (std::size_t i = start; i < m_slots.size(); ++i) {
        if (m_slots[i].holdsObject())
            return m_slots[i];
    }
    return PointerBase();
}

PointerBase Array::findBack(ObjectId id) const
{
    std::size_t end = m_slots.size();
    if (id != NoId) {
        if (isBeyond(id))
            fail(FindError, id);
        end = id;
    }
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping, and
    // the slot at end itself is not visited.
    for (std::size_t i = end; i-- > 0;) {
        if (m_slots[i].holdsObject())
            return m_slots[i];
    }
    return PointerBase();
}

// Covers the object count and then the id, sequence number and edit time of each slot, empty ones
// included: two slots make 4 + 2 * 12 = 28 bytes. The contents of the objects are not read, so a
// change shows only through its sequence number or edit time. The result is kept until a change
// marks it stale.
unsigned int Array::getCrc() const
{
    if (!m_crcDirty)
        return m_crc;
    // The checksum has no final inversion, so one run over the concatenated
    // big-endian words equals chaining one call per word.
    std::vector<unsigned char> bytes(4 + 12 * m_slots.size());
    unsigned char* out = bytes.data();
    appendBigEndian(out, quint32(m_objectCount));
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        appendBigEndian(out, quint32(i));
        appendBigEndian(out, m_slots[i].getSequenceNum());
        appendBigEndian(out, m_slots[i].getEditTime());
    }
    m_crc = Crc32Gorvik::generate(bytes.data(), unsigned(bytes.size()), 0);
    m_crcDirty = false;
    return m_crc;
}

Array::EditArray* Array::findEditArray(quint32 key)
{
    auto const it = m_editArrays.find(key);
    return it == m_editArrays.end() ? nullptr : &it->second;
}

Array::EditArray const* Array::findEditArray(quint32 key) const
{
    auto const it = m_editArrays.find(key);
    return it == m_editArrays.end() ? nullptr : &it->second;
}

Array::EditArray& Array::createEditArray(quint32 key)
{
    // An array already present under the key is returned as it is, not emptied.
    return m_editArrays[key];
}

void Array::destroyEditArray(quint32 key)
{
    m_editArrays.erase(key);
}

PointerBase Array::findEdit(ObjectId id) const
{
    if (id == NoId)
        return PointerBase();
    if (EditArray const* edits = findEditArray(currentThreadKey())) {
        auto const it = edits->find(id);
        // A removed marker has to end the search here; falling through to getObject() would bring
        // the committed object back.
        if (it != edits->end())
            return it->second.isRemovedMarker() ? PointerBase() : it->second;
    }
    return getObject(id);
}

// Walks the slots and the thread's edits side by side in id order. With committed objects 2 and 5,
// an added 3 and a removed marker on 5, the call after 2 returns 3, and the call after 3 skips
// both the marker and slot 5 and returns empty.
PointerBase Array::findNextEdit(ObjectId id) const
{
    EditArray const* edits = findEditArray(currentThreadKey());
    if (!edits)
        return findNext(id);
    ObjectId start = 0;
    if (id != NoId) {
        // An object added in this edit context may lie beyond the table, so such an id is accepted
        // as long as an edit at or above it exists.
        if (isBeyond(id) && edits->lower_bound(id) == edits->end())
            fail(FindError, id);
        start = id + 1;
    }
    auto entry = edits->lower_bound(start);
    for (std::size_t slot = start;;) {
        while (slot < m_slots.size() && !m_slots[slot].holdsObject())
            ++slot;
        bool const slotLeft = slot < m_slots.size();
        // On equal ids the edit wins over the slot, so the changed copy is returned and not the
        // committed one.
        if (entry != edits->end() && (!slotLeft || entry->first <= slot)) {
            if (!entry->second.isRemovedMarker())
                return entry->second;
            // The marker also uses up the slot it hides; otherwise the next round would return the
            // removed object.
            if (slotLeft && entry->first == slot)
                ++slot;
            ++entry;
            continue;
        }
        return slotLeft ? m_slots[slot] : PointerBase();
    }
}

PointerBase Array::findBackEdit(ObjectId id) const
{
    EditArray const* edits = findEditArray(currentThreadKey());
    if (!edits)
        return findBack(id);
    // Positions are one past the id to look at, so that 0 means done.
    std::size_t slotEnd = m_slots.size();
    auto entry = edits->rbegin();
    if (id != NoId) {
        if (isBeyond(id) && edits->lower_bound(id) == edits->end())
            fail(FindError, id);
        slotEnd = std::min<std::size_t>(id, m_slots.size());
        // A reverse iterator refers to the element before its base, so this starts at the highest
        // edit below id: with edits 3 and 7 and id 7 it starts at 3.
        entry = std::make_reverse_iterator(edits->lower_bound(id));
    }
    for (;;) {
        while (slotEnd > 0 && !m_slots[slotEnd - 1].holdsObject())
            --slotEnd;
        bool const slotLeft = slotEnd > 0;
        // When no slot is left, slotEnd is 0 and the first test settles the matter before slotEnd
        // - 1 could wrap round.
        if (entry != edits->rend() && (!slotLeft || entry->first >= slotEnd - 1)) {
            if (!entry->second.isRemovedMarker())
                return entry->second;
            if (slotLeft && entry->first == slotEnd - 1)
                --slotEnd;
            ++entry;
            continue;
        }
        return slotLeft ? m_slots[slotEnd - 1] : PointerBase();
    }
}

bool Array::checkSwap(ObjectId id, unsigned int sequence, bool force) const
{
    if (!isLive(id))
        return false;
    // Only the direct successor is accepted: over a slot at 7, the new version must carry 8 unless
    // forced.
    return force || sequence == m_slots[id].getSequenceNum() + 1;
}

void Array::swap(ObjectId id, PointerBase& object, unsigned int editTime, bool force)
{
    if (!isLive(id) || (!force && object.getSequenceNum() != m_slots[id].getSequenceNum() + 1))
        fail(SwapError, id);
    object.setEditTime(editTime);
    // The old version is copied before the slot is overwritten, because the queued change carries
    // both.
    PointerBase old = m_slots[id];
    m_slots[id] = object;
    if (m_database)
        m_database->notifyObjectChanged(m_id, object);
    m_pending.insert({id, object, std::move(old)});
    markChanged(id);
}

bool Array::checkInsert(ObjectId id, unsigned int sequence, bool force) const
{
    // The limit holds even with force, because insert() has to grow the table up to this id.
    if (isBeyond(id))
        return id < m_idLimit && (sequence < 2 || force);
    if (m_slots[id].holdsObject())
        return false;
    return force || sequence == m_slots[id].getSequenceNum() + 1;
}

void Array::insert(ObjectId id, PointerBase& object, unsigned int editTime, bool force)
{
    // Force lifts only the sequence rule; a live object is never overwritten by an insert.
    if (isLive(id))
        fail(AddedObjectExists, id);
    if (!force && object.getSequenceNum() != getObjectSequenceNum(id) + 1)
        fail(SequenceMismatchOnAdd, id);
    growTo(id);
    object.setEditTime(editTime);
    m_slots[id] = object;
    if (m_database)
        m_database->notifyObjectInserted(m_id, object);
    m_pending.insert({id, object, PointerBase()});
    ++m_objectCount;
    markChanged(id);
}

bool Array::checkRemove(ObjectId id, unsigned int sequence, bool force)
{
    if (!force)
        return isLive(id) && sequence == m_slots[id].getSequenceNum();
    // A forced removal may name an object this array does not hold. Reserving the id shows that
    // the allocator can supply it, and it is given back at once. Growing the table then provides
    // the slot that remove() needs, since it refuses an id beyond the table even when forced.
    if (!isLive(id)) {
        if (id >= m_idLimit)
            return false;
        unsigned int reserved = id;
        if (!checkOrAllocateId(reserved))
            return false;
        recoverId(id);
        growTo(id);
    }
    return true;
}

void Array::remove(ObjectId id, unsigned int sequence, unsigned int editTime, bool force, PointerBase*)
{
    if (!force && (!isLive(id) || m_slots[id].getSequenceNum() != sequence))
        fail(SequenceMismatchOnRemove, id);
    if (isBeyond(id))
        fail(SequenceMismatchOnRemove, id);
    PointerBase& slot = m_slots[id];
    PointerBase old = slot;
    slot.reset();
    // The empty slot goes on counting: removing version 4 leaves 5 behind, so a later insert needs
    // 6.
    slot.setSequenceNum(sequence + 1);
    slot.setEditTime(editTime);
    m_allocator.deallocateId(id);
    // A forced removal from an empty slot only records the numbers; no object went away, so
    // nothing is reported or counted.
    if (old.holdsObject()) {
        if (m_database)
            m_database->notifyObjectRemoved(m_id, id, old.getSequenceNum());
        m_pending.insert({id, PointerBase(), std::move(old)});
        --m_objectCount;
    }
    markChanged(id);
}

bool Array::checkRestore(ObjectId id, unsigned int sequence) const
{
    if (isBeyond(id) || m_slots[id].holdsObject())
        return false;
    // Holds only while nothing has touched the slot since the removal: version 4 can come back
    // only when the slot stands at 5.
    return m_slots[id].getSequenceNum() == sequence + 1;
}

void Array::restore(ObjectId id, PointerBase& object, unsigned int editTime)
{
    if (isLive(id))
        fail(RestoredObjectExists, id);
    if (!object.holdsObject() || isBeyond(id))
        fail(RestoredInvalidObject, id);
    PointerBase& slot = m_slots[id];
    // One step for the removal and one for the restore: version 4 was removed as 5 and comes back
    // as 6, with the same object shared rather than copied.
    slot = PointerBase(object.sharedObject(), object.getSequenceNum() + 2, editTime);
    if (m_database)
        m_database->notifyObjectInserted(m_id, slot);
    m_pending.insert({id, slot, PointerBase()});
    ++m_objectCount;
    markChanged(id);
}

void Array::clearPendingSignals()
{
    m_pending.clear();
}

void Array::takePendingSignals(ArrayObjectChangeSet& out)
{
    // Whatever out held before becomes the new pending set, so it should be passed in empty.
    m_pending.swap(out);
}

void Array::sendPendingSignals(ArrayObjectChangeSet& changes)
{
    // The set moves into shared ownership because the array signal carries it along, which also
    // empties the caller's set. The pointer is given away only after the loop has finished with
    // it.
    auto shared = std::make_shared<ArrayObjectChangeSet>();
    shared->swap(changes);
    if (shared->empty())
        return;
    DatabaseId const dbId = getDatabaseId();
    for (ArrayObjectChange const& change : *shared)
        m_objectWatchers.signal(ObjectChangeSignal(dbId, m_id, change.objectId, change.newObject, change.oldObject),
                                change.objectId);
    m_arrayWatchers.signal(ArrayChangeSignal(dbId, m_id, std::move(shared)));
}

void Array::growTo(ObjectId id)
{
    if (!isBeyond(id))
        return;
    if (id >= m_idLimit)
        fail(InternalError, id);
    // Growing to id 9 makes ten slots; those in between hold no object and count as sequence
    // number 0.
    m_slots.resize(std::size_t(id) + 1);
}

void Array::markChanged(ObjectId id)
{
    // An array that is never stored keeps no modified ids, but its checksum still goes stale.
    if (isPersisted())
        Gorvik::safeBitvectorSet(m_modifiedIds, id, true);
    m_crcDirty = true;
}

void Array::fail(int code, ObjectId id) const
{
    throw archive_exception(Error(code), id, m_id, getDatabaseId());
}

} // namespace Archive
