/*
 * Checks how a FixturePackInfo record is filled from a pack and how it survives being written to
 * and read from a byte stream. stagePack() supplies a pack with known fields, the record's
 * constructor derives its texts and key set from it, and saved() gives the bytes that the stream
 * tests reload or damage. The layout test compares against bytes spelled out by hand, while the
 * round trip sets save and load only against each other, so a layout change made in both shows up
 * in the former alone.
 */
#include <fixture_library/fixture_pack_info.h>

#include "library_test_packs.h"

#include <halcyte_objects/fixture_pack/fixture_pack.h>

#include "../halcyte_objects/data_model/versioned_stream.h"

#include <qt_printers.h>

#include <QByteArray>
#include <QDateTime>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

QUuid const uuidA(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
char const uuidAHex[] = "00112233445566778899aabbccddeeff";

FixturePack stagePack()
{
    FixturePack pack;
    pack.id = FixturePack::Id(uuidA, 0x03020000, 1);
    pack.name = QStringLiteral("Stage Panels");
    pack.type = FixturePack::Golden;
    pack.author = QStringLiteral("Author");
    pack.creationDate = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    pack.organisation = QStringLiteral("Works");
    pack.machine = QStringLiteral("Bench");
    pack.creationNote = QStringLiteral("Note");
    pack.builtIn = true;
    // The keys are inserted with 0x0200 before 0x0100, so a test that expects them ascending
    // doesn't pass merely by keeping insertion order.
    for (FixTemplateKey const& key : {FixTemplateKey(0x0200, 1, 1), FixTemplateKey(0x0100, 9, 9)}) {
        FixturePack::FixtureEntry entry;
        entry.key = key;
        pack.fixtures[key] = entry;
    }
    return pack;
}

QByteArray saved(FixturePackInfo const& info)
{
    return bytesWritten(0, [&info](OutStream& out) { info.save(out); });
}

TEST(FixturePackInfo, DefaultRecord)
{
    // The factory's result has to be cast to the record type, and the unique_ptr then owns it and
    // deletes it at the end of the test.
    std::unique_ptr<FixturePackInfo> const made(
        static_cast<FixturePackInfo*>(createFixtureLibraryData_FixturePackInfo()));
    EXPECT_EQ(made->id, FixturePack::Id());
    EXPECT_EQ(made->type, FixturePack::Type(-1));
    EXPECT_EQ(made->format, FixturePack::Qfpz);
    EXPECT_FALSE(made->builtIn);
    EXPECT_EQ(made->firmwareVersion, SoftwareVersion());
    EXPECT_TRUE(made->fixtureKeys.empty());
    EXPECT_EQ(FixturePackInfo::_getClassTag(), 1001u);
    EXPECT_EQ(made->getInstanceTag(), 1001u);
}

TEST(FixturePackInfo, FilledFromALoadedPack)
{
    FixturePackInfo const info(stagePack(), FixturePack::Qfpz);
    EXPECT_EQ(info.id, FixturePack::Id(uuidA, 0x03020000, 1));
    EXPECT_EQ(info.name, QStringLiteral("Stage Panels"));
    EXPECT_EQ(info.type, FixturePack::Golden);
    EXPECT_EQ(info.format, FixturePack::Qfpz);
    // The name is built from several fields: the space becomes an underscore, 0x03020000 reads as
    // 3.2, issue 1 becomes IssueB, and the suffix follows the format passed to the constructor.
    EXPECT_EQ(info.fileName, QStringLiteral("Stage_Panels_3.2_IssueB.qfpz"));
    EXPECT_TRUE(info.builtIn);
    // The same version as the id's, major number first.
    EXPECT_EQ(info.firmwareVersion, SoftwareVersion(3, 2, 0, 0));
    EXPECT_EQ(info.firmwareVersion.toString(false), QStringLiteral("3.2"));
    EXPECT_EQ(info.organisation, QStringLiteral("Works"));
    EXPECT_EQ(info.author, QStringLiteral("Author"));
    EXPECT_EQ(info.creationDate, QStringLiteral("2024-05-06T07:08:09Z"));
    EXPECT_EQ(info.creationNote, QStringLiteral("Note"));
    EXPECT_EQ(info.fixtureKeys, (std::set<FixTemplateKey>{{0x0100, 9, 9}, {0x0200, 1, 1}}));

    EXPECT_EQ(FixturePackInfo(stagePack(), FixturePack::Qfp).fileName, QStringLiteral("Stage_Panels_3.2_IssueB.qfp"));
}

TEST(FixturePackInfo, StreamLayout)
{
    FixturePackInfo info;
    info.id = FixturePack::Id(uuidA, 0x03020000, 1);
    info.name = QStringLiteral("N");
    info.type = FixturePack::Testing;
    info.format = FixturePack::Qfp;
    info.fileName = QStringLiteral("");
    info.builtIn = true;
    info.firmwareVersion = SoftwareVersion(3, 5, 1, 0x44);
    info.author = QStringLiteral("ab");
    // Each key takes six bytes: a two-byte tag, the second number, the first number in two bytes,
    // then the third. So (0x032C, 0x12, 0x34) is written as 0095 12 032c 34.
    info.fixtureKeys = {FixTemplateKey(0x032C, 0x12, 0x34), FixTemplateKey(0x0001, 0x02, 0x03)};

    QByteArray const expected = QByteArray::fromHex(QByteArray("0097") + uuidAHex + "03020000" "01" // id
        + "00000002" "004e" // name
        + "01" "00" // type, format
        + "00000000" // empty file name
        + "01" // built in
        + "03050144" // firmware version, major first
        + "ffffffff" "00000004" "00610062" "ffffffff" "ffffffff" // organisation .. creation note
        + "0009" "00000002" // the set of keys, ascending
        + "0095" "02" "0001" "03"
        + "0095" "12" "032c" "34");
    EXPECT_EQ(saved(info).toHex(), expected.toHex());

    FixturePackInfo back;
    // The key put in beforehand is absent from the stream, so the comparison below holds only if
    // load replaces the set instead of adding to it.
    back.fixtureKeys = {FixTemplateKey(0x0777, 7, 7)};
    EXPECT_EQ(readFrom(expected, 0, [&back](InStream& in) { back.load(in); }), 0);
    EXPECT_EQ(back, info);
}

TEST(FixturePackInfo, StreamRoundTrips)
{
    FixturePackInfo const full(stagePack(), FixturePack::Qfpz);
    FixturePackInfo unsetType;
    unsetType.name = QStringLiteral("Unset");
    struct Case {
        char const* name;
        FixturePackInfo written;
    };
    Case const cases[] = {{"from a pack", full}, {"default", FixturePackInfo()}, {"unset type", unsetType}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FixturePackInfo back;
        EXPECT_EQ(readFrom(saved(c.written), 0, [&back](InStream& in) { back.load(in); }), 0);
        FixturePackInfo expected = c.written;
        // The type travels as 8 bits and comes back zero-extended.
        if (expected.type == FixturePack::Type(-1))
            expected.type = FixturePack::Type(255);
        EXPECT_EQ(back, expected);
        // Writing the reloaded record must give the same bytes even for the unset type, because -1
        // and 255 share the low eight bits ff.
        EXPECT_EQ(saved(back), saved(c.written));
    }
}

TEST(FixturePackInfo, DamagedStreamThrows)
{
    QByteArray const good = saved(FixturePackInfo(stagePack(), FixturePack::Qfpz));
    QByteArray wrongIdTag = good;
    // Turns the leading tag 0097 into 0096 and leaves the rest intact, so only the tag check can
    // reject the stream.
    wrongIdTag[1] = char(0x96);
    QByteArray hugeKeyCount = good;
    // Counts back from the end over two keys of six bytes and the four-byte count before them. The
    // offset must change if stagePack() gets another key or the key layout changes.
    int const countAt = good.size() - 2 * 6 - 4;
    hugeKeyCount.replace(countAt, 4, QByteArray::fromHex("7fffffff"));
    struct Case {
        char const* name;
        QByteArray bytes;
    };
    // The cuts depend on the layout. The id takes 23 bytes, so 10 bytes end inside its uuid, and
    // 40 end 13 bytes into the text of the name. Dropping three bytes leaves half of the last key.
    Case const cases[] = {
        {"empty", QByteArray()},
        {"wrong id tag", wrongIdTag},
        {"cut in the id", good.left(10)},
        {"cut in the texts", good.left(40)},
        {"cut before the last key", good.left(good.size() - 3)},
        {"key count past the data", hugeKeyCount},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FixturePackInfo back;
        EXPECT_THROW(readFrom(c.bytes, 0, [&back](InStream& in) { back.load(in); }), std::runtime_error);
    }
}

} // namespace
