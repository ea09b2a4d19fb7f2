/*
 * Tests the profile file, a gzip-compressed tar with metadata.xml and curves.dat, and the
 * BundleHelper that stages its members in a folder. Bundles travel from save to bytes and back
 * through load, and archives built by hand with libarchive supply what save itself would not
 * write. Loading unpacks under limits, then reads the metadata, then the curves, and the expected
 * error texts follow that order. The same size bounds hold for saving, so the tests compare both
 * directions. Buffers and files are mostly passed unopened, because load and save open the device
 * themselves.
 */
#include <halcyte_objects/solvenor/bundle_helper.h>
#include <halcyte_objects/solvenor/profile_bundle.h>

#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/io/gzip_inflater.h>
#include <gorvik_core/progress_handler.h>

#include "crafted_tar.h"
#include "qt_printers.h"
#include "solvenor_test_helpers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using Solvenor::BundleHelper;
using Solvenor::ProfileBundle;

namespace {

// Describes one tar member to write. For a link, data holds the target path rather than content,
// so such a member has no body.
struct Member {
    QString name;
    QByteArray data;
    unsigned int type = AE_IFREG; // or AE_IFLNK, with data as the link's target
};

// A gzip-compressed tar with exactly these members, as any tool might write it.
QByteArray tarGz(std::vector<Member> const& members)
{
    struct archive* a = archive_write_new();
    // Format and filter have to be chosen before the archive is opened, as libarchive sets up its
    // writers on opening.
    archive_write_set_format_gnutar(a);
    archive_write_add_filter_gzip(a);
    // The output goes into a fixed block of 1 << 22 bytes = 4 MiB, so the compressed archive must
    // fit in that. The vector has to live until the bytes are copied out at the end.
    std::vector<char> storage(1 << 22);
    size_t used = 0;
    archive_write_open_memory(a, storage.data(), storage.size(), &used);
    for (Member const& m : members) {
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, m.name.toUtf8().constData());
        archive_entry_set_filetype(entry, m.type);
        archive_entry_set_perm(entry, 0644);
        if (m.type == AE_IFLNK) {
            archive_entry_set_symlink_utf8(entry, m.data.constData());
            archive_entry_set_size(entry, 0);
        } else {
            // A tar header comes before the body and states its length, so the size must be set
            // before the header is written.
            archive_entry_set_size(entry, m.data.size());
        }
        EXPECT_EQ(archive_write_header(a, entry), ARCHIVE_OK) << archive_error_string(a);
        if (m.type == AE_IFREG && !m.data.isEmpty())
            archive_write_data(a, m.data.constData(), size_t(m.data.size()));
        archive_entry_free(entry);
    }
    // Closing writes the end of the tar and flushes the gzip stream. Only after that does used
    // hold the full length, so the result may not be built earlier.
    archive_write_close(a);
    archive_write_free(a);
    return QByteArray(storage.data(), int(used));
}

// Gives the text that save puts into metadata.xml, which lets tests build archives by hand and
// compare the member's content.
QByteArray metadataDocument(ProfileBundle const& bundle)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(bundle.saveMetadata(buffer));
    return bytes;
}

// Loads the bytes into a fresh bundle; the error text when it fails.
QString loadBytes(QByteArray bytes, ProfileBundle& bundle)
{
    // The buffer is left closed on purpose: load opens it.
    QBuffer buffer(&bytes);
    QString error;
    return bundle.load(buffer, &error) ? QString() : error;
}

// Decompresses without unpacking the tar, so a test can look at the raw headers.
QByteArray inflated(QByteArray const& bytes)
{
    bool given = false;
    // The inflater asks for input through this callback. It gets all the bytes on the first call
    // and 0 on the next, which means the end of the input.
    GzipInflater inflater([&](char const** block) -> qint64 {
        if (given)
            return 0;
        given = true;
        *block = bytes.constData();
        return bytes.size();
    });
    QByteArray out;
    char const* block = nullptr;
    // The loop stops at zero as well as at a negative length, so the failure check after it is
    // what tells a proper end from a broken stream.
    for (qint64 length; (length = inflater.read(&block)) > 0;)
        out.append(block, int(length));
    EXPECT_FALSE(inflater.failed()) << inflater.errorString().toStdString();
    return out;
}

