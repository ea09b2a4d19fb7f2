/*
 * Exercises the process-wide table that maps ids to databases: how ids are handed out, which
 * database is current, and what lookups answer for ids and arrays that are not there. Databases
 * are created through Archive::initialiseDatabase and reached by id, and that table outlives a
 * single test, so the fixture empties it after each one. The last test runs a cleanup on a second
 * thread and holds it inside an object's destructor through a hook, so that lookups can be tried
 * halfway.
 */
#include "database_fixture.h"

#include <archive/archive_array.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>

#include <qt_printers.h>

#include <QUuid>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <utility>

namespace {

using Archive::NoId;

class DatabaseRegistry : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Anything left registered would shift the ids a later test expects, since they are given
        // out from 1. Id 0 is left out because it means the current database. errorOf gives -1
        // when the call raises nothing, so a negative result means the id is in use.
        for (unsigned int id = 1; id < 40; ++id) {
            if (errorOf([&] { Archive::getDb(id); }) < 0)
                Archive::cleanupDatabase(id);
        }
        Archive::setCurrentDatabase(NoId);
    }
};

// A stored object that, once armed, calls the hook from its destructor.
class RegistryHeldValue : public Archive::ObjectBase
{
public:
    static constexpr unsigned int Tag = 9103;

    ~RegistryHeldValue() override
    {
        // The hook is taken out before it is called, so it runs once per arming; objects destroyed
        // later find it empty.
        if (std::function<void()> const hook = std::exchange(s_onDestroy, nullptr))
            hook();
    }
    unsigned int getInstanceTag() const override { return Tag; }
    Archive::ObjectBase* clone() const override { return new RegistryHeldValue(*this); }

    static inline std::function<void()> s_onDestroy;
};

TEST_F(DatabaseRegistry, EmptyRegistryHasNoCurrentDatabase)
{
    EXPECT_EQ(Archive::getCurrentDatabase(), NoId);
    EXPECT_EQ(errorOf([] { Archive::get(0, 0, 0); }), Archive::DatabaseNotPresent);
    EXPECT_EQ(errorOf([] { Archive::setCurrentDatabase(0); }), Archive::DatabaseNotPresent);
    // Choosing no database is accepted even when none exists, unlike choosing id 0.
    EXPECT_EQ(errorOf([] { Archive::setCurrentDatabase(NoId); }), -1);
    EXPECT_EQ(errorOf([] { Archive::cleanupDatabase(4); }), Archive::DatabaseNotPresent);
    EXPECT_EQ(Archive::getArray(0, 0), nullptr);
    EXPECT_EQ(Archive::getArrayObjectCount(0, 0), 0);
    try {
        // The lookup fails before an array or object is involved, so the error names database 7
        // and leaves the other two ids at NoId.
        Archive::getDb(7);
    } catch (Archive::archive_exception const& error) {
        EXPECT_EQ(error.databaseId(), 7u);
        EXPECT_EQ(error.arrayId(), NoId);
        EXPECT_EQ(error.objectId(), NoId);
    }
}

TEST_F(DatabaseRegistry, IdsStartAtOneAndAreReused)
{
    // NoId as the last argument lets the registry choose the id.
    EXPECT_EQ(Archive::initialiseDatabase(testDescription(), testArrays(), NoId), 1u);
    EXPECT_EQ(Archive::initialiseDatabase(testDescription(), testArrays(), NoId), 2u);
    EXPECT_EQ(Archive::getCurrentDatabase(), 1u) << "the first one became current";

    Archive::cleanupDatabase(1);
    EXPECT_EQ(Archive::getCurrentDatabase(), NoId);
    // The lowest free id is taken: with 1 released and 2 still in use, the next database gets 1,
    // not 3. It becomes current because the cleanup had left none current; database 2 was not
    // promoted.
    EXPECT_EQ(Archive::initialiseDatabase(testDescription(), testArrays(), NoId), 1u);
    EXPECT_EQ(Archive::getCurrentDatabase(), 1u);

    Archive::setCurrentDatabase(2);
    // Id 0 resolves to the current database, here 2, so the cleanup of 0 below removes database 2.
    EXPECT_EQ(Archive::getDb(0), Archive::getDb(2));
    Archive::cleanupDatabase(0);
    EXPECT_EQ(Archive::getCurrentDatabase(), NoId);
    EXPECT_EQ(errorOf([] { Archive::getDb(2); }), Archive::DatabaseNotPresent);
}

TEST_F(DatabaseRegistry, AnIdInUseIsRefused)
{
    EXPECT_EQ(Archive::initialiseDatabase(testDescription(), testArrays(), 5), 5u);
    Archive::Database* first = Archive::getDb(5);
    EXPECT_EQ(errorOf([] { Archive::initialiseDatabase(testDescription(), testArrays(), 5); }),
              Archive::DatabaseAlreadyPresent);
    // The same pointer shows that the refused call did not replace the registered database.
    EXPECT_EQ(Archive::getDb(5), first);
}

