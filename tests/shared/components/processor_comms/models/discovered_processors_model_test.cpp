/*
 * Drives a Qt list model of discovered processors through its public calls and checks both what
 * its rows show and which signals it sends. Tests built on the fixture read rows as display texts,
 * watch signals with spies and, where age matters, set times against a clock value the fixture
 * owns, so limits can be hit to the millisecond without waiting. A model tester stays attached to
 * the fixture's model and aborts the run when the model breaks Qt's rules. A model without
 * processors still shows one placeholder row, so the expected texts are not empty then.
 */
#include <processor_comms/models/discovered_processors_model.h>

#include "qt_printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The address follows from the key, so key 9 gives port 37009 and a test can look it up without
// keeping the record. The platform is 1 in every record. The default last-seen time of 0 lies far
// in the past on the fixture's clock, so a test that purges has to pass a time.
DiscoveredProcessor processor(unsigned int key, QString const& serial, QString const& user = QString(), qint64 seen = 0)
{
    DiscoveredProcessor p;
    p.key = key;
    p.platform = 1;
    p.serialNumber = serial;
    p.address = NetAddress(0x7F000001, quint16(37000 + key));
    p.properties.userName = user;
    p.properties.lastSeen = seen;
    return p;
}

// Member order matters: the tester holds a pointer to the model, so it is declared after it and
// destroyed before it, and the clock value exists before the model that reads it.
class DiscoveredProcessorsModelTest : public ::testing::Test
{
protected:
    DiscoveredProcessorsModelTest()
    {
        // The lambda reads m_now at each call, so assigning to m_now moves the model's time at
        // once.
        m_model.setClock([this] { return m_now; });
    }

    QStringList rows() const
    {
        // Reads through index() and data() as a view would, so the placeholder's text appears here
        // as well.
        QStringList out;
        for (int r = 0; r < m_model.rowCount(); ++r)
            out << m_model.index(r, 0).data().toString();
        return out;
    }

