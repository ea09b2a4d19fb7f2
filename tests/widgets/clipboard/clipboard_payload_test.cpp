/*
 * Checks the binary format of copied fixtures and groups by writing payloads, reading them back
 * and comparing status and content. Some payloads come from the real writers over the sample data;
 * the malformed ones are put together by hand, mainly through written(), which supplies a valid
 * header so that the reader gets as far as the part under test. A reader is also given a Writer,
 * which stands for the process doing the reading, and the set of layer ids that exist there. Those
 * two decide whether a payload is accepted and whether its records keep their layers.
 */
#include <widgets/clipboard/clipboard_payload.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QDataStream>

#include <functional>

namespace ClipboardPayloadTestCases {

using ClipboardPayload::Status;

namespace {

// The length is given explicitly because the version ends in a zero byte, which a plain C string
// would drop.
ClipboardPayload::Writer const me{QByteArray("\x02\x05\x01\x00", 4), 4242};

// Sized by layerIdCount and not by the largest id given, so the ids must stay below that count.
bitvector layers(std::initializer_list<unsigned int> ids)
{
    bitvector set(ClipboardPayload::layerIdCount);
    for (unsigned int id : ids)
        set.set(id);
    return set;
}

// The fixtures sit on different layers, 2 and 5, so a test can take one away and keep the other.
// Both links join the same pair and differ in the port alone, so losing or merging one would show.
ClipboardFixtures sampleFixtures()
{
    ClipboardFixtures copy;
    copy.fixtures = {{3, FixTemplateKey(812, 3, 7), QPointF(-40.5, 120.25), 90, 2},
                     {7, FixTemplateKey(812, 3, 8), QPointF(10, 0), -170, 5}};
    copy.links = {{3, 255, 7}, {3, 1, 7}};
    return copy;
}

ClipboardGroups sampleGroups()
{
    ClipboardGroups copy;
    // Assigns the base part only, fixtures and links; the groups are filled in below.
    static_cast<ClipboardFixtures&>(copy) = sampleFixtures();
    ClipboardGroup group;
    group.name = QStringLiteral("Upstage");
    group.colour = QColor(200, 40, 10);
    group.transformation.offset = QPointF(100, 0);
    group.transformation.rotation = 90;
    group.fixtureIds.set(3);
    group.fixtureIds.set(7);
    // The second group is left as constructed, so the round trip also covers one without a name or
    // members.
    copy.groups = {group, ClipboardGroup()};
    return copy;
}

// A payload written field by field.
QByteArray written(std::function<void(QDataStream&)> const& write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The same header as the real writers produce. The stream keeps Qt's defaults, big-endian
    // numbers and 8-byte doubles, which is why a QRectF takes 32 bytes.
    out << me.version << me.processId;
    write(out);
    return bytes;
}

// A writer and a reader changed in step would still pass a round trip, so this test pins sizes and
// bytes as well.
TEST(ClipboardPayload, FixturesTravelByteForByte)
{
    QByteArray const bytes = ClipboardPayload::writeFixtures(me, sampleFixtures(), QRectF(1, 2, 30, 40));
    // Version (4 + 4), process id 8, count 4, two records of 36, count 4, two
    // links of 9, rectangle 32.
    EXPECT_EQ(bytes.size(), 8 + 8 + 4 + 72 + 4 + 18 + 32);
    // The length 4, the four version bytes, then 4242 (0x1092) as a 64-bit number.
    EXPECT_EQ(bytes.left(16), QByteArray("\0\0\0\x04\x02\x05\x01\x00\0\0\0\0\0\0\x10\x92", 16));
    EXPECT_EQ(bytes.mid(16, 4), QByteArray("\0\0\0\x02", 4));
    // The first link on the default output: source, 0xFF, target.
    EXPECT_EQ(bytes.mid(16 + 4 + 72 + 4, 9), QByteArray("\0\0\0\x03\xFF\0\0\0\x07", 9));

    auto const read = ClipboardPayload::readFixtures(bytes, me, layers({2, 5}));
    ASSERT_EQ(read.status, Status::Read);
    EXPECT_FALSE(read.otherProcess);
    EXPECT_EQ(read.content.fixtures, sampleFixtures().fixtures);
    EXPECT_EQ(read.content.links, sampleFixtures().links);
    EXPECT_EQ(read.bounds, QRectF(1, 2, 30, 40));
}

TEST(ClipboardPayload, GroupsRoundTrip)
{
    QByteArray const bytes = ClipboardPayload::writeGroups(me, sampleGroups(), QRectF(0, 0, 5, 5));
    auto const read = ClipboardPayload::readGroups(bytes, me, layers({2, 5}));
    ASSERT_EQ(read.status, Status::Read);
    EXPECT_EQ(read.content.fixtures, sampleGroups().fixtures);
    EXPECT_EQ(read.content.groups, sampleGroups().groups);
    EXPECT_EQ(read.bounds, QRectF(0, 0, 5, 5));
    // Groups are not fixtures: each format refuses the other's payload.
    EXPECT_EQ(ClipboardPayload::readGroups(ClipboardPayload::writeFixtures(me, sampleFixtures(), QRectF()), me,
                                           layers({}))
                  .status,
              Status::Damaged);
}

TEST(ClipboardPayload, LayersSurviveOnlyWhenCopiedHereAndStillThere)
{
    QByteArray const bytes = ClipboardPayload::writeFixtures(me, sampleFixtures(), QRectF());
    // Layer 5 was removed since the copy.
    auto const here = ClipboardPayload::readFixtures(bytes, me, layers({2}));
    ASSERT_EQ(here.status, Status::Read);
    EXPECT_EQ(here.content.fixtures[0].layerId, 2u);
    EXPECT_EQ(here.content.fixtures[1].layerId, 0xFFFFFFFFu);

    // A layer id has a meaning only in the process that copied it. Both ids are dropped here
    // although the set holds 2 and 5, while the positions are kept.
    ClipboardPayload::Writer const otherProcess{me.version, me.processId + 1};
    auto const there = ClipboardPayload::readFixtures(bytes, otherProcess, layers({2, 5}));
    ASSERT_EQ(there.status, Status::Read);
    EXPECT_TRUE(there.otherProcess);
    EXPECT_EQ(there.content.fixtures[0].layerId, 0xFFFFFFFFu);
    EXPECT_EQ(there.content.fixtures[1].layerId, 0xFFFFFFFFu);
    EXPECT_EQ(there.content.fixtures[0].position, QPointF(-40.5, 120.25));
}

TEST(ClipboardPayload, AnyOtherVersionIsIgnored)
{
    QByteArray const bytes = ClipboardPayload::writeFixtures(me, sampleFixtures(), QRectF());
    // Changes one byte at a time, so a comparison that left out any of the four would be caught.
    for (int byte = 0; byte < 4; ++byte) {
        SCOPED_TRACE(byte);
        ClipboardPayload::Writer other = me;
        other.version[byte] = char(other.version[byte] + 1);
        EXPECT_EQ(ClipboardPayload::readFixtures(bytes, other, layers({})).status, Status::OtherVersion);
    }
    // Five bytes, of which the first four match: comparing just the common prefix would accept
    // this version.
    ClipboardPayload::Writer longer = me;
    longer.version += '\0';
    EXPECT_EQ(ClipboardPayload::readFixtures(bytes, longer, layers({})).status, Status::OtherVersion);
}

// A bad count or missing bytes refuse the whole payload, whereas an unusable id costs only the
// record or link that carries it.
TEST(ClipboardPayload, CraftedPayloadsAreRefusedOrTrimmed)
{
    QRectF const r(0, 0, 1, 1);
    auto const fixtureRecord = [](QDataStream& out, quint32 id) {
        out << ClipboardFixture{id, FixTemplateKey(1, 1, 1), QPointF(), 0, 0xFFFFFFFF};
    };
    struct Case {
        char const* name;
        bool groups;
        QByteArray bytes;
        Status status;
        // The expected counts are compared for fixture payloads; a group payload is checked for
        // having no groups instead.
        int fixtures;
        int links;
    };
    // The 2000 fixtures are within the limit, but just 36 bytes follow their count, enough for one
    // record. The link count 0x7FFFFFFF times 9 bytes does not fit in 32 bits, so a size check has
    // to avoid overflow. The bytes 7F FF FF FF announce a version of that length with nothing
    // behind it, which counts as Damaged and not as OtherVersion.
    Case const cases[] = {
        {"a negative fixture count", false, written([&](QDataStream& out) { out << qint32(-1) << qint32(0) << r; }),
         Status::Damaged, 0, 0},
        {"more fixtures than a project holds", false, written([&](QDataStream& out) {
             // One more than the limit of 2200. All the records are present and the modulo keeps
             // their ids in range, so neither missing bytes nor a bad id explains the refusal.
             out << qint32(2201);
             for (int i = 0; i < 2201; ++i)
                 fixtureRecord(out, quint32(i % 2200));
             out << qint32(0) << r;
         }),
         Status::Damaged, 0, 0},
        {"more fixtures than bytes", false,
         written([&](QDataStream& out) { out << qint32(2000) << qint32(0) << r; }), Status::Damaged, 0, 0},
        {"a negative link count", false,
         written([&](QDataStream& out) { out << qint32(0) << qint32(-5) << r; }), Status::Damaged, 0, 0},
        {"more links than bytes", false,
         written([&](QDataStream& out) { out << qint32(0) << qint32(0x7FFFFFFF) << r; }), Status::Damaged, 0, 0},
        {"no rectangle", false, written([&](QDataStream& out) { out << qint32(0) << qint32(0); }), Status::Damaged,
         0, 0},
        {"ids outside the fixture set", false, written([&](QDataStream& out) {
             // Id 2200 is the first one past the end. It and 0xFFFFFFFF are skipped, which leaves
             // fixture 1.
             out << qint32(3);
             fixtureRecord(out, 1);
             fixtureRecord(out, 2200);
             fixtureRecord(out, 0xFFFFFFFF);
             // The second link has a target out of range and the third a source, so one link
             // remains, even though it joins fixture 1 to itself.
             out << qint32(3) << ClipboardLink{1, 255, 1} << ClipboardLink{1, 0, 2200} << ClipboardLink{5000, 255, 1}
                 << r;
         }),
         Status::Read, 1, 1},
        {"more groups than a project holds", true,
         written([&](QDataStream& out) {
             // One group above the limit of 200, each written in full.
             out << qint32(0) << qint32(0) << qint32(201);
             for (int i = 0; i < 201; ++i)
                 out << ClipboardGroup();
             out << r;
         }),
         Status::Damaged, 0, 0},
        {"a negative group count", true,
         written([&](QDataStream& out) { out << qint32(0) << qint32(0) << qint32(-1) << r; }), Status::Damaged, 0, 0},
        {"more groups than bytes", true,
         written([&](QDataStream& out) { out << qint32(0) << qint32(0) << qint32(100) << r; }), Status::Damaged, 0,
         0},
        {"a group with a negative member count", true, written([&](QDataStream& out) {
             // Written out by hand because a real member set cannot have a negative count: name,
             // colour, five doubles, then the count.
             out << qint32(0) << qint32(0) << qint32(1) << QString() << QColor() << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
                 << qint32(-3) << r;
         }),
         Status::Damaged, 0, 0},
        {"a version that is no byte array", false, QByteArray("\x7F\xFF\xFF\xFF", 4), Status::Damaged, 0, 0},
        {"nothing at all", false, QByteArray(), Status::Damaged, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.groups) {
            auto const read = ClipboardPayload::readGroups(c.bytes, me, layers({}));
            EXPECT_EQ(read.status, c.status);
            EXPECT_TRUE(read.content.groups.empty());
        } else {
            auto const read = ClipboardPayload::readFixtures(c.bytes, me, layers({}));
            EXPECT_EQ(read.status, c.status);
            EXPECT_EQ(int(read.content.fixtures.size()), c.fixtures);
            EXPECT_EQ(int(read.content.links.size()), c.links);
        }
    }
}

// The fixture payload has 146 bytes, so its prefixes of 0 to 145 bytes are tried. A cut inside the
// version must also give Damaged, and since the rectangle comes last, losing a single byte is
// enough.
TEST(ClipboardPayload, EveryTruncationIsRefused)
{
    QByteArray const fixtures = ClipboardPayload::writeFixtures(me, sampleFixtures(), QRectF(1, 1, 1, 1));
    QByteArray const groups = ClipboardPayload::writeGroups(me, sampleGroups(), QRectF(1, 1, 1, 1));
    for (int size = 0; size < fixtures.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(ClipboardPayload::readFixtures(fixtures.left(size), me, layers({})).status, Status::Damaged);
    }
    for (int size = 0; size < groups.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(ClipboardPayload::readGroups(groups.left(size), me, layers({})).status, Status::Damaged);
    }
}

} // namespace
} // namespace ClipboardPayloadTestCases
