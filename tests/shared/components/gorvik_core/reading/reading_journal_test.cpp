// What a read's process journals reaches the waiting process, which removes
// only what an extraction makes beneath the destination, from the
// destination's descriptor and never through a link, and takes nothing
// that is not a record.

#include <gorvik_core/reading/reading_journal.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class ReadingJournalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, m_ends), 0);
        ReadingJournal::setConnection(m_ends[1]);
        m_destination = m_folder.filePath(QStringLiteral("destination"));
        m_outside = m_folder.filePath(QStringLiteral("outside"));
        for (QString const& folder : {m_destination + QStringLiteral("/made/empty"),
                                      m_destination + QStringLiteral("/held"), m_outside + QStringLiteral("/emptydir")})
            ASSERT_TRUE(QDir().mkpath(folder));
        for (QString const& file : {m_destination + QStringLiteral("/made/.extracting-1-0"),
                                    m_destination + QStringLiteral("/held/kept.txt"),
                                    m_outside + QStringLiteral("/.extracting-victim")}) {
            QFile made(file);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::link(m_outside, m_destination + QStringLiteral("/lnk")));
    }

    void TearDown() override
    {
        ReadingJournal::setConnection(-1);
        ::close(m_ends[0]);
        ::close(m_ends[1]);
    }

    // What the connection still holds goes, as it would with the read's
    // process's own connection: the next case starts on an empty one.
    void drop()
    {
        char record[1];
        while (::recv(m_ends[0], record, sizeof record, MSG_DONTWAIT | MSG_TRUNC) > 0) {
        }
    }

    QStringList tree() const
    {
        QStringList paths;
        QDirIterator it(m_folder.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next().mid(m_folder.path().size() + 1);
        paths.sort();
        return paths;
    }

    // What a read journals: its own files and folders, and names out of
    // the destination or of files it does not make.
    void journal()
    {
        ReadingJournal::fixDestination(m_destination);
        for (QString const& folder : {QStringLiteral("made"), QStringLiteral("made/empty"), QStringLiteral("held"),
                                      QStringLiteral("lnk/emptydir"), QStringLiteral("../outside/emptydir")})
            ReadingJournal::record(folder, true);
        for (QString const& file : {QStringLiteral("made/.extracting-1-0"), QStringLiteral("held/kept.txt"),
                                    QStringLiteral("lnk/.extracting-victim"),
                                    m_outside + QStringLiteral("/.extracting-victim")})
            ReadingJournal::record(file, false);
    }

    // A record as a decoder taken over sends it, past the read's side.
    void send(QByteArray const& record)
    {
        ASSERT_EQ(::send(m_ends[1], record.constData(), size_t(record.size()), 0), record.size());
    }

    int m_ends[2] = {-1, -1};
    QTemporaryDir m_folder;
    QString m_destination;
    QString m_outside;
};

} // namespace

TEST_F(ReadingJournalTest, TheWaitingSideRemovesOnlyWhatAnExtractionMakesBeneathItsDestination)
{
    journal();
    ReadingJournal waiting(m_ends[0]);
    ASSERT_TRUE(waiting.take());
    waiting.removeLeft();
    EXPECT_EQ(tree().join(QLatin1Char(' ')).toStdString(),
              "destination destination/held destination/held/kept.txt destination/lnk outside "
              "outside/.extracting-victim outside/emptydir");
}

TEST_F(ReadingJournalTest, WhatWasCommittedStays)
{
    QStringList const before = tree();
    journal();
    ReadingJournal::committed();
    ReadingJournal waiting(m_ends[0]);
    ASSERT_TRUE(waiting.take());
    waiting.removeLeft();
    EXPECT_EQ(tree(), before);
}

