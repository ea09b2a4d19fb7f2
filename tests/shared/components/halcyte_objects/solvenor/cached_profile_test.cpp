/*
 * Tests the stored form of a Solvenor profile: its metadata goes into the archive stream, while
 * the file path and the curve data do not. The streams are written and read at version 502, once
 * against hand-built bytes and once as a round trip. The disk tests first save a sample bundle to
 * a temporary folder, then let loadFromDisk take over metadata and path, after which
 * loadProfileData fetches the curves from that path. Copies, the factory's defaults and damaged
 * input complete the picture.
 */
#include <halcyte_objects/solvenor/cached_profile.h>

#include <stream_test_helpers.h>

#include "qt_printers.h"
#include "solvenor_test_helpers.h"
#include "../data_model/versioned_stream.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using Solvenor::CachedProfile;
using Solvenor::CommonMetadata;

namespace {

// Uses version suffixes that need the whole build byte: RC | 3 is streamed as 43, and Debug | 63
// as ff. A form that kept only the three plain numbers would lose them.
CommonMetadata suffixedMetadata()
{
    CommonMetadata metadata = sampleBundle().metadata;
    metadata.firmware.first = SoftwareVersion(2, 1, 0, SoftwareVersion::RC | 3);
    metadata.firmware.second = SoftwareVersion(3, 4, 5, SoftwareVersion::Debug | 63);
    return metadata;
}

// Strings and the timestamp are encoded by the stream itself, so the layout test pins their place
// and order, not their own encoding.
QByteArray stringBytes(QString const& text)
{
    return bytesWritten(502, [&](OutStream& out) { out << text; });
}

TEST(CachedProfile, StreamsTheDescriptionInItsLayout)
{
    CachedProfile profile;
    profile.setMetadata(suffixedMetadata());
    CommonMetadata const& m = profile.metadata();
    // After the name and the 16 id bytes comes the fixture key behind its tag 0095, with the
    // family 0x12 = 18 before the manufacturer 032c and the product 0x34 = 52. Both versions take
    // four bytes each, then the revision 0x0011 = 17. The two modes are written in key order, 0
    // and 3, each key in one byte.
    QByteArray const expected = stringBytes(m.name)
        + hexBytes("0f1e2d3c4b5a69788796a5b4c3d2e1f0")
        + hexBytes("0095" "12" "032c" "34")
        + hexBytes("02010043" "030405ff" "0011")
        + stringBytes(m.note)
        + hexBytes("0008" "00000002") + hexBytes("00") + stringBytes(QStringLiteral("Normal Mode")) + hexBytes("03")
        + stringBytes(QStringLiteral("High Brightness"))
        + bytesWritten(502, [&](OutStream& out) { out << m.timestamp; });
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { profile.save(out); }), expected);
}

TEST(CachedProfile, RoundTripsWithoutItsPathAndKeepsSuffixes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("a.svp"));
    {
        QFile file(path);
        Solvenor::ProfileBundle bundle = sampleBundle();
        ASSERT_TRUE(bundle.save(file));
    }
    CachedProfile original;
    ASSERT_TRUE(original.loadFromDisk(path));
    // Must come after loadFromDisk, which sets the metadata from the file and would overwrite the
    // suffixes. The path from that load stays.
    original.setMetadata(suffixedMetadata());
    QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { original.save(out); });

    CachedProfile read;
    // The target starts with a mode 9 that the stream does not contain. If load only inserted into
    // the map, this entry would remain and the comparison would fail.
    read.setMetadata([] {
        CommonMetadata stale;
        stale.operatingModes = {{9, QStringLiteral("stale")}};
        return stale;
    }());
    EXPECT_EQ(readFrom(bytes, 502, [&](InStream& in) { read.load(in); }), 0);
    EXPECT_EQ(read.metadata(), original.metadata());
    EXPECT_EQ(read.metadata().firmware.first.buildByte(), SoftwareVersion::RC | 3);
    EXPECT_TRUE(read.filePath().isEmpty());

    // A clone keeps the path, unlike an object read from the stream.
    std::unique_ptr<Archive::ObjectBase> const cloned(original.clone());
    auto const* copy = dynamic_cast<CachedProfile const*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->metadata(), original.metadata());
    EXPECT_EQ(copy->filePath(), path);
}

