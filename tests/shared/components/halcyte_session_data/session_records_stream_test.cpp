/*
 * Checks how the three session records are written to and read from streams. Helpers fill records,
 * save them to bytes or to a text file, and load them into other objects, which are compared by
 * equality or by saving them again. Small forms are compared with exact hex strings, so a change
 * in field order, tags or widths shows up here. Other tests feed cut, oversized or altered bytes
 * to the loaders, and load into objects with old content to prove that it is replaced.
 */
#include <halcyte_session_data/session_fixture_library_data.h>
#include <halcyte_session_data/session_notification_event_data.h>
#include <halcyte_session_data/session_notifications_settings.h>

#include "stream_test_helpers.h"

#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>
#include <QTime>
#include <QTimeZone>

#include <functional>
#include <memory>

namespace {

// The minute must stay within 0 to 59 for the time to be valid; callers pass list positions up to
// 18.
QDateTime eventTime(int minute)
{
    return QDateTime(QDate(2026, 3, 1), QTime(12, minute), Qt::UTC);
}

// One filled payload of each alternative, in index order.
std::vector<NotificationEventPayload> filledPayloads()
{
    // The position in the returned list must equal the alternative's index in the variant, since
    // the round trip test compares the two. A new alternative needs its payload at the matching
    // place.
    ProcessorBootEventPayload boot;
    boot.processorName = QStringLiteral("Stage");
    // This value and initErrors below have the top bit set, so going through a signed 32-bit
    // number on the way would show.
    boot.managementIpAddress = 0xC0A80102;
    boot.bootReason = Hardware::BootReason::CpuWatchdog;
    boot.initErrors = 0x80000001;
    ActiveVideoSourceLostEventPayload videoLost;
    videoLost.source = {VideoInputType::Hdmi, 2};
    ActiveVideoSourceFoundEventPayload videoFound;
    videoFound.source = {VideoInputType::Sdi, 0};
    ActiveTimingSourceLostEventPayload timingLost;
    timingLost.source = {VideoInputType::Dvi, 1};
    ActiveTimingSourceFoundEventPayload timingFound;
    timingFound.source = {VideoInputType::DisplayPort, 3};
    NotificationPanelIdentifier const panel{FixTemplateKey(0x032C, 18, 52), QStringLiteral("Out 1"),
                                            QStringLiteral("Panel 3")};
    PanelOfflineEventPayload offline;
    offline.panel = panel;
    PanelOnlineEventPayload online;
    online.panel = panel;
    // Makes the online payload differ from the offline one, which shares the rest of the panel.
    online.panel.primaryText = QStringLiteral("Out 2");
    DeviceErrorEventPayload error;
    error.panel = panel;
    error.pid = PID(401, 3);
    DeviceErrorEventClearedPayload errorCleared;
    // The panel is left at its default here, so an unfilled identifier is streamed too.
    errorCleared.pid = PID(12, 0);
    OvertempStateIncreasedEventPayload hot;
    hot.stateText = QStringLiteral("Hot");
    // 71.5 and -3.25 can be held exactly in binary, so comparing them for equality after a text
    // round trip is not upset by rounding. The decreased state below has no readings and covers
    // the empty list.
    hot.readings = {{QStringLiteral("CPU"), 71.5f}, {QStringLiteral("FPGA"), -3.25f}};
    OvertempStateDecreasedEventPayload cool;
    cool.stateText = QStringLiteral("Safe");
    ProcessorFanFailureEventPayload fans;
    fans.fans = {{true, false}, {false, true}, {true, true}};
    ProcessorFanFailureEventClearedPayload fansCleared;
    fansCleared.fans = {{false, true}};
    CableRedundantLoopErrorEventPayload loop;
    loop.subject = QStringLiteral("Loop A");
    loop.fromText = QStringLiteral("Port 1");
    loop.toText = QStringLiteral("Port 2");
    CableRedundantLoopErrorEventClearedPayload loopCleared;
    loopCleared.toText = QStringLiteral("Port 9");
    RedundantPartnerLossEventPayload partner;
    partner.partnerSerial = QStringLiteral("SN1");
    partner.partnerName = QStringLiteral("Twin");
    partner.partnerRole = FailoverRole::Backup;
    RedundantPartnerLossEventClearedPayload partnerBack;
    partnerBack.partnerSerial = QStringLiteral("SN1");
    FailoverEventPayload failover;
    failover.partnerName = QStringLiteral("Twin");
    failover.takingControl = true;
    TestNotificationEventPayload test;
    test.firstLine = QStringLiteral("first");
    test.secondLine = QStringLiteral("second");
    return {boot, videoLost, videoFound, timingLost, timingFound, offline, online, error, errorCleared, hot, cool,
            fans, fansCleared, loop, loopCleared, partner, partnerBack, failover, test};
}

NotificationsSettingsData filledSettings()
{
    NotificationsSettingsData data;
    EmailSettings first;
    first.smtpServer = QStringLiteral("smtp.example");
    first.emailAddress = QStringLiteral("ops@example.com");
    // One condition is switched on and one off explicitly; the second entry sets nothing but its
    // address.
    first.setEnabledForCondition(Condition::DeviceError, true);
    first.setEnabledForCondition(Condition::ProcessorBoot, false);
    EmailSettings second;
    second.emailAddress = QStringLiteral("b@c.d");
    data.emailSettings = {first, second};
    data.notificationSettings[Condition::PanelConnectivity] = {std::chrono::seconds(90), true};
    // A duration that is absent, next to one of 90 seconds, so both forms of the optional value
    // are streamed.
    data.notificationSettings[Condition::Failover] = {std::nullopt, false};
    return data;
}

// Writes through the text stream into a file and reads it back.
void textRoundTrip(std::function<void(OutStream&)> const& write, std::function<void(InStream&)> const& read)
{
    QTemporaryDir dir;
    // A failure here returns from this helper alone. The caller's result flag then stays false, so
    // its own check fails as well.
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("record.txt"));
    {
        // A current format version: older ones carry fields these records no longer write.
        TextOutStream out(1000);
        out.open(path, nullptr);
        write(out);
        // The file has to be closed before it is opened for reading, or part of the text might not
        // have been written yet.
        out.close();
    }
    TextInStream in(0);
    in.open(path, 1000, nullptr);
    read(in);
}

