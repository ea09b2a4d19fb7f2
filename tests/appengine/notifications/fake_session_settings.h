/*
 * Keeps a session's notification settings in a map from object number to settings, and counts the
 * commits, so that tests can see what was written and how often. The reader hands out clones, and
 * the writer starts transactions that work on a copy of the map and replace the original in
 * commit(). Reader, writer and transactions hold the array by reference, so it must outlive them.
 */
#pragma once

#include <halcyte_session_data/database_wrapper/read_accessor_interface.h>
#include <halcyte_session_data/database_wrapper/write_accessor_interface.h>
#include <halcyte_session_data/session_notifications_settings.h>

#include <archive/object_ptr.h>
#include <gorvik_core/bitvector.h>

#include <map>
#include <memory>

// A session array of notification settings in memory, read and written
// through the database wrapper's interfaces, for the settings' tests.
struct FakeSettingsArray {
    std::map<unsigned int, SessionNotificationsSettings> objects;
    int commits = 0;
};

class FakeSettingsReader : public DatabaseWrapper::ReadAccessorInterface<SessionNotificationsSettings>
{
public:
    explicit FakeSettingsReader(FakeSettingsArray& array)
        : m_array(array)
    {
    }
    Archive::ConstObjectPtr<SessionNotificationsSettings> get(
        DatabaseWrapper::SessionObjectId<SessionNotificationsSettings> const& id) const override
    {
        auto const found = m_array.objects.find(id.value());
        // An unknown number gives an empty pointer.
        if (found == m_array.objects.end())
            return Archive::ConstObjectPtr<SessionNotificationsSettings>();
        // The clone keeps the caller's object apart from the map, which later commits replace.
        return Archive::ConstObjectPtr<SessionNotificationsSettings>(
            Archive::ObjectPtr<SessionNotificationsSettings>(found->second.clone()));
    }
    // Callbacks are only collected: a commit does not call them.
    void addChangeCallback(ChangeCallback callback) override { callbacks.push_back(std::move(callback)); }
    bitvector getIndexes() const override
    {
        // There is room for the object numbers 0 to 7.
        bitvector ids(8);
        for (auto const& entry : m_array.objects)
            ids.set(entry.first);
        return ids;
    }

    std::vector<ChangeCallback> callbacks;

private:
    FakeSettingsArray& m_array;
};

class FakeSettingsTransaction : public DatabaseWrapper::SessionTransaction<SessionNotificationsSettings>
{
public:
    using Id = DatabaseWrapper::SessionObjectId<SessionNotificationsSettings>;
    explicit FakeSettingsTransaction(FakeSettingsArray& array)
        : m_array(array)
        , m_objects(array.objects)
    {
    }
    Id addObject(SessionNotificationsSettings&&) override { return Id(); }
    void removeObject(Id const&) override {}
    // The result is true when the object does not exist and false when it was modified, so true
    // means failure.
    bool modifyObject(Id const& id, Modifier const& modifier) override
    {
        auto const found = m_objects.find(id.value());
        if (found == m_objects.end())
            return true;
        modifier(id, found->second);
        return false;
    }
    bool modifyObjects(bitvector const&, Modifier const&) override { return false; }
    void commit() override
    {
        // The whole map is replaced, so of two overlapping transactions the later commit wins.
        m_array.objects = m_objects;
        ++m_array.commits;
    }

private:
    FakeSettingsArray& m_array;
    // Copied when the transaction starts; one dropped without a commit leaves the array as it was.
    std::map<unsigned int, SessionNotificationsSettings> m_objects;
};

class FakeSettingsWriter : public DatabaseWrapper::WriteAccessorInterface<SessionNotificationsSettings>
{
public:
    explicit FakeSettingsWriter(FakeSettingsArray& array)
        : m_array(array)
    {
    }
    std::unique_ptr<DatabaseWrapper::SessionTransaction<SessionNotificationsSettings>> createTransaction() override
    {
        return std::make_unique<FakeSettingsTransaction>(m_array);
    }

private:
    FakeSettingsArray& m_array;
};
