#include "database_fixture.h"
#include "stored_database.h"

#include <archive/archive_error.h>

#include <archive/notifier.h>
#include <archive/open_initialiser.h>

#include "debug_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>
#include <cstring>
#include <cerrno>

namespace DatabaseAutoSaveTestCases {

namespace {

constexpr qint32 kOff = 2147483647;

// The longest delay a database keeps: at least four delays.
qint32 keptLongest(qint32 delay, qint32 longest)
{
    return std::max(longest, qint32(quint32(delay) * 4u));
}

// Each auto-save: how many changes had been committed when it started.
std::vector<std::size_t> s_saves;
std::size_t s_changes = 0;

void onSaving(unsigned int, bool starting)
{
    if (starting)
        s_saves.push_back(s_changes);
}

// The tests run the timers out themselves: their intervals are far longer
// than any test takes, so no timer runs out on its own.
constexpr qint32 kDelay = 600000;

class DatabaseAutoSaveTest : public StoredDatabaseTest
{
protected:
    // A database with these delays, opened new, saving into a folder.
    void start(qint32 delay, qint32 longest, QString const& folder)
    {
        Archive::cleanupDatabase(m_dbId);
        Archive::DatabaseInitialiser description = storedDescription();
        description.autoSaveDelay = delay;
        description.autoSaveLongestDelay = longest;
        m_dbId = Archive::initialiseDatabase(description, storedArrays().data(), Archive::NoId);
        m_db = Archive::getDb(m_dbId);
        Archive::Notifier notifier;
        notifier.saving = &onSaving;
        Archive::OpenInitialiser setup;
        setup.path = folder;
        setup.existing = false;
        setup.notifier = &notifier;
        m_db->open(setup);
        s_saves.clear();
        s_changes = 0;
    }

    // One committed change, which asks for an auto-save.
    void change()
    {
        addValues(*m_db, kBinaryOne, {int(s_changes)});
        ++s_changes;
    }

    QTimer* delayTimer() const { return m_db->findChild<QTimer*>(QStringLiteral("autoSaveDelayTimer")); }
    QTimer* longestTimer() const { return m_db->findChild<QTimer*>(QStringLiteral("autoSaveLongestDelayTimer")); }