// Saves through the base class, so one helper serves all three records.
QByteArray bytesOf(Archive::ObjectBase const& object)
{
    return streamBytes([&](BinaryOutStream& out) { object.save(out); });
}

} // namespace

TEST(SessionRecordsStreamTest, EmptyForms)
{
    SessionNotificationEventData const events;
    // Two bytes of container tag, then a count of zero in four bytes. The condition does not
    // appear.
    EXPECT_EQ(bytesOf(events), hexBytes("000600000000"));
    EXPECT_EQ(events.name(), QString());

    // The factory returns a void pointer to an object the caller owns; the unique_ptr frees it.
    std::unique_ptr<Archive::ObjectBase> const settings(
        static_cast<Archive::ObjectBase*>(createSessionNotificationsSettings()));
    // Two empty containers of six bytes each, a list and then a map.
    EXPECT_EQ(bytesOf(*settings), hexBytes("000600000000000800000000"));

    std::unique_ptr<Archive::ObjectBase> const library(
        static_cast<Archive::ObjectBase*>(createSessionFixtureLibraryData()));
    // Six empty containers of six bytes each, 36 bytes in all. The test for repeated packs below
    // counts on this layout when it cuts 12 bytes from the front and 18 from the end.
    QByteArray const emptyLibrary = hexBytes("000800000000" "000600000000" "000800000000" "000600000000"
                                             "000800000000" "03f700000000");
    EXPECT_EQ(bytesOf(*library), emptyLibrary);
    SessionFixtureLibraryData read;
    // Old content that loading an empty library has to clear.
    read.packOrder.push_back(FixturePack::Id());
    readBytes(emptyLibrary, [&](BinaryInStream& in) { read.load(in); });
    EXPECT_EQ(bytesOf(read), emptyLibrary);
    EXPECT_TRUE(read.packOrder.empty());

    std::unique_ptr<Archive::ObjectBase> const made(
        static_cast<Archive::ObjectBase*>(createSessionNotificationEventData()));
    EXPECT_EQ(static_cast<SessionNotificationEventData const&>(*made).condition, Condition::TestNotification);
    EXPECT_EQ(made->getInstanceTag(), 1002u);
    EXPECT_EQ(settings->getInstanceTag(), 1016u);
    EXPECT_EQ(library->getInstanceTag(), 1000u);
}

