/*
 * Runs the client's solvenor operation delegate against a simulated processor, and once more with
 * no processor connected. A profile bundle is written to a temporary file and its path handed to
 * the delegate; the effect is then read back from the client's project database, from the
 * simulator's command replies or from the recorded message boxes. Those effects arrive through the
 * event loop, so the connected test polls for them after a call instead of trusting its return
 * value. The launch has to come first, then the connection and the project, because the profile
 * lookups use the open project's database id.
 */
#include "remote_test_configuration_fixture.h"
#include "../shared/components/halcyte_objects/solvenor/solvenor_test_helpers.h"

#include <appengine/solvenor/operation_delegate.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <gorvik_core/bitvector.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/solvenor/cached_profile.h>

#include <message_box_recorder.h>

#include <map>

namespace RemoteSolvenorProfilesTestCases {

// A launched client with a project open on a simulated processor; the
// message boxes that show are answered and recorded.
class RemoteSolvenorProfilesTest : public RemoteTestConfigurationFixture
{
protected:
    // Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this helper, so
    // the caller wraps it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void openProjectOnSimulator()
    {
        ASSERT_TRUE(connectSimulator(m_simulator));
        ASSERT_TRUE(openNewProcessorProject(QStringLiteral("Profiles")));
    }

    // The client's copy of the profiles: name to object id.
    std::map<QString, unsigned int> localProfiles() const
    {
        std::map<QString, unsigned int> profiles;
        auto it = Archive::getIterator(Halcyte::SOLVENOR_PROFILES_ARRAY_ID, m_app->projectDatabaseId());
        while (it.next()) {
            Archive::ConstObjectPtr<Solvenor::CachedProfile> const profile = it.current();
            // Entries that don't resolve to a profile are skipped. Since emplace keeps the first
            // entry for a name, two profiles sharing a name would count once, so tests that count
            // need distinct names.
            if (profile)
                profiles.emplace(profile->metadata().name, profile->getObjectId());
        }
        return profiles;
    }
    // Waits for exactly count names. The map is replaced on each poll, so after a time-out it
    // holds the last contents read, not the caller's earlier ones.
    bool localProfilesBecome(std::map<QString, unsigned int>& profiles, std::size_t count)
    {
        return QvTest::processEventsUntil(
            [&] {
                profiles = localProfiles();
                return profiles.size() == count;
            },
            remoteStepLimit);
    }

    QString writeBundle(QString const& name, QByteArray const& bytes)
    {
        QString const path = m_dir.filePath(name);
        QFile file(path);
        // EXPECT, not ASSERT, as the function returns a value. The file is closed when it goes out
        // of scope, so the bytes are written out before the caller uses the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    SimulatedProcessorProcess m_simulator;
    MessageBoxRecorder m_boxes;
};

TEST_F(RemoteSolvenorProfilesTest, ProfilesAreAddedRemovedAndAppliedOnTheProcessor)
{
    launch();
    Solvenor::OperationDelegate& profiles = m_app->solvenorOperationDelegate();
    EXPECT_EQ(profiles.profilesModel(), nullptr);
    EXPECT_EQ(profiles.selectedPanelsKey(), 0xFFFFFFFFu);
    ASSERT_NO_FATAL_FAILURE(openProjectOnSimulator());
    m_boxes.start();

    Solvenor::ProfileBundle bundle = sampleBundle();
    bundle.metadata.name = QStringLiteral("Stage left");
    EXPECT_TRUE(profiles.addProfile(writeBundle(QStringLiteral("left.svp"), bundleBytes(bundle))));
    bundle.metadata.name = QStringLiteral("Stage right");
    EXPECT_TRUE(profiles.addProfile(writeBundle(QStringLiteral("right.svp"), bundleBytes(bundle))));
    std::map<QString, unsigned int> local;
    ASSERT_TRUE(localProfilesBecome(local, 2));
    EXPECT_EQ(local.count(QStringLiteral("Stage left")), 1u);

    // A file that is no profile: the processor says so, and only that is shown.
    EXPECT_TRUE(profiles.addProfile(writeBundle(QStringLiteral("broken.svp"), QByteArray("not a profile"))));
    // addProfile returned true for the broken file too; the refusal only shows up later, as a
    // message box.
    ASSERT_TRUE(QvTest::processEventsUntil([&] { return !m_boxes.boxes().isEmpty(); }, remoteStepLimit));
    EXPECT_EQ(m_boxes.boxes(), QStringList{"Add Solvenor Profile|The selected profile could not be loaded or was invalid."});
    EXPECT_EQ(localProfiles().size(), 2u);

    // Applied to panels 1 and 3 of five.
    Archive::ConstObjectPtr<Solvenor::CachedProfile> const right(
        Archive::get(Halcyte::SOLVENOR_PROFILES_ARRAY_ID, local[QStringLiteral("Stage right")],
                     m_app->projectDatabaseId()));
    ASSERT_TRUE(right);
    bitvector panels(5);
    panels.set(1);
    panels.set(3);
    profiles.uploadProfile(panels, *right);
    // Panel indexes count from zero: bits 1 and 3 of five give 01010, so a profile with id 7 would
    // be reported as "ok 7:01010".
    QString const uploads = QStringLiteral("ok %1:01010").arg(local[QStringLiteral("Stage right")]);
    EXPECT_TRUE(QvTest::processEventsUntil([&] { return m_simulator.command(QStringLiteral("profile-uploads")) == uploads; },
                                           remoteStepLimit))
        << m_simulator.command(QStringLiteral("profile-uploads")).toStdString();

    // Removed on the processor, gone here.
    Archive::ConstObjectPtr<Solvenor::CachedProfile> const left(
        Archive::get(Halcyte::SOLVENOR_PROFILES_ARRAY_ID, local[QStringLiteral("Stage left")],
                     m_app->projectDatabaseId()));
    ASSERT_TRUE(left);
    EXPECT_TRUE(profiles.removeProfile(*left));
    ASSERT_TRUE(localProfilesBecome(local, 1));
    EXPECT_EQ(local.begin()->first, QStringLiteral("Stage right"));
    // Still just the box for the broken file: neither the upload nor the removal showed another.
    EXPECT_EQ(m_boxes.boxes().size(), 1);
}

TEST_F(RemoteSolvenorProfilesTest, WithoutAProcessorNothingIsSentAndTheOperationsStillSucceed)
{
    launch();
    Solvenor::OperationDelegate& profiles = m_app->solvenorOperationDelegate();
    Solvenor::CachedProfile profile;
    // This profile is built locally and never stored in a project; the id gives the remove and
    // upload calls something to refer to.
    profile.setObjectId(3);
    EXPECT_TRUE(profiles.addProfile(writeBundle(QStringLiteral("p.svp"), bundleBytes(sampleBundle()))));
    EXPECT_TRUE(profiles.removeProfile(profile));
    profiles.uploadProfile(bitvector(4), profile);
    EXPECT_TRUE(profiles.getSelectedPanels().none());
}

} // namespace RemoteSolvenorProfilesTestCases
