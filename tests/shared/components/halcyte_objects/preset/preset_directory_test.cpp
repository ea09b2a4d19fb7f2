/*
 * Tests the directory that maps preset numbers to stored presets: the name shown for an entry, the
 * choice of free numbers, streaming as an owned object, and editing in the project database.
 * Presets are recorded through a fixture helper that wraps the insertion in a database context,
 * while the directory under test is a plain member until the second test stores a streamed copy.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/preset/preset_directory.h>

#include "../data_model/versioned_stream.h"
#include "../fixture/project_database_test.h"
#include "qt_printers.h"

#include <gorvik_core/io/owned_object_stream.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PresetDirectoryTest : public ProjectDatabaseTest
{
protected:
    // Records a preset with that name under the number in a committed edit.
    decimal record(decimal number, QString const& name)
    {
        Archive::ObjectPtr<Preset> const preset(new Preset);
        preset->name = name;
        Archive::ObjectId id = Archive::NoId;
        // The insertion has to happen between creating and committing the context, since it adds
        // the preset to the database as part of that edit.
        m_db->createContext();
        // The returned number matters when anyNumber is passed: the directory then picks one
        // itself, 1 and then 2 in the test below.
        decimal const used = m_directory.insert(number, preset, id);
        m_db->commitContext();
        return used;
    }

    PresetDirectory m_directory;
};

TEST_F(PresetDirectoryTest, NamesFallBackToTheTruncatedNumber)
{
    // The edit preset holds object 0, so recorded presets take other ids.
    addCommitted(Halcyte::PRESET_ARRAY_ID, 0, new EditPreset);
    struct Case {
        decimal number;
        char const* name;
        char const* shown;
    };
    // An empty name falls back to the number cut toward zero, so -1.5 shows as -1 and not -2. The
    // numbers are all different because the rows share one directory.
    Case const cases[] = {
        {3.0, "", "Preset 3"},
        {2.5, "", "Preset 2"},
        {0.5, "", "Preset 0"},
        {-1.5, "", "Preset -1"},
        {7, "Sunset", "Sunset"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.shown);
        record(c.number, QString::fromLatin1(c.name));
        auto const position = m_directory.lookup(c.number);
        // Stops the test here if the number is missing, because the end position must not be used
        // for an id or a name.
        ASSERT_TRUE(position != m_directory.end());
        EXPECT_NE(position.id(), 0u);
        EXPECT_EQ(Halcyte::presetName(position), QString::fromLatin1(c.shown));
    }
}

TEST_F(PresetDirectoryTest, IsTheStoredObjectOfItsTag)
{
    EXPECT_EQ(record(PresetDirectory::anyNumber, QStringLiteral("First")), 1);
    EXPECT_EQ(record(PresetDirectory::anyNumber, QString()), 2);
    EXPECT_EQ(PresetDirectory::_getClassTag(), 110u);

    // Made through the registry, as an array file makes it, and streamed as
    // an owned object.
    QByteArray const bytes = bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) {
        writeOwnedObject<Archive::ObjectBase>(out, &m_directory);
    });
    // The leading 006e is the class tag 110 in hexadecimal, and the final 00000002 matches the two
    // recorded presets.
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("006e 0034 0035 0008 00000002")));
    std::unique_ptr<Archive::ObjectBase> read;
    EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion,
                       [&](InStream& in) { read = readOwnedObject<Archive::ObjectBase>(in); }),
              0);
    // The reader returns a base pointer, so the cast proves that the tag alone led to the right
    // type. The unique_ptr keeps ownership until release() gives the object to the database.
    auto const* const directory = dynamic_cast<PresetDirectory const*>(read.get());
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(directory->numberToId(), m_directory.numberToId());
    EXPECT_EQ(Halcyte::presetName(directory->lookup(2)), QStringLiteral("Preset 2"));

    // Stored at its well-known place and edited through a clone.
    addCommitted(Halcyte::presetDirectoryTag.getArrayId(), Halcyte::presetDirectoryTag.getObjId(), read.release());
    m_db->createContext();
    Archive::ObjectPtr<PresetDirectory> const edited(Archive::getMod(Halcyte::presetDirectoryTag));
    ASSERT_TRUE(edited);
    Archive::ConstObjectPtr<Preset> const taken = edited->take(1);
    m_db->commitContext();
    EXPECT_EQ(taken->name, QStringLiteral("First"));
    // Fetched again after the commit, so the checks see the stored directory and not the clone
    // that was edited.
    Archive::ConstObjectPtr<PresetDirectory> const stored(Archive::get(Halcyte::presetDirectoryTag));
    EXPECT_FALSE(stored->contains(1));
    EXPECT_TRUE(stored->contains(2));
}

} // namespace
