/*
 * Exercises the writing and reading of fixture pack bundles, which are a 30-byte header followed
 * by a tar.gz or 7-Zip archive. Bundles are made in a temporary folder, either through the pack's
 * own zip functions or by joining a header to archive bytes, which allows damaged and hostile
 * ones. They are then unpacked, and the tests compare the returned id, the messages and the files
 * on disk. A failed unpack returns a default id, so most checks compare against either that or the
 * shared pack id.
 */
#include <halcyte_objects/fixture_pack/fixture_pack.h>

#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/progress_handler.h>

#include <os/message_handler.h>

#include <crafted_seven_zip.h>
#include <crafted_tar.h>
#include <file_size_limit.h>

#include <qt_printers.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Keeps messages in the order they arrive, so tests can check their number and text. A captioned
// message is stored as one string, caption and text joined by a colon.
class RecordingMessageHandler : public MessageHandler
{
public:
    void handleStringMessage(QString const& text) override { messages << text; }
    void handleCaptionedMessage(QString const& caption, QString const& text) override
    {
        messages << caption + QLatin1Char(':') + text;
    }

    QStringList messages;
};

using Entries = std::vector<std::pair<QString, QByteArray>>;

// Differs from a default id, which is what unpacking returns on failure, so the two outcomes
// cannot be confused.
FixturePack::Id const packId(QUuid(QStringLiteral("{0a1b2c3d-0000-4000-8000-00000000abcd}")), 0x03050100, 2);

// Bytes that do not compress, so that an archive cut short is noticed while
// extracting rather than when it is opened.
QByteArray noise(int size)
{
    QByteArray bytes(size, '\0');
    quint32 state = 0x12345678;
    for (char& byte : bytes) {
        // A linear congruential step that relies on unsigned 32-bit wrap-around. Only the top byte
        // is used, because the low bits of such a generator repeat after short periods. The fixed
        // seed yields the same bytes on each run.
        state = state * 1664525u + 1013904223u;
        byte = char(state >> 24);
    }
    return bytes;
}

// The 64 KiB of noise make up nearly all of the archive, since the two XML files are only a few
// bytes long.
Entries const packFiles{
    {QStringLiteral("manifest.xml"), QByteArray("<FixturePackage/>\n")},
    {QStringLiteral("manufacturers.xml"), QByteArray("<Manufacturers/>\n")},
    {QStringLiteral("00a31234.qfd"), noise(65536)},
};

// A bundle as the pack folder writes it: the header, then the archive in the
// container of its format version.
QByteArray bundleBytes(
    QString const& scratch, quint16 formatVersion, Entries const& entries, FixturePack::Id const& id = packId)
{
    QString const path = scratch + QStringLiteral("/scratch.bundle");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The archive is opened on the same file afterwards and writes from the current position, so
    // it begins directly behind the header.
    file.write(FixturePack::Header(id, formatVersion).toBytes());
    FileArchive archive;
    // Format versions 0 and 1 hold a tar.gz archive, version 2 a 7-Zip archive with LZMA2.
    bool const sevenZip = formatVersion >= 2;
    EXPECT_TRUE(archive.open(FileArchive::Write, file, sevenZip ? FileArchive::SevenZip : FileArchive::TarGz,
        sevenZip ? FileArchive::Lzma2Compression : FileArchive::DefaultCompression));
    for (auto const& [name, data] : entries)
        EXPECT_TRUE(archive.addEntry(data, name)) << archive.errorString().toStdString();
    // The archive must be closed before the file, because closing writes its end. The file is then
    // reopened, so that what is read back has really been flushed.
    EXPECT_TRUE(archive.close());
    file.close();
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray const bytes = file.readAll();
    file.close();
    // Removed so that the scratch file does not turn up in a later listing of the temporary
    // folder.
    QFile::remove(path);
    return bytes;
}

