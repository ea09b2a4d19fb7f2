#pragma once

#include <archive/archive_error.h>
#include <archive/archive_types.h>
#include <archive/directory_base.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <limits>
#include <map>

// The user numbering of the objects of array N, whose objects are Ts. Every
// editing operation also adds, removes or restores the object in the array,
// so numbers and objects change together in one edit context; they need the
// open edit context of the calling thread and report failures as
// Archive::archive_exception.
template <typename T, unsigned int N>
class Directory : public DirectoryBase
{
public:
    static constexpr Archive::ArrayId arrayId = N;

    // The number that asks insert() for the lowest free whole number.
    static constexpr decimal anyNumber = std::numeric_limits<decimal>::infinity();

    // A position in the directory, in ascending number order: a number and
    // the id of the object it maps to. Valid while the directory is unchanged.
    class const_iterator
    {
    public:
        const_iterator() = default;

        decimal number() const { return m_position->first; }
        Archive::ObjectId id() const { return m_position->second; }
        // The object under the number, as the calling thread's open edit
        // context sees it; empty when the array holds no T under the id.
        Archive::ConstObjectPtr<T> object() const
        {
            return Archive::ConstObjectPtr<T>(Archive::getFromContext(N, id(), m_dbId));
        }

        const_iterator& operator++()
        {
            ++m_position;
            return *this;
        }
        bool operator==(const_iterator const& other) const { return m_position == other.m_position; }
        bool operator!=(const_iterator const& other) const { return m_position != other.m_position; }

    private:
        friend class Directory;
        using Position = std::map<decimal, Archive::ObjectId>::const_iterator;
        const_iterator(Position position, Archive::DatabaseId dbId)
            : m_position(position)
            , m_dbId(dbId)
        {
        }

        Position m_position{};
        Archive::DatabaseId m_dbId = Archive::CurrentDatabase;
    };

    const_iterator begin(Archive::DatabaseId dbId = Archive::CurrentDatabase) const
    {
        return const_iterator(m_numberToId.begin(), dbId);
    }
    const_iterator end() const { return const_iterator(m_numberToId.end(), Archive::CurrentDatabase); }

    // The position of exactly that number, or end().
    const_iterator lookup(decimal number, Archive::DatabaseId dbId = Archive::CurrentDatabase) const
    {
        return const_iterator(m_numberToId.find(number), dbId);
    }
    // The position of the object with that id, or end().
    const_iterator lookupId(Archive::ObjectId id, Archive::DatabaseId dbId = Archive::CurrentDatabase) const
    {
        auto const entry = m_idToNumber.find(id);
        if (entry == m_idToNumber.end())
            return end();
        auto const position = m_numberToId.find(entry->second);
        // A damaged directory whose two maps disagree has no position for the id.
        if (position == m_numberToId.end() || position->second != id)
            return end();
        return const_iterator(position, dbId);
    }

    bool contains(decimal number) const { return m_numberToId.count(number) != 0; }
    // The object's number, or anyNumber when it has none.
    decimal numberOf(Archive::ObjectId id) const
    {
        auto const entry = m_idToNumber.find(id);
        return entry == m_idToNumber.end() ? anyNumber : entry->second;
    }
    // The object under the number as the open edit context sees it, or empty.
    Archive::ConstObjectPtr<T> object(decimal number, Archive::DatabaseId dbId = Archive::CurrentDatabase) const
    {
        Archive::ObjectId const id = getId(number);
        if (id == Archive::NoId)
            return Archive::ConstObjectPtr<T>();
        return Archive::ConstObjectPtr<T>(Archive::getFromContext(N, id, dbId));
    }

    // The smallest of 1, 2, 3, ... that no object holds.
    decimal lowestFreeNumber() const
    {
        decimal number = 1;
        while (contains(number))
            ++number;
        return number;
    }

    // Adds the new object to the array under `id` (0xFFFFFFFF: a newly
    // allocated id, written back) and lists it under the number; anyNumber
    // takes the lowest free whole number. Returns the number used. A number
    // in use is error 28; the array's own failures pass through, and then
    // the directory is unchanged.
    decimal insert(decimal number, Archive::ObjectPtr<T> const& object, Archive::ObjectId& id,
                   Archive::DatabaseId dbId = Archive::CurrentDatabase)
    {
        if (contains(number))
            throw Archive::archive_exception(Archive::DirectoryNumberUsedOnAdd, Archive::NoId, N, dbId);
        if (number == anyNumber)
            number = lowestFreeNumber();
        Archive::addObject(N, id, Archive::ObjectPtr<Archive::ObjectBase>(object), dbId);
        record(number, id);
        return number;
    }

    // Removes the object under the number from the array and the directory
    // and hands it back; an unknown number takes nothing out and gives an
    // empty handle. An entry whose object is gone is dropped all the same.
    Archive::ConstObjectPtr<T> take(decimal number, Archive::DatabaseId dbId = Archive::CurrentDatabase)
    {
        Archive::ObjectId const id = getId(number);
        if (id == Archive::NoId)
            return Archive::ConstObjectPtr<T>();
        Archive::ConstObjectPtr<Archive::ObjectBase> const stored = Archive::getFromContext(N, id, dbId);
        if (stored)
            Archive::removeObject(N, stored, dbId);
        erase(number);
        return Archive::ConstObjectPtr<T>(stored);
    }

    // Puts an object that take() handed out back into the array under its
    // own id and lists it under the number. An empty handle or a number in
    // use is error 29.
    void reinsert(decimal number, Archive::ConstObjectPtr<T> const& object,
                  Archive::DatabaseId dbId = Archive::CurrentDatabase)
    {
        if (!object || contains(number))
            throw Archive::archive_exception(Archive::DirectoryInvalidObject,
                                             object ? object->getObjectId() : Archive::NoId, N, dbId);
        Archive::restoreObject(N, Archive::ConstObjectPtr<Archive::ObjectBase>(object), dbId);
        record(number, object->getObjectId());
    }

    // Moves the object listed under `from` to `to`: error 31 when nothing is
    // listed under `from`, 30 when `to` is in use.
    void renumber(decimal from, decimal to)
    {
        Archive::ObjectId const id = getId(from);
        if (id == Archive::NoId)
            throw Archive::archive_exception(Archive::DirectoryNumberNotUsed, Archive::NoId, N, Archive::NoId);
        if (contains(to))
            throw Archive::archive_exception(Archive::DirectoryNumberUsedOnRenumber, id, N, Archive::NoId);
        erase(from);
        record(to, id);
    }

private:
    void record(decimal number, Archive::ObjectId id)
    {
        m_numberToId[number] = id;
        m_idToNumber[id] = number;
    }

    void erase(decimal number)
    {
        auto const entry = m_numberToId.find(number);
        if (entry == m_numberToId.end())
            return;
        auto const back = m_idToNumber.find(entry->second);
        if (back != m_idToNumber.end() && back->second == number)
            m_idToNumber.erase(back);
        m_numberToId.erase(entry);
    }
};
