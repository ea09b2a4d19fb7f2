#pragma once

#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/archive_database.h>
#include <archive/object_ptr.h>

#include <test_database.h>

// A fresh project database with the project's arrays, current for the test.
class ProjectDatabaseFixture : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable());
    }

    // Adds the object under the id in a committed edit of its own.
    void addCommitted(unsigned int arrayId, unsigned int objectId, Archive::ObjectBase* object)
    {
        m_db->createContext();
        m_db->addObject(arrayId, objectId, Archive::ObjectPtr<Archive::ObjectBase>(object));
        m_db->commitContext();
    }
};
