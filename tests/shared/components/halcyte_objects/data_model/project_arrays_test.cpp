/*
 * Checks the project's array table against a separately written copy and then tries the table out
 * in a database. The tests share that copy, kArrays: one compares it entry by entry, one looks up
 * the capacity behind each well-known tag, one tries the edge of an array's id range and one saves
 * a project folder. The order in kArrays counts for the comparison, while the ids have gaps and
 * aren't sorted. Both database tests end with cleanupDatabase, after the last use of the pointer
 * from getDb.
 */
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/archive_database.h>
#include <archive/archive_error.h>
#include <archive/database_initialiser.h>
#include <archive/database_registry.h>
#include <archive/object_base.h>
#include <archive/open_initialiser.h>

#include "qt_printers.h"
#include "test_database.h"
#include "well_known_tag_list.h"

#include <QDirIterator>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <tuple>

namespace {

// One expected table entry. The ten arrays with the top bit set in options are those that the save
// test below expects on disk.
struct Declaration {
    unsigned int id;
    char const* name;
    quint64 capacity;
    unsigned int options;
};

// The project's arrays in loading order, as project folders hold them.
constexpr Declaration kArrays[] = {
    {0, "misc", 21, 0x80000000u},
    {1, "fixture_template", 128, 0x80000000u},
    {2, "fixture", 2200, 0x80000000u},
    {3, "group", 200, 0x80000000u},
    {4, "preset", 129, 0x80000000u},
    {10, "layer", 999, 0x80000000u},
    {16, "colour_lut_data", 1, 0x80000000u},
    {20, "spectral_preview_params", 2048, 0x80000000u},
    {18, "frame_store", 24, 0x80000000u},
    {19, "frame_store_data", 24, 0x80000001u},
    {12, "ivra_items", 2200, 0x3fffffffu},
    {5, "control", 512, 0x3fffffffu},
    {6, "panel", 2048, 0x3fffffffu},
    {8, "video_input", 20, 0x3fffffffu},
    {9, "misc_state", 22, 0x3fffffffu},
    {11, "usage_tracker", 5, 0x3fffffffu},
    {14, "fixture_template_state", 128, 0x3fffffffu},
    {15, "output_colorimetry", 128, 0x3fffffffu},
    {17, "solvenor_profiles", 512, 0x3fffffffu},
};

TEST(ProjectArrays, TableDeclaresEveryArrayExactly)
{
    Archive::ArrayInitialiser const* table = Halcyte::projectArrayTable();
    for (Declaration const& expected : kArrays) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(table->id, expected.id);
        EXPECT_EQ(table->name, QLatin1String(expected.name));
        EXPECT_EQ(table->capacity, expected.capacity);
        EXPECT_EQ(table->options, expected.options);
        // Moves through the table in step with kArrays. An extra entry at the end would be found
        // after the loop, where the marker with id 0xFFFFFFFF is expected.
        ++table;
    }
    EXPECT_EQ(table->id, 0xFFFFFFFFu);
    EXPECT_EQ(table->options, 0u);
    EXPECT_TRUE(table->name.isEmpty());
    EXPECT_EQ(table->capacity, 0u);
}

// Every well-known object lies inside a declared array, and no two share a slot.
TEST(ProjectArrays, WellKnownTagsAddressDistinctSlotsInsideTheirArrays)
{
    // Turns the tuple of tags into an array whose length follows the tuple, so a newly listed tag
    // is covered with no change here apart from the total of 41 below.
    auto const tags = std::apply(
        [](auto const&... tag) { return std::array<Archive::ObjectTag, sizeof...(tag)>{tag...}; }, allWellKnownTags());
    std::map<unsigned int, quint64> capacities;
    for (Declaration const& array : kArrays)
        capacities[array.id] = array.capacity;
    std::map<Archive::ObjectTag, int> seen;
    for (Archive::ObjectTag const& tag : tags) {
        SCOPED_TRACE(testing::Message() << tag.getArrayId() << "/" << tag.getObjId());
        EXPECT_EQ(tag.getDbId(), Archive::CurrentDatabase);
        // ASSERT comes first because operator[] on the map would add an unknown array with
        // capacity 0.
        ASSERT_EQ(capacities.count(tag.getArrayId()), 1u);
        EXPECT_LT(tag.getObjId(), capacities[tag.getArrayId()]);
        // The first sight of a tag gives 1; a second tag for the same slot would give 2.
        EXPECT_EQ(++seen[tag], 1);
    }
    EXPECT_EQ(seen.size(), 41u);
}