QStringList memberNames(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileArchive archive;
    QStringList names;
    EXPECT_TRUE(archive.open(FileArchive::Read, buffer, FileArchive::TarGz, FileArchive::DefaultCompression));
    EXPECT_TRUE(archive.listContents(names));
    return names;
}

TEST(ProfileBundle, IsAGzipTarOfExactlyTwoMembersInOrder)
{
    ProfileBundle const bundle = sampleBundle();
    QByteArray bytes = bundleBytes(bundle);
    ASSERT_FALSE(bytes.isEmpty());
    // 1f 8b are the two bytes that start every gzip stream.
    EXPECT_TRUE(bytes.startsWith("\x1f\x8b"));
    EXPECT_EQ(memberNames(bytes), (QStringList{QStringLiteral("metadata.xml"), QStringLiteral("curves.dat")}));

    // GNU tar headers, each member at the root under its bare name.
    QByteArray const tar = inflated(bytes);
    QByteArray const metadataDoc = metadataDocument(bundle);
    // A tar header takes 512 bytes and the content is padded to a multiple of 512. With a document
    // of 700 bytes, (700 + 511) / 512 = 2 blocks, so the second header starts at 512 + 1024 =
    // 1536.
    int const second = 512 + (metadataDoc.size() + 511) / 512 * 512;
    ASSERT_GE(tar.size(), second + 512);
    // The 13th byte is the terminating zero of the name field. Including it proves that the name
    // ends there and has no longer path or suffix; the 11 bytes for "curves.dat" do the same.
    EXPECT_EQ(tar.mid(0, 13), QByteArray("metadata.xml", 13));
    // The magic at offset 257 tells the tar dialects apart: GNU has two spaces and a zero after
    // "ustar", where POSIX has a zero and the digits 00.
    EXPECT_EQ(tar.mid(257, 8), QByteArray("ustar  \0", 8));
    EXPECT_EQ(tar.mid(512, metadataDoc.size()), metadataDoc);
    EXPECT_EQ(tar.mid(second, 11), QByteArray("curves.dat", 11));
    EXPECT_EQ(tar.mid(second + 257, 8), QByteArray("ustar  \0", 8));
    EXPECT_EQ(tar.mid(second + 512, bundle.curveData.size()), bundle.curveData);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    // Unpacks once more through FileArchive, to check the files that a plain extraction puts on
    // disk and not just the offsets.
    ASSERT_TRUE(FileArchive::readContents(dir.path(), buffer, FileArchive::TarGz));
    QFile metadata(dir.filePath(QStringLiteral("metadata.xml")));
    QFile curves(dir.filePath(QStringLiteral("curves.dat")));
    ASSERT_TRUE(metadata.open(QIODevice::ReadOnly));
    ASSERT_TRUE(curves.open(QIODevice::ReadOnly));
    EXPECT_EQ(metadata.readAll(), metadataDocument(bundle));
    EXPECT_EQ(curves.readAll(), bundle.curveData);
}

TEST(ProfileBundle, RoundTripsThroughAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("wall.svp"));
    ProfileBundle original = sampleBundle();
    // Long enough to need many blocks, with a zero byte near the end. The explicit length 2 is
    // needed because a C string would stop at that zero.
    original.curveData = QByteArray(300000, '\x5a') + QByteArray("\x00\x01", 2);
    {
        QFile file(path);
        ASSERT_TRUE(original.save(file));
        // save opens the file and also closes it, so the data is on disk before the second QFile
        // reads it.
        EXPECT_FALSE(file.isOpen());
    }
    QFile file(path);
    ProfileBundle loaded;
    ASSERT_TRUE(loaded.load(file));
    EXPECT_EQ(loaded, original);

    // One changed byte must make the bundles unequal; otherwise the equality above would say
    // nothing about the curves.
    ProfileBundle changed = original;
    changed.curveData[5] = 'q';
    EXPECT_NE(changed, original);
}

