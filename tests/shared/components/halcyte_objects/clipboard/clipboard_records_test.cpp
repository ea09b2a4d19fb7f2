#include <halcyte_objects/clipboard/clipboard_fixture.h>
#include <halcyte_objects/clipboard/clipboard_group.h>
#include <halcyte_objects/clipboard/clipboard_link.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>

#include <initializer_list>
#include <string>

namespace {

template <typename Record>
QByteArray bytesOf(Record const& record)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << record;
    return bytes;
}

// Reads one record; the stream's status after the read is returned too.
template <typename Record>
Record readOne(QByteArray const& bytes, QDataStream::Status* status = nullptr, bool* atEnd = nullptr)
{
    QDataStream in(bytes);
    Record record;
    in >> record;
    if (status)
        *status = in.status();
    if (atEnd)
        *atEnd = in.atEnd();
    return record;
}

std::string hex(QByteArray const& bytes)
{
    return bytes.toHex().toStdString();
}

ClipboardFixture sampleFixture()
{
    ClipboardFixture fixture;
    fixture.fixtureId = 12;
    fixture.templateKey = FixTemplateKey(0x032C, 0x12, 0x34);
    fixture.position = QPointF(-40.5, 120.25);
    fixture.rotation = 90;
    fixture.layerId = 2;
    return fixture;
}

ClipboardGroup sampleGroup()
{
    ClipboardGroup group;
    group.colour = QColor(200, 40, 10);
    group.transformation.offset = QPointF(10, 20);
    group.transformation.anchor = QPointF(5, 5);
    group.transformation.rotation = 45;
    for (unsigned id : {2199u, 3u, 17u})
        group.fixtureIds.set(id);
    return group;
}

char const* const sampleGroupHex = "ffffffff"                                             // null name
                                   "01ffffc8c828280a0a0000"                               // colour
                                   "402400000000000040340000000000004014000000000000" // offset, anchor x
                                   "40140000000000004046800000000000"                 // anchor y, rotation
                                   "00000003"
                                   "000000030000001100000897";

TEST(ClipboardRecords, WriteTheirFieldsByteForByte)
{
    struct Case {
        char const* name;
        QByteArray bytes;
        char const* expected;
    };
    Case const cases[] = {
        {"fixture: 36 bytes, key packed as manufacturer, family, product", bytesOf(sampleFixture()),
         "0000000c032c1234c044400000000000405e1000000000004056800000000000"
         "00000002"},
        {"link on the default output", bytesOf(ClipboardLink{12, 255, 13}), "0000000cff0000000d"},
        {"link on a numbered port", bytesOf(ClipboardLink{7, 3, 9}), "000000070300000009"},
        {"group with a null name and three members", bytesOf(sampleGroup()), sampleGroupHex},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hex(c.bytes), c.expected);
    }
    EXPECT_EQ(bytesOf(sampleFixture()).size(), 36);
    EXPECT_EQ(bytesOf(ClipboardLink{}).size(), 9);

    ClipboardGroup named = sampleGroup();
    named.name = QStringLiteral("Ab");
    EXPECT_EQ(hex(bytesOf(named).left(8)), "0000000400410062");
}

template <typename Record>
void expectRoundTrip(Record const& record)
{
    QDataStream::Status status = QDataStream::Ok;
    bool atEnd = false;
    Record const back = readOne<Record>(bytesOf(record), &status, &atEnd);
    EXPECT_EQ(status, QDataStream::Ok);
    EXPECT_TRUE(atEnd);
    EXPECT_TRUE(back == record);
}

TEST(ClipboardRecords, ReadBackWhatTheyWrite)
{
    ClipboardFixture extremeKey = sampleFixture();
    extremeKey.templateKey = FixTemplateKey(0xFFFE, 0x80, 0x01);
    extremeKey.layerId = 0xFFFFFFFF;
    extremeKey.fixtureId = 2199;
    for (ClipboardFixture const& fixture : {sampleFixture(), extremeKey, ClipboardFixture()}) {
        SCOPED_TRACE(fixture.fixtureId);
        expectRoundTrip(fixture);
    }
    for (ClipboardLink const& link : {ClipboardLink{12, 255, 13}, ClipboardLink{0, 0, 2199}, ClipboardLink{1, 128, 2}}) {
        SCOPED_TRACE(int(link.port));
        expectRoundTrip(link);
    }

    ClipboardGroup named = sampleGroup();
    named.name = QStringLiteral("Stage left \u00e9");
    named.colour = QColor::fromHsv(300, 20, 128, 77);
    named.fixtureIds.set(0);
    ClipboardGroup empty;
    empty.name = QStringLiteral("");
    for (ClipboardGroup const& group : {sampleGroup(), named, empty, ClipboardGroup()}) {
        SCOPED_TRACE(group.name.toStdString());
        expectRoundTrip(group);
    }
    // A null name stays null and an empty one empty.
    EXPECT_TRUE(readOne<ClipboardGroup>(bytesOf(sampleGroup())).name.isNull());
    ClipboardGroup const emptyBack = readOne<ClipboardGroup>(bytesOf(empty));
    EXPECT_TRUE(emptyBack.name.isEmpty() && !emptyBack.name.isNull());
}