// A read tells where it may make anything before it decodes a byte, once;
// what its decoder journals once taken over, naming another place, also
// after a removal, is refused, and nothing there is removed: nowhere for a
// read that makes nothing (an image's), elsewhere than its destination for
// an extraction.
TEST_F(ReadingJournalTest, ADestinationOtherThanTheOneFixedFirstIsRefused)
{
    struct Case {
        char const* name;
        QString fixed;
        bool removalFirst;
    };
    Case const cases[] = {
        {"a read that makes nothing", QString(), false},
        {"a read that makes nothing, after a removal", QString(), true},
        {"an extraction", m_destination, false},
        {"an extraction, after a removal", m_destination, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ReadingJournal::setConnection(m_ends[1]);
        ReadingJournal::fixDestination(c.fixed);
        if (c.removalFirst)
            send("X");
        ReadingJournal::fixDestination(m_outside);
        ReadingJournal::record(QStringLiteral("emptydir"), true);
        ReadingJournal::record(QStringLiteral("sub/.extracting-victim"), false);
        ReadingJournal::record(QStringLiteral(".extracting-victim"), false);
        send("X");
        ReadingJournal waiting(m_ends[0]);
        EXPECT_FALSE(waiting.take());
        waiting.removeLeft();
        EXPECT_TRUE(QFileInfo::exists(m_outside + QStringLiteral("/.extracting-victim")));
        EXPECT_TRUE(QFileInfo::exists(m_outside + QStringLiteral("/emptydir")));
        drop();
    }
}

// The destination itself goes with what the read made only when the read
// said, as it fixed it, that it makes it: a record that claims it later
// is refused, and a destination that was there stays.
TEST_F(ReadingJournalTest, TheDestinationGoesOnlyWhenTheReadMadeIt)
{
    struct Case {
        char const* name;
        bool makesIt;
        bool claimedLater;
        bool sound;
        bool stays;
    };
    Case const cases[] = {
        {"made by the read", true, false, true, false},
        {"there before", false, false, true, true},
        {"there before, claimed as made", false, true, false, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const destination = m_folder.filePath(QStringLiteral("empty"));
        ASSERT_TRUE(QDir().mkpath(destination));
        ReadingJournal::fixDestination(destination, c.makesIt);
        if (c.claimedLater)
            send("F");
        ReadingJournal waiting(m_ends[0]);
        EXPECT_EQ(waiting.take(), c.sound);
        waiting.removeLeft();
        EXPECT_EQ(QFileInfo::exists(destination), c.stays);
        drop();
    }
}

TEST_F(ReadingJournalTest, WhatIsNotARecordIsRefused)
{
    struct Case {
        char const* name;
        QByteArray record;
    };
    Case const cases[] = {
        {"an unknown kind", QByteArray("Zmade")},
        {"an entry before its destination", QByteArray("Rmade/.extracting-1-0")},
        {"a destination of no kind", QByteArray("D")},
        {"past the longest record", QByteArray("R") + QByteArray(ReadingJournal::maximumRecordBytes, 'a')},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::send(m_ends[1], c.record.constData(), size_t(c.record.size()), 0), c.record.size());
        ReadingJournal waiting(m_ends[0]);
        EXPECT_FALSE(waiting.take());
        drop();
    }
}

// The waiting side is woken only when it must take the records: a read's
// records wait in the connection, while a connection too full for the
// next one, a read that asks for what is left to go, and a read served
// each wake it. Past the connection's room the read is not held up: the
// waiting side, a thread here that takes the records only when woken,
// takes them all.
TEST_F(ReadingJournalTest, TheWaitingSideIsWokenOnlyWhenItMustTakeTheRecords)
{
    int wake[2];
    ASSERT_EQ(::pipe2(wake, O_CLOEXEC | O_NONBLOCK), 0);
    ReadingJournal::setConnection(m_ends[1], wake[1]);
    auto const woken = [&wake] {
        char taken[64];
        ssize_t const got = ::read(wake[0], taken, sizeof taken);
        return got > 0;
    };

    journal();
    ReadingJournal::committed();
    EXPECT_FALSE(woken());

    ReadingJournal::served();
    EXPECT_TRUE(woken());
    {
        ReadingJournal served(m_ends[0]);
        ASSERT_TRUE(served.take());
        EXPECT_TRUE(served.wasServed());
    }

    // Far more records than the connection holds. The waiting thread
    // counts a wait of ten seconds without a wake as the read held up, and
    // then takes the records unwoken, so that the test ends.
    // A refused record ends the connection, which ends the read's sends.
    constexpr int records = 20000;
    bool heldUp = false;
    bool refused = false;
    ReadingJournal::setConnection(m_ends[1], wake[1]);
    ReadingJournal::fixDestination(m_destination);
    ReadingJournal waiting(m_ends[0]);
    std::thread waitingThread([&] {
        while (!waiting.wasServed()) {
            struct pollfd watched{wake[0], POLLIN, 0};
            if (!heldUp && ::poll(&watched, 1, 10000) == 0)
                heldUp = true;
            woken();
            if (!waiting.take()) {
                refused = true;
                ::shutdown(m_ends[0], SHUT_RDWR);
                return;
            }
            if (heldUp)
                std::this_thread::yield();
        }
    });
    for (int index = 0; index < records; ++index)
        ReadingJournal::record(QStringLiteral("made/.extracting-%1").arg(index), false);
    ReadingJournal::served();
    waitingThread.join();
    EXPECT_FALSE(refused);
    EXPECT_FALSE(heldUp);
    EXPECT_TRUE(waiting.wasServed());
    ::close(wake[0]);
    ::close(wake[1]);
}

// A read that said it was served has nothing more to tell: what it sends
// after that is not taken, also when the waiting process takes again (as
// it does once the program has gone), and goes with its connection.
TEST_F(ReadingJournalTest, WhatARecordSaysAfterTheReadWasServedIsNeverTaken)
{
    ReadingJournal::served();
    ReadingJournal::fixDestination(m_outside);
    ReadingJournal::record(QStringLiteral(".extracting-victim"), false);
    QByteArray const removal("X");
    ASSERT_EQ(::send(m_ends[1], removal.constData(), size_t(removal.size()), 0), removal.size());
    ReadingJournal waiting(m_ends[0]);
    ASSERT_TRUE(waiting.take());
    EXPECT_TRUE(waiting.wasServed());
    ASSERT_TRUE(waiting.take());
    EXPECT_TRUE(QFileInfo::exists(m_outside + QStringLiteral("/.extracting-victim")));
    char left[1];
    EXPECT_GT(::recv(m_ends[0], left, sizeof left, MSG_DONTWAIT | MSG_TRUNC), 0) << "left untaken";
    waiting.removeLeft();
    EXPECT_TRUE(QFileInfo::exists(m_outside + QStringLiteral("/.extracting-victim")));
}
