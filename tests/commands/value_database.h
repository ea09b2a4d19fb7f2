#pragma once

#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_base.h>
#include <archive/object_ptr.h>

#include <test_database.h>

#include <gtest/gtest.h>

#include <vector>

// A stored value that commands edit.
class StoredValue : public Archive::ObjectBase
{
public:
    StoredValue() = default;
    explicit StoredValue(int value)
        : value(value)
    {
    }
    Archive::ObjectBase* clone() const override { return new StoredValue(*this); }

    int value = 0;
};

constexpr unsigned int kValueArray = 0;

// A fresh, current database with one array of values per test.
class ValueDatabaseTest : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        static Archive::ArrayInitialiser const arrays[] = {
            {kValueArray, 0x80000000u, QStringLiteral("values"), 100},
            {0xFFFFFFFFu, 0, QString(), 0},
        };
        openDatabase(testDatabaseDescription(QStringLiteral("commands"), 1), arrays);
    }

    // Adds committed values; returns their ids.
    std::vector<unsigned int> addValues(std::vector<int> const& values)
    {
        std::vector<unsigned int> ids;
        m_db->createContext();
        for (int v : values) {
            unsigned int id = Archive::NoId;
            m_db->addObject(kValueArray, id, Archive::ObjectPtr<Archive::ObjectBase>(new StoredValue(v)));
            ids.push_back(id);
        }
        m_db->commitContext();
        return ids;
    }

    // The committed values of the array in id order.
    std::vector<int> committedValues() const
    {
        std::vector<int> values;
        for (unsigned int id = 0; id < 100; ++id) {
            Archive::ConstObjectPtr<StoredValue> const object = Archive::get(kValueArray, id, 0);
            if (object)
                values.push_back(object->value);
        }
        return values;
    }

    int committedValue(unsigned int id) const
    {
        Archive::ConstObjectPtr<StoredValue> const object = Archive::get(kValueArray, id, 0);
        return object ? object->value : -1;
    }
};