// Every proper prefix of a record fails to read and leaves a default record.
template <typename Record>
void expectEveryTruncationFails(Record const& record)
{
    QByteArray const whole = bytesOf(record);
    for (int length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        QDataStream::Status status = QDataStream::Ok;
        Record const back = readOne<Record>(whole.left(length), &status);
        EXPECT_NE(status, QDataStream::Ok);
        EXPECT_TRUE(back == Record());
    }
}

TEST(ClipboardRecords, TruncatedRecordsFailAndLeaveDefaults)
{
    ClipboardGroup named = sampleGroup();
    named.name = QStringLiteral("Wall");
    expectEveryTruncationFails(sampleFixture());
    expectEveryTruncationFails(ClipboardLink{12, 255, 13});
    expectEveryTruncationFails(named);
}

// The group record as another program may have filled it: the fields
// before the member count (null name, transparent black, all zero), then
// the given tail.
QByteArray groupBytes(QByteArray const& tail)
{
    return QByteArray::fromHex("ffffffff" "01000000000000000000" "00") + QByteArray(40, '\0') + tail;
}

TEST(ClipboardRecords, GroupReaderTakesNoMemberBeyondTheSetAndChecksEveryRead)
{
    struct Case {
        char const* name;
        QByteArray bytes;
        QDataStream::Status status;
        std::initializer_list<unsigned> members;
    };
    Case const cases[] = {
        {"ids past 2199 are skipped, the rest kept", groupBytes(QByteArray::fromHex("00000004" "00000005" "00000898" "ffffffff" "00000897")),
         QDataStream::Ok, {5, 2199}},
        {"a negative count is corrupt", groupBytes(QByteArray::fromHex("ffffffff" "00000005")),
         QDataStream::ReadCorruptData, {}},
        {"a count beyond the data stops at its end", groupBytes(QByteArray::fromHex("7fffffff" "00000005" "00000006")),
         QDataStream::ReadPastEnd, {}},
        {"a colour of an unknown kind is corrupt",
         QByteArray::fromHex("ffffffff" "7f000000000000000000" "00") + QByteArray(40, '\0') + QByteArray(4, '\0'),
         QDataStream::ReadCorruptData, {}},
        {"a name of odd byte length is corrupt", QByteArray::fromHex("00000003" "004100") + groupBytes("").mid(4),
         QDataStream::ReadCorruptData, {}},
        {"a name longer than the data fails", QByteArray::fromHex("7ffffffe" "0041"), QDataStream::ReadPastEnd, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QDataStream::Status status = QDataStream::Ok;
        ClipboardGroup const group = readOne<ClipboardGroup>(c.bytes, &status);
        EXPECT_EQ(status, c.status);
        ASSERT_EQ(group.fixtureIds.size(), ClipboardGroup::fixtureIdCount);
        ClipboardGroup expected;
        expected.colour = QColor(0, 0, 0, 0);
        for (unsigned id : c.members)
            expected.fixtureIds.set(id);
        EXPECT_TRUE(group == (status == QDataStream::Ok ? expected : ClipboardGroup()));
    }
}

TEST(ClipboardRecords, SkippedMembersKeepTheStreamInStep)
{
    // The bytes of a skipped id are consumed: the record after it reads whole.
    QByteArray const bytes = groupBytes(QByteArray::fromHex("00000002" "00001000" "00000001")) + bytesOf(sampleGroup());
    QDataStream in(bytes);
    ClipboardGroup first;
    ClipboardGroup second;
    in >> first >> second;
    ASSERT_EQ(in.status(), QDataStream::Ok);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(first.fixtureIds.count(), 1u);
    EXPECT_TRUE(first.fixtureIds.test(1));
    EXPECT_TRUE(second == sampleGroup());
}

} // namespace
