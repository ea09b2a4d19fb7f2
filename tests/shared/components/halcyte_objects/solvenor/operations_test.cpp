/*
 * Runs the operations that cache, add and remove Solvenor profiles against a project database and
 * a temporary folder. The two sides have to agree, so the tests look at both: cachedProfiles reads
 * the array in the current database, and filesInFolder lists what is on disk. Refusal by the
 * database is provoked by opening an edit context beforehand and cancelling it afterwards. The
 * tests pay most attention to failures, where no stray file and no half-added profile may remain.
 */
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/solvenor/cached_profile.h>
#include <halcyte_objects/solvenor/operations.h>

#include <archive/object_access.h>

#include "../fixture/project_database_test.h"
#include "qt_printers.h"
#include "solvenor_test_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace Operations = Solvenor::Operations;
using Solvenor::CachedProfile;
using Solvenor::ProfileBundle;

namespace {

constexpr unsigned int profilesArray = Halcyte::SOLVENOR_PROFILES_ARRAY_ID;

// GoogleTest builds a new fixture object for each test, so every test has its own empty folder,
// which is deleted with m_dir.
class SolvenorOperationsTest : public ProjectDatabaseTest
{
protected:
    // The base sets up first, since the tests rely on its database. The folder is checked here so
    // that a test does not start without one.
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }

    QString folder() const { return m_dir.path(); }

    // Creates missing parent folders first, which "sub/c.svp" needs. An ASSERT only leaves the
    // function it stands in, so a failure here is reported but the calling test goes on.
    void writeFile(QString const& name, QByteArray const& bytes) const
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static ProfileBundle bundleNamed(QString const& name)
    {
        ProfileBundle bundle = sampleBundle();
        bundle.metadata.name = name;
        return bundle;
    }

    // The profiles of the array by name, with the file name each came from.
    static std::map<QString, QString> cachedProfiles()
    {
        std::map<QString, QString> profiles;
        auto it = Archive::getIterator(profilesArray, Archive::CurrentDatabase);
        while (it.next()) {
            Archive::ConstObjectPtr<CachedProfile> const profile = it.current();
            // A null entry is reported as a failure and then skipped, so the loop doesn't
            // dereference it.
            EXPECT_TRUE(profile);
            if (profile)
                profiles.emplace(profile->metadata().name, QFileInfo(profile->filePath()).fileName());
        }
        return profiles;
    }

    // Hidden files are included so that a temporary file left behind under a dotted name would be
    // noticed. Subfolders are not listed.
    QStringList filesInFolder() const { return QDir(folder()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_dir;
};

TEST_F(SolvenorOperationsTest, CachingTakesEachProfileFileDirectlyInTheFolder)
{
    writeFile(QStringLiteral("a.svp"), bundleBytes(bundleNamed(QStringLiteral("A"))));
    // The content decides, not the extension: "b.bin" is a proper bundle and is taken, while
    // "empty.svp" and the text file are passed over.
    writeFile(QStringLiteral("b.bin"), bundleBytes(bundleNamed(QStringLiteral("B"))));
    writeFile(QStringLiteral("notes.txt"), "just text");
    writeFile(QStringLiteral("empty.svp"), QByteArray());
    ProfileBundle noCurves = bundleNamed(QStringLiteral("no curves"));
    noCurves.curveData.clear();
    // Needs the helper without bounds, because ProfileBundle::save itself refuses a bundle without
    // curve data.
    writeFile(QStringLiteral("nocurves.svp"), unboundedBundleBytes(noCurves));
    // A valid profile one level down, which must not appear since the search does not descend.
    writeFile(QStringLiteral("sub/c.svp"), bundleBytes(bundleNamed(QStringLiteral("C"))));

    Operations::cacheProfiles(folder());
    std::map<QString, QString> const expected{
        {QStringLiteral("A"), QStringLiteral("a.svp")},
        {QStringLiteral("B"), QStringLiteral("b.bin")},
    };
    EXPECT_EQ(cachedProfiles(), expected);

    // A missing folder adds nothing.
    Operations::cacheProfiles(m_dir.filePath(QStringLiteral("absent")));
    EXPECT_EQ(cachedProfiles().size(), 2u);
}

TEST_F(SolvenorOperationsTest, CachingAddsNoneWhenTheDatabaseRefuses)
{
    writeFile(QStringLiteral("a.svp"), bundleBytes(bundleNamed(QStringLiteral("A"))));
    // An edit already open on this thread makes the database refuse another.
    m_db->createContext();
    // The refusal must stay inside the operation: it adds nothing and lets no exception out.
    EXPECT_NO_THROW(Operations::cacheProfiles(folder()));
    // The open edit has to be cancelled before the result is looked at, so the array is read in
    // its normal state.
    m_db->cancelContext();
    EXPECT_TRUE(cachedProfiles().empty());
}

TEST_F(SolvenorOperationsTest, AddingStoresTheFileAndTheProfile)
{
    QByteArray const bytes = bundleBytes(bundleNamed(QStringLiteral("added")));
    // The file gets exactly the bytes passed in, not a bundle saved anew, and a generated name
    // with six variable characters between "profile-" and ".svp".
    Archive::ConstObjectPtr<CachedProfile> const added = Operations::addProfile(folder(), bytes);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->metadata(), bundleNamed(QStringLiteral("added")).metadata);

    QStringList const files = filesInFolder();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^profile-.{6}\\.svp$")).match(files.first()).hasMatch())
        << files.first().toStdString();
    EXPECT_EQ(QFileInfo(added->filePath()).fileName(), files.first());
    QFile file(added->filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);

    // Fetched again by its number to show that the profile is in the database and not just in the
    // returned pointer. Its path must lead to the new file, from which loadProfileData reads the
    // curves.
    Archive::ConstObjectPtr<CachedProfile> const stored
        = Archive::get(profilesArray, added->getObjectId(), Archive::CurrentDatabase);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->filePath(), added->filePath());
    EXPECT_EQ(stored->loadProfileData(), sampleBundle().curveData);
}