TEST_F(DatabaseRegistry, ArraysFollowTheDescription)
{
    // The indices have gaps and come out of order, 3 after 20, to show that arrayOrder keeps the
    // order of the description and does not sort. The row with NoId ends the list.
    Archive::ArrayInitialiser const arrays[] = {
        {0, 0x80000000u, QStringLiteral("a"), 10}, {5, 0x40000000u, QStringLiteral("b"), 20},
        {20, 0x80000000u, QStringLiteral("c"), 30}, {3, 0x80000000u, QStringLiteral("d"), 40},
        {NoId, 0, QString(), 0},
    };
    unsigned int const id = Archive::initialiseDatabase(testDescription(), arrays, NoId);
    Archive::Database* db = Archive::getDb(id);
    EXPECT_EQ(db->arrayOrder(), (std::vector<unsigned int>{0, 5, 20, 3}));
    EXPECT_EQ(Archive::getArrayName(20, id), QStringLiteral("c"));
    EXPECT_EQ(Archive::getArrayCapacity(5, id), 20u);
    EXPECT_EQ(Archive::getArray(5, id)->getOptions(), 0x40000000u);
    // These indices probe the gaps: 1 lies between used ones, 6 just after 5, 19 just before 20
    // and 21 past the highest. The name, capacity and array lookups answer with empty values,
    // while get raises an error.
    for (unsigned int missing : {1u, 6u, 19u, 21u}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(Archive::getArray(missing, id), nullptr);
        EXPECT_EQ(Archive::getArrayCapacity(missing, id), 0u);
        EXPECT_TRUE(Archive::getArrayName(missing, id).isEmpty());
        EXPECT_EQ(errorOf([&] { Archive::get(missing, 0, id); }), Archive::ArrayNotPresent);
    }

    db->cleanup();
    EXPECT_FALSE(db->isInitialised());
    EXPECT_TRUE(db->arrayOrder().empty());
    EXPECT_EQ(errorOf([&] { db->findArray(0); }), Archive::ArrayNotPresent);
}

TEST_F(DatabaseRegistry, UniqueIdAndModifiedFlag)
{
    unsigned int const id = Archive::initialiseDatabase(testDescription(), testArrays(), NoId);
    EXPECT_FALSE(Archive::isDatabaseOpen(id));
    EXPECT_FALSE(Archive::isDatabaseModified(id));
    QUuid const uuid = QUuid::createUuid();
    // Giving the unique id is enough to make the database count as open and modified. Id 0 reaches
    // it because the first database became current.
    Archive::mutateDatabaseUniqueId(uuid, 0);
    EXPECT_EQ(Archive::getDatabaseUniqueId(id), uuid);
    EXPECT_TRUE(Archive::isDatabaseOpen(id));
    EXPECT_TRUE(Archive::isDatabaseModified(id));
    EXPECT_EQ(errorOf([] { Archive::isDatabaseModified(9); }), Archive::DatabaseNotPresent);
}

TEST_F(DatabaseRegistry, MetaTypesAreRegisteredByName)
{
    for (char const* name : {"Archive::DatabaseId", "Archive::ObjectIdSet", "Archive::ObjectBitvectorMap"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(QMetaType::type(name), int(QMetaType::UnknownType));
    }
}

// A database being cleaned up on one thread (held while its objects go) is
// no longer found by another: the lookups never reach what is being freed.
TEST_F(DatabaseRegistry, ADatabaseBeingCleanedUpIsNotFound)
{
    unsigned int const id = Archive::initialiseDatabase(testDescription(), testArrays(), NoId);
    {
        Archive::EditContext context(false, id);
        unsigned int objId = 0;
        Archive::addObject(kValues, objId, Archive::ObjectPtr<Archive::ObjectBase>(new RegistryHeldValue), id);
        context.commit();
    }
    std::promise<void> held;
    std::promise<void> released;
    std::shared_future<void> const release = released.get_future().share();
    // Armed only after the commit, so the destructor that calls it belongs to the cleanup. The
    // shared future is captured by value because std::function needs a copyable callable. The wait
    // has a limit so that a failed test cannot block the cleaning thread forever.
    RegistryHeldValue::s_onDestroy = [&held, release] {
        held.set_value();
        release.wait_for(std::chrono::seconds(10));
    };
    std::thread cleaning([id] { Archive::cleanupDatabase(id); });
    // From here until released is set, the other thread stands inside the object's destructor, so
    // the lookups below run in the middle of the cleanup.
    ASSERT_EQ(held.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(errorOf([id] { Archive::getDb(id); }), Archive::DatabaseNotPresent);
    EXPECT_EQ(Archive::getArray(kValues, id), nullptr);
    EXPECT_EQ(Archive::getArrayObjectCount(kValues, id), 0);
    EXPECT_EQ(Archive::getCurrentDatabase(), NoId);
    released.set_value();
    cleaning.join();
}

} // namespace
