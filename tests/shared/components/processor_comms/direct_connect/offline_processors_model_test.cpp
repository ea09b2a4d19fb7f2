/*
 * These tests drive OfflineProcessorsModel, which lists the processors the user has entered that
 * are not online at the moment. The fixture owns the two models it reads: the entries, Left and
 * Right, and the discovered processors. Adding or clearing a discovered processor makes a row go
 * or come back, and what was seen of it is kept in a JSON cache that a later model loads.
 */
#include <processor_comms/direct_connect/direct_connect_files.h>
#include <processor_comms/direct_connect/direct_connect_model.h>
#include <processor_comms/direct_connect/offline_processors_model.h>

#include "qt_printers.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>

#include <os/time.h>

#include <gtest/gtest.h>

namespace {

using namespace DirectConnect;

// The address as one number, high byte first: 0x0A000005 is 10.0.0.5.
constexpr quint32 left = 0x0A000005;
constexpr quint32 right = 0x0A000006;

class OfflineProcessorsModelTest : public ::testing::Test
{
protected:
    OfflineProcessorsModelTest()
    {
        m_entries.appendEntries(Entries{{QStringLiteral("Left"), left, std::nullopt},
                                        {QStringLiteral("Right"), right, std::nullopt}});
    }

    QString cacheFile() const { return m_dir.filePath(QStringLiteral("cache.json")); }

    // The serial is the key as text, so key 1 under the name Stage is shown as "Stage (1)" once
    // the processor has gone offline.
    DiscoveredProcessor online(quint32 ip, unsigned int key)
    {
        DiscoveredProcessor p;
        p.key = key;
        p.address = NetAddress(ip, DefaultPort);
        p.serialNumber = QString::number(key);
        p.properties.userName = QStringLiteral("Stage");
        p.properties.version = SoftwareVersion(3, 4, 0, 0);
        p.platform = 2;
        p.properties.lastSeen = Time::millisecsSinceBoot();
        return p;
    }

    QStringList rows(OfflineProcessorsModel const& model) const
    {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.index(r).data().toString();
        return out;
    }

    // Must stay the first member: m_entries takes its file path from this directory while it is
    // being constructed.
    QTemporaryDir m_dir;
    Model m_entries{nullptr, m_dir.filePath(QStringLiteral("entries.json"))};
    DiscoveredProcessorsModel m_discovered;
};

TEST_F(OfflineProcessorsModelTest, ListedProcessorsNotOnlineHaveRows)
{
    OfflineProcessorsModel model(m_entries, m_discovered, nullptr, cacheFile());
    // Checks the model's signals and indexes through each change below; Fatal aborts at the first
    // inconsistency.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(rows(model), QStringList({"Left", "Right"}));
    QModelIndex const first = model.index(0);
    // A processor never seen has no discovery key, so the row reports -1, and its last-seen time
    // is invalid.
    EXPECT_EQ(first.data(DiscoveredProcessorsModel::KeyRole).toInt(), -1);
    EXPECT_EQ(first.data(DiscoveredProcessorsModel::StateRole).value<DiscoveredProcessor::State>(),
              DiscoveredProcessor::Offline);
    EXPECT_FALSE(first.data(OfflineProcessorsModel::LastSeenRole).toDateTime().isValid());
    EXPECT_EQ(model.flags(first), Qt::NoItemFlags);

    // Online: its row goes; offline again: it comes back with what was seen.
    m_discovered.addProcessor(online(left, 1));
    EXPECT_EQ(rows(model), QStringList({"Right"}));
    m_discovered.removeProcessor(1);
    EXPECT_EQ(rows(model), QStringList({"Stage (1)", "Right"}));
    EXPECT_TRUE(model.index(0).data(OfflineProcessorsModel::LastSeenRole).toDateTime().isValid());
    EXPECT_EQ(model.index(0).data(DiscoveredProcessorsModel::PlatformRole).toInt(), 2);

    // Removing the entry drops its row at the reset that follows.
    m_entries.removeRows(0, 1);
    EXPECT_EQ(rows(model), QStringList({"Right"}));
}

TEST_F(OfflineProcessorsModelTest, OnlySeenProcessorsReachTheCacheFile)
{
    {
        // The inner scope ends this model before the file is read, so the check holds whether the
        // cache is written at once or on destruction.
        OfflineProcessorsModel model(m_entries, m_discovered, nullptr, cacheFile());
        m_discovered.addProcessor(online(right, 2));
        m_discovered.clear(false);
        EXPECT_EQ(rows(model), QStringList({"Left", "Stage (2)"}));
    }
    LastKnownCache cache;
    Serialisation::load(cache, cacheFile());
    // Left has a row too but was never online, so only Right may be stored.
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.begin()->first, NetAddress(right, DefaultPort));
    EXPECT_EQ(cache.begin()->second.version, SoftwareVersion(3, 4, 0, 0));

    OfflineProcessorsModel again(m_entries, m_discovered, nullptr, cacheFile());
    EXPECT_EQ(rows(again), QStringList({"Left", "Stage (2)"}));
}

} // namespace