TEST(SessionRecordsStreamTest, ConditionSettingsForms)
{
    NotificationsSystem::Settings const absent;
    NotificationsSystem::Settings const ninety{std::chrono::seconds(90), true};
    // Without a duration the form ends after the second flag, at four bytes. With one, eight bytes
    // of seconds follow: 0x5a is 90.
    EXPECT_EQ(streamBytes([&](BinaryOutStream& out) { out << absent; }), hexBytes("00" "0025" "00"));
    EXPECT_EQ(streamBytes([&](BinaryOutStream& out) { out << ninety; }),
              hexBytes("01" "0025" "01" "000000000000005a"));
}

TEST(SessionRecordsStreamTest, OneEventForm)
{
    SessionNotificationEventData data;
    TestNotificationEventPayload test;
    test.firstLine = QStringLiteral("a");
    test.secondLine = QStringLiteral("b");
    data.events.push_back({eventTime(5), test});
    // The bytes of the time are taken from QDataStream itself, so the test does not spell out Qt's
    // own encoding.
    QByteArray const time = qtBytes([](QDataStream& s) { s << eventTime(5); });
    // One event: its time, then the variant with index 0x12, which is 18, the last of the 19
    // alternatives. Each string is a byte length of 2 followed by one UTF-16 character.
    EXPECT_EQ(bytesOf(data), hexBytes("0006" "00000001" "0010") + time
                                 + hexBytes("0027" "00000012" "000000020061" "000000020062"));
}

// Every payload alternative and both settings records, through both streams.
TEST(SessionRecordsStreamTest, RoundTrips)
{
    // Both functions are run twice per case, once for each kind of stream, so they must not use up
    // what they capture.
    struct Case {
        std::string what;
        std::function<void(OutStream&)> write;
        // Reads into a fresh record and tells whether it equals the written one.
        std::function<bool(InStream&)> readBack;
    };
    std::vector<Case> cases;
    std::vector<NotificationEventPayload> const payloads = filledPayloads();
    // Fails when an alternative has been added to the variant without a filled payload, which
    // would otherwise go untested.
    ASSERT_EQ(payloads.size(), std::variant_size_v<NotificationEventPayload>);
    for (std::size_t i = 0; i < payloads.size(); ++i) {
        // The lambdas stored in cases outlive this loop round, so they share ownership of the
        // record.
        auto data = std::make_shared<SessionNotificationEventData>();
        // Each alternative after a default one, so that indices are not all first.
        data->events.push_back({eventTime(1), ProcessorBootEventPayload()});
        data->events.push_back({eventTime(int(i)), payloads[i]});
        cases.push_back({std::string("alternative ") + getVisitor(payloads[i]).name(),
                         [data](OutStream& out) { data->save(out); },
                         [data, i](InStream& in) {
                             SessionNotificationEventData read;
                             read.load(in);
                             // The index is checked as well, which ties the position in the list
                             // to the alternative read back.
                             return read == *data && read.events.size() == 2 && read.events[1].second.index() == i;
                         }});
    }
    auto const settings = std::make_shared<NotificationsSettingsData>(filledSettings());
    cases.push_back({"e-mail settings", [settings](OutStream& out) { out << settings->emailSettings.front(); },
                     [settings](InStream& in) {
                         EmailSettings read;
                         in >> read;
                         return read == settings->emailSettings.front();
                     }});
    cases.push_back({"notification settings object",
                     [settings](OutStream& out) {
                         SessionNotificationsSettings object;
                         object.data = *settings;
                         object.save(out);
                     },
                     [settings](InStream& in) {
                         SessionNotificationsSettings read;
                         // Three old entries against two in the stream: the load must replace the
                         // list, not append to it or leave a third behind.
                         read.data.emailSettings.resize(3);
                         read.load(in);
                         return read.data == *settings;
                     }});
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray const bytes = streamBytes([&](BinaryOutStream& out) { c.write(out); });
        // Starts as false, so a read that does not get as far as the comparison counts as a
        // failure.
        bool binaryEqual = false;
        readBytes(bytes, [&](BinaryInStream& in) { binaryEqual = c.readBack(in); });
        EXPECT_TRUE(binaryEqual);
        bool textEqual = false;
        textRoundTrip(c.write, [&](InStream& in) { textEqual = c.readBack(in); });
        EXPECT_TRUE(textEqual);
    }
}

