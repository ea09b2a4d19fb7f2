/*
 * Checks the description the in-memory session database is created from: its general properties
 * and its arrays with their ids, options and capacities.
 */
#include <halcyte_session_data/session_archive_detail.h>

#include <gtest/gtest.h>

TEST(SessionArchiveDetailTest, DescribesAnInMemoryDatabase)
{
    SessionArchive::Detail::Initialisers const made = SessionArchive::Detail::getInitialisers();
    Archive::DatabaseInitialiser const& p = made.properties;
    EXPECT_EQ(p.name, QStringLiteral("SessionArchive"));
    EXPECT_TRUE(p.singleFile);
    EXPECT_TRUE(p.binary);
    EXPECT_EQ(p.binarySuffix, QStringLiteral("qsa"));
    EXPECT_EQ(p.textSuffix, QStringLiteral("qsat"));
    EXPECT_EQ(p.markerFileName, QStringLiteral("session_archive_detail"));
    EXPECT_EQ(p.version, 0);
    // Both delays hold the largest value of a signed 32-bit int.
    EXPECT_EQ(p.autoSaveDelay, 0x7FFFFFFF);
    EXPECT_EQ(p.autoSaveLongestDelay, 0x7FFFFFFF);
    EXPECT_EQ(p.reserved, 0);
    EXPECT_TRUE(p.flush);

    struct Row {
        unsigned int id;
        unsigned int options;
        quint64 capacity;
    };
    // Rows are compared by position, so the order of the arrays matters too. Arrays 1 and 3 have
    // room for one object, array 2 for 65535.
    Row const expected[] = {{1, 0x3FFFFFFF, 1}, {2, 0x3FFFFFFF, 65535}, {3, 0x3FFFFFFF, 1}, {0xFFFFFFFF, 0, 0}};
    // Must stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(made.arrays.size(), std::size(expected));
    for (std::size_t i = 0; i < made.arrays.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(made.arrays[i].id, expected[i].id);
        EXPECT_EQ(made.arrays[i].options, expected[i].options);
        EXPECT_TRUE(made.arrays[i].name.isEmpty());
        EXPECT_EQ(made.arrays[i].capacity, expected[i].capacity);
    }
}