TEST(CachedProfile, FactoryMakesADefaultStoredObject)
{
    // The unique_ptr takes over the object that the factory made, so the test has to release
    // nothing itself.
    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createSolvenor_CachedProfile()));
    auto const* profile = dynamic_cast<CachedProfile const*>(made.get());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->getInstanceTag(), 268u);
    EXPECT_EQ(profile->metadata(), CommonMetadata());
    EXPECT_EQ(profile->metadata().fixtureType, FixTemplateKey());
    EXPECT_EQ(profile->metadata().firmware.revision, 0xFFFF);
    EXPECT_TRUE(profile->filePath().isEmpty());
}

TEST(CachedProfile, DamagedStreamsFailCleanly)
{
    CachedProfile profile;
    profile.setMetadata(suffixedMetadata());
    QByteArray const bytes = bytesWritten(502, [&](OutStream& out) { profile.save(out); });
    int const keyTag = bytes.indexOf(hexBytes("0095"));
    QByteArray wrongTag = bytes;
    wrongTag[keyTag + 1] = char(0x96);
    QByteArray hugeCount = bytes;
    int const mapTag = bytes.indexOf(hexBytes("000800000002"));
    hugeCount.replace(mapTag + 2, 4, hexBytes("7fffffff"));
    // The cuts lose the last byte, or end inside the key after its tag and family byte (2 + 1 =
    // 3). The other two change the tag 0095 to 0096 and raise the mode count from 2 to 7fffffff,
    // which must fail instead of being believed.
    for (QByteArray const& damaged : {bytes.left(bytes.size() - 1), bytes.left(keyTag + 3), wrongTag, hugeCount}) {
        SCOPED_TRACE(damaged.toHex().toStdString());
        CachedProfile read;
        EXPECT_NE(errorOf([&] {
            readFrom(damaged, 502, [&](InStream& in) {
                read.load(in);
                // Called within the guarded lambda, so an error that the stream has only recorded
                // counts as a failure too.
                in.checkState();
            });
        }),
                  "(no exception)");
    }
}

TEST(CachedProfile, LoadsFromDiskOnlyWhatIsAProfile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const good = dir.filePath(QStringLiteral("good.svp"));
    QString const bad = dir.filePath(QStringLiteral("bad.svp"));
    {
        QFile file(good);
        ASSERT_TRUE(sampleBundle().save(file));
        QFile other(bad);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("not a profile");
    }
    CachedProfile profile;
    // A refused file must leave a fresh profile at its defaults, and without a path there are no
    // curves to fetch.
    EXPECT_FALSE(profile.loadFromDisk(bad));
    EXPECT_EQ(profile.metadata(), CommonMetadata());
    EXPECT_TRUE(profile.filePath().isEmpty());
    EXPECT_TRUE(profile.loadProfileData().isEmpty());

    ASSERT_TRUE(profile.loadFromDisk(good));
    EXPECT_EQ(profile.metadata(), sampleBundle().metadata);
    EXPECT_EQ(profile.filePath(), good);
    EXPECT_EQ(profile.loadProfileData(), sampleBundle().curveData);

    // A failed load keeps what the profile had.
    EXPECT_FALSE(profile.loadFromDisk(bad));
    EXPECT_EQ(profile.filePath(), good);

    // The curves were read successfully just before, so an empty result now shows that
    // loadProfileData goes to the file on each call and keeps no copy.
    ASSERT_TRUE(QFile::remove(good));
    EXPECT_TRUE(profile.loadProfileData().isEmpty());
}

} // namespace
