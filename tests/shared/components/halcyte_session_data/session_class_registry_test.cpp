/*
 * Checks the table that maps class tags to names and factories, and that the accessors store the
 * real session records in the arrays meant for them. The tests expect registration to have
 * happened before they run: the one direct call to it must throw.
 */
#include <halcyte_session_data/database_wrapper/archive_read_accessor.h>
#include <halcyte_session_data/database_wrapper/archive_write_accessor.h>
#include <halcyte_session_data/database_wrapper/session_arrays.h>
#include <halcyte_session_data/halcyte_session_database.h>
#include <halcyte_session_data/session_class_registry.h>
#include <halcyte_session_data/session_fixture_library_data.h>
#include <halcyte_session_data/session_notification_event_data.h>
#include <halcyte_session_data/session_notifications_settings.h>

#include <fixture_library/fix_template_cache_entry.h>
#include <fixture_library/fixture_pack_info.h>

#include <archive/database_registry.h>
#include <archive/object_base.h>

#include <gorvik_core/io/tag_registry.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

TEST(SessionClassRegistryTest, EveryTagHasItsNameAndMakesItsClass)
{
    struct Case {
        unsigned int tag;
        char const* name;
        // The made object's own tag, read through the class it is made as.
        std::function<unsigned int(void*)> tagOf;
    };
    // A factory returns a void pointer, which may be cast back only to the type it was made as;
    // this one is for the classes made as Archive::ObjectBase. The unique_ptr frees the object, so
    // tagOf may be called once per made object.
    auto const stored = [](void* made) {
        std::unique_ptr<Archive::ObjectBase> const object(static_cast<Archive::ObjectBase*>(made));
        return object->getInstanceTag();
    };
    // The same for classes that are made as themselves. The argument serves for its type alone,
    // which is why the table can pass null pointers: they are not dereferenced.
    auto const as = [](auto* typed) {
        return [](void* made) {
            std::unique_ptr<std::remove_pointer_t<decltype(typed)>> const value(
                static_cast<std::remove_pointer_t<decltype(typed)>*>(made));
            return value->getInstanceTag();
        };
    };
    Case const cases[] = {
        {1000, "SessionFixtureLibraryData", stored},
        {1001, "FixtureLibraryData", as(static_cast<FixturePackInfo*>(nullptr))},
        {1002, "SessionNotificationEventData", stored},
        {1013, "FixtureLibraryDetail", as(static_cast<FixtureLibraryDetail::FlatFixtureMiEntry*>(nullptr))},
        {1014, "FixtureTemplateCache", as(static_cast<FixTemplateCacheEntry*>(nullptr))},
        {1015, "ManufacturersCache", as(static_cast<ManufacturersCache*>(nullptr))},
        {1016, "SessionNotificationsSettings", stored},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.tag);
        // Stops the test here, before an object is requested for a tag that has no entry.
        ASSERT_TRUE(TagRegistry::isRegistered(c.tag));
        EXPECT_EQ(TagRegistry::getString(c.tag), QString::fromLatin1(c.name));
        void* const made = TagRegistry::makeObject(c.tag);
        ASSERT_NE(made, nullptr);
        // Takes ownership of made, which must not be used after this line.
        EXPECT_EQ(c.tagOf(made), c.tag);
    }
    // These ten tags lie in the gap between the registered ones. Giving a new class one of them
    // makes this check fail.
    for (unsigned int unused = 1003; unused <= 1012; ++unused)
        EXPECT_FALSE(TagRegistry::isRegistered(unused)) << unused;
}

TEST(SessionClassRegistryTest, RegisteringAgainIsRefused)
{
    EXPECT_THROW(registerSessionClasses(), std::logic_error);
    // The refused call must leave the existing entries usable; 1016 is the highest tag in the
    // table above.
    EXPECT_EQ(TagRegistry::getString(1016), QStringLiteral("SessionNotificationsSettings"));
}

TEST(SessionClassRegistryTest, TheAccessorsReachTheRealRecordsInTheirArrays)
{
    // Has to exist before the accessors below, which reach it through the number 65000.
    HalcyteSessionDatabase const session(QUuid::createUuid());
    DatabaseWrapper::ArchiveInterface::WriteAccessor<SessionNotificationsSettings> settingsWriter(65000);
    auto transaction = settingsWriter.createTransaction();
    EXPECT_EQ(transaction->addObject(SessionNotificationsSettings()).value(), 0u);
    transaction->commit();
    DatabaseWrapper::ArchiveInterface::WriteAccessor<SessionFixtureLibraryData> libraryWriter(65000);
    // The settings transaction ends before the library one is opened on the same session.
    transaction.reset();
    auto library = libraryWriter.createTransaction();
    EXPECT_EQ(library->addObject(SessionFixtureLibraryData()).value(), 0u);
    library->commit();

    // The record type decides the array: the settings went to array 3 and the library data to
    // array 1. Both got id 0, since ids are counted per array.
    EXPECT_EQ(Archive::getArrayObjectCount(3, 65000), 1);
    EXPECT_EQ(Archive::getArrayObjectCount(1, 65000), 1);
    DatabaseWrapper::ArchiveInterface::ReadAccessor<SessionNotificationsSettings> const settings(65000);
    EXPECT_TRUE(settings.getIndexes().test(0));
    DatabaseWrapper::ArchiveInterface::ReadAccessor<SessionFixtureLibraryData> const libraryReader(65000);
    EXPECT_TRUE(libraryReader.get(DatabaseWrapper::SessionObjectId<SessionFixtureLibraryData>(0)));
}

} // namespace
