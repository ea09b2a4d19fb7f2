#pragma once

// A fresh object database, current for one test and released after it, so
// that every test starts from an empty registry. Header only: the test
// program that includes it links the archive component.

#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>

#include <gtest/gtest.h>

#include <QString>

// The file names every test database uses; name and format version vary.
inline Archive::DatabaseInitialiser testDatabaseDescription(QString const& name, unsigned short version)
{
    Archive::DatabaseInitialiser description;
    description.name = name;
    description.binarySuffix = QStringLiteral("hfb");
    description.textSuffix = QStringLiteral("hft");
    description.markerFileName = QStringLiteral(".marker");
    description.version = version;
    return description;
}

class TestDatabaseFixture : public ::testing::Test
{
protected:
    // Call from SetUp (wrapped in ASSERT_NO_FATAL_FAILURE where later steps
    // rely on it).
    void openDatabase(Archive::DatabaseInitialiser const& description, Archive::ArrayInitialiser const* arrays)
    {
        ASSERT_EQ(Archive::getCurrentDatabase(), Archive::NoId) << "a previous test left a database behind";
        m_dbId = Archive::initialiseDatabase(description, arrays, Archive::NoId);
        m_db = Archive::getDb(m_dbId);
    }

    void TearDown() override
    {
        if (!m_db)
            return;
        if (m_db->contextExists())
            m_db->cancelContext();
        Archive::cleanupDatabase(m_dbId);
        m_db = nullptr;
        m_dbId = Archive::NoId;
    }

    Archive::DatabaseId m_dbId = Archive::NoId;
    Archive::Database* m_db = nullptr;
};