// Gives each test a temporary folder of its own, since a new fixture object is created per test
// and QTemporaryDir deletes the folder when destroyed. Bundles, source folders and unpacked
// folders all lie below it.
class FixturePackBundleTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(QString const& name) const { return m_dir.path() + QLatin1Char('/') + name; }

    // Opening with WriteOnly truncates, so loops can reuse one name for case after case without
    // bytes of a longer predecessor remaining. The file is closed by its destructor before the
    // caller uses the returned name.
    QString writeBundle(QString const& name, QByteArray const& bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Every file below the temporary folder, relative to it.
    QStringList allFiles() const
    {
        QStringList files;
        // A std::function, because a lambda held in an auto variable cannot call itself by name.
        // It captures itself by reference, which is fine as it does not outlive this method.
        std::function<void(QString const&)> walk = [&](QString const& relative) {
            QDir const dir(path(relative));
            // Hidden entries are included, so that a stray dot file would be noticed as well.
            for (QString const& name : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
                QString const child = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
                // Folders are listed too, not only the files in them, so an unexpected empty
                // folder also shows up.
                files << child;
                if (QFileInfo(path(child)).isDir())
                    walk(child);
            }
        };
        walk(QString());
        // Sorted as a whole, so that two listings can be compared directly.
        files.sort();
        return files;
    }

    // A pack whose folder holds the given files.
    FixturePack packWithFiles(Entries const& entries) const
    {
        // The folder has the same path on each call and is not emptied first. A test that packs
        // several sets of files has to remove it in between.
        FixturePack pack;
        pack.id = packId;
        pack.name = QStringLiteral("Bundled");
        pack.folder = QDir(path(QStringLiteral("source")));
        EXPECT_TRUE(QDir().mkpath(pack.folder.path()));
        for (auto const& [name, data] : entries) {
            QFile file(pack.folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(data);
        }
        return pack;
    }

    // Returns empty bytes if the file cannot be opened, so a missing file looks like an empty one.
    // Comparisons with non-empty content still fail as they should.
    static QByteArray readAll(QString const& filePath)
    {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

// Refuses every byte past its limit.
class LimitedDevice : public QIODevice
{
public:
    explicit LimitedDevice(qint64 limit) : m_limit(limit) {}

    QByteArray written;

protected:
    // Pure virtual in QIODevice, so it has to be defined although the device is only written to.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(char const* data, qint64 size) override
    {
        // A write that crosses the limit is accepted in part, and the next one fails. With a limit
        // of 10, a first write of 30 bytes returns 10 and a second returns -1, so a writer has to
        // notice short counts as well as errors.
        qint64 const room = m_limit - written.size();
        if (room <= 0)
            return -1;
        qint64 const accepted = std::min(room, size);
        written.append(data, int(accepted));
        return accepted;
    }

private:
    qint64 m_limit;
};

TEST_F(FixturePackBundleTest, UnpacksEveryReadableFormatVersion)
{
    for (quint16 const version : {0, 1, 2}) {
        // The versions cover both containers; 0 and 1 differ only in the number in the header.
        SCOPED_TRACE(version);
        QString const bundle
            = writeBundle(QStringLiteral("pack%1.qfpz").arg(version), bundleBytes(m_dir.path(), version, packFiles));
        QString const folder = path(QStringLiteral("unpacked%1").arg(version));

        RecordingMessageHandler messages;
        ProgressHandler progress;
        EXPECT_EQ(FixturePack::unzip(bundle, folder, &progress, &messages), packId);
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('\n')).toStdString();
        // The listing is compared as a whole, so an extra file fails the test just as a missing
        // one does.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
            (QStringList{
                QStringLiteral("00a31234.qfd"), QStringLiteral("manifest.xml"), QStringLiteral("manufacturers.xml")}));
        for (auto const& [name, data] : packFiles) {
            QFile file(folder + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), data);
        }
        EXPECT_EQ(FixturePack::getIdFromArchive(bundle), packId);
    }
}