TEST(SessionRecordsStreamTest, UnknownAlternativeKeepsTheDefaultPayload)
{
    QByteArray const time = qtBytes([](QDataStream& s) { s << eventTime(5); });
    // Index 0x13 is 19, one past the last alternative, and no payload bytes follow it.
    QByteArray const bytes =
        hexBytes("0006" "00000001" "0010") + time + hexBytes("0027" "00000013");
    SessionNotificationEventData read;
    readBytes(bytes, [&](BinaryInStream& in) { read.load(in); });
    ASSERT_EQ(read.events.size(), 1u);
    EXPECT_EQ(read.events[0].first, eventTime(5));
    // Reading does not throw: the event stays in the list with its time, and its payload is the
    // first alternative with default values.
    EXPECT_EQ(read.events[0].second.index(), 0u);
    EXPECT_TRUE(getVisitor(read.events[0].second) == ProcessorBootEventPayload());
}

// Every prefix of a valid stream fails as the stream does; the events read
// before the cut stay.
TEST(SessionRecordsStreamTest, TruncatedAndOversizedStreams)
{
    SessionNotificationEventData data;
    for (NotificationEventPayload const& payload : filledPayloads())
        data.events.push_back({eventTime(2), payload});
    QByteArray const events = bytesOf(data);
    SessionNotificationsSettings settings;
    settings.data = filledSettings();
    QByteArray const settingsBytes = bytesOf(settings);
    SessionFixtureLibraryData library;
    // A version 5 UUID is computed from its name, so the id and the streamed bytes are the same in
    // every run.
    library.packOrder = {FixturePack::Id(QUuid::createUuidV5(QUuid(), QStringLiteral("p")), 0x03030000, 1)};
    library.preferredPacks[FixTemplateKey(1, 2, 3)] = library.packOrder.front();
    QByteArray const libraryBytes = bytesOf(library);

    struct Case {
        char const* what;
        QByteArray bytes;
        std::function<Archive::ObjectBase*()> make;
    };
    Case const cases[] = {
        {"events", events, [] { return new SessionNotificationEventData; }},
        {"settings", settingsBytes, [] { return new SessionNotificationsSettings; }},
        {"library", libraryBytes, [] { return new SessionFixtureLibraryData; }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts with no input at all and stops one byte short of the full length, which would
        // load without an error.
        for (int cut = 0; cut < c.bytes.size(); ++cut) {
            // A new object for every cut, so nothing read in an earlier attempt can affect the
            // next.
            std::unique_ptr<Archive::ObjectBase> const object(c.make());
            EXPECT_THROW(readBytes(c.bytes.left(cut), [&](BinaryInStream& in) { object->load(in); }),
                         std::runtime_error)
                << cut;
        }
    }
    SessionNotificationEventData partial;
    // The last event ends in a string of two-byte characters, so this cuts off the final character
    // of "second".
    int const cut = events.size() - 2;
    EXPECT_THROW(readBytes(events.left(cut), [&](BinaryInStream& in) { partial.load(in); }), std::runtime_error);
    // Of the 19 events 18 remain; the one cut short is not kept in part.
    EXPECT_EQ(partial.events.size(), data.events.size() - 1);

    // A count no processor could have sent: the read fails on the missing
    // data without allocating for it.
    QByteArray const huge = hexBytes("0006ffffffff");
    SessionNotificationEventData hugeEvents;
    // The count announces 4294967295 events and the data ends right after it. The loader must not
    // reserve memory by the count alone.
    EXPECT_THROW(readBytes(huge, [&](BinaryInStream& in) { hugeEvents.load(in); }), std::runtime_error);
    SessionFixtureLibraryData hugeLibrary;
    // The first six bytes are the empty map of preferred packs, so the huge count falls on the
    // pack order behind it.
    EXPECT_THROW(readBytes(hexBytes("000800000000") + huge, [&](BinaryInStream& in) { hugeLibrary.load(in); }),
                 std::runtime_error);
    SessionNotificationsSettings hugeSettings;
    EXPECT_THROW(readBytes(huge, [&](BinaryInStream& in) { hugeSettings.load(in); }), std::runtime_error);
    // A wrong container tag.
    EXPECT_THROW(readBytes(hexBytes("000700000000"), [&](BinaryInStream& in) { hugeEvents.load(in); }),
                 std::runtime_error);
}

TEST(SessionRecordsStreamTest, FixtureLibraryOrderAndRepeats)
{
    FixturePack::Id const first(QUuid::createUuidV5(QUuid(), QStringLiteral("a")), 0x03030000, 0);
    FixturePack::Id const second(QUuid::createUuidV5(QUuid(), QStringLiteral("b")), 0x03040000, 2);
    SessionFixtureLibraryData forward;
    forward.preferredPacks[FixTemplateKey(1, 2, 3)] = first;
    forward.preferredPacks[FixTemplateKey(9, 2, 3)] = second;
    forward.packOrder = {second, first};
    forward.packs[first].name = QStringLiteral("First");
    forward.packs[second].name = QStringLiteral("Second");
    forward.manufacturers.insert(7, QStringLiteral("Maker"));
    // Holds the same entries, added to the maps in the reverse order. Only packOrder is filled
    // alike, since its sequence is part of the content.
    SessionFixtureLibraryData backward;
    backward.packs[second].name = QStringLiteral("Second");
    backward.packs[first].name = QStringLiteral("First");
    backward.preferredPacks[FixTemplateKey(9, 2, 3)] = second;
    backward.preferredPacks[FixTemplateKey(1, 2, 3)] = first;
    backward.packOrder = {second, first};
    backward.manufacturers.insert(7, QStringLiteral("Maker"));
    QByteArray const bytes = bytesOf(forward);
    // The bytes depend on what the maps hold and not on the order of insertion, so equal libraries
    // can be compared by their bytes.
    EXPECT_EQ(bytesOf(backward), bytes);
    // The preferred packs come first.
    EXPECT_TRUE(bytes.startsWith(hexBytes("0008" "00000002" "0095")));

    // The caller owns the copy that clone() returns.
    std::unique_ptr<SessionFixtureLibraryData> const copy(forward.clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(bytesOf(*copy), bytes);

    SessionFixtureLibraryData read;
    // If this entry survived the load, the bytes compared below would differ.
    read.manufacturers.insert(8, QStringLiteral("Stale"));
    readBytes(bytes, [&](BinaryInStream& in) { read.load(in); });
    EXPECT_EQ(bytesOf(read), bytes);
    EXPECT_EQ(read.packOrder, forward.packOrder);

    // The same pack id twice: one entry holding the second record.
    SessionFixtureLibraryData one;
    one.packs[first].name = QStringLiteral("Old");
    SessionFixtureLibraryData other;
    other.packs[first].name = QStringLiteral("New");
    // Skips the two empty containers in front, 12 bytes, and the three behind, 18 bytes. What
    // remains is the pack map with its single entry.
    QByteArray const oldEntry = bytesOf(one).mid(12, bytesOf(one).size() - 12 - 18);
    QByteArray const newEntry = bytesOf(other).mid(12, bytesOf(other).size() - 12 - 18);
    QByteArray twice = bytesOf(one);
    // Builds a map that claims two entries: a new header with count 2, then both entries without
    // their own six-byte headers. It takes the place of the old map, and the containers around it
    // stay as they were.
    twice.replace(12, oldEntry.size(), hexBytes("000800000002") + oldEntry.mid(6) + newEntry.mid(6));
    SessionFixtureLibraryData repeated;
    readBytes(twice, [&](BinaryInStream& in) { repeated.load(in); });
    // A repeated key is not an error: the later record overwrites the earlier one, so "Old" is
    // gone.
    ASSERT_EQ(repeated.packs.size(), 1u);
    EXPECT_EQ(repeated.packs.at(first).name, QStringLiteral("New"));
}

TEST(SessionRecordsStreamTest, ConditionIsNotStreamed)
{
    SessionNotificationEventData data;
    data.condition = Condition::DeviceError;
    data.events = {{eventTime(3), DeviceErrorEventPayload()}};
    std::unique_ptr<Archive::ObjectBase> const read(
        static_cast<Archive::ObjectBase*>(createSessionNotificationEventData()));
    readBytes(bytesOf(data), [&](BinaryInStream& in) { read->load(in); });
    auto const& events = static_cast<SessionNotificationEventData const&>(*read);
    // The written DeviceError is lost, and the loaded object still has the default it was created
    // with.
    EXPECT_EQ(events.condition, Condition::TestNotification);
    // The events do survive, so whoever loads the record can work the condition out from them
    // again.
    EXPECT_EQ(SessionNotificationEventData::inferCondition(events.events), Condition::DeviceError);
}
