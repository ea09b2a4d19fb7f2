#include "database_fixture.h"
#include "stored_database.h"

#include <archive/archive_error.h>

#include <archive/notifier.h>
#include <archive/open_initialiser.h>

#include "debug_capture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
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

// Each auto-save: when it started, in milliseconds on s_clock, and how many
// changes had been committed by then.
struct Save {
    qint64 at;
    std::size_t changes;
};
QElapsedTimer s_clock;
std::vector<Save> s_saves;
std::size_t s_changes = 0;

void onSaving(unsigned int, bool starting)
{
    if (starting)
        s_saves.push_back({s_clock.elapsed(), s_changes});
}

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
        s_clock.start();
    }

    // One committed change, which asks for an auto-save; returns when.
    qint64 change()
    {
        qint64 const when = s_clock.elapsed();
        addValues(*m_db, kBinaryOne, {int(when)});
        ++s_changes;
        return when;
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
    struct Case {
        char const* name;
        qint32 delay;
        qint32 longest;
        int changes;
        int interval;
        std::size_t saves;
    };
    Case const cases[] = {
        // Each change pushes the save back: one save, a delay after the last.
        {"a pause after the changes", 100, 400, 5, 30, 1},
        // Changes that never pause are saved every longest delay, and once more after them.
        {"a steady stream of changes", 200, 800, 96, 20, 3},
        {"no longest delay", 100, kOff, 30, 20, 1},
        {"auto-save disabled", kOff, kOff, 10, 20, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.delay, c.longest, path(c.name));
        std::vector<qint64> changes;
        for (int i = 0; i < c.changes; ++i) {
            if (i != 0)
                QTest::qWait(c.interval);
            changes.push_back(change());
        }
        // The count below holds when the changes came as steadily as asked;
        // a machine that stalls between two changes lets a quiet delay pass,
        // which the timing checks of every save still judge.
        qint64 longestGap = 0;
        for (std::size_t i = 1; i < changes.size(); ++i)
            longestGap = std::max(longestGap, changes[i] - changes[i - 1]);
        bool const steady = c.delay == kOff || longestGap < c.delay / 2;
        EXPECT_TRUE(QTest::qWaitFor([&] { return s_saves.size() >= c.saves; }, 5000));
        // Nothing more follows.
        QTest::qWait(c.delay == kOff ? 500 : 2 * c.delay);
        if (steady)
            ASSERT_EQ(s_saves.size(), c.saves);
        else
            ASSERT_GE(s_saves.size(), c.saves);
        qint32 const longest = keptLongest(c.delay, c.longest);
        // Coarse timers may fire 5% early; a busy machine makes them late.
        qint64 const early = (longest == kOff ? c.delay : longest) / 20 + 5;
        std::size_t saved = 0;
        for (Save const& save : s_saves) {
            SCOPED_TRACE(save.at);
            ASSERT_GT(save.changes, saved) << "a save with nothing to write";
            // Due a delay after the last change it writes, or the longest
            // delay after the first, whichever comes first.
            qint64 due = changes[save.changes - 1] + c.delay;
            if (longest != kOff)
                due = std::min(due, changes[saved] + longest);
            EXPECT_GE(save.at, due - early);
            // A loaded machine runs timers late; early is what the rule forbids.
            EXPECT_LE(save.at, due + 2000);
            saved = save.changes;
        }
        EXPECT_EQ(saved, c.saves == 0 ? 0u : changes.size()) << "every change is saved in the end";
        EXPECT_EQ(m_db->isModified(), c.saves == 0);
        EXPECT_EQ(QFileInfo::exists(path(c.name)), c.saves != 0);
    }
}

TEST_F(DatabaseAutoSaveTest, ChangesFromAnotherThreadAreSavedHere)
{
    start(50, 200, path("db"));
    std::thread other([this] { addValues(*m_db, kBinaryOne, {1}); });
    other.join();
    EXPECT_TRUE(QTest::qWaitFor([] { return !s_saves.empty(); }, 5000));
    EXPECT_FALSE(m_db->isModified());
    EXPECT_TRUE(QFileInfo::exists(path("db/Values.hfb")));
}

TEST_F(DatabaseAutoSaveTest, FailureIsLoggedAndTheNextChangeTriesAgain)
{
    QFile blocker(path("parent"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    start(50, 200, path("parent/db"));
    LogCapture log;
    change();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.taken().empty(); }, 5000));
    std::vector<LogCapture::Entry> const entries = log.taken();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, 114u);
    EXPECT_EQ(entries[0].text, "Error autosaving database\n");
    EXPECT_TRUE(m_db->isModified());

    blocker.remove();
    QDir().mkdir(path("parent"));
    change();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s_saves.size() == 2 && !m_db->isModified(); }, 5000));
    EXPECT_TRUE(QFileInfo::exists(path("parent/db/Values.hfb")));
    EXPECT_EQ(log.taken().size(), 1u);
}

} // namespace

} // namespace DatabaseAutoSaveTestCases