TEST_F(FixturePackBundleTest, UnpackingReplacesTheFolderContentEvenForAnInvalidBundle)
{
    QString const folder = path(QStringLiteral("pack"));
    // Plants a file two folders deep, so clearing the target must be recursive. A failing ASSERT
    // inside the lambda leaves only the lambda, not the test.
    auto const leaveStaleFile = [&] {
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/old/deeper")));
        QFile stale(folder + QStringLiteral("/old/deeper/stale.txt"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    };

    leaveStaleFile();
    QString const good = writeBundle(QStringLiteral("good.qfp"), bundleBytes(m_dir.path(), 2, packFiles));
    EXPECT_EQ(FixturePack::unzip(good, folder, nullptr, nullptr), packId);
    // Three entries are the three pack files; a surviving old folder would make it four.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 3);

    leaveStaleFile();
    // The text has 36 bytes, more than the 30 of a header, so it is refused for its content and
    // not its length. The target folder is still emptied, and it remains in place.
    QString const bad = writeBundle(QStringLiteral("bad.qfp"), QByteArray("not a bundle at all, but long enough"));
    EXPECT_EQ(FixturePack::unzip(bad, folder, nullptr, nullptr), FixturePack::Id());
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// Damages a good bundle in one way at a time, in the header, at the join or in the archive, and
// checks which message comes out. The header parts are cut from real bundles, so they can be
// combined with the other container's archive.
TEST_F(FixturePackBundleTest, RefusesWhatIsNoReadableBundleWithItsMessage)
{
    QByteArray const sevenZip = bundleBytes(m_dir.path(), 2, packFiles);
    QByteArray const tarGz = bundleBytes(m_dir.path(), 0, packFiles);
    QByteArray const header2 = sevenZip.left(FixturePack::Header::size);
    QByteArray const header0 = tarGz.left(FixturePack::Header::size);
    QByteArray wrongMagic = sevenZip;
    // Byte 3 is 08 in a valid header, so this changes a single byte of the magic.
    wrongMagic[3] = 0x09;

    struct Case {
        char const* name;
        QByteArray bytes;
        char const* message;
        // Whether the header alone names the pack.
        bool idFromHeader;
    };
    // Cutting the header to 29 bytes leaves it one short. Version 0x0200 is 2 with its bytes
    // swapped, so a reader using the wrong byte order would accept it. The number ending the
    // "Unable to open" texts follows the header, 3 for version 2 and 0 for version 0, whatever
    // archive comes after it.
    Case const cases[] = {
        {"empty file", QByteArray(), "File '%1' has zero size", false},
        {"shorter than a header", header2.left(29), "'%1' is not a valid fixture pack.", false},
        {"wrong magic", wrongMagic, "'%1' is not a valid fixture pack.", false},
        {"text file", QByteArray(200, 'x'), "'%1' is not a valid fixture pack.", false},
        {"format version 3", FixturePack::Header(packId, 3).toBytes() + sevenZip.mid(FixturePack::Header::size),
            "'%1' is in a more recent format version than this application supports.", false},
        {"format version 0x0200",
            FixturePack::Header(packId, 0x0200).toBytes() + sevenZip.mid(FixturePack::Header::size),
            "'%1' is in a more recent format version than this application supports.", false},
        {"header without archive", header2, "Unable to open pack from '%1' as 3.", true},
        {"7-Zip header over a tar.gz archive", header2 + tarGz.mid(FixturePack::Header::size),
            "Unable to open pack from '%1' as 3.", true},
        {"tar.gz header over a 7-Zip archive", header0 + sevenZip.mid(FixturePack::Header::size),
            "Unable to open pack from '%1' as 0.", true},
        {"garbage after the header", header0 + QByteArray(500, '\x5a'), "Unable to open pack from '%1' as 0.", true},
        {"truncated 7-Zip archive", sevenZip.left(sevenZip.size() - 40), "Unable to extract pack from '%1' to '%2'.",
            true},
        {"truncated tar.gz archive", tarGz.left(tarGz.size() - 40), "Unable to extract pack from '%1' to '%2'.", true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const bundle = writeBundle(QStringLiteral("refused.qfp"), c.bytes);
        QString const folder = path(QStringLiteral("refused"));
        RecordingMessageHandler messages;
        EXPECT_EQ(FixturePack::unzip(bundle, folder, nullptr, &messages), FixturePack::Id());
        // Plain replacement rather than arg(), because most of these texts have no second
        // placeholder, and arg() warns when a placeholder is missing.
        QString const expected = QString::fromLatin1(c.message)
                                     .replace(QStringLiteral("%1"), bundle)
                                     .replace(QStringLiteral("%2"), folder);
        // A failed extraction is followed by the reader's reason.
        EXPECT_EQ(messages.messages.value(0).toStdString(), expected.toStdString());
        // The other refusals give exactly one message.
        EXPECT_EQ(messages.messages.size(), expected.startsWith(QStringLiteral("Unable to extract")) ? 2 : 1);
        // Reading the id does not unpack anything, so a bundle with a sound header names its pack
        // even where unpacking it fails.
        EXPECT_EQ(FixturePack::getIdFromArchive(bundle), c.idFromHeader ? packId : FixturePack::Id());
        // Without a handler the same failure stays silent.
        EXPECT_EQ(FixturePack::unzip(bundle, folder, nullptr, nullptr), FixturePack::Id());
    }
}

// Covers paths rather than content: a bundle that does not exist, and a target whose parent
// folders do not exist.
TEST_F(FixturePackBundleTest, RefusesMissingBundlesAndFolders)
{
    QString const missing = path(QStringLiteral("missing.qfp"));
    RecordingMessageHandler messages;
    EXPECT_EQ(FixturePack::unzip(missing, path(QStringLiteral("pack")), nullptr, &messages), FixturePack::Id());
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Cannot open '%1'").arg(missing)});
    EXPECT_EQ(FixturePack::getIdFromArchive(missing), FixturePack::Id());

    messages.messages.clear();
    QString const bundle = writeBundle(QStringLiteral("good.qfp"), bundleBytes(m_dir.path(), 2, packFiles));
    QString const orphan = path(QStringLiteral("no/such/parent"));
    EXPECT_EQ(FixturePack::unzip(bundle, orphan, nullptr, &messages), FixturePack::Id());
    // Only the first message is compared, as the reason after it is not fixed here. Taking mid(0,
    // 1) also copes with an empty list, where indexing would not.
    EXPECT_EQ(messages.messages.mid(0, 1),
        QStringList{QStringLiteral("Unable to extract pack from '%1' to '%2'.").arg(bundle, orphan)});
    // Unpacking must not create the missing parents, not even partly.
    EXPECT_FALSE(QDir(path(QStringLiteral("no"))).exists());
}

// Writes archives whose second entry points out of the target folder, then compares the
// surroundings before and after. Unpacking has to fail as a whole, not skip the entry and succeed.
TEST_F(FixturePackBundleTest, HostileEntryNamesNeverWriteOutsideTheFolder)
{
    // Lies within the temporary folder but beside the pack folder, so a write there can be
    // detected and is cleaned up afterwards.
    QString const absoluteTarget = path(QStringLiteral("absolute.txt"));
    struct Case {
        char const* name;
        QString entry;
    };
    // With the target at "pack", the first two names would both end up as escaped.txt beside it,
    // where the listing sees them. The deep one aims at /tmp, beyond the listing, and therefore
    // has its own check below.
    Case const cases[] = {
        {"parent", QStringLiteral("../escaped.txt")},
        {"parent inside a path", QStringLiteral("sub/../../escaped.txt")},
        {"deep parent", QStringLiteral("../../../../../../../../tmp/escaped.txt")},
        {"absolute", absoluteTarget},
    };
    // One version per container, since the two archive formats are both able to carry such names.
    for (quint16 const version : {0, 2}) {
        for (Case const& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in format version " + std::to_string(version));
            Entries const entries{{QStringLiteral("manifest.xml"), QByteArray("m")}, {c.entry, QByteArray("evil")}};
            QString const bundle
                = writeBundle(QStringLiteral("hostile.qfp"), bundleBytes(m_dir.path(), version, entries));
            QString const folder = path(QStringLiteral("pack"));
            // Taken after the bundle was written, so the bundle itself appears in both listings
            // and does not count as a change.
            QStringList const before = allFiles();

            RecordingMessageHandler messages;
            EXPECT_EQ(FixturePack::unzip(bundle, folder, nullptr, &messages), FixturePack::Id());
            EXPECT_EQ(messages.messages.mid(0, 1),
                QStringList{QStringLiteral("Unable to extract pack from '%1' to '%2'.").arg(bundle, folder)});

            QStringList outside;
            for (QString const& file : allFiles()) {
                // The target folder and its content may change, so they are left out. The slash in
                // the prefix keeps a sibling such as "pack2" in the comparison.
                if (!file.startsWith(QStringLiteral("pack/")) && file != QStringLiteral("pack"))
                    outside << file;
            }
            QStringList beforeOutside;
            for (QString const& file : before) {
                if (!file.startsWith(QStringLiteral("pack/")) && file != QStringLiteral("pack"))
                    beforeOutside << file;
            }
            EXPECT_EQ(outside, beforeOutside);
            EXPECT_FALSE(QFile::exists(absoluteTarget));
            EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/escaped.txt")));
        }
    }
}

// A pack holds its folder's files at the top, a few hundred of them at
// most; a bundle far past that, or one whose entry or link declares more
// than a pack holds, is refused with the bound it met before that is
// unpacked, and the folder is left empty.
TEST_F(FixturePackBundleTest, BundlesPastWhatAPackHoldsAreRefused)
{
    QString const longPart(70, QLatin1Char('d'));
    // Four parts of 70 characters and three slashes make 283 bytes, past the bound of 255. The
    // path is just four levels deep, which is allowed, so the length alone gets it refused.
    QString const longPath = QStringList{longPart, longPart, longPart, longPart}.join(QLatin1Char('/'));
    QByteArray const header0 = FixturePack::Header(packId, 0).toBytes();
    QByteArray const header2 = FixturePack::Header(packId, 2).toBytes();
    // One byte more than 1 GiB. The sizes are only declared in the tar headers, with 4096 bytes of
    // body behind them, so the cases stay small.
    qint64 const past = (qint64(1) << 30) + 1;
    struct Case {
        char const* name;
        QByteArray bytes;
        QString reason;
    };
    // Each case is built to break one bound: 10001 entries against 10000, five levels against
    // four, one byte past 1 GiB. The sparse file declares 64 MiB, well within the size bound, so
    // it is its kind that is refused. The overlong path is expected in the message cut to its
    // first 40 characters.
    Case const cases[] = {
        {"more entries than a pack holds", craftedLinksTar(10001, true, header0),
            QStringLiteral("The archive holds more than 10000 entries, the most that its reader accepts")},
        {"a path deeper than a pack's", bundleBytes(m_dir.path(), 2, {{QStringLiteral("a/b/c/d/e.qfd"), "x"}}),
            QStringLiteral("Refused entry 'a/b/c/d/e.qfd': its path is more than 4 levels deep")},
        {"a path longer than a pack's", bundleBytes(m_dir.path(), 2, {{longPath, "x"}}),
            QStringLiteral("Refused entry '%1...': its path is longer than 255 bytes").arg(longPath.left(40))},
        {"a file past what a pack holds",
            header0 + CraftedTar::gzipped(CraftedTar::headerBlock("huge.qfd", '0', past) + QByteArray(4096, 'x')),
            QStringLiteral("Refused entry 'huge.qfd': the archive unpacks to more than 1 GiB, the most that its reader "
                           "accepts")},
        {"a link whose body is past what a pack holds",
            header0 + CraftedTar::gzipped(CraftedTar::paxSizeHeader(past)
                                          + CraftedTar::headerBlock("link.qfd", '1', past, "manifest.xml")
                                          + QByteArray(4096, '\0')),
            QStringLiteral("Refused entry 'link.qfd': the archive unpacks to more than 1 GiB, the most that its reader "
                           "accepts")},
        {"a sparse file", craftedSparseTar("holes.qfd", qint64(64) << 20, true, header0),
            QStringLiteral("Refused entry 'holes.qfd': it is a sparse file, which is not accepted")},
        // The archive library would read the link's body whole with the
        // 7-Zip header, before any entry reached the bounds.
        {"a 7-Zip link", header2 + CraftedSevenZip::linkThroughLibrary("link.qfd", qint64(1) << 20),
            QStringLiteral("Refused entry 'link.qfd': it is a symbolic link, which is not accepted")},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QString const bundle = writeBundle(QStringLiteral("hostile.qfp"), c.bytes);
        QString const folder = path(QStringLiteral("pack"));
        RecordingMessageHandler messages;
        EXPECT_EQ(FixturePack::unzip(bundle, folder, nullptr, &messages), FixturePack::Id());
        // Fatal, because the lines below index both messages.
        ASSERT_EQ(messages.messages.size(), 2);
        EXPECT_EQ(messages.messages[0], QStringLiteral("Unable to extract pack from '%1' to '%2'.").arg(bundle, folder));
        // Searches within the second message, so text around the reason does not matter.
        EXPECT_TRUE(messages.messages[1].contains(c.reason)) << messages.messages[1].toStdString();
        // Hidden and system entries count as well, so nothing left behind by a refused bundle can
        // go unnoticed.
        EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    }
}

// Every pack this program writes within the bounds unpacks, however far
// LZMA2 shrinks it: many templates that differ in a few bytes, and firmware
// parts padded with 0xFF, shrink far more than measured data does.
TEST_F(FixturePackBundleTest, PacksOfRegularDataUnpack)
{
    // 16 MiB in total, of which only the first 4096 bytes resist compression.
    QByteArray const firmware = noise(4096) + QByteArray((16 << 20) - 4096, char(0xff));
    Entries templates;
    for (int i = 0; i < 3000; ++i) {
        // Padding to eight digits gives names from 00a30000.qfd to 00a30bb7.qfd. The 3,000 files
        // stay below the bound of 10000 entries, so the test is about compression and not about
        // the count.
        QByteArray const key = QByteArray::number(0x00a30000 + i, 16).rightJustified(8, '0');
        templates.emplace_back(QString::fromLatin1(key + ".qfd"),
                               "<FixtureTemplate key=\"" + key + "\">\n"
                                   + QByteArray("  <Channel kind=\"intensity\" default=\"0\"/>\n").repeated(40)
                                   + "</FixtureTemplate>\n");
    }
    Entries withFirmware = packFiles;
    withFirmware.emplace_back(QStringLiteral("panel.fw"), firmware);
    struct Case {
        char const* name;
        Entries files;
    };
    Case const cases[] = {
        {"3,000 near-identical templates", templates},
        {"a firmware part padded with 0xFF", withFirmware},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the templates of the first case would still be in the source folder and be
        // packed again with the second.
        QDir(path(QStringLiteral("source"))).removeRecursively();
        FixturePack const pack = packWithFiles(c.files);
        QString const bundle = path(QStringLiteral("regular.qfp"));
        ASSERT_TRUE(FixturePack::zip(pack, bundle, nullptr, nullptr));
        qint64 unpacked = 0;
        for (auto const& file : c.files)
            unpacked += file.second.size();
        qint64 const bundleSize = QFileInfo(bundle).size();
        RecordingMessageHandler messages;
        QString const folder = path(QStringLiteral("unpacked"));
        // On failure the output names the ratio of unpacked to packed size, which shows how
        // strongly the bundle was compressed.
        ASSERT_EQ(FixturePack::unzip(bundle, folder, nullptr, &messages), packId)
            << messages.messages.join(QLatin1Char('\n')).toStdString() << ", " << unpacked / bundleSize << " times";
        // Unpacking replaces the folder's content, so the count is exact although both cases use
        // the same folder.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), int(c.files.size()));
        for (auto const& [name, data] : c.files) {
            if (readAll(folder + QLatin1Char('/') + name) != data) {
                ADD_FAILURE() << name.toStdString() << " differs";
                // Stops at the first difference, so that one fault does not report thousands of
                // files.
                break;
            }
        }
    }
}

TEST_F(FixturePackBundleTest, WritesABundleThatUnpacksToTheFolderFiles)
{
    FixturePack const pack = packWithFiles(packFiles);
    QString const bundle = path(QStringLiteral("written.qfp"));
    RecordingMessageHandler messages;
    ProgressHandler progress;
    ASSERT_TRUE(FixturePack::zip(pack, bundle, &progress, &messages));
    EXPECT_TRUE(messages.messages.isEmpty());

    // In the header checked below, bytes 4 and 5 hold the format version, 6 to 21 the UUID, 22 to
    // 25 the number 0x03050100, byte 26 the 2, and the last three are zero. Numbers are stored
    // highest byte first.
    QByteArray const bytes = readAll(bundle);
    // The header of bundle format version 2, byte for byte, then a 7-Zip archive.
    EXPECT_EQ(bytes.left(FixturePack::Header::size).toHex().toStdString(),
        "2a0000080002" "0a1b2c3d00004000800000000000abcd" "03050100" "02" "000000");
    // The six-byte signature that starts a 7-Zip file, expected right behind the header.
    EXPECT_EQ(bytes.mid(FixturePack::Header::size, 6), QByteArray::fromHex("377abcaf271c"));

    QString const folder = path(QStringLiteral("unpacked"));
    ASSERT_EQ(FixturePack::unzip(bundle, folder, nullptr, &messages), packId);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
        (QStringList{QStringLiteral("00a31234.qfd"), QStringLiteral("manifest.xml"), QStringLiteral("manufacturers.xml")}));
    for (auto const& [name, data] : packFiles)
        EXPECT_EQ(readAll(folder + QLatin1Char('/') + name), data) << name.toStdString();

    // Both suffixes name the same bytes.
    QString const other = path(QStringLiteral("written.qfpz"));
    // Equal bytes also mean that packing the same files twice gives the same bundle, so nothing
    // that varies from run to run may be written into it.
    ASSERT_TRUE(FixturePack::zip(pack, other, nullptr, nullptr));
    EXPECT_EQ(readAll(other), bytes);
}

TEST_F(FixturePackBundleTest, BundlesTakeTheVisibleTopLevelFilesExceptBundles)
{
    // Four of these eight are expected in the bundle. The suffix check ignores the dot but
    // respects case, which is why "notesqfp" is left out and "upper.QFP" is taken. The empty file
    // must still get an entry.
    Entries const entries{
        {QStringLiteral("manifest.xml"), QByteArray("m")},
        {QStringLiteral("old.qfp"), QByteArray("bundle")},
        {QStringLiteral("old.qfpz"), QByteArray("bundle")},
        {QStringLiteral("notesqfp"), QByteArray("no dot, still left out")},
        {QStringLiteral("upper.QFP"), QByteArray("other case, taken")},
        {QStringLiteral("qfp.txt"), QByteArray("taken")},
        {QStringLiteral(".hidden"), QByteArray("hidden")},
        {QStringLiteral("empty.bin"), QByteArray()},
    };
    FixturePack const pack = packWithFiles(entries);
    // Neither the subfolders nor the file inside them may appear, as only the top level is packed.
    ASSERT_TRUE(QDir().mkpath(pack.folder.filePath(QStringLiteral("sub/deeper"))));
    QFile nested(pack.folder.filePath(QStringLiteral("sub/nested.txt")));
    ASSERT_TRUE(nested.open(QIODevice::WriteOnly));
    nested.close();

    // The bundle may lie in the pack folder itself.
    QString const bundle = pack.getZipFileName(true, FixturePack::Qfp);
    // Here the bundle lies in the folder being packed; its own suffix keeps it out of its content.
    ASSERT_TRUE(FixturePack::zip(pack, bundle, nullptr, nullptr));
    QFile file(bundle);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The archive is read from the current position of the file, so the header has to be skipped
    // first.
    ASSERT_TRUE(file.seek(FixturePack::Header::size));
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::Read, file, FileArchive::SevenZip, FileArchive::DefaultCompression));
    QStringList names;
    ASSERT_TRUE(archive.listContents(names));
    // The order of entries within the archive is not part of this check.
    names.sort();
    EXPECT_EQ(names,
        (QStringList{QStringLiteral("empty.bin"), QStringLiteral("manifest.xml"), QStringLiteral("qfp.txt"),
            QStringLiteral("upper.QFP")}));
}

TEST_F(FixturePackBundleTest, ZipRefusesAPackWithoutFolder)
{
    struct Case {
        char const* name;
        QDir folder;
    };
    // A default QDir stands for the current directory, which does exist. Testing for existence
    // alone would therefore pack whatever lies there, so an unset folder has to be told apart.
    Case const cases[] = {
        {"missing folder", QDir(path(QStringLiteral("missing")))},
        {"folder never set", QDir()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FixturePack pack;
        pack.name = QStringLiteral("Lost Pack");
        pack.folder = c.folder;
        QString const bundle = path(QStringLiteral("lost.qfp"));
        RecordingMessageHandler messages;
        EXPECT_FALSE(FixturePack::zip(pack, bundle, nullptr, &messages));
        EXPECT_EQ(messages.messages,
            QStringList{QStringLiteral("Failed to zip fixture pack Lost Pack, pack doesn't exist")});
        // The refusal must come before the bundle is opened for writing, or an empty file would be
        // left.
        EXPECT_FALSE(QFile::exists(bundle));
    }

    // A bundle path that cannot be opened fails without a message.
    FixturePack const pack = packWithFiles(packFiles);
    RecordingMessageHandler messages;
    // The pack itself is fine this time, so the failure comes from the target path.
    EXPECT_FALSE(FixturePack::zip(pack, path(QStringLiteral("no/such/folder/x.qfp")), nullptr, &messages));
    EXPECT_TRUE(messages.messages.isEmpty());
}

// Packs once into a buffer to learn the full size, then repeats it on devices that run out of room
// at chosen points. Each shortfall has to be reported as failure.
TEST_F(FixturePackBundleTest, ZipIntoReportsADeviceThatStopsTakingBytes)
{
    FixturePack const pack = packWithFiles(packFiles);
    QBuffer whole;
    ASSERT_TRUE(whole.open(QIODevice::WriteOnly));
    ASSERT_TRUE(FixturePack::zipInto(pack, whole, nullptr));
    // The device is closed by zipInto, on success here and on failure below. A QBuffer still hands
    // out its data after that.
    EXPECT_FALSE(whole.isOpen());
    qint64 const size = whole.data().size();

    // The limits stop the writing at the first byte, within the header, right after it, within the
    // archive, and at the very last byte. The last one only fails if errors from finishing the
    // archive are passed on.
    for (qint64 const limit : {qint64(0), qint64(10), qint64(FixturePack::Header::size), qint64(100), size - 1}) {
        SCOPED_TRACE(limit);
        LimitedDevice device(limit);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
        EXPECT_FALSE(FixturePack::zipInto(pack, device, nullptr));
        EXPECT_FALSE(device.isOpen());
    }
}

// Puts an older file at the target path, makes the writing fail partway, and then packs again
// without the limit to show that the failure leaves nothing in the way.
TEST_F(FixturePackBundleTest, ZipRemovesTheBundleItCouldNotFinish)
{
    FixturePack const pack = packWithFiles(packFiles);
    QString const bundle = path(QStringLiteral("partial.qfp"));
    {
        QFile previous(bundle);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("an older bundle");
    }
    // Declared outside the block so that the result outlives the limit. The limit has to end
    // there, as the second packing below needs more than 100 bytes.
    bool zipped = true;
    {
        // Room for the header, not for the archive.
        FileSizeLimit const limit(100);
        ASSERT_TRUE(limit.isActive());
        zipped = FixturePack::zip(pack, bundle, nullptr, nullptr);
    }
    EXPECT_FALSE(zipped);
    // The older bundle is gone as well: a failed attempt removes the file and does not bring back
    // its former content.
    EXPECT_FALSE(QFile::exists(bundle));

    ASSERT_TRUE(FixturePack::zip(pack, bundle, nullptr, nullptr));
    EXPECT_EQ(FixturePack::unzip(bundle, path(QStringLiteral("unpacked")), nullptr, nullptr), packId);
}

} // namespace