TEST(ProfileBundle, ReadsAnyMemberOrderAndIgnoresExtraMembers)
{
    ProfileBundle const bundle = sampleBundle();
    // The curves come before the metadata, with a foreign member on either side of them. Members
    // are found by name after unpacking, so the order in the tar does not matter.
    QByteArray const bytes = tarGz({
        {QStringLiteral("readme.txt"), "extra"},
        {QStringLiteral("curves.dat"), bundle.curveData},
        {QStringLiteral("more/deep.bin"), "deeper"},
        {QStringLiteral("metadata.xml"), metadataDocument(bundle)},
    });
    ProfileBundle loaded;
    EXPECT_EQ(loadBytes(bytes, loaded), QString());
    EXPECT_EQ(loaded, bundle);
}

TEST(ProfileBundle, RefusesMissingOrEmptyCurveData)
{
    ProfileBundle const bundle = sampleBundle();
    QByteArray const metadata = metadataDocument(bundle);
    struct Case {
        char const* name;
        std::vector<Member> members;
        char const* reason;
    };
    // The metadata is read first, so an archive without any member is reported for metadata.xml,
    // and broken metadata is named although curves are present. A "curves.dat" in a subfolder does
    // not count, since only the bare name at the root is looked up.
    Case const cases[] = {
        {"no curves", {{QStringLiteral("metadata.xml"), metadata}}, "Cannot open curves.dat"},
        {"empty curves", {{QStringLiteral("metadata.xml"), metadata}, {QStringLiteral("curves.dat"), QByteArray()}},
            "curves.dat is empty"},
        {"curves in a folder",
            {{QStringLiteral("metadata.xml"), metadata}, {QStringLiteral("sub/curves.dat"), "data"}},
            "Cannot open curves.dat"},
        {"no metadata", {{QStringLiteral("curves.dat"), "data"}}, "Cannot open metadata.xml"},
        {"broken metadata", {{QStringLiteral("metadata.xml"), "<P><CommonData>"}, {QStringLiteral("curves.dat"), "d"}},
            "Cannot read metadata.xml"},
        {"empty archive", {}, "Cannot open metadata.xml"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileBundle loaded;
        QString const error = loadBytes(tarGz(c.members), loaded);
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
}

TEST(ProfileBundle, HoldsNoMoreCurveDataThanAProfileOfTheLargestPanel)
{
    // 1,048,576 pixels, a 4 x 4 matrix of 32-bit values each.
    qint64 const limit = ProfileBundle::maximumCurveDataBytes();
    EXPECT_EQ(limit, qint64(64) << 20);
    EXPECT_EQ(ProfileBundle::maximumMetadataBytes(), qint64(1) << 20);
    struct Case {
        char const* name;
        qint64 curveBytes;
        bool regular; // the same correction for every pixel, which gzip shrinks about a thousand times
        int noteBytes;
        char const* reason; // empty: loads
    };
    // Both bounds are inclusive, so the limit itself loads and one byte more does not. The regular
    // data checks that strong compression alone is no reason for refusal. In the last case the
    // note already fills 1 << 20 bytes, and the XML around it takes the document past the bound.
    Case const cases[] = {
        {"curves at the limit", limit, false, 0, ""},
        {"regular curves at the limit", limit, true, 0, ""},
        {"curves past the limit", limit + 1, false, 0, "curves.dat holds more than 67108864 bytes"},
        {"regular curves past the limit", limit + 1, true, 0, "curves.dat holds more than 67108864 bytes"},
        {"metadata past the limit", 10, false, 1 << 20, "metadata.xml holds more than 1048576 bytes"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileBundle bundle = sampleBundle();
        bundle.curveData = c.regular ? regularCurveDataOfSize(c.curveBytes) : curveDataOfSize(c.curveBytes);
        bundle.metadata.note = QString(c.noteBytes, QLatin1Char('n'));
        // Oversized bundles have to come from the helper without bounds, as save would refuse to
        // write them.
        QByteArray const bytes = unboundedBundleBytes(bundle);
        ASSERT_FALSE(bytes.isEmpty());
        // Emptied before loading, so that what is found afterwards comes from the archive and not
        // from the bundle that was written.
        bundle = ProfileBundle();
        QString const error = loadBytes(bytes, bundle);
        if (*c.reason) {
            EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
            EXPECT_TRUE(bundle.curveData.isEmpty());
        } else {
            EXPECT_EQ(error, QString());
            EXPECT_EQ(bundle.curveData.size(), c.curveBytes);
            // Compared inside EXPECT_TRUE because EXPECT_EQ would print both operands on failure,
            // here up to 64 MiB each.
            EXPECT_TRUE(bundle.curveData == (c.regular ? regularCurveDataOfSize(c.curveBytes)
                                                       : curveDataOfSize(c.curveBytes)));
        }
    }
}

// What the program saves, it loads: a profile at a bound saves and loads
// back equal, and one past a bound is refused by the save with the cause
// its load would give, before the file it would replace is opened.
TEST(ProfileBundle, SavesOnlyWhatItsLoadTakes)
{
    qint64 const curveLimit = ProfileBundle::maximumCurveDataBytes();
    qint64 const metadataLimit = ProfileBundle::maximumMetadataBytes();
    // The note's characters are written as they are, one byte each.
    ProfileBundle unnoted = sampleBundle();
    unnoted.metadata.note.clear();
    // The size of everything except the note. If it were 600 bytes, a document of 1,048,576 bytes
    // would need a note of 1,047,976 characters.
    qint64 const metadataWithoutNote = metadataDocument(unnoted).size();
    struct Case {
        char const* name;
        qint64 curveBytes;
        qint64 metadataBytes; // 0: the sample's own
        char const* reason;   // empty: saves and loads
    };
    // Covers both ends of the accepted range: zero bytes of curves are refused and one is enough.
    // At the top, the bound is accepted and the next byte is not.
    Case const cases[] = {
        {"no curves", 0, 0, "curves.dat is empty"},
        {"one byte of curves", 1, 0, ""},
        {"curves at the limit", curveLimit, 0, ""},
        {"curves one past the limit", curveLimit + 1, 0, "curves.dat holds more than 67108864 bytes"},
        {"metadata at the limit", 10, metadataLimit, ""},
        {"metadata one past the limit", 10, metadataLimit + 1, "metadata.xml holds more than 1048576 bytes"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray const previous = bundleBytes(sampleBundle());
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileBundle bundle = unnoted;
        bundle.curveData = curveDataOfSize(c.curveBytes);
        if (c.metadataBytes) {
            bundle.metadata.note = QString(int(c.metadataBytes - metadataWithoutNote), QLatin1Char('n'));
            // Confirms that the padding hit the size exactly. If a character took more than one
            // byte, the case would miss the edge it is meant to test.
            ASSERT_EQ(metadataDocument(bundle).size(), c.metadataBytes);
        } else {
            bundle.metadata.note = sampleBundle().metadata.note;
        }

        QString const path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".svp"));
        {
            // Puts a valid older profile at the path first. If save opened the file before
            // checking its bounds, the file would be truncated and the old profile lost.
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            ASSERT_EQ(old.write(previous), previous.size());
        }
        QFile file(path);
        QString error;
        bool const saved = bundle.save(file, &error);
        EXPECT_FALSE(file.isOpen());
        ProfileBundle loaded;
        QString loadError;
        // A second QFile reads what is on disk after the save, whether it succeeded or not. On
        // refusal that must still be the older sample, on success the new bundle.
        QFile reread(path);
        bool const loads = loaded.load(reread, &loadError);
        if (*c.reason) {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
            EXPECT_TRUE(loads) << "the file it would have replaced is kept: " << loadError.toStdString();
            EXPECT_EQ(loaded, sampleBundle());
        } else {
            EXPECT_TRUE(saved) << error.toStdString();
            EXPECT_TRUE(loads) << loadError.toStdString();
            EXPECT_TRUE(loaded == bundle);
        }
    }
}

TEST(ProfileBundle, ACancelledHandlerStopsTheLoad)
{
    QByteArray bytes = bundleBytes(sampleBundle());
    QBuffer buffer(&bytes);
    ProgressHandler progress;
    // Cancelled before the load begins, so the load must notice it on its own and report it as the
    // cause, although the bundle is intact.
    progress.cancel();
    ProfileBundle bundle;
    QString error;
    EXPECT_FALSE(bundle.load(buffer, &error, &progress));
    EXPECT_TRUE(error.contains(QLatin1String("Cancelled"))) << error.toStdString();
}

// Each damage is named once: the archive's own text says which step failed,
// and nothing above it says the same again.
TEST(ProfileBundle, DamagedFilesFailWithAReason)
{
    QByteArray const whole = bundleBytes(sampleBundle());
    QByteArray flipped = whole;
    // The xor with 0x40 inverts exactly one bit in the middle of the compressed data, so the
    // length stays the same and only the content is wrong.
    flipped[whole.size() / 2] = char(flipped[whole.size() / 2] ^ 0x40);
    struct Case {
        char const* name;
        QByteArray bytes;
        char const* reason;
    };
    // The reason depends on how far reading gets. Ten bytes are just the fixed gzip header, so the
    // format is recognized but no data follows. Without the 8-byte trailer, which holds checksum
    // and length, the members unpack and the error comes only at the end. The 10240 zero bytes are
    // 20 empty tar blocks, a readable archive without members, so there the metadata is missing.
    Case const cases[] = {
        {"empty", QByteArray(), "Cannot open the archive for reading: Unrecognized archive format"},
        {"text", QByteArray("this is not an archive"),
         "Cannot open the archive for reading: Unrecognized archive format"},
        {"header only", whole.left(10), "Cannot open the archive for reading: Damaged file"},
        {"half", whole.left(whole.size() / 2), "Cannot extract metadata.xml: Damaged file"},
        {"all but the trailer", whole.left(whole.size() - 8), "Cannot read the archive: Damaged file"},
        {"flipped bit", flipped, "Cannot open the archive for reading: Damaged file"},
        {"plain tar", QByteArray(10240, '\0'), "Cannot open metadata.xml"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileBundle loaded;
        QString const error = loadBytes(c.bytes, loaded);
        EXPECT_TRUE(error.startsWith(QLatin1String(c.reason))) << error.toStdString();
        // Counts how often the text names the archive, which catches a caller that wraps an error
        // in a second one of the same meaning.
        EXPECT_LE(error.count(QLatin1String("the archive")), 1) << error.toStdString();
    }
}

// A profile's members come to 65 MiB at most; a sparse member, members past
// that, or a link whose body is, are refused with the bound they met. Curve
// data past the unpacking's total is refused as the profile's, in the words
// its save gives; another member past it in the archive's.
TEST(ProfileBundle, MembersPastWhatAProfileHoldsAreRefused)
{
    // 67 MiB = 70,254,592 bytes lies above the 64 MiB for curves and also above the 66 MiB that
    // the unpacking accepts in total.
    constexpr qint64 past = qint64(67) << 20;
    auto const zerosNamed = [](QString const& name) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        FileArchive archive;
        // The steps are chained so that a failure in one skips the rest and gives an empty array,
        // which the loop's assertion reports. close has to be part of the chain, because the
        // archive is complete only after it.
        bool const written = archive.open(FileArchive::Write, buffer, FileArchive::TarGz, FileArchive::DefaultCompression)
            && archive.addEntry(QByteArray(int(past), '\0'), name) && archive.close();
        return written ? bytes : QByteArray();
    };
    QString const curvesPast
        = QStringLiteral("The profile's curves.dat holds more than 67108864 bytes, more than a profile of the largest "
                         "panel holds.");
    struct Case {
        char const* name;
        QByteArray bytes;
        QString reason;
    };
    // The sparse member is made with 64 MiB, the size that curves may have, so that its kind is
    // the reason and not its size. The same 67 MiB of zeros gives two texts: under the name
    // curves.dat the profile's bound is named, under any other name the archive's.
    Case const cases[] = {
        {"a sparse member", craftedSparseTar("curves.dat", qint64(64) << 20, true),
            QStringLiteral("Refused entry 'curves.dat': it is a sparse file, which is not accepted")},
        {"curves past what a profile holds", zerosNamed(QStringLiteral("curves.dat")), curvesPast},
        {"a link named as the curves whose body is past what a profile holds",
            craftedBodyTar("curves.dat", '1', past, true, "other"), curvesPast},
        {"another member past what a profile holds", zerosNamed(QStringLiteral("readme.txt")),
            QStringLiteral("Refused entry 'readme.txt': the archive unpacks to more than 66 MiB, the most that its "
                           "reader accepts")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        ProfileBundle loaded;
        QString const error = loadBytes(c.bytes, loaded);
        // The whole text is compared, not a part of it, so an added prefix or a second cause would
        // fail as well.
        EXPECT_EQ(error, c.reason);
    }
}

TEST(ProfileBundle, HostileMembersAreRefusedAndNothingLeavesTheFolder)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QString const secretPath = outside.filePath(QStringLiteral("secret"));
    {
        // A file outside the bundle with known content. It serves as the target of a link and
        // later shows whether anything was read from or written next to it.
        QFile secret(secretPath);
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        secret.write("secret bytes");
    }
    ProfileBundle const bundle = sampleBundle();
    QByteArray const metadata = metadataDocument(bundle);
    // The path from the system's temporary folder to a file in the outside folder. With "a/../../"
    // in front, it would reach that file from a staging folder lying directly in the temporary
    // folder.
    QByteArray const escape = QDir(QDir::tempPath()).relativeFilePath(outside.filePath(QStringLiteral("evil"))).toUtf8();
    struct Case {
        char const* name;
        Member hostile;
    };
    // Covers names and links separately: an absolute path, two ways of climbing with "..", and
    // links that point out of the folder, one of them taking the place of the curves.
    Case const cases[] = {
        {"absolute name", {outside.filePath(QStringLiteral("evil")), "payload"}},
        {"climbs out", {QStringLiteral("../../../../../../../..") + outside.filePath(QStringLiteral("evil")), "x"}},
        {"climbs out from a folder", {QStringLiteral("a/../../") + QString::fromUtf8(escape), "x"}},
        {"curves link to a file outside", {QStringLiteral("curves.dat"), secretPath.toUtf8(), AE_IFLNK}},
        {"link that climbs out", {QStringLiteral("up"), "../../../..", AE_IFLNK}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both made at once: GCC 12 at -O2 takes a push_back onto a vector made
        // from one element for a write past that element (-Warray-bounds).
        std::vector<Member> members{{QStringLiteral("metadata.xml"), metadata}, c.hostile};
        // Apart from the hostile member the archive is complete, so a refusal can only come from
        // that member. The curves are left out when the hostile member already has their name.
        if (c.hostile.name != QLatin1String("curves.dat"))
            members.push_back({QStringLiteral("curves.dat"), bundle.curveData});
        ProfileBundle loaded;
        QString const error = loadBytes(tarGz(members), loaded);
        EXPECT_TRUE(error.contains(QLatin1String("Refused"))) << error.toStdString();
        // Three effects are checked besides the error: the secret did not end up as curve data,
        // the outside folder still holds just the one file, and no "evil" appeared directly in the
        // temporary folder.
        EXPECT_NE(loaded.curveData, QByteArray("secret bytes"));
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("secret")});
        EXPECT_FALSE(QFile::exists(QDir::tempPath() + QStringLiteral("/evil")));
    }
}

TEST(ProfileBundle, LinksThatStayInsideAreNotFollowed)
{
    ProfileBundle const bundle = sampleBundle();
    QByteArray const bytes = tarGz({
        {QStringLiteral("metadata.xml"), metadataDocument(bundle)},
        {QStringLiteral("curves.dat"), "metadata.xml", AE_IFLNK},
    });
    ProfileBundle loaded;
    // This link points to a member of the same archive and is not refused. It isn't followed
    // either: the curves count as missing, where following it would have loaded the metadata text
    // as curve data.
    EXPECT_TRUE(loadBytes(bytes, loaded).contains(QLatin1String("Cannot open curves.dat")));
}

TEST(ProfileBundle, DevicesThatDoNotOpenFailAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile missing(dir.filePath(QStringLiteral("none.svp")));
    ProfileBundle bundle;
    QString error;
    EXPECT_FALSE(bundle.load(missing, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open the device"))) << error.toStdString();

    // The parent folders do not exist, and save doesn't create them, so opening the file for
    // writing fails.
    QFile unwritable(dir.filePath(QStringLiteral("no/such/folder/out.svp")));
    EXPECT_FALSE(sampleBundle().save(unwritable, &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open the device"))) << error.toStdString();

    // A device already open the other way round is not reopened.
    // (A second bundle would differ: the gzip header holds the time of writing.)
    QByteArray bytes = bundleBytes(sampleBundle());
    QByteArray const before = bytes;
    // The buffer is open for reading only. save must give up and leave both the open mode and the
    // content alone, which the copy taken beforehand proves.
    QBuffer readOnly(&bytes);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    EXPECT_FALSE(sampleBundle().save(readOnly, &error));
    EXPECT_EQ(bytes, before);
}

TEST(BundleHelper, StagesMembersAndListsEverythingUnpacked)
{
    QByteArray bytes = tarGz({
        {QStringLiteral("metadata.xml"), "m"},
        {QStringLiteral("curves.dat"), "c"},
        {QStringLiteral("sub/inner.bin"), "i"},
    });
    // Declared outside the block because the folder's path is needed after the helper has been
    // destroyed.
    QString folder;
    {
        QBuffer buffer(&bytes);
        BundleHelper helper;
        ASSERT_TRUE(helper.open(FileArchive::Read, buffer));
        // An empty name gives the staging folder itself.
        folder = helper.filePath(QString());
        EXPECT_TRUE(QFile::exists(helper.filePath(QStringLiteral("curves.dat"))));
        std::map<QString, QByteArray> const expected{
            {QStringLiteral("curves.dat"), "c"},
            {QStringLiteral("metadata.xml"), "m"},
            {QStringLiteral("sub/inner.bin"), "i"},
        };
        // Members in subfolders are listed under their relative path with a slash, beside those at
        // the root.
        EXPECT_EQ(helper.readAll(), expected);
        bool called = false;
        // For a missing member the callback must not run at all, so it doesn't need to handle an
        // unreadable device. The assignment in the lambda both records a call and would report
        // success.
        EXPECT_FALSE(helper.read(QStringLiteral("absent"), [&](QIODevice&) { return called = true; }));
        EXPECT_FALSE(called);
        // The callback's result becomes the result of read, so a parsing failure reaches the
        // caller even though the file could be opened.
        EXPECT_FALSE(helper.read(QStringLiteral("curves.dat"), [](QIODevice&) { return false; }));
        EXPECT_TRUE(helper.read(QStringLiteral("curves.dat"), [](QIODevice& d) { return d.readAll() == "c"; }));
    }
    // The folder goes with the helper.
    EXPECT_FALSE(QDir(folder).exists());
}

TEST(BundleHelper, AWriterThatFailsAddsNoMember)
{
    QByteArray bytes;
    {
        // Declared before the helper so that it is destroyed after it; the helper writes to this
        // buffer.
        QBuffer buffer(&bytes);
        BundleHelper helper;
        ASSERT_TRUE(helper.open(FileArchive::Write, buffer));
        // The callback fills the staged file first, and it becomes a member only if the callback
        // reports success. The failure leaves the archive usable: the next member is added and
        // close succeeds.
        EXPECT_FALSE(helper.write(QStringLiteral("first"), [](QIODevice&) { return false; }));
        EXPECT_TRUE(helper.write(QStringLiteral("second"), [](QIODevice& d) { return d.write("2") == 1; }));
        EXPECT_TRUE(helper.close());
    }
    EXPECT_EQ(memberNames(bytes), QStringList{QStringLiteral("second")});
}

} // namespace
