/*
 * Gives each test an open project database and a filled fixture library, with helpers that store a
 * cached profile or take it out again. SetUp opens the database before it builds the library, and
 * both helpers then edit that database. A profile names its type by key, so a test picks a known
 * or unknown type through the key it passes.
 */
#pragma once

#include <template_pack.h>

#include <halcyte_objects/data_model/name_set.h>
#include <halcyte_objects/data_model/operating_mode_entry.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/solvenor/cached_profile.h>

#include <archive/archive_database.h>
#include <archive/object_access.h>
#include <gorvik_core/progress_handler.h>

#include <test_database.h>

#include <gtest/gtest.h>

#include <memory>

// A project database with the cached-profile array and a fixture library of
// two known types: 0x0100,1,1 ("Tile A", modes 0 and 3) and 0x0100,1,2
// ("Tile B", mode 0). Profiles are added to the array as the processor's
// copies would be.
namespace SolvenorTestLibrary {

inline FixTemplateKey const tileA(0x0100, 1, 1);
inline FixTemplateKey const tileB(0x0100, 1, 2);
// SetUp loads no type under this key, so a profile that uses it has no match in the library.
inline FixTemplateKey const otherMaker(0x0200, 4, 4);

// Makes one entry per number in the given order. The quint8 is promoted to int in arg(), so 3
// gives "Mode 3", not a character.
inline FixtureTemplate tileTemplate(FixTemplateKey const& key, QString const& name, std::vector<quint8> const& modes)
{
    FixtureTemplate type;
    type.setKey(key);
    type.setName(name);
    std::vector<OperatingModeEntry> entries;
    for (quint8 mode : modes)
        entries.emplace_back(mode, NameSet(QStringLiteral("Mode %1").arg(mode)), QString());
    type.setOperatingModes(entries);
    return type;
}

class ProfilesDatabaseTest : public TestDatabaseFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure in openDatabase returns only from that call; the macro makes SetUp
        // return too. TearDown still runs then, with m_library empty.
        ASSERT_NO_FATAL_FAILURE(
            openDatabase(testDatabaseDescription(QStringLiteral("project"), 502), Halcyte::projectArrayTable()));
        m_library = std::make_unique<TestFixtureLibrary>();
        ProgressHandler handler;
        // The guard lives to the end of SetUp and so spans both the load and the sync.
        FixtureLibrary::ChangeGuard guard(*m_library, handler, false);
        m_library->load(std::make_shared<TemplatePack>(
                            std::map<FixTemplateKey, FixtureTemplate>{
                                {tileA, tileTemplate(tileA, QStringLiteral("Tile A"), {0, 3})},
                                {tileB, tileTemplate(tileB, QStringLiteral("Tile B"), {0})}},
                            0x61, QStringLiteral("Tiles")),
                        handler);
        m_library->syncFromKeptPacks(handler, nullptr);
    }

    void TearDown() override
    {
        // Otherwise the library would outlive the base TearDown, until the fixture object is
        // destroyed.
        m_library.reset();
        TestDatabaseFixture::TearDown();
    }

    // Adds a profile in its own committed edit and returns its handle.
    Archive::ConstObjectPtr<Solvenor::CachedProfile> addProfile(QString const& name, FixTemplateKey const& key,
                                                                std::map<quint8, QString> const& modes = {})
    {
        auto* const profile = new Solvenor::CachedProfile;
        Solvenor::CommonMetadata metadata;
        metadata.name = name;
        metadata.fixtureType = key;
        metadata.firmware.first = SoftwareVersion(1, 2, 0, 0);
        metadata.firmware.second = SoftwareVersion(3, 4, 0, 0);
        metadata.firmware.revision = 56;
        metadata.note = name + QStringLiteral(" notes");
        metadata.operatingModes = modes;
        metadata.timestamp = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
        profile->setMetadata(metadata);
        // The first profile gets id 5, the next 6. Removing one does not wind the counter back, so
        // ids are not reused within a test.
        unsigned int id = m_nextId++;
        m_db->createContext();
        m_db->addObject(Halcyte::SOLVENOR_PROFILES_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(profile));
        m_db->commitContext();
        return Archive::get(Halcyte::SOLVENOR_PROFILES_ARRAY_ID, id, Archive::CurrentDatabase);
    }

    void removeProfile(Archive::ConstObjectPtr<Solvenor::CachedProfile> const& profile)
    {
        m_db->createContext();
        Archive::removeObject(Halcyte::SOLVENOR_PROFILES_ARRAY_ID, profile, Archive::CurrentDatabase);
        m_db->commitContext();
    }

    std::unique_ptr<TestFixtureLibrary> m_library;
    unsigned int m_nextId = 5;
};

} // namespace SolvenorTestLibrary