TEST_F(SolvenorOperationsTest, AFailedAddLeavesNoFile)
{
    ProfileBundle noCurves = sampleBundle();
    noCurves.curveData.clear();
    struct Case {
        char const* name;
        QByteArray bytes;
    };
    // All four are refused for their content. Checking the folder inside the loop ties a leftover
    // file to the case that produced it.
    Case const cases[] = {
        {"no bytes", QByteArray()},
        {"not a bundle", QByteArray("random bytes, not an archive")},
        {"empty curve data", unboundedBundleBytes(noCurves)},
        {"truncated bundle", bundleBytes(sampleBundle()).left(40)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Operations::addProfile(folder(), c.bytes));
        EXPECT_TRUE(filesInFolder().isEmpty()) << filesInFolder().join(' ').toStdString();
    }
    // The folder does not exist, so the file cannot be created, and a valid bundle doesn't help.
    EXPECT_FALSE(Operations::addProfile(m_dir.filePath(QStringLiteral("absent")), bundleBytes(sampleBundle())));

    // The database refusing the profile removes the file too.
    m_db->createContext();
    EXPECT_FALSE(Operations::addProfile(folder(), bundleBytes(sampleBundle())));
    m_db->cancelContext();
    EXPECT_TRUE(filesInFolder().isEmpty());
    EXPECT_TRUE(cachedProfiles().empty());
}

TEST_F(SolvenorOperationsTest, RemovingDeletesTheFileThenTheProfile)
{
    Archive::ConstObjectPtr<CachedProfile> const first
        = Operations::addProfile(folder(), bundleBytes(bundleNamed(QStringLiteral("first"))));
    Archive::ConstObjectPtr<CachedProfile> const second
        = Operations::addProfile(folder(), bundleBytes(bundleNamed(QStringLiteral("second"))));
    ASSERT_TRUE(first && second);
    // The numbers are taken while both profiles are stored. The pointers stay in use after the
    // removal, as they keep the path needed to look for the file.
    unsigned int const firstNumber = first->getObjectId();
    unsigned int const secondNumber = second->getObjectId();

    // None of these numbers belongs to a stored profile. Each must give false, and the count of
    // two files afterwards shows that nothing was deleted by mistake.
    for (quint32 unknown : {quint32(300), quint32(511), quint32(512), quint32(0xFFFFFFFF)}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(Operations::removeProfile(unknown));
    }
    EXPECT_EQ(filesInFolder().size(), 2);

    EXPECT_TRUE(Operations::removeProfile(firstNumber));
    EXPECT_FALSE(QFile::exists(first->filePath()));
    EXPECT_EQ(cachedProfiles(), (std::map<QString, QString>{{QStringLiteral("second"),
                                                             QFileInfo(second->filePath()).fileName()}}));

    // A file that is already gone keeps the profile.
    ASSERT_TRUE(QFile::remove(second->filePath()));
    // The file is removed first, and a failure there ends the operation. The profile therefore
    // stays listed although its file is gone, and the call reports false.
    EXPECT_FALSE(Operations::removeProfile(secondNumber));
    EXPECT_EQ(cachedProfiles().size(), 1u);
}

} // namespace
