#include <halcyte_session_data/halcyte_session_database.h>
#include <halcyte_session_data/session_archive_detail.h>

#include <test_database.h>

#include <archive/archive_error.h>
#include <archive/database_registry.h>

#include <gtest/gtest.h>

#include <QUuid>

#include <memory>

namespace {

constexpr unsigned int kSession = 65000;

bool sessionDatabaseExists()
{
    try {
        Archive::getDb(kSession);
        return true;
    } catch (Archive::archive_exception const&) {
        return false;
    }
}

class HalcyteSessionDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(Archive::getCurrentDatabase(), Archive::NoId) << "a previous test left a database behind";
        ASSERT_FALSE(sessionDatabaseExists());
    }
};

TEST_F(HalcyteSessionDatabaseTest, TakesItsIdWithoutBecomingCurrent)
{
    struct Case {
        char const* name;
        bool projectOpen;
    };
    Case const cases[] = {{"no database current", false}, {"a project current", true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned int project = Archive::NoId;
        if (c.projectOpen)
            project = Archive::initialiseDatabase(testDatabaseDescription(QStringLiteral("project"), 1),
                                                  SessionArchive::Detail::getInitialisers().arrays.data(),
                                                  Archive::NoId);
        unsigned int const before = Archive::getCurrentDatabase();
        EXPECT_EQ(before, c.projectOpen ? project : Archive::NoId);
        {
            HalcyteSessionDatabase const session;
            EXPECT_EQ(SessionArchive::Detail::databaseId, kSession);
            ASSERT_TRUE(sessionDatabaseExists());
            EXPECT_EQ(Archive::getCurrentDatabase(), before);
            EXPECT_EQ(Archive::getArrayCapacity(1, kSession), 1u);
            EXPECT_EQ(Archive::getArrayCapacity(2, kSession), 65535u);
            EXPECT_EQ(Archive::getArrayCapacity(3, kSession), 1u);
            for (unsigned int array : {1u, 2u, 3u})
                EXPECT_EQ(Archive::getArrayObjectCount(array, kSession), 0) << "array " << array;
        }
        EXPECT_FALSE(sessionDatabaseExists()) << "released with its object";
        EXPECT_EQ(Archive::getCurrentDatabase(), before);
        if (c.projectOpen)
            Archive::cleanupDatabase(project);
    }
}

TEST_F(HalcyteSessionDatabaseTest, KeepsTheProcessorsUuidOrMakesItsOwn)
{
    QUuid const processor = QUuid::fromString(QStringLiteral("{6f1c2a44-9d0e-4b7a-8c11-2f3e4d5a6b7c}"));
    {
        HalcyteSessionDatabase const session(processor);
        EXPECT_EQ(session.getUniqueIdentifier(), processor);
        EXPECT_EQ(Archive::getDatabaseUniqueId(kSession), processor);
    }
    QUuid first;
    {
        HalcyteSessionDatabase const session;
        first = session.getUniqueIdentifier();
        EXPECT_FALSE(first.isNull());
        EXPECT_NE(first, processor);
    }
    HalcyteSessionDatabase const session(std::nullopt);
    EXPECT_FALSE(session.getUniqueIdentifier().isNull());
    EXPECT_NE(session.getUniqueIdentifier(), first) << "a fresh one each time";
}

TEST_F(HalcyteSessionDatabaseTest, RefusesASecondUntilTheFirstIsReleased)
{
    QUuid const kept = QUuid::createUuid();
    auto first = std::make_unique<HalcyteSessionDatabase>(kept);
    try {
        HalcyteSessionDatabase const second(QUuid::createUuid());
        FAIL() << "a second session database was made";
    } catch (Archive::archive_exception const& error) {
        EXPECT_EQ(error.code(), Archive::DatabaseAlreadyPresent);
    }
    EXPECT_EQ(first->getUniqueIdentifier(), kept) << "the first is untouched";
    EXPECT_EQ(Archive::getCurrentDatabase(), Archive::NoId);

    first.reset();
    EXPECT_FALSE(sessionDatabaseExists());
    QUuid const next = QUuid::createUuid();
    HalcyteSessionDatabase const again(next);
    EXPECT_EQ(again.getUniqueIdentifier(), next);
}

} // namespace
