#pragma once

#include "test_objects.h"

#include <test_database.h>

#include <archive/archive_array.h>
#include <archive/archive_class_tags.h>
#include <archive/archive_database.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// A database on disk for the file tests: its arrays, a way to fill them, to
// write them out as a folder or a single file and to compare their contents
// slot by slot.

constexpr unsigned int kBinaryOne = 0;   // "Values": binary, one file
constexpr unsigned int kBlocks = 1;      // "Blocks": binary, 10 slots per file
constexpr unsigned int kTextOne = 2;     // "Notes": text, one file
constexpr unsigned int kTransient = 3;   // "Live": never stored

inline Archive::DatabaseInitialiser storedDescription(bool singleFile = false, bool binary = true)
{
    Archive::DatabaseInitialiser description = testDatabaseDescription(QStringLiteral("stored"), 1);
    description.singleFile = singleFile;
    description.binary = binary;
    description.autoSaveDelay = 5000;
    description.autoSaveLongestDelay = 60000;
    return description;
}

inline std::vector<Archive::ArrayInitialiser> storedArrays()
{
    return {
        {kBinaryOne, 0x80000000u, QStringLiteral("Values"), 100},
        {kBlocks, 0x80000000u | 10u, QStringLiteral("Blocks"), 1000},
        {kTextOne, 0x40000000u, QStringLiteral("Notes"), 100},
        {kTransient, 0x80000000u | 0x3FFFFFFFu, QStringLiteral("Live"), 10},
        {0xFFFFFFFFu, 0, QString(), 0},
    };
}

// Adds committed objects with the given values; returns their ids.
inline std::vector<unsigned int> addValues(Archive::Database& db, unsigned int arrayId, std::vector<int> const& values)
{
    std::vector<unsigned int> ids;
    db.createContext();
    for (int v : values) {
        unsigned int id = Archive::NoId;
        db.addObject(arrayId, id, Archive::ObjectPtr<Archive::ObjectBase>(new TestValue(v)));
        ids.push_back(id);
    }
    db.commitContext();
    return ids;
}

inline void changeValue(Archive::Database& db, unsigned int arrayId, unsigned int id, int v)
{
    db.createContext();
    Archive::ObjectPtr<TestValue> object = db.getMod(arrayId, id);
    object->value = v;
    db.commitContext();
}

inline void removeValue(Archive::Database& db, unsigned int arrayId, unsigned int id)
{
    db.createContext();
    db.removeObject(arrayId, db.get(arrayId, id));
    db.commitContext();
}

// Every slot of every array: "array:id seq time value", value "-" for an empty slot.
inline std::vector<std::string> snapshot(Archive::Database& db)
{
    std::vector<std::string> rows;
    for (unsigned int arrayId : db.arrayOrder()) {
        Archive::Array* array = db.findArray(arrayId);
        for (std::size_t i = 0; i < array->getSlotCount(); ++i) {
            Archive::PointerBase const slot = array->getObject(unsigned(i));
            auto const* value = dynamic_cast<TestValue const*>(slot.object());
            std::string row = std::to_string(arrayId) + ":" + std::to_string(i) + " " +
                              std::to_string(slot.getSequenceNum()) + " " + std::to_string(slot.getEditTime()) + " " +
                              (value ? std::to_string(value->value) : std::string("-"));
            if (slot.object())
                row += slot.object()->getObjectId() == i ? "" : " wrong id";
            rows.push_back(row);
        }
    }
    return rows;
}

// Fills every array, the never-stored one too, leaving an empty slot in each
// and 34 slots in the split one; returns the snapshot.
inline std::vector<std::string> fillArrays(Archive::Database& db)
{
    for (unsigned int arrayId : {kBinaryOne, kBlocks, kTextOne, kTransient}) {
        addValues(db, arrayId, {1, -2, 3, 4});
        removeValue(db, arrayId, 1);
        changeValue(db, arrayId, 2, 33);
    }
    addValues(db, kBlocks, std::vector<int>(30, 7));
    return snapshot(db);
}

// The snapshot without the never-stored array, which no file holds.
inline std::vector<std::string> storedPart(std::vector<std::string> rows)
{
    std::string const transient = std::to_string(kTransient) + ":";
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](std::string const& row) { return row.rfind(transient, 0) == 0; }),
               rows.end());
    return rows;
}

inline void writeMarker(QString const& folder, QString const& name, QByteArray const& metadata, QUuid const& uuid)
{
    QFile marker(QDir(folder).filePath(name));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    QDataStream out(&marker);
    out << metadata << uuid;
}

// Writes a copy of the database at the path in the given forms.
inline void saveTo(Archive::Database& db, QString const& path, bool singleFile, bool binary,
                   quint16 version = 1)
{
    db.saveCopy(path, version, binary ? Archive::BinaryDiskFormat : Archive::TextDiskFormat,
                singleFile ? Archive::SingleFileArchive : Archive::FolderArchive, nullptr);
}

// The files below a folder, relative and sorted, folders ending in "/".
inline QStringList filesBelow(QString const& folder)
{
    QStringList names;
    QDir const root(folder);
    for (QFileInfo const& info : root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        if (info.isDir()) {
            for (QString const& inner : filesBelow(info.absoluteFilePath()))
                names << info.fileName() + QLatin1Char('/') + inner;
        } else {
            names << info.fileName();
        }
    }
    return names;
}

// A registered, current database with the stored arrays, opened new in a
// temporary folder; the registry is empty afterwards.
class StoredDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        ASSERT_EQ(Archive::getCurrentDatabase(), Archive::NoId) << "a previous test left a database behind";
        m_dbId = Archive::initialiseDatabase(storedDescription(), storedArrays().data(), Archive::NoId);
        m_db = Archive::getDb(m_dbId);
    }
    void TearDown() override
    {
        if (m_db->contextExists())
            m_db->cancelContext();
        Archive::cleanupDatabase(m_dbId);
    }

    QString path(QString const& name) const { return m_temp.filePath(name); }

    QTemporaryDir m_temp;
    Archive::DatabaseId m_dbId = Archive::NoId;
    Archive::Database* m_db = nullptr;
};
