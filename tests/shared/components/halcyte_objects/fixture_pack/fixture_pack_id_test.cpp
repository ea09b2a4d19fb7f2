/*
 * Checks how a fixture pack is identified and how that identity is stored. The first tests build
 * ids from a UUID, a 32-bit firmware word and an issue byte, and check their validity, order, text
 * forms and two binary encodings. The header tests wrap an id and a format version in a fixed
 * 30-byte block, compare it byte for byte and read it back from a buffer. There the position left
 * in the buffer counts as much as the result.
 */
#include <halcyte_objects/fixture_pack/fixture_pack.h>

#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/software_version.h>

#include "../data_model/versioned_stream.h"

#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

QUuid const uuidA(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
QUuid const uuidB(QStringLiteral("{ffeeddcc-bbaa-9988-7766-554433221100}"));
// The bytes of uuidA in the order its text shows them. All sixteen differ, so a UUID field written
// in the wrong byte order fails the comparisons below.
char const uuidAHex[] = "00112233445566778899aabbccddeeff";

TEST(FixturePackId, DefaultIdNamesNoPack)
{
    FixturePack::Id const none;
    EXPECT_TRUE(none.uuid.isNull());
    EXPECT_EQ(none.firmwareVersion, 0xFFFFFFFFu);
    EXPECT_EQ(none.issue, 0xFF);
    EXPECT_FALSE(none.isValid());
    // Each of these two ids spoils one part only: a null UUID or an all-ones firmware word is
    // enough to make the id invalid.
    EXPECT_FALSE(FixturePack::Id(QUuid(), 0x03020000, 0).isValid());
    EXPECT_FALSE(FixturePack::Id(uuidA, 0xFFFFFFFF, 0).isValid());
    EXPECT_TRUE(FixturePack::Id(uuidA, 0x03020000, 0).isValid());

    // The test takes ownership of the object the registry makes for tag 151, so the unique_ptr
    // deletes it.
    std::unique_ptr<FixturePack::Id> const made(
        static_cast<FixturePack::Id*>(TagRegistry::makeObjectAs(151, typeid(FixturePack::Id))));
    EXPECT_EQ(*made, none);
    EXPECT_EQ(made->getInstanceTag(), 151u);
    EXPECT_EQ(TagRegistry::getString(151), QStringLiteral("FixturePack"));
}

TEST(FixturePackId, ShowsItsIssueAsALetter)
{
    struct Case {
        quint8 issue;
        char letter;
    };
    // Issues 0 to 25 become A to Z. 26 is the first without a letter and falls back to the hash
    // sign, as does 255, the issue of a default id.
    Case const cases[] = {{0, 'A'}, {1, 'B'}, {25, 'Z'}, {26, '#'}, {255, '#'}};
    for (Case const& c : cases) {
        // The cast makes the trace show a number; a quint8 would be streamed as a character.
        SCOPED_TRACE(int(c.issue));
        EXPECT_EQ(FixturePack::Id(uuidA, 0, c.issue).getIssueLetter(), QLatin1Char(c.letter));
    }
    EXPECT_EQ(FixturePack::Id().getIssueLetter(), QLatin1Char('#'));
}

TEST(FixturePackId, ComparesByFirmwareVersionThenIssueThenUuid)
{
    FixturePack::Id const base(uuidB, 0x03050000, 1);
    FixturePack::Id const laterIssue(uuidB, 0x03050000, 2);
    // The issue 9 is higher than that of base while the firmware is lower, so an order that looked
    // at the issue first would fail.
    FixturePack::Id const olderFirmware(uuidB, 0x03040000, 9);
    // As a signed number 0x80000000 would be negative and sort before base.
    FixturePack::Id const highByteFirmware(uuidA, 0x80000000, 0);
    FixturePack::Id const otherUuid(uuidA, 0x03050000, 1);

    EXPECT_TRUE(base.matchesUuidAndFirmware(laterIssue));
    EXPECT_FALSE(base == laterIssue);
    EXPECT_TRUE(base != laterIssue);
    EXPECT_TRUE(base < laterIssue);
    EXPECT_FALSE(laterIssue < base);
    EXPECT_TRUE(olderFirmware < base) << "a lower firmware version first, whatever the issue";
    EXPECT_TRUE(base < highByteFirmware) << "the firmware version compares unsigned";
    // The two ids must be ordered somehow, but which UUID comes first is left open.
    EXPECT_TRUE(otherUuid < base || base < otherUuid);
    EXPECT_FALSE(base.matchesUuidAndFirmware(otherUuid));
    EXPECT_EQ(base, FixturePack::Id(uuidB, 0x03050000, 1));
}

TEST(FixturePackId, FirmwareVersionKeepsTheMajorNumberInTheTopByte)
{
    struct Case {
        quint32 word;
        char const* shortForm;
        char const* machineVersion;
    };
    // The bytes of the word are major, minor, patch and build. In 0x03050144 they give 3, 5 and 1,
    // and 0x44 is RC (0x40) with number 4; 0xC5 is DEBUG (0xC0) with number 5. A zero patch is
    // left out of the text.
    Case const cases[] = {
        {0x03020000, "3.2", "3.2"},
        {0x01020300, "1.2.3", "1.2.3"},
        {0x03050144, "3.5.1 RC4", "3.5.1.RC4"},
        {0x030600C5, "3.6 DEBUG5", "3.6.DEBUG5"},
        // A build number without a build type is no build.
        {0x03020007, "3.2", "3.2"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.shortForm);
        FixturePack::Id const id(uuidA, c.word, 0);
        EXPECT_EQ(id.getFirmwareVersion().toString(false), QString::fromLatin1(c.shortForm));
        // The machine form joins the build type with a dot where the short form has a space.
        EXPECT_EQ(id.toMachineString(),
            QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}_%1_Issue_A")
                .arg(QString::fromLatin1(c.machineVersion)));
    }
    EXPECT_EQ(FixturePack::Id(uuidA, 0x03020000, 30).toMachineString(),
        QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}_3.2_Issue_#"));
}

