#pragma once

// The empty project database a benchmark builds its project in: opened with
// automatic saving put off, so that no save timer runs into a measurement,
// and closed when the object goes. One per benchmark program at a time.

#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/database_initialiser.h>
#include <archive/database_registry.h>

#include <QString>

class BenchProjectDatabase
{
public:
    BenchProjectDatabase()
    {
        Archive::DatabaseInitialiser description;
        description.name = QStringLiteral("bench");
        description.binarySuffix = QStringLiteral("hfb");
        description.textSuffix = QStringLiteral("hft");
        description.markerFileName = QStringLiteral(".marker");
        description.version = 502;
        description.autoSaveDelay = 2147483647;
        description.autoSaveLongestDelay = 2147483647;
        m_id = Archive::initialiseDatabase(description, Halcyte::projectArrayTable(), Archive::NoId);
        m_db = Archive::getDb(m_id);
    }
    ~BenchProjectDatabase() { Archive::cleanupDatabase(m_id); }
    BenchProjectDatabase(BenchProjectDatabase const&) = delete;
    BenchProjectDatabase& operator=(BenchProjectDatabase const&) = delete;

    Archive::Database* db() const { return m_db; }
    Archive::DatabaseId id() const { return m_id; }

private:
    Archive::DatabaseId m_id = Archive::NoId;
    Archive::Database* m_db = nullptr;
};