    qint64 m_now = 100000;
    DiscoveredProcessorsModel m_model;
    QAbstractItemModelTester m_tester{&m_model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(DiscoveredProcessorsModelTest, PlaceholderRowFollowsTheSearch)
{
    QModelIndex const placeholder = m_model.index(0, 0);
    EXPECT_EQ(rows(), QStringList{"Searching for processors..."});
    EXPECT_EQ(m_model.flags(placeholder), Qt::ItemIsEnabled);
    QSignalSpy changed(&m_model, &QAbstractItemModel::dataChanged);
    // The first purge changes the text from searching to not found. The second has nothing left to
    // change, so the two calls together send one dataChanged.
    m_model.purgeExpiredProcessors();
    m_model.purgeExpiredProcessors();
    EXPECT_EQ(rows(), QStringList{"No processors found"});
    EXPECT_EQ(changed.count(), 1);

    QSignalSpy cleared(&m_model, &DiscoveredProcessorsModel::processorsCleared);
    QSignalSpy reset(&m_model, &QAbstractItemModel::modelReset);
    // Clearing with true goes back to the searching text. The repeat finds the model already in
    // that state and sends neither signal.
    m_model.clear(true);
    m_model.clear(true);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(rows(), QStringList{"Searching for processors..."});
}

TEST_F(DiscoveredProcessorsModelTest, AddsAndAnswersByKey)
{
    // The first processor takes the place of the placeholder row, which is reported as a reset.
    // The second is an ordinary insertion at row 1, so one signal of each kind is expected.
    QSignalSpy reset(&m_model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&m_model, &QAbstractItemModel::rowsInserted);
    m_model.addProcessor(processor(5, QStringLiteral("1234"), QStringLiteral("Stage Left")));
    m_model.addProcessor(processor(9, QStringLiteral("77")));
    // A second row for a known processor or key is refused.
    m_model.addProcessor(processor(11, QStringLiteral("77")));
    // Refused because key 9 is taken, although serial 78 is new. The add before it is the opposite
    // case: a free key with a known serial.
    m_model.addProcessor(processor(9, QStringLiteral("78")));
    EXPECT_EQ(reset.count(), 1);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(rows(), QStringList({"Stage Left (1234)", "77"}));

    EXPECT_EQ(m_model.key(1, QStringLiteral("77")), 9u);
    // The platform is part of the lookup: serial 77 is known, but on platform 1.
    EXPECT_EQ(m_model.key(2, QStringLiteral("77")), DiscoveredProcessorsModel::NoKey);
    // A key the model does not hold gets fixed answers instead of a failure.
    EXPECT_EQ(m_model.platform(42), 7);
    EXPECT_EQ(m_model.processorState(42), DiscoveredProcessor::Unknown);
    EXPECT_EQ(m_model.serial(42), QString());
    EXPECT_EQ(m_model.processorIdentity(5), QStringLiteral("Stage Left (1234)"));
    EXPECT_TRUE(m_model.hasFoundProcessor(NetAddress(0x7F000001, 37009)));
    EXPECT_FALSE(m_model.hasFoundProcessor(NetAddress(0x7F000001, 37010)));
    QModelIndex const second = m_model.index(1, 0);
    EXPECT_EQ(second.data(DiscoveredProcessorsModel::KeyRole), QVariant(9u));
    EXPECT_EQ(second.data(DiscoveredProcessorsModel::AddressRole).value<NetAddress>(), NetAddress(0x7F000001, 37009));
    EXPECT_EQ(second.data(DiscoveredProcessorsModel::StateRole).value<DiscoveredProcessor::State>(),
              DiscoveredProcessor::Online);
    EXPECT_FALSE(second.data(265).isValid());
    EXPECT_EQ(m_model.flags(second), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    m_model.removeProcessor(5);
    EXPECT_EQ(rows(), QStringList{"77"});
    // Removing the last processor brings the placeholder back with the not-found text, not the
    // searching one.
    m_model.removeProcessor(9);
    EXPECT_EQ(rows(), QStringList{"No processors found"});
}

TEST(DiscoveredProcessorIdentityTest, NamesTheSerialInBracketsOnlyWhenBothAreKnown)
{
    struct Case {
        char const* user;
        char const* serial;
        char const* identity;
    } const cases[] = {
        {"Stage Left", "1234", "Stage Left (1234)"},
        {"", "1234", "1234"},
        {"Studio A", "", "Studio A"},
        {"", "", ""},
    };
    // The overload used here works on a record alone, without a model. Brackets appear only if
    // there is a name to put before them, so a lone serial stays 1234 and not (1234).
    for (Case const& c : cases) {
        SCOPED_TRACE(c.identity);
        DiscoveredProcessor const p = processor(1, QString::fromLatin1(c.serial), QString::fromLatin1(c.user));
        EXPECT_EQ(DiscoveredProcessorsModel::processorIdentity(p), QString::fromLatin1(c.identity));
    }
}

TEST_F(DiscoveredProcessorsModelTest, PurgesWhatWasNotSeenForTooLong)
{
    // With the clock at 100000 the three were seen at 74999, 70000 and 75000. An age of exactly
    // 25000 is still allowed, so a and b go and c stays.
    m_model.addProcessor(processor(1, QStringLiteral("a"), QString(), m_now - 25001));
    m_model.addProcessor(processor(2, QStringLiteral("b"), QString(), m_now - 30000));
    m_model.addProcessor(processor(3, QStringLiteral("c"), QString(), m_now - 25000));
    QSignalSpy removedRows(&m_model, &QAbstractItemModel::rowsRemoved);
    QStringList removed;
    QObject::connect(&m_model, &DiscoveredProcessorsModel::processorRemoved, [&](DiscoveredProcessor const& p) {
        // Still in the model when announced.
        EXPECT_NE(m_model.getProcessor(p.key), nullptr);
        removed << p.serialNumber;
    });
    m_model.purgeExpiredProcessors();
    EXPECT_EQ(removed, QStringList({"a", "b"}));
    ASSERT_EQ(removedRows.count(), 2);
    // Both removals are reported at row 0, since b moves up into that row once a is gone.
    EXPECT_EQ(removedRows.at(0).at(1).toInt(), 0);
    EXPECT_EQ(removedRows.at(1).at(1).toInt(), 0);
    EXPECT_EQ(rows(), QStringList{"c"});

    // One millisecond more makes c 25001 old, which is past the limit.
    m_now += 1;
    m_model.purgeExpiredProcessors();
    EXPECT_EQ(rows(), QStringList{"No processors found"});
}

TEST_F(DiscoveredProcessorsModelTest, PropertiesAndStatesNotifyOnlyOnChange)
{
    m_model.addProcessor(processor(1, QStringLiteral("a")));
    QSignalSpy changed(&m_model, &QAbstractItemModel::dataChanged);
    DiscoveredProcessor::Properties props = m_model.getProcessor(1)->properties;
    // A new last-seen time is stored but not announced, since no other property differs. The
    // project name below does cause a signal.
    props.lastSeen = 500;
    m_model.setProperties(1, props);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m_model.getProcessor(1)->properties.lastSeen, 500);
    props.projectName = QStringLiteral("Show");
    m_model.setProperties(1, props);
    EXPECT_EQ(changed.count(), 1);
    // An unknown key is ignored, and setting the state a processor already has is no change, so
    // the count stays at 1.
    m_model.setProperties(99, props);
    m_model.setState(1, DiscoveredProcessor::Online);
    EXPECT_EQ(changed.count(), 1);

    m_model.setTemporaryStateDuration(20);
    m_model.setTemporaryState(1, DiscoveredProcessor::ShutdownAborted);
    EXPECT_EQ(m_model.processorState(1), DiscoveredProcessor::ShutdownAborted);
    // The temporary state and this one each add a signal, 1 + 2 = 3. Setting a state does not call
    // off the pending return to Online, which the wait below expects as the next change.
    m_model.setState(1, DiscoveredProcessor::Rebooting);
    EXPECT_EQ(changed.count(), 3);
    // The wait runs the event loop until the next signal. The minute is only an upper bound for a
    // failing run.
    ASSERT_TRUE(changed.wait(60000));
    EXPECT_EQ(m_model.processorState(1), DiscoveredProcessor::Online);
}

} // namespace

// A processor that accepted a reboot or a shutdown and is still seen
// answering once going down would have ended did not go down: its state
// returns to Online. Seen earlier, it keeps the state.
TEST_F(DiscoveredProcessorsModelTest, AProcessorStillAnsweringAfterGoingDownTookIsOnlineAgain)
{
    EXPECT_EQ(DiscoveredProcessorsModel::GoingDownMs, 120000);
    for (DiscoveredProcessor::State const state : {DiscoveredProcessor::Rebooting, DiscoveredProcessor::ShuttingDown}) {
        SCOPED_TRACE(int(state));
        // Without this the second round's add would be refused, as key 7 and its serial would
        // still be listed.
        m_model.clear(false);
        m_model.addProcessor(processor(7, QStringLiteral("S7"), QString(), m_now));
        m_model.setState(7, state);
        qint64 const accepted = m_now;
        // Reports a sighting at the given time and returns the resulting state. m_now stands still
        // throughout, so the outcome depends on the last-seen time passed in and not on the clock
        // having moved.
        auto const seenAt = [&](qint64 at) {
            DiscoveredProcessor::Properties properties = m_model.getProcessor(7)->properties;
            properties.lastSeen = at;
            m_model.setProperties(7, properties);
            return m_model.processorState(7);
        };
        // With acceptance at 100000, a sighting at 219999 keeps the state and one at 220000 ends
        // it: the limit itself already counts as too late.
        EXPECT_EQ(seenAt(accepted + DiscoveredProcessorsModel::GoingDownMs - 1), state);
        QSignalSpy changed(&m_model, &QAbstractItemModel::dataChanged);
        EXPECT_EQ(seenAt(accepted + DiscoveredProcessorsModel::GoingDownMs), DiscoveredProcessor::Online);
        // The one signal comes from the state change, as a last-seen time alone sends none.
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(seenAt(accepted + 2 * DiscoveredProcessorsModel::GoingDownMs), DiscoveredProcessor::Online);
    }
}
