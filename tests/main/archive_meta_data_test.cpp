/*
 * Pins the byte layout that the stream operators of ArchiveMetaData write and read, using
 * in-memory buffers. One helper serialises a record; the tests compare its bytes with a hand-built
 * string, read them back, or cut them short. The version 0 record is streamed field by field
 * instead, since it ends before the revision.
 */
#include <main/project/archive_meta_data.h>

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>

#include <gtest/gtest.h>

namespace ArchiveMetaDataTestCases {

QByteArray archiveMetaDataBytes(ArchiveMetaData const& data)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << data;
    return bytes;
}

TEST(ArchiveMetaData, WritesVersionSoftwareVersionAndRevisionBigEndian)
{
    ArchiveMetaData data;
    data.version = 1;
    data.softwareVersion = SoftwareVersion(3, 6, 0, 7);
    data.buildRevision = QStringLiteral("ab");
    // Taken from the same conversion the record uses, so the test fixes the framing around these
    // bytes, not their content.
    QByteArray const version = SoftwareVersion::byteArrayFromVersion(data.softwareVersion);

    QByteArray expected = QByteArray::fromHex("00000001");
    // QDataStream puts a four-byte length before a byte array; building it from one char holds
    // only for sizes below 256.
    expected += QByteArray::fromHex("000000") + char(version.size()) + version;
    // A QString's length counts bytes, not characters: "ab" is two UTF-16 units, hence 4.
    expected += QByteArray::fromHex("00000004" "0061" "0062");
    EXPECT_EQ(archiveMetaDataBytes(data).toHex(), expected.toHex());

    ArchiveMetaData read;
    QByteArray const bytes = archiveMetaDataBytes(data);
    QDataStream in(bytes);
    in >> read;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_EQ(read.version, 1);
    EXPECT_EQ(SoftwareVersion::byteArrayFromVersion(read.softwareVersion), version);
    EXPECT_EQ(read.buildRevision, QStringLiteral("ab"));
}

TEST(ArchiveMetaData, AVersionZeroRecordHasNoRevisionToRead)
{
    ArchiveMetaData data;
    data.version = 0;
    data.softwareVersion = SoftwareVersion(2, 1, 0, 0);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The 77 sits where a revision's length would be, so reading too far would consume it.
        out << data.version << SoftwareVersion::byteArrayFromVersion(data.softwareVersion) << qint32(77);
    }
    ArchiveMetaData read;
    // Preset so that the read must clear it, not merely skip it.
    read.buildRevision = QStringLiteral("stale");
    QDataStream in(bytes);
    in >> read;
    EXPECT_EQ(read.version, 0);
    EXPECT_TRUE(read.buildRevision.isEmpty());
    // What follows the record is left for the next reader.
    qint32 next = 0;
    in >> next;
    EXPECT_EQ(next, 77);
}

TEST(ArchiveMetaData, ATruncatedHeaderReportsAPastEndStream)
{
    QByteArray const bytes = archiveMetaDataBytes(ArchiveMetaData::current());
    ASSERT_EQ(ArchiveMetaData::current().version, 1);
    // 0 and 3 end within the version, 6 within the byte array's length (bytes 4 to 7), and the
    // last drops one final byte.
    for (int length : {0, 3, 6, bytes.size() - 1}) {
        SCOPED_TRACE(length);
        QDataStream in(bytes.left(length));
        ArchiveMetaData read;
        in >> read;
        EXPECT_NE(in.status(), QDataStream::Ok);
    }
}

} // namespace ArchiveMetaDataTestCases