TEST(FixturePackId, ByteFormIsUuidFirmwareBigEndianAndIssue)
{
    FixturePack::Id const id(uuidA, 0x80FF0102, 0x9C);
    QByteArray bytes("stale content that is replaced");
    id.toBytes(bytes);
    // 16 bytes of UUID, 4 of firmware and 1 of issue make 21. The firmware and issue values have
    // their top bits set, so a sign extension would show.
    EXPECT_EQ(bytes, QByteArray::fromHex(QByteArray(uuidAHex) + "80ff01029c"));

    EXPECT_EQ(FixturePack::Id::fromBytes(bytes), id);
    EXPECT_EQ(FixturePack::Id::fromBytes(bytes + "trailing"), id);
    // Twenty bytes are one short of an id, which gives the default id rather than a partly filled
    // one.
    EXPECT_EQ(FixturePack::Id::fromBytes(bytes.left(20)), FixturePack::Id());
    EXPECT_EQ(FixturePack::Id::fromBytes(QByteArray()), FixturePack::Id());
}

TEST(FixturePackId, StreamFormIsUuidFirmwareAndIssue)
{
    FixturePack::Id const id(uuidA, 0x03050100, 2);
    QByteArray const bytes = bytesWritten(502, [&id](OutStream& out) { id.save(out); });
    // The stream holds the same 21 bytes as toBytes would give, with no length or version in
    // front.
    EXPECT_EQ(bytes, QByteArray::fromHex(QByteArray(uuidAHex) + "0305010002"));

    FixturePack::Id back;
    EXPECT_EQ(readFrom(bytes, 502, [&back](InStream& in) { back.load(in); }), 0);
    EXPECT_EQ(back, id);
}

TEST(FixturePackHeader, LaysOutMagicVersionIdAndReservedBytes)
{
    FixturePack::Header const header(FixturePack::Id(uuidA, 0x01020300, 4), 2);
    QByteArray const bytes = header.toBytes();
    ASSERT_EQ(bytes.size(), FixturePack::Header::size);
    // The magic is stored low byte first, while the format version and the firmware word are
    // stored high byte first. The sizes 4 + 2 + 16 + 4 + 1 + 3 add up to 30.
    EXPECT_EQ(bytes, QByteArray::fromHex(QByteArray("2a000008") + "0002" + uuidAHex + "01020300" + "04" + "000000"));
    EXPECT_EQ(header.getFormatVersion(), 2);
    EXPECT_EQ(header.getPackId(), FixturePack::Id(uuidA, 0x01020300, 4));

    FixturePack::Header const high(FixturePack::Id(uuidB, 0x80FF8081, 0xFE), 0x1234);
    EXPECT_EQ(high.toBytes().mid(4, 2), QByteArray::fromHex("1234"));
    EXPECT_EQ(high.getFormatVersion(), 0x1234);
    EXPECT_EQ(high.getPackId(), FixturePack::Id(uuidB, 0x80FF8081, 0xFE));
}

TEST(FixturePackHeader, ReadsOnlyACompleteHeaderWithTheMagic)
{
    QByteArray const valid = FixturePack::Header(FixturePack::Id(uuidA, 0x03020000, 1), 1).toBytes();
    QByteArray wrongMagic = valid;
    wrongMagic[0] = 0x08;
    QByteArray bigEndianMagic = valid;
    bigEndianMagic.replace(0, 4, QByteArray::fromHex("0800002a"));

    struct Case {
        char const* name;
        QByteArray bytes;
        bool present;
        qint64 position;
    };
    // A read takes 30 bytes if there are that many, even when the magic is wrong, and otherwise
    // runs to the end of the input. After a valid header the position 30 is where the archive
    // starts. The reserved bytes begin at 4 + 2 + 16 + 4 + 1 = 27.
    Case const cases[] = {
        {"valid with archive after it", valid + "archive", true, 30},
        {"reserved bytes ignored", valid.left(27) + "xyz", true, 30},
        {"wrong magic", wrongMagic, false, 30},
        {"magic in the other byte order", bigEndianMagic, false, 30},
        {"one byte short", valid.left(29), false, 29},
        {"magic only", valid.left(4), false, 4},
        {"empty", QByteArray(), false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // QBuffer works on a pointer to a mutable array, so each case gets a copy that outlives
        // the buffer.
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        std::optional<FixturePack::Header> const header = FixturePack::Header::readHeader(buffer);
        EXPECT_EQ(header.has_value(), c.present);
        EXPECT_EQ(buffer.pos(), c.position);
        if (header) {
            // Comparing with the input itself shows that the reserved bytes are kept as read: the
            // xyz of the second case comes back out instead of zeros.
            EXPECT_EQ(header->toBytes(), c.bytes.left(30));
            EXPECT_EQ(header->getPackId(), FixturePack::Id(uuidA, 0x03020000, 1));
            EXPECT_EQ(header->getFormatVersion(), 1);
        }
    }
}

} // namespace