class Placeholder : public Archive::ObjectBase
{
public:
    Archive::ObjectBase* clone() const override { return new Placeholder(*this); }
};

Archive::DatabaseInitialiser projectDescription()
{
    return testDatabaseDescription(QStringLiteral("project"), 502);
}

TEST(ProjectArrays, DatabaseRefusesObjectsBeyondAnArraysCapacity)
{
    Archive::DatabaseInitialiser const description = projectDescription();
    Archive::DatabaseId const dbId =
        Archive::initialiseDatabase(description, Halcyte::projectArrayTable(), Archive::NoId);
    Archive::Database* db = Archive::getDb(dbId);
    for (Declaration const& array : kArrays) {
        SCOPED_TRACE(array.name);
        EXPECT_EQ(Archive::getArrayName(array.id, dbId), QLatin1String(array.name));
        EXPECT_EQ(Archive::getArrayCapacity(array.id, dbId), array.capacity);
    }
    // Ids 7 and 13 are unused in the table, and looking them up gives null.
    EXPECT_EQ(Archive::getArray(7, dbId), nullptr);
    EXPECT_EQ(Archive::getArray(13, dbId), nullptr);

    db->createContext();
    // Ids count from 0, so a capacity of 2200 ends at 2199.
    unsigned int lastFixture = 2199;
    db->addObject(Halcyte::FIXTURE_ARRAY_ID, lastFixture, Archive::ObjectPtr<Archive::ObjectBase>(new Placeholder));
    unsigned int beyond = 2200;
    try {
        db->addObject(Halcyte::FIXTURE_ARRAY_ID, beyond, Archive::ObjectPtr<Archive::ObjectBase>(new Placeholder));
        ADD_FAILURE() << "object 2200 was accepted";
    } catch (Archive::archive_exception const& error) {
        EXPECT_EQ(error.code(), Archive::IdAllocationFailedOnAdd);
        EXPECT_EQ(error.arrayId(), Halcyte::FIXTURE_ARRAY_ID);
    }
    db->commitContext();
    // The refused add leaves the context usable: the commit still stores the object that fitted.
    EXPECT_TRUE(db->get(Halcyte::FIXTURE_ARRAY_ID, 2199));
    EXPECT_FALSE(db->get(Halcyte::FIXTURE_ARRAY_ID, 2200));
    Archive::cleanupDatabase(dbId);
}

TEST(ProjectArrays, SavedProjectFolderHoldsTheStoredArraysOnly)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    Archive::DatabaseId const dbId =
        Archive::initialiseDatabase(projectDescription(), Halcyte::projectArrayTable(), Archive::NoId);
    Archive::Database* db = Archive::getDb(dbId);
    Archive::OpenInitialiser setup;
    setup.path = temp.filePath(QStringLiteral("archive.hfb"));
    setup.existing = false;
    db->open(setup);

    // An object in every array, live ones included, and three stored frames.
    db->createContext();
    for (Declaration const& array : kArrays) {
        // Three objects in this array show that it gets a folder with one file per object, where
        // the other stored arrays get a single file.
        int const objects = array.id == Halcyte::FRAME_STORE_DATA_ARRAY_ID ? 3 : 1;
        for (int i = 0; i < objects; ++i) {
            // NoId lets the database choose the id. The variable is new for each object, and the
            // file names 0, 1 and 2 below reflect the ids given.
            unsigned int id = Archive::NoId;
            db->addObject(array.id, id, Archive::ObjectPtr<Archive::ObjectBase>(new Placeholder));
        }
    }
    db->commitContext();
    EXPECT_TRUE(Archive::updateDatabase(dbId, false));

    QStringList files;
    // Hidden is needed for .marker, which counts as hidden on Unix because of its dot. The
    // iterator promises no order, so the list is sorted before comparing.
    QDirIterator it(setup.path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(setup.path).relativeFilePath(it.next());
    files.sort();
    EXPECT_EQ(files, (QStringList{".marker", "colour_lut_data.hfb", "fixture.hfb", "fixture_template.hfb",
                                  "frame_store.hfb", "frame_store_data/0.hfb", "frame_store_data/1.hfb",
                                  "frame_store_data/2.hfb", "group.hfb", "layer.hfb", "misc.hfb", "preset.hfb",
                                  "spectral_preview_params.hfb"}));
    Archive::cleanupDatabase(dbId);
}

} // namespace
