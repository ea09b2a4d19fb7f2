/*
 * Checks the folders the engine uses, its application names, the sharing of mount guards and the
 * process-wide shared block. The folder tests compare with paths worked out from Qt. The guard and
 * shared block tests go by identity: asking again must give the same object.
 */
#include <appengine/files/application_names.h>
#include <appengine/files/file_management.h>
#include <appengine/files/mount_guard.h>
#include <appengine/files/shared_info.h>

#include <boost/weak_ptr.hpp>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

class FileManagementTest : public ::testing::Test
{
protected:
    // The switch holds for the whole process, so the destructor turns it off again; otherwise
    // later tests would still get the test locations.
    FileManagementTest() { QStandardPaths::setTestModeEnabled(true); }
    ~FileManagementTest() override { QStandardPaths::setTestModeEnabled(false); }
};

TEST_F(FileManagementTest, FoldersFollowTheStandardLocations)
{
    QString const data = QStandardPaths::standardLocations(QStandardPaths::DataLocation).value(0);
    // Without a location the comparisons below could succeed with nothing on both sides, so the
    // test stops here.
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(FileManagement::userDataPath(), data);
    EXPECT_EQ(FileManagement::systemDataPath(), data);
    EXPECT_EQ(FileManagement::cachePath(), QStandardPaths::standardLocations(QStandardPaths::CacheLocation).value(0));
    EXPECT_EQ(FileManagement::tempPath(), QStandardPaths::standardLocations(QStandardPaths::TempLocation).value(0));
    EXPECT_EQ(FileManagement::_packsWorkingPath(), data + QStringLiteral("/fixture_packs"));
}

TEST_F(FileManagementTest, ResourcesLieBesideTheProgramFolder)
{
    // The ".." stays in the text. Paths are compared as strings, so a cleaned path to the same
    // folder would fail.
    QString const resources = QCoreApplication::applicationDirPath() + QStringLiteral("/../Resources");
    EXPECT_EQ(FileManagement::resourcesPath(true), resources);
    EXPECT_EQ(FileManagement::resourcesPath(false), resources);
    EXPECT_EQ(FileManagement::_resourcesPath(), resources);
    struct Case {
        QString path;
        char const* folder;
    };
    Case const cases[] = {
        {FileManagement::_builtinPacksPath(), "builtin_fixture_packs"},
        {FileManagement::_factoryFwPath(), "factory_firmware"},
        {FileManagement::_quibFwPath(), "quib_firmware"},
        {FileManagement::resourcesPath(false) + QStringLiteral("/live_controls"), "live_controls"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(c.path, resources + QLatin1Char('/') + QLatin1String(c.folder));
        // The build lays the folders out beside the program's own.
        EXPECT_TRUE(QDir(c.path).exists());
    }
    FileManagement::flushFiles();
}

TEST(ApplicationNamesTest, Values)
{
    EXPECT_EQ(halcyteApplicationName, QStringLiteral("QuorvelRemote"));
    EXPECT_EQ(halcyteApplicationUserName, QStringLiteral("Quorvel Remote"));
}

TEST(MountGuardTest, OneSharedGuardPerDeviceWhileHeld)
{
    boost::shared_ptr<MountGuard> first = MountGuard::create(QStringLiteral("sdb1"));
    ASSERT_TRUE(first);
    EXPECT_EQ(MountGuard::create(QStringLiteral("sdb1")), first);
    boost::shared_ptr<MountGuard> const other = MountGuard::create(QStringLiteral("sdc1"));
    EXPECT_NE(other, first);
    // The guard returned in the sdb1 comparison was a temporary and is gone. A count of 1 shows
    // that create keeps no owning reference itself.
    EXPECT_EQ(first.use_count(), 1);

    // Watches without owning, so resetting the last owner must end the guard. The name then gets a
    // working guard again, while sdc1, held throughout, keeps its own.
    boost::weak_ptr<MountGuard> const dropped = first;
    first.reset();
    EXPECT_TRUE(dropped.expired());
    boost::shared_ptr<MountGuard> const renewed = MountGuard::create(QStringLiteral("sdb1"));
    ASSERT_TRUE(renewed);
    EXPECT_EQ(MountGuard::create(QStringLiteral("sdb1")), renewed);
    EXPECT_EQ(MountGuard::create(QStringLiteral("sdc1")), other);
}

TEST(SharedInfoTest, OneBlockForTheProcess)
{
    SharedInfo* const info = SharedInfo::get();
    // A null block is put down to the machine, so the test is skipped and not failed.
    if (!info)
        GTEST_SKIP() << "no shared memory on this machine";
    EXPECT_EQ(SharedInfo::get(), info);
}

} // namespace
