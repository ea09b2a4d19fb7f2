#pragma once

#include "test_objects.h"

#include <test_database.h>

#include <archive/archive_database.h>
#include <archive/archive_error.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>

#include <gtest/gtest.h>

#include <functional>

// Arrays of the test database.
constexpr unsigned int kValues = 0;   // stored, capacity 100
constexpr unsigned int kLarge = 1;    // stored, capacity 20000
constexpr unsigned int kLive = 3;     // never stored, capacity 10

inline Archive::DatabaseInitialiser testDescription()
{
    Archive::DatabaseInitialiser description = testDatabaseDescription(QStringLiteral("test"), 1);
    description.autoSaveDelay = 5000;
    description.autoSaveLongestDelay = 60000;
    return description;
}

inline Archive::ArrayInitialiser const* testArrays()
{
    static Archive::ArrayInitialiser const arrays[] = {
        {kValues, 0x80000000u, QStringLiteral("values"), 100},
        {kLarge, 0x80000000u, QStringLiteral("large"), 20000},
        {kLive, 0x80000000u | 0x3FFFFFFFu, QStringLiteral("live"), 10},
        {0xFFFFFFFFu, 0, QString(), 0},
    };
    return arrays;
}

// The archive error code of a call, -1 when it raises none.
template <typename F>
int errorOf(F&& call)
{
    try {
        call();
    } catch (Archive::archive_exception const& error) {
        return error.code();
    }
    return -1;
}

// A fresh, current test database per test; the registry is empty afterwards.
class DatabaseTest : public TestDatabaseFixture
{
protected:
    void SetUp() override { openDatabase(testDescription(), testArrays()); }

    // Adds committed objects with the given values; returns their ids.
    std::vector<unsigned int> addValues(std::vector<int> const& values, unsigned int arrayId = kValues)
    {
        std::vector<unsigned int> ids;
        m_db->createContext();
        for (int v : values) {
            unsigned int id = Archive::NoId;
            m_db->addObject(arrayId, id, Archive::ObjectPtr<Archive::ObjectBase>(new TestValue(v)));
            ids.push_back(id);
        }
        m_db->commitContext();
        return ids;
    }

    int committedValue(unsigned int id, unsigned int arrayId = kValues)
    {
        Archive::ConstObjectPtr<TestValue> const object = m_db->get(arrayId, id);
        return object ? object->value : -1;
    }

    // Runs the edit in a context of its own and commits it.
    void edit(std::function<void()> const& change)
    {
        m_db->createContext();
        change();
        m_db->commitContext();
    }
};
