/*
 * Checks that a recent-files list is loaded from versioned settings and written back to them after
 * each change. Tests seed raw keys into a sandboxed store, open VersionedSettings as version 2.1.0
 * and compare the list with the keys left behind. Values are read from older versions too, while
 * new values go under the running version. A key is the prefix followed by a position that starts
 * at 1.
 */
#include "../settings_sandbox.h"

#include <gorvik_widgets/recent_files/persistent_recent_files.h>
#include <gorvik_widgets/settings/versioned_settings.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <memory>

namespace PersistentRecentFilesTestCases {

namespace {

// Puts this run's keys under "2.1.0/", so anything seeded under "2.0.0/" counts as inherited from
// an older version.
SoftwareVersion const kRunning(2, 1, 0, 0);
QString const kPrefix = QStringLiteral("File/RecentProject");

class PersistentRecentFilesTest : public ::testing::Test
{
protected:
    // An existing file in the sandbox, by its canonical path.
    QString makeFile(QString const& name)
    {
        // The file has to be created before its canonical path is asked for, since Qt returns an
        // empty string for a missing file. The canonical form is what the list holds for an
        // existing file.
        QString const path = m_sandbox.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QFileInfo(path).canonicalFilePath();
    }
    std::unique_ptr<VersionedSettings> openSettings()
    {
        return std::make_unique<VersionedSettings>(SettingsSandbox::organisation(), SettingsSandbox::application(),
                                                   kRunning);
    }
    static QStringList pathsOf(RecentFiles const& files)
    {
        QStringList out;
        for (QString const& path : files.getFilePaths())
            out << path;
        return out;
    }
    // The recent-file keys left in the store, with their values.
    QStringList stored() const
    {
        // Values are cut down to file names, so the expected lists do not depend on where the
        // sandbox lies.
        QStringList out;
        for (QString const& key : m_sandbox.allKeys()) {
            if (key.contains(kPrefix))
                out << key + QLatin1Char('=') + QFileInfo(m_sandbox.raw(key).toString()).fileName();
        }
        return out;
    }

    SettingsSandbox m_sandbox;
};

TEST_F(PersistentRecentFilesTest, LoadsExistingFilesAndStoresThemWithoutGaps)
{
    QString const a = makeFile(QStringLiteral("a.qvp"));
    QString const c = makeFile(QStringLiteral("c.qvp"));
    QString const d = makeFile(QStringLiteral("d.qvp"));
    QString const e = makeFile(QStringLiteral("e.qvp"));
    m_sandbox.seed({{"2.0.0/File/RecentProject1", a},
                    {"2.0.0/File/RecentProject2", m_sandbox.path() + QStringLiteral("/deleted.qvp")},
                    {"2.0.0/File/RecentProject3", c}});
    auto settings = openSettings();
    // Seeded after the settings were opened and still found by initialise(). Positions 1 to 3 come
    // from 2.0.0 and position 4 from 2.1.0; the missing file at 2 is skipped, which leaves a, c,
    // d, and loading emits no signal.
    m_sandbox.seed({{"2.1.0/File/RecentProject4", d}});

    PersistentRecentFiles files(settings.get(), kPrefix, 4);
    QSignalSpy changed(&files, &RecentFiles::changed);
    files.initialise();
    EXPECT_EQ(pathsOf(files), (QStringList{a, c, d}));
    EXPECT_EQ(changed.count(), 0);

    // The whole list is written under 2.1.0 as e, a, c, d, closing the gap at 2. The 2.0.0 keys
    // stay as they were.
    files.prependPath(e);
    EXPECT_EQ(stored(), (QStringList{"2.0.0/File/RecentProject1=a.qvp", "2.0.0/File/RecentProject2=deleted.qvp",
                                     "2.0.0/File/RecentProject3=c.qvp",
                                     "2.1.0/File/RecentProject1=e.qvp", "2.1.0/File/RecentProject2=a.qvp",
                                     "2.1.0/File/RecentProject3=c.qvp", "2.1.0/File/RecentProject4=d.qvp"}));

    // Freed positions go from every version, so they are not inherited again.
    EXPECT_TRUE(files.removePath(c));
    // The list shrinks from four entries to two, which frees positions 4 and 3. Position 3 must
    // also go from 2.0.0, or the next load would bring c back. The old keys 1 and 2 may stay,
    // because 2.1.0 has its own values there.
    EXPECT_TRUE(files.removePath(a));
    EXPECT_EQ(stored(), (QStringList{"2.0.0/File/RecentProject1=a.qvp", "2.0.0/File/RecentProject2=deleted.qvp",
                                     "2.1.0/File/RecentProject1=e.qvp", "2.1.0/File/RecentProject2=d.qvp"}));
    EXPECT_FALSE(files.removePath(c));

    // A fresh list over a fresh store reads the same.
    settings.reset();
    auto reopened = openSettings();
    PersistentRecentFiles again(reopened.get(), kPrefix, 4);
    again.initialise();
    EXPECT_EQ(pathsOf(again), (QStringList{e, d}));
}

TEST_F(PersistentRecentFilesTest, ClearRewritesTheStoreEvenWhenEmpty)
{
    m_sandbox.seed({{"2.1.0/File/RecentProject1", m_sandbox.path() + QStringLiteral("/gone.qvp")},
                    {"2.1.0/File/RecentProject3", m_sandbox.path() + QStringLiteral("/gone too.qvp")},
                    {"2.1.0/File/Other", 1}});
    auto settings = openSettings();
    PersistentRecentFiles files(settings.get(), kPrefix, 3);
    // Both files are missing, so the list is empty although keys 1 and 3 are still stored.
    files.initialise();
    EXPECT_EQ(files.count(), 0);

    QSignalSpy changed(&files, &RecentFiles::changed);
    // An empty list has nothing to announce, but the stale keys still have to go. The unrelated
    // key must survive.
    files.clear();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m_sandbox.allKeys(), QStringList{"2.1.0/File/Other"});
}

TEST_F(PersistentRecentFilesTest, KeysFollowThePrefixAsGiven)
{
    QString const a = makeFile(QStringLiteral("a.qvp"));
    auto settings = openSettings();
    // The prefix contains a place marker of QString::arg(). The key must come from plain joining,
    // "Recent%1_" and "1", with the marker left as it is.
    PersistentRecentFiles files(settings.get(), QStringLiteral("Recent%1_"), 2);
    files.prependPath(a);
    EXPECT_EQ(m_sandbox.allKeys(), QStringList{"2.1.0/Recent%1_1"});
}

} // namespace

} // namespace PersistentRecentFilesTestCases