    // Runs out a timer's wait at once, the way its expiry would.
    static void expire(QTimer* timer)
    {
        ASSERT_TRUE(timer->isActive());
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }
};

int s_failedSaves = 0;

void onSaveFailed(unsigned int)
{
    ++s_failedSaves;
}

TEST_F(DatabaseAutoSaveTest, AnAutoSaveThatFailsIsReportedWithTheSystemsReason)
{
    Archive::cleanupDatabase(m_dbId);
    Archive::DatabaseInitialiser description = storedDescription();
    description.autoSaveDelay = 10;
    description.autoSaveLongestDelay = kOff;
    m_dbId = Archive::initialiseDatabase(description, storedArrays().data(), Archive::NoId);
    m_db = Archive::getDb(m_dbId);
    Archive::Notifier notifier;
    notifier.saveFailed = &onSaveFailed;
    Archive::OpenInitialiser setup;
    // Its folder's parent is missing: the folder cannot be made.
    setup.path = path("missing/db");
    setup.existing = false;
    setup.notifier = &notifier;
    m_db->open(setup);
    s_failedSaves = 0;

    addValues(*m_db, kBinaryOne, {1});
    ASSERT_TRUE(QTest::qWaitFor([] { return s_failedSaves > 0; }, 5000));
    EXPECT_TRUE(m_db->isModified()) << "the next change tries again";
    EXPECT_EQ(m_db->lastSaveFailure(),
              Archive::getErrorString(Archive::FileSaveError) + QStringLiteral(": ")
                  + QString::fromLocal8Bit(std::strerror(ENOENT)));

    ASSERT_TRUE(QDir().mkpath(path("missing")));
    EXPECT_TRUE(m_db->update(false));
    EXPECT_TRUE(m_db->lastSaveFailure().isEmpty());
}

TEST_F(DatabaseAutoSaveTest, SavesAfterAQuietDelayOrAtTheLatestAfterTheLongestDelay)
{
    // A script of events: c a committed change, d the quiet delay runs out,
    // l the longest delay runs out.
    struct Case {
        char const* name;
        qint32 delay;
        qint32 longest;
        char const* script;
        // For each save, the number of changes it wrote.
        std::vector<std::size_t> saves;
    };
    Case const cases[] = {
        // Each change pushes the save back: one save, a delay after the last.
        {"a pause after the changes", kDelay, 4 * kDelay, "ccccc d", {5}},
        // Changes that never pause are saved every longest delay, and once more after them.
        {"a steady stream of changes", kDelay, 4 * kDelay, "cccc l cccc l cc d", {4, 8, 10}},
        {"the quiet delay after a longest delay's save", kDelay, 4 * kDelay, "ccc l c d", {3, 4}},
        {"no longest delay", kDelay, kOff, "cccccc d", {6}},
        {"auto-save disabled", kOff, kOff, "cccc", {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.delay, c.longest, path(c.name));
        QTimer* const delay = delayTimer();
        QTimer* const longest = longestTimer();
        ASSERT_TRUE(delay && longest);
        for (char const* step = c.script; *step; ++step) {
            SCOPED_TRACE(step - c.script);
            switch (*step) {
            case 'c':
                // The probe: a delay that was running or not, the change starts it.
                delay->stop();
                change();
                EXPECT_EQ(delay->isActive(), c.delay != kOff);
                EXPECT_EQ(longest->isActive(), c.longest != kOff);
                break;
            case 'd':
                ASSERT_NO_FATAL_FAILURE(expire(delay));
                break;
            case 'l':
                ASSERT_NO_FATAL_FAILURE(expire(longest));
                break;
            default:
                continue;
            }
            if (*step != 'c') {
                // A save stops both timers: the next change begins afresh.
                EXPECT_FALSE(delay->isActive());
                EXPECT_FALSE(longest->isActive());
                EXPECT_FALSE(m_db->isModified());
            }
        }
        EXPECT_EQ(s_saves, c.saves);
        EXPECT_EQ(m_db->isModified(), c.saves.empty());
        EXPECT_EQ(QFileInfo::exists(path(c.name)), !c.saves.empty());
        if (c.delay != kOff) {
            EXPECT_EQ(delay->interval(), c.delay);
            EXPECT_EQ(delay->timerType(), Qt::CoarseTimer);
        }
        if (c.longest != kOff) {
            EXPECT_EQ(longest->interval(), keptLongest(c.delay, c.longest));
        }
    }
}

TEST_F(DatabaseAutoSaveTest, TheLongestDelayIsAtLeastFourDelays)
{
    start(kDelay, kDelay, path("db"));
    change();
    EXPECT_EQ(longestTimer()->interval(), 4 * kDelay);
    EXPECT_EQ(keptLongest(100, kOff), kOff);
}

TEST_F(DatabaseAutoSaveTest, ASaveWithNothingChangedWritesNothing)
{
    start(kDelay, 4 * kDelay, path("db"));
    change();
    ASSERT_NO_FATAL_FAILURE(expire(delayTimer()));
    ASSERT_EQ(s_saves.size(), 1u);
    // A timeout that comes late, after the save, finds nothing to write.
    QMetaObject::invokeMethod(longestTimer(), "timeout");
    EXPECT_EQ(s_saves.size(), 1u);
}

TEST_F(DatabaseAutoSaveTest, ChangesFromAnotherThreadAreSavedHere)
{
    start(kDelay, 4 * kDelay, path("db"));
    // The probe, as in the script above: a change starts the delay.
    delayTimer()->stop();
    std::thread other([this] { addValues(*m_db, kBinaryOne, {1}); });
    other.join();
    // The other thread's request reaches the timers through this thread's
    // event loop.
    EXPECT_FALSE(delayTimer()->isActive());
    ASSERT_TRUE(QTest::qWaitFor([this] { return delayTimer()->isActive(); }, 10000));
    EXPECT_TRUE(longestTimer()->isActive());
    ASSERT_NO_FATAL_FAILURE(expire(delayTimer()));
    EXPECT_EQ(s_saves.size(), 1u);
    EXPECT_FALSE(m_db->isModified());
    EXPECT_TRUE(QFileInfo::exists(path("db/Values.hfb")));
}

TEST_F(DatabaseAutoSaveTest, EachBurstFromAnotherThreadStartsTheTimers)
{
    start(kDelay, 4 * kDelay, path("db"));
    QSignalSpy requests(m_db, &Archive::Database::requestAutoSaveTimer);
    // Two bursts, the first saved between them: the second must start the
    // timers again however the first's requests were handed over.
    for (int burst = 0; burst < 2; ++burst) {
        SCOPED_TRACE(burst);
        delayTimer()->stop();
        std::thread other([this] {
            for (int n = 0; n < 3; ++n)
                change();
        });
        other.join();
        EXPECT_EQ(requests.count(), 3 * (burst + 1)) << "every change asks";
        ASSERT_TRUE(QTest::qWaitFor([this] { return delayTimer()->isActive(); }, 10000));
        EXPECT_TRUE(longestTimer()->isActive());
        ASSERT_NO_FATAL_FAILURE(expire(delayTimer()));
        EXPECT_FALSE(m_db->isModified());
    }
    EXPECT_EQ(s_saves, (std::vector<std::size_t>{3, 6}));
}

TEST_F(DatabaseAutoSaveTest, FailureIsLoggedAndTheNextChangeTriesAgain)
{
    QFile blocker(path("parent"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    start(kDelay, 4 * kDelay, path("parent/db"));
    LogCapture log;
    change();
    ASSERT_NO_FATAL_FAILURE(expire(delayTimer()));
    std::vector<LogCapture::Entry> const entries = log.taken();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, 114u);
    EXPECT_EQ(entries[0].text, "Error autosaving database\n");
    EXPECT_TRUE(m_db->isModified());
    EXPECT_FALSE(delayTimer()->isActive());
    EXPECT_FALSE(longestTimer()->isActive());

    blocker.remove();
    QDir().mkdir(path("parent"));
    change();
    ASSERT_NO_FATAL_FAILURE(expire(delayTimer()));
    EXPECT_EQ(s_saves.size(), 2u);
    EXPECT_FALSE(m_db->isModified());
    EXPECT_TRUE(QFileInfo::exists(path("parent/db/Values.hfb")));
    EXPECT_EQ(log.taken().size(), 1u);
}

} // namespace

} // namespace DatabaseAutoSaveTestCases
