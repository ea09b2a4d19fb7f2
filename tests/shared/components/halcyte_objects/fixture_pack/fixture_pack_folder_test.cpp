/*
 * Exercises saving, loading, verifying and querying a FixturePack against a real folder on disk.
 * Each test gets its own temporary folder from FixturePackFolderTest, starts from the same sample
 * pack and usually has writePackFolder save it and fill in its image files. The test then damages,
 * adds or replaces single files and checks what the pack returns and which messages reach a
 * RecordingMessageHandler. Tests with many variants run a table of cases in a loop, with the
 * case's name in the trace. Queries that need only the pack's fields, such as bundle names, issue
 * numbers and comparisons, run without writing anything.
 */
#include <halcyte_objects/fixture_pack/fixture_pack.h>

#include <halcyte_objects/data_model/operating_mode_entry.h>
#include <halcyte_objects/fixture_pack/fixture_pack_streamer.h>
#include <halcyte_objects/fixture_pack/manufacturers_xml_streamer.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/fixture_template_streamer.h>
#include <halcyte_objects/hardware/card_type.h>
#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/file_type.h>

#include <gorvik_core/io/file_archive.h>
#include <gorvik_core/progress_handler.h>

#include <os/message_handler.h>

#include <file_size_limit.h>

#include <qt_printers.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <utility>
#include <vector>

namespace FixturePackFolderTestCases {

namespace {

using Firmware::SectionHeader::Types;

// Keeps messages in the order they arrive, so a test can join them and compare the whole text at
// once; an extra or repeated message then fails the comparison just as a missing one does.
class RecordingMessageHandler : public MessageHandler
{
public:
    void handleStringMessage(QString const& text) override { messages << text; }
    void handleCaptionedMessage(QString const& caption, QString const& text) override
    {
        // Caption and text are joined by a colon into one entry, so a captioned message cannot
        // pass for a plain one with the same text.
        messages << caption + QLatin1Char(':') + text;
    }

    // Read and cleared directly by the tests. One handler may serve several calls, and it must be
    // cleared between them, or the earlier messages would be compared again.
    QStringList messages;
};

FixturePack::Id const packId(QUuid(QStringLiteral("{0a1b2c3d-0000-4000-8000-00000000abcd}")), 0x03060000, 1);
// Written as hex digits, a key is also the base name of its template file: 00A3, 12 and 34 give
// 00a31234.qfd.
FixTemplateKey const panelKey(0x00A3, 0x12, 0x34);
// The sample pack holds no entry for this key, so tests use it both for failed lookups and for a
// fixture that they add themselves.
FixTemplateKey const rootKey(0x00A3, 0x12, 0x40);
FixTemplateKey const subKey(0x00A3, 0x12, 0x35);

// Builds one firmware part. The map's key is the card type's number, and a negative key holds a
// file for cards without an entry of their own.
FixturePack::FirmwarePart part(Types type, std::map<qint32, QString> files)
{
    FixturePack::FirmwarePart p;
    p.type = type;
    p.files = std::move(files);
    return p;
}

// Sets only the type and name; the other fields of the entry keep their defaults.
FixturePack::FileEntry fileEntry(FileType type, QString const& name)
{
    FixturePack::FileEntry e;
    e.type = type;
    e.name = name;
    return e;
}

// Gives every entry the same version, revision and note, so two entries made from equal arguments
// compare as equal and a test shows a difference only where it changes a field.
FixturePack::FixtureEntry fixtureEntry(FixTemplateKey const& key, FixtureClass fixtureClass,
    std::vector<FixturePack::FirmwarePart> parts = {})
{
    FixturePack::FixtureEntry entry;
    entry.key = key;
    entry.fixtureClass = fixtureClass;
    // The number is printed in decimal: the panel key's last part is 0x34, so its name is "Fixture
    // 52", which the query test expects.
    entry.name = QStringLiteral("Fixture %1").arg(key.productId);
    entry.firmwareParts = std::move(parts);
    entry.tilesmithVersion = SoftwareVersion(2, 1, 4, 0);
    entry.revision = 5;
    entry.releaseNote = QStringLiteral("First");
    return entry;
}

// Bytes that tell the files apart.
QByteArray contentOf(QString const& name)
{
    // Derived from the name alone, so a test can work out the expected bytes of an image without
    // reading the file, and a mix-up of two files shows. The result is never empty, which matters
    // because an empty file counts as a missing one.
    return "content of " + name.toUtf8();
}

class FixturePackFolderTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test works on paths below a
    // folder that was never created.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(QString const& relative) const { return m_dir.path() + QLatin1Char('/') + relative; }
    QString packPath() const { return path(QStringLiteral("pack")); }

    // Creates the parent folders and replaces an existing file. An ASSERT that fails in this
    // helper marks the test as failed but returns only from the helper, so the calling test goes
    // on.
    void writeFile(QString const& relative, QByteArray const& bytes) const
    {
        QFileInfo const info(path(relative));
        ASSERT_TRUE(QDir().mkpath(info.path()));
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Gives an empty array for a file that cannot be opened as well as for an empty one. A test
    // that relies on old content must therefore check that it is not empty, as the save failure
    // test does.
    static QByteArray readFile(QString const& filePath)
    {
        QFile file(filePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A Golden pack whose panel loads an FPGA image by card type, a
    // configuration and a firmware for every card type; its sub-device has
    // no parts.
    FixturePack samplePack() const
    {
        FixturePack pack;
        pack.formatVersion = 2;
        pack.id = packId;
        pack.name = QStringLiteral("My Pack");
        pack.type = FixturePack::Golden;
        pack.author = QStringLiteral("Author");
        pack.creationDate = QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30), Qt::UTC);
        pack.files = {fileEntry(FileType::FixtureDefinition, QStringLiteral("00a31234.qfd")),
            fileEntry(FileType::FpgaImage, QStringLiteral("z7.rbf"))};
        pack.fixtures[panelKey] = fixtureEntry(panelKey, FixtureClass::Fixture,
            {part(Firmware::SectionHeader::FpgaImage,
                 {{-1, QStringLiteral("any.rbf")}, {3, QStringLiteral("z7.rbf")}, {4, QStringLiteral("z7p.rbf")}}),
                part(Firmware::SectionHeader::Configuration, {{-1, QStringLiteral("panel.cfg")}}),
                part(Firmware::SectionHeader::NiosFirmware, {{-1, QStringLiteral("panel.nios")}})});
        pack.fixtures[subKey] = fixtureEntry(subKey, FixtureClass::Subdevice);
        pack.manufacturers.insert(ManufacturerMap::value_type(0xA3, QStringLiteral("Maker")));
        // Only names the folder and does not create it. Tests that need it on disk go through
        // writePackFolder.
        pack.folder = QDir(packPath());
        return pack;
    }

    // Saves the pack into its folder and gives every file it names by a bare
    // name some bytes.
    void writePackFolder(FixturePack const& pack) const
    {
        // The folder must exist before save() is called, because saving to a missing folder is
        // refused rather than creating it.
        ASSERT_TRUE(QDir().mkpath(pack.folder.path()));
        RecordingMessageHandler messages;
        ASSERT_TRUE(pack.save(&messages)) << messages.messages.join(QLatin1Char('\n')).toStdString();
        auto const give = [this](QString const& name) {
            // Names that contain a separator, and "..", are left out because they would land
            // outside the folder or below it. Tests that use such names write those files
            // themselves, at the place a plain join of the paths would reach.
            if (name != QLatin1String("..") && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')))
                writeFile(QStringLiteral("pack/") + name, contentOf(name));
        };
        for (FixturePack::FileEntry const& entry : pack.files)
            give(entry.name);
        // Walks the parts of every fixture, sub-devices included, although verification does not
        // look at those. A test that wants such a file missing has to remove it afterwards. A file
        // named more than once is simply written again with the same bytes.
        for (auto const& [key, entry] : pack.fixtures) {
            for (FixturePack::FirmwarePart const& p : entry.firmwareParts) {
                for (auto const& [card, name] : p.files)
                    give(name);
            }
        }
    }

    // Removed with its contents when the test object is destroyed, which is why no test cleans up
    // the pack folder at its end.
    QTemporaryDir m_dir;
};

// Goes once round: save, compare the raw documents, load into a pack that already holds a
// manufacturer, then change, save and load again.
TEST_F(FixturePackFolderTest, SavesAndLoadsAPackFolder)
{
    FixturePack const original = samplePack();
    writePackFolder(original);

    // The folder holds the two documents exactly as their streamers write them.
    auto const document = [](auto streamer, auto const& value) {
        // The streamer writes into memory to give the expected bytes. Text mode applies the
        // platform's line ends, so the result can be compared byte for byte with a document saved
        // as text.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly | QIODevice::Text);
        EXPECT_TRUE(streamer.save(&buffer, value));
        return bytes;
    };
    EXPECT_EQ(readFile(path(QStringLiteral("pack/manifest.xml"))), document(FixturePackStreamer(60), original));
    EXPECT_EQ(readFile(path(QStringLiteral("pack/manufacturers.xml"))),
        document(ManufacturersXmlStreamer(60), original.manufacturers));

    FixturePack loaded;
    loaded.manufacturers.insert(ManufacturerMap::value_type(0x10, QStringLiteral("Held before")));
    ProgressHandler progress;
    RecordingMessageHandler messages;
    ASSERT_TRUE(loaded.load(packPath(), progress, &messages));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(loaded.hasSameContents(original));
    EXPECT_EQ(loaded.folder, QDir(packPath()));
    // The list's pairs add to those held.
    EXPECT_EQ(loaded.getManufacturerName(0xA3), QStringLiteral("Maker"));
    EXPECT_EQ(loaded.getManufacturerName(0x10), QStringLiteral("Held before"));

    // Saving again replaces the documents.
    loaded.name = QStringLiteral("Renamed");
    // No folder is set here: load() has recorded the one it read from, and save() writes back to
    // it.
    ASSERT_TRUE(loaded.save(nullptr));
    FixturePack reloaded;
    ASSERT_TRUE(reloaded.load(packPath(), progress, nullptr));
    EXPECT_EQ(reloaded.name, QStringLiteral("Renamed"));
}

// Each case starts from a freshly written good pack, damages one thing, and expects load() to fail
// with exactly one message. The cases follow the order in which load() works: the folder, then the
// manifest, then the manufacturer list.
TEST_F(FixturePackFolderTest, LoadFailuresNameTheirCause)
{
    FixturePack const sample = samplePack();
    writePackFolder(sample);
    QByteArray const goodManifest = readFile(path(QStringLiteral("pack/manifest.xml")));
    QByteArray const goodList = readFile(path(QStringLiteral("pack/manufacturers.xml")));

    // Runs the streamer on the damaged bytes to get its own error text, so the expected message
    // does not repeat the XML parser's wording. The bytes are taken by value because QBuffer needs
    // an array it may modify.
    auto const parseError = [](auto streamer, auto target, QByteArray bytes) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly | QIODevice::Text);
        return streamer.load(&buffer, target).second;
    };
    // The tag is 13 characters long, so the cut falls 7 bytes after it, inside the list's content.
    // The pack's name comes earlier in the document, which is why this case still expects it to
    // have been read.
    QByteArray const brokenManifest = goodManifest.left(goodManifest.indexOf("<FixtureList>") + 20);
    // The end tag does not match its start tag, so the document is not well formed, although it is
    // neither missing nor empty.
    QByteArray const brokenList = "<?xml version=\"1.0\"?><Manufacturers><Manufacturer Id=\"0x00a3\"><Name>M</Nam>";

    QString const manifestPath = packPath() + QStringLiteral("/manifest.xml");
    QString const listPath = packPath() + QStringLiteral("/manufacturers.xml");
    struct Case {
        char const* name;
        // Returns nothing because the ASSERT macros leave a function with a plain return. The
        // lambdas refer to the test's locals by reference, so the table must not outlive them.
        std::function<void()> damage;
        QString message;
        // Whether the pack's name was read before the failure.
        bool nameRead;
    };
    Case const cases[] = {
        {"no folder", [&] { ASSERT_TRUE(QDir(packPath()).removeRecursively()); },
            QStringLiteral("Failed to load, directory '%1' not found.").arg(packPath()), false},
        {"no manifest", [&] { ASSERT_TRUE(QFile::remove(manifestPath)); },
            QStringLiteral("Missing or empty manifest file '%1'.").arg(manifestPath), false},
        {"empty manifest", [&] { writeFile(QStringLiteral("pack/manifest.xml"), QByteArray()); },
            QStringLiteral("Missing or empty manifest file '%1'.").arg(manifestPath), false},
        {"manifest is a folder",
            [&] {
                // A folder in the manifest's place gives the same message as a missing file, not a
                // parse error.
                ASSERT_TRUE(QFile::remove(manifestPath));
                ASSERT_TRUE(QDir().mkdir(manifestPath));
            },
            QStringLiteral("Missing or empty manifest file '%1'.").arg(manifestPath), false},
        {"truncated manifest", [&] { writeFile(QStringLiteral("pack/manifest.xml"), brokenManifest); },
            QStringLiteral("Error parsing file '%1':\n\n%2")
                .arg(manifestPath, parseError(FixturePackStreamer(0), FixturePack(), brokenManifest)),
            true},
        {"no manufacturer list", [&] { ASSERT_TRUE(QFile::remove(listPath)); },
            QStringLiteral("Missing or empty manufacturers file '%1'.").arg(listPath), true},
        {"empty manufacturer list", [&] { writeFile(QStringLiteral("pack/manufacturers.xml"), QByteArray()); },
            QStringLiteral("Missing or empty manufacturers file '%1'.").arg(listPath), true},
        {"malformed manufacturer list", [&] { writeFile(QStringLiteral("pack/manufacturers.xml"), brokenList); },
            QStringLiteral("Error parsing file '%1':\n\n%2")
                .arg(listPath, parseError(ManufacturersXmlStreamer(0), ManufacturerMap(), brokenList)),
            true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from nothing, since the last case may have left a folder where the manifest
        // belongs, and save() could not replace that.
        QDir(packPath()).removeRecursively();
        writePackFolder(sample);
        c.damage();

        FixturePack pack;
        ProgressHandler progress;
        RecordingMessageHandler messages;
        EXPECT_FALSE(pack.load(packPath(), progress, &messages));
        // Joined with a bar, a second message would lengthen the string and fail the comparison,
        // so this also checks that there is just one.
        EXPECT_EQ(messages.messages.join(QLatin1Char('|')).toStdString(), c.message.toStdString());
        // Guards the table itself: a placeholder left unfilled would mean that the expected text
        // was built wrongly.
        EXPECT_FALSE(c.message.contains(QLatin1String("%2")));
        // A failed load does not reset the pack. Once the manifest has been read that far, the
        // name stays set even though load() returns false.
        EXPECT_EQ(pack.name, c.nameRead ? sample.name : QString());
        // Without a handler the same failure is silent.
        FixturePack quiet;
        EXPECT_FALSE(quiet.load(packPath(), progress, nullptr));
    }
    // The good documents load once put back.
    QDir(packPath()).removeRecursively();
    writePackFolder(sample);
    // Puts back the bytes kept from the first save, so the final load shows that the failures came
    // from the damage and not from the documents.
    writeFile(QStringLiteral("pack/manifest.xml"), goodManifest);
    writeFile(QStringLiteral("pack/manufacturers.xml"), goodList);
    FixturePack pack;
    ProgressHandler progress;
    EXPECT_TRUE(pack.load(packPath(), progress, nullptr));
}

// Adds file names that are missing, empty or not allowed and expects one message that lists each
// name once, in sorted order. Such files do not make load() fail: it still returns true, and the
// message is the only sign.
TEST_F(FixturePackFolderTest, VerificationReportsMissingEmptyAndOutsideFilesOnce)
{
    FixturePack pack = samplePack();
    pack.files.insert(fileEntry(FileType::FpgaImage, QStringLiteral("gone.rbf")));
    // A file does exist at that place, written further down, but the name leads out of the pack
    // folder and so has to be reported. The same goes for the name with a subfolder: only bare
    // names count.
    pack.files.insert(fileEntry(FileType::NiosImage, QStringLiteral("../outside.nios")));
    pack.files.insert(fileEntry(FileType::NiosImage, QStringLiteral("sub/inside.nios")));
    pack.files.insert(fileEntry(FileType::NiosImage, QStringLiteral("..")));
    // Named twice by the panel: reported once.
    pack.fixtures[panelKey].firmwareParts.push_back(
        part(Firmware::SectionHeader::QuibFirmware, {{-1, QStringLiteral("empty.bin")}}));
    pack.fixtures[panelKey].firmwareParts.push_back(
        part(Firmware::SectionHeader::QuibGraphics, {{-1, QStringLiteral("empty.bin")}}));
    pack.fixtures[panelKey].firmwareParts.push_back(
        part(Firmware::SectionHeader::QuibBlobs, {{-1, QStringLiteral("back\\slash.bin")}}));
    // The parts of a root node are checked like those of a fixture, so root.rbf is expected in the
    // report once it is removed.
    pack.fixtures[rootKey] = fixtureEntry(rootKey, FixtureClass::RootNode,
        {part(Firmware::SectionHeader::FpgaImage, {{-1, QStringLiteral("root.rbf")}})});
    // Parts of sub-devices are not checked.
    pack.fixtures[subKey].firmwareParts = {part(Firmware::SectionHeader::FpgaImage, {{-1, QStringLiteral("x.rbf")}})};
    writePackFolder(pack);

    // Files that a naive join of the names would find.
    writeFile(QStringLiteral("outside.nios"), "outside");
    writeFile(QStringLiteral("pack/sub/inside.nios"), "inside");
    // Where a backslash is an ordinary character in file names, this creates a single file of that
    // very name in the pack folder. The name is still expected in the report.
    writeFile(QStringLiteral("pack/back\\slash.bin"), "a name no manifest may use");
    // writePackFolder has created these files, so they must be removed now. The missing x.rbf
    // belongs to the sub-device and must not show up in the message.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("pack/gone.rbf"))));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("pack/root.rbf"))));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("pack/x.rbf"))));
    // Truncates the file to nothing, which is reported in the same way as a missing one.
    writeFile(QStringLiteral("pack/empty.bin"), QByteArray());

    FixturePack loaded;
    ProgressHandler progress;
    RecordingMessageHandler messages;
    ASSERT_TRUE(loaded.load(packPath(), progress, &messages));
    EXPECT_EQ(messages.messages.join(QLatin1Char('|')).toStdString(),
        "Pack 'My Pack' is missing or has empty files:\n"
        "..\n../outside.nios\nback\\slash.bin\nempty.bin\ngone.rbf\nroot.rbf\nsub/inside.nios");

    // Once complete, the pack verifies silently; without a handler nothing is told.
    messages.messages.clear();
    // Points to the same folder on disk but names only the sample's files, all of which are still
    // there with content. The same folder therefore gives no message for this pack.
    FixturePack whole = samplePack();
    whole.verifyManifest(progress, &messages);
    EXPECT_TRUE(messages.messages.isEmpty());
    loaded.verifyManifest(progress, nullptr);
}

// Checks that load() leaves its progress complete whether it succeeds, finds no folder or finds a
// folder without a manifest.
TEST_F(FixturePackFolderTest, LoadingClosesItsProgressOnEveryPath)
{
    FixturePack pack = samplePack();
    // Adds image00.rbf to image69.rbf, so verification has many files to step through and the
    // successful load sends a long run of reports.
    for (int i = 0; i < 70; ++i)
        pack.files.insert(fileEntry(FileType::FpgaImage, QStringLiteral("image%1.rbf").arg(i, 2, 10, QLatin1Char('0'))));
    writePackFolder(pack);

    struct Case {
        char const* name;
        QString folder;
        bool loads;
    };
    Case const cases[] = {
        {"whole pack", packPath(), true},
        {"missing folder", path(QStringLiteral("missing")), false},
        {"folder without documents", m_dir.path(), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the progress handler, so it is destroyed after it and stays valid for
        // any report sent until then.
        std::vector<std::pair<unsigned long, unsigned long>> reports;
        ProgressHandler progress(
            [](unsigned long done, unsigned long total, void* data) {
                // The callback captures nothing and reaches the vector through the data pointer
                // given to the constructor.
                static_cast<std::vector<std::pair<unsigned long, unsigned long>>*>(data)->emplace_back(done, total);
            },
            nullptr, &reports);
        FixturePack loaded;
        EXPECT_EQ(loaded.load(c.folder, progress, nullptr), c.loads);
        ASSERT_FALSE(reports.empty());
        // The last report is the outermost level's completion, so no level was left open.
        EXPECT_EQ(reports.back().first, reports.back().second);
        // The outermost level has the same total of 7 on every path, so an early failure must
        // still bring it up to 7 of 7.
        EXPECT_EQ(reports.back().second, 7u);
        for (std::size_t i = 1; i < reports.size(); ++i) {
            // Counts are compared only between neighbours with the same total. When the total
            // changes, the count belongs to another scale and may well be lower, as when 5 of 7 is
            // followed by 0 of 72.
            if (reports[i].second == reports[i - 1].second) {
                EXPECT_GE(reports[i].first, reports[i - 1].first) << "report " << i;
            }
        }
    }
}

// Checks which file each part gives for a card. An entry for the card itself wins, otherwise the
// lowest negative key serves, and with neither the part has no file. For Z7Plus, key 4 picks
// z7p.rbf, the firmware falls back to key -5 and not to -1, and the configuration, which has only
// key 3, gives nothing.
TEST_F(FixturePackFolderTest, SelectsImagesByCardType)
{
    FixturePack pack = samplePack();
    pack.fixtures[panelKey].firmwareParts = {
        part(Firmware::SectionHeader::FpgaImage,
            {{-1, QStringLiteral("any.rbf")}, {3, QStringLiteral("z7.rbf")}, {4, QStringLiteral("z7p.rbf")}}),
        part(Firmware::SectionHeader::Configuration, {{3, QStringLiteral("z7.cfg")}}),
        part(Firmware::SectionHeader::NiosFirmware, {{-5, QStringLiteral("lowest.nios")}, {-1, QStringLiteral("x")}}),
        part(Firmware::SectionHeader::QuibFirmware, {{-1, QStringLiteral("../escape.bin")}}),
        part(Firmware::SectionHeader::QuibGraphics, {{3, QStringLiteral("a/b.bin")}, {5, QStringLiteral("vq.gfx")}}),
        part(Firmware::SectionHeader::QuibBlobs, {{-1, QStringLiteral("empty.blob")}}),
    };
    writePackFolder(pack);
    // These files exist, so a path built without checking the name would find them. The expected
    // paths for their parts are empty all the same.
    writeFile(QStringLiteral("escape.bin"), "outside the folder");
    writeFile(QStringLiteral("pack/a/b.bin"), "below the folder");
    // An empty or removed file still has its path listed, but gives no data. That is why the table
    // holds both paths and data types.
    writeFile(QStringLiteral("pack/empty.blob"), QByteArray());
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("pack/vq.gfx"))));

    auto const in = [&](char const* name) { return name ? pack.folder.filePath(QString::fromLatin1(name)) : QString(); };
    using Paths = std::vector<std::pair<Types, QString>>;
    struct Case {
        CardType card;
        quint16 formatVersion;
        // One pair for each part, in the order of the parts. A part without a usable file keeps
        // its place with an empty string instead of being dropped.
        Paths paths;
        // The parts that give bytes.
        std::vector<Types> data;
    };
    // With format version 0 only the Z7 card gets files, and the same ones as with version 2; for
    // the other cards the whole result is empty, without even the pairs for the parts.
    Case const cases[] = {
        {CardType::Z7, 2,
            {{Types::FpgaImage, in("z7.rbf")}, {Types::Configuration, in("z7.cfg")},
                {Types::NiosFirmware, in("lowest.nios")}, {Types::QuibFirmware, QString()},
                {Types::QuibGraphics, QString()}, {Types::QuibBlobs, in("empty.blob")}},
            {Types::FpgaImage, Types::Configuration, Types::NiosFirmware}},
        {CardType::Z7Plus, 2,
            {{Types::FpgaImage, in("z7p.rbf")}, {Types::Configuration, QString()},
                {Types::NiosFirmware, in("lowest.nios")}, {Types::QuibFirmware, QString()},
                {Types::QuibGraphics, QString()}, {Types::QuibBlobs, in("empty.blob")}},
            {Types::FpgaImage, Types::NiosFirmware}},
        {CardType::VQ, 2,
            {{Types::FpgaImage, in("any.rbf")}, {Types::Configuration, QString()},
                {Types::NiosFirmware, in("lowest.nios")}, {Types::QuibFirmware, QString()},
                {Types::QuibGraphics, in("vq.gfx")}, {Types::QuibBlobs, in("empty.blob")}},
            {Types::FpgaImage, Types::NiosFirmware}},
        {CardType::Z7, 0,
            {{Types::FpgaImage, in("z7.rbf")}, {Types::Configuration, in("z7.cfg")},
                {Types::NiosFirmware, in("lowest.nios")}, {Types::QuibFirmware, QString()},
                {Types::QuibGraphics, QString()}, {Types::QuibBlobs, in("empty.blob")}},
            {Types::FpgaImage, Types::Configuration, Types::NiosFirmware}},
        {CardType::Z7Plus, 0, {}, {}},
        {CardType::VQ, 0, {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "card " << int(c.card) << ", format version " << c.formatVersion);
        // Changed only in memory. The lookup uses the pack's own fields and the image files, so
        // the manifest need not be saved again.
        pack.formatVersion = c.formatVersion;
        EXPECT_EQ(pack.getImagePaths(panelKey, c.card), c.paths);

        auto const images = pack.getImageData(panelKey, c.card);
        std::vector<Types> types;
        for (auto const& [type, bytes] : images) {
            types.push_back(type);
            // The FPGA part comes first in the pack, so its path is at index 0. Indexing is valid
            // here because the loop body runs only when there is image data, and then the list of
            // paths is not empty.
            QString const fileName = QFileInfo(pack.getImagePaths(panelKey, c.card)[0].second).fileName();
            if (type == Types::FpgaImage) {
                EXPECT_EQ(bytes, contentOf(fileName));
            }
        }
        EXPECT_EQ(types, c.data);
        bool const hasConfig = std::find(c.data.begin(), c.data.end(), Types::Configuration) != c.data.end();
        QByteArray const config = pack.getConfigImageData(panelKey, c.card);
        // A null array, not just an empty one, is what tells that there is no configuration for
        // this card.
        EXPECT_EQ(config.isNull(), !hasConfig);
        if (hasConfig) {
            EXPECT_EQ(config, contentOf(QStringLiteral("z7.cfg")));
        }
    }

    EXPECT_TRUE(pack.getImagePaths(FixTemplateKey(1, 2, 3), CardType::Z7).empty());
    EXPECT_TRUE(pack.getImageData(FixTemplateKey(1, 2, 3), CardType::Z7).empty());
    EXPECT_TRUE(pack.getConfigImageData(FixTemplateKey(1, 2, 3), CardType::Z7).isNull());
    // The sub-device is known to the pack but has no parts, so its list is empty just as it is for
    // an unknown key.
    EXPECT_TRUE(pack.getImagePaths(subKey, CardType::Z7).empty());
}

// Puts a real template document in the folder and has the pack find it by key.
TEST_F(FixturePackFolderTest, ReadsTemplatesFromTheFolder)
{
    FixturePack pack = samplePack();
    writePackFolder(pack);

    FixtureTemplate fixture;
    fixture.setFixtureClass(FixtureClass::Fixture);
    fixture.setKey(panelKey);
    fixture.setName(QStringLiteral("Panel"));
    fixture.setDimensions(64, 32, 250.5, 125.25);
    fixture.setOperatingModes({OperatingModeEntry::normalMode});
    // Replaces the filler text that writePackFolder wrote under this name, which is no template
    // document.
    QFile file(pack.folder.filePath(QStringLiteral("00a31234.qfd")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    FixtureTemplateStreamer writer(60, QXmlStreamReader::SkipChildElements, ScopeType::All);
    ASSERT_TRUE(writer.save(&file, fixture));
    // Closing flushes the written data, so the pack, which opens the file on its own, sees the
    // whole document.
    file.close();

    FixtureTemplate read;
    ASSERT_TRUE(pack.getFixtureTemplate(panelKey, read, ScopeType::All));
    EXPECT_EQ(read.key(), panelKey);
    EXPECT_EQ(read.name(), QStringLiteral("Panel"));
    EXPECT_EQ(read.horizontalPixels(), 64u);

    // A missing or unreadable document gives false.
    FixtureTemplate other;
    EXPECT_FALSE(pack.getFixtureTemplate(rootKey, other, ScopeType::All));
    // The name is the root key in hex: 00a3, 12 and 40. The document breaks off inside an element,
    // so it exists but cannot be parsed.
    writeFile(QStringLiteral("pack/00a31240.qfd"), "<Fixture><Name>cut");
    EXPECT_FALSE(pack.getFixtureTemplate(rootKey, other, ScopeType::All));
}

// Each query is asked once with a key the pack holds and once with one it does not, since an
// unknown key gives a fixed fallback and not an error.
TEST_F(FixturePackFolderTest, AnswersQueriesByKeyWithFallbacks)
{
    FixturePack const pack = samplePack();
    EXPECT_EQ(pack.getFixtureName(panelKey), QStringLiteral("Fixture 52"));
    // The fallback prints the key as eight hex digits with leading zeros: 0x000A, 0x01 and 0x02
    // become 0x000a0102.
    EXPECT_EQ(pack.getFixtureName(FixTemplateKey(0x000A, 0x01, 0x02)), QStringLiteral("Fixture 0x000a0102 not found"));
    EXPECT_EQ(pack.getFixtureName(FixTemplateKey(0xFFFF, 0xFE, 0x0F)), QStringLiteral("Fixture 0xfffffe0f not found"));
    EXPECT_EQ(pack.getFixtureClass(subKey), FixtureClass::Subdevice);
    // The result for an unknown key is -1, compared as a number.
    EXPECT_EQ(int(pack.getFixtureClass(rootKey)), -1);
    EXPECT_TRUE(pack.isFixtureConfigGolden(panelKey));
    EXPECT_FALSE(pack.isFixtureConfigGolden(rootKey));

    // The first value comes from the pack's id, the other two from the fixture's entry. For an
    // unknown fixture the pack's version is therefore still given, while the tool version is a
    // default one and the revision is 0xFFFF.
    auto const [packVersion, toolVersion, revision] = pack.getPanelImageVersion(panelKey);
    EXPECT_EQ(packVersion, SoftwareVersion(3, 6, 0, 0));
    EXPECT_EQ(toolVersion, SoftwareVersion(2, 1, 4, 0));
    EXPECT_EQ(revision, 5);
    auto const [missingPack, missingTool, missingRevision] = pack.getPanelImageVersion(rootKey);
    EXPECT_EQ(missingPack, SoftwareVersion(3, 6, 0, 0));
    EXPECT_EQ(missingTool, SoftwareVersion());
    EXPECT_EQ(missingRevision, 0xFFFF);

    EXPECT_EQ(pack.getManufacturerName(0xA3), QStringLiteral("Maker"));
    EXPECT_EQ(pack.getManufacturerName(0x2A), QStringLiteral("Unknown (0x002a)"));
}

// Spaces, slashes and backslashes in the pack's name each become one underscore, so two spaces
// give two, and a name such as "../../up" cannot lead out of the target folder. Nothing is read
// from or written to the folder named here.
TEST_F(FixturePackFolderTest, NamesBundles)
{
    struct Case {
        char const* name;
        // Read byte by byte: 0x03020144 is 3.2.1 with the low byte 0x44 shown as RC4, and
        // 0x04000085 is 4.0 with 0x85 shown as BETA5. A third number of zero is left out, even
        // when a suffix follows.
        quint32 firmwareVersion;
        // Shown as a letter counted from A: 0 is A, 1 is B and 25 is Z. From 26 on there is no
        // letter left, and a # takes its place.
        quint8 issue;
        FixturePack::BundleFormat format;
        char const* shortName;
        char const* fullName;
    };
    Case const cases[] = {
        {"My Pack", 0x03020000, 1, FixturePack::Qfp, "My_Pack.qfp", "My_Pack_3.2_IssueB.qfp"},
        {"My Pack", 0x03020000, 1, FixturePack::Qfpz, "My_Pack.qfpz", "My_Pack_3.2_IssueB.qfpz"},
        {"Two  spaces ", 0x03020100 | 0x44, 0, FixturePack::Qfp, "Two__spaces_.qfp", "Two__spaces__3.2.1.RC4_IssueA.qfp"},
        {"Late", 0x04000000 | 0x85, 25, FixturePack::Qfp, "Late.qfp", "Late_4.0.BETA5_IssueZ.qfp"},
        {"Late", 0x04000000, 26, FixturePack::Qfp, "Late.qfp", "Late_4.0_Issue#.qfp"},
        {"../../up/Away\\x", 0x03020000, 0, FixturePack::Qfp, ".._.._up_Away_x.qfp", ".._.._up_Away_x_3.2_IssueA.qfp"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.fullName);
        FixturePack pack;
        pack.name = QString::fromLatin1(c.name);
        pack.type = FixturePack::Golden;
        pack.id = FixturePack::Id(packId.uuid, c.firmwareVersion, c.issue);
        pack.folder = QDir(QStringLiteral("/packs/installed/pack1"));
        EXPECT_EQ(pack.getZipFileName(false, c.format), QString::fromLatin1(c.shortName));
        // With the path asked for, the short name is placed inside the pack's folder, while the
        // full name goes into the folder above it.
        EXPECT_EQ(pack.getZipFileName(true, c.format), QStringLiteral("/packs/installed/pack1/") + c.shortName);
        EXPECT_EQ(pack.getFullZipFileName(false, c.format), QString::fromLatin1(c.fullName));
        EXPECT_EQ(pack.getFullZipFileName(true, c.format), QStringLiteral("/packs/installed/") + c.fullName);
    }

    // Other packs carry the local date and time of the call.
    FixturePack testing = samplePack();
    testing.type = FixturePack::Testing;
    QString const format = QStringLiteral("yyyy-MM-dd_hh-mm-ss");
    // The clock may move on to the next second during the call, so the time is taken before and
    // after, and a name that matches either one is accepted.
    QString const before = QDateTime::currentDateTime().toString(format);
    QString const name = testing.getFullZipFileName(false, FixturePack::Qfp);
    QString const after = QDateTime::currentDateTime().toString(format);
    QStringList const expected{
        QStringLiteral("My_Pack_3.6_%1.qfp").arg(before), QStringLiteral("My_Pack_3.6_%1.qfp").arg(after)};
    EXPECT_TRUE(expected.contains(name)) << name.toStdString();
}

// The issue restarts at 0 when the version differs from the pack's, whether or not an increment is
// asked for. With the same version it goes up by one on request and otherwise stays.
TEST_F(FixturePackFolderTest, RenumbersIssues)
{
    FixturePack pack = samplePack();
    // Only the low byte is kept, since the issue is an 8-bit number: 0x1FE becomes 0xFE.
    pack.setIssueNumber(0x1FE);
    EXPECT_EQ(pack.id.issue, 0xFE);

    struct Case {
        char const* name;
        quint8 issue;
        SoftwareVersion version;
        bool increment;
        quint8 expected;
    };
    Case const cases[] = {
        {"same version, increment", 4, SoftwareVersion(3, 6, 0, 0), true, 5},
        {"same version, wraps", 255, SoftwareVersion(3, 6, 0, 0), true, 0},
        {"same version, kept", 4, SoftwareVersion(3, 6, 0, 0), false, 4},
        {"other patch", 4, SoftwareVersion(3, 6, 1, 0), true, 0},
        {"other build", 4, SoftwareVersion(3, 6, 0, SoftwareVersion::RC | 1), false, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        pack.id.issue = c.issue;
        pack.checkIncrementIssueNumber(c.version, c.increment);
        EXPECT_EQ(pack.id.issue, c.expected);
        // The given version is only compared with the pack's and not taken over, so the caller has
        // to set a new version itself.
        EXPECT_EQ(pack.id.firmwareVersion, 0x03060000u);
    }
}

// Covers two comparisons with different rules. compareEntries sorts fixtures into lists and passes
// over a changed fixture name, while hasSameContents gives one answer for the whole pack and does
// count the name.
TEST_F(FixturePackFolderTest, ComparesEntriesAndContents)
{
    FixturePack const here = samplePack();
    FixturePack there = samplePack();
    // Cleared so that the check further down can show that compareEntries also hands this pack's
    // manufacturer names to the other one. The other pack is thus changed by the call and cannot
    // be const.
    there.manufacturers.clear();
    there.fixtures.erase(panelKey);
    there.fixtures[rootKey] = fixtureEntry(rootKey, FixtureClass::RootNode);
    there.fixtures[subKey].revision = 6;
    FixTemplateKey const sameKey(0x00A3, 0x20, 0x01);
    FixturePack::FixtureEntry same = fixtureEntry(sameKey, FixtureClass::Fixture);
    FixturePack mutableHere = here;
    mutableHere.fixtures[sameKey] = same;
    same.name = QStringLiteral("Renamed, not compared");
    there.fixtures[sameKey] = same;

    // Starts with an entry to show that the call appends to the caller's lists and does not clear
    // them.
    std::list<FixturePack::FixtureEntry> onlyHere{fixtureEntry(FixTemplateKey(1, 1, 1), FixtureClass::Fixture)};
    std::list<FixturePack::FixtureEntry> onlyThere;
    std::list<FixturePack::FixtureEntry> changed;
    mutableHere.compareEntries(there, onlyHere, onlyThere, changed);
    auto const keys = [](std::list<FixturePack::FixtureEntry> const& entries) {
        std::vector<FixTemplateKey> result;
        for (auto const& e : entries)
            result.push_back(e.key);
        return result;
    };
    EXPECT_EQ(keys(onlyHere), (std::vector<FixTemplateKey>{FixTemplateKey(1, 1, 1), panelKey}));
    EXPECT_EQ(keys(onlyThere), std::vector<FixTemplateKey>{rootKey});
    EXPECT_EQ(keys(changed), std::vector<FixTemplateKey>{subKey});
    // For a fixture that differs, the list holds the entry of the pack on which the call is made:
    // revision 5, not the 6 set in the other.
    EXPECT_EQ(changed.front().revision, 5);
    EXPECT_EQ(there.getManufacturerName(0xA3), QStringLiteral("Maker"));

    // The flag tells whether the packs still count as the same after the change. Fields that only
    // describe the pack or tell where it lies, such as author, notes, folder and manufacturers, do
    // not count.
    struct Case {
        char const* name;
        std::function<void(FixturePack&)> change;
        bool same;
    };
    Case const cases[] = {
        {"nothing", [](FixturePack&) {}, true},
        {"format version", [](FixturePack& p) { p.formatVersion = 1; }, false},
        {"issue", [](FixturePack& p) { p.id.issue = 2; }, false},
        {"firmware version", [](FixturePack& p) { p.id.firmwareVersion = 0x03020001; }, false},
        {"uuid", [](FixturePack& p) { p.id.uuid = QUuid(); }, false},
        {"name", [](FixturePack& p) { p.name += QLatin1Char('x'); }, false},
        {"type", [](FixturePack& p) { p.type = FixturePack::Testing; }, false},
        {"file golden flag", [](FixturePack& p) {
             // Takes a copy out, alters it and inserts it again instead of changing the element in
             // place, because the container orders its elements by their values.
             auto entry = *p.files.begin();
             p.files.erase(p.files.begin());
             entry.golden = false;
             p.files.insert(entry);
         }, false},
        {"one file fewer", [](FixturePack& p) { p.files.erase(p.files.begin()); }, false},
        {"fixture class", [](FixturePack& p) { p.fixtures[subKey].fixtureClass = FixtureClass::Fixture; }, false},
        {"fixture name", [](FixturePack& p) { p.fixtures[subKey].name += QLatin1Char('x'); }, false},
        {"part file", [](FixturePack& p) { p.fixtures[panelKey].firmwareParts[0].files[5] = QStringLiteral("vq"); }, false},
        {"part type", [](FixturePack& p) { p.fixtures[panelKey].firmwareParts[1].type = Types::QuibBlobs; }, false},
        {"tool version", [](FixturePack& p) { p.fixtures[subKey].tilesmithVersion = SoftwareVersion(2, 1, 4, 0x41); }, false},
        {"fixture revision", [](FixturePack& p) { p.fixtures[subKey].revision = 9; }, false},
        {"one fixture more", [](FixturePack& p) { p.fixtures[rootKey] = fixtureEntry(rootKey, FixtureClass::RootNode); }, false},
        {"release note", [](FixturePack& p) { p.fixtures[subKey].releaseNote = QStringLiteral("other"); }, true},
        {"reserved values", [](FixturePack& p) { p.fixtures[subKey].reserved = {{1, 2, 3}}; }, true},
        {"author, date, source, note, built in", [](FixturePack& p) {
             p.author.clear();
             p.creationDate = QDateTime();
             p.organisation = QStringLiteral("o");
             p.machine = QStringLiteral("m");
             p.creationNote = QStringLiteral("n");
             p.builtIn = true;
         }, true},
        {"folder and manufacturers", [](FixturePack& p) {
             p.folder = QDir(QStringLiteral("/elsewhere"));
             p.manufacturers.clear();
         }, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FixturePack changedPack = samplePack();
        c.change(changedPack);
        EXPECT_EQ(here.hasSameContents(changedPack), c.same);
        // Asked from both sides, since a check that walks only one pack's entries would overlook
        // those that only the other one has.
        EXPECT_EQ(changedPack.hasSameContents(here), c.same);
    }
}

// Blocks or limits the writing of one document at a time and checks the message, the return value
// and what is left on disk.
TEST_F(FixturePackFolderTest, SaveFailuresAreReported)
{
    FixturePack const sample = samplePack();
    writePackFolder(sample);

    // A document whose place is taken by a folder cannot be opened.
    QString const listPath = QDir(packPath()).absoluteFilePath(QStringLiteral("manufacturers.xml"));
    ASSERT_TRUE(QFile::remove(listPath));
    // Creates the folder together with one below it, so the document's place is held by a folder
    // that is not empty.
    ASSERT_TRUE(QDir().mkpath(listPath + QStringLiteral("/blocked")));
    RecordingMessageHandler messages;
    EXPECT_FALSE(sample.save(&messages));
    EXPECT_EQ(messages.messages.join(QLatin1Char('|')).toStdString(),
        QStringLiteral("Unable to open manufacturer file '%1' for writing.").arg(listPath).toStdString());
    EXPECT_FALSE(sample.save(nullptr));

    QString const manifestPath = QDir(packPath()).absoluteFilePath(QStringLiteral("manifest.xml"));
    QByteArray const oldManifest = readFile(manifestPath);
    ASSERT_FALSE(oldManifest.isEmpty());
    ASSERT_TRUE(QFile::rename(manifestPath, manifestPath + QStringLiteral(".kept")));
    // The manufacturer list is still blocked at this point, yet only the manifest's failure is
    // expected. This fixes the order in save(): the manifest comes first, and its failure ends the
    // call.
    ASSERT_TRUE(QDir().mkpath(manifestPath + QStringLiteral("/blocked")));
    messages.messages.clear();
    EXPECT_FALSE(sample.save(&messages));
    EXPECT_EQ(messages.messages.join(QLatin1Char('|')).toStdString(),
        QStringLiteral("Unable to open manifest file '%1' for writing.").arg(manifestPath).toStdString());
    // The blocking folder has to go before the rename, because QFile::rename does not replace
    // something that already exists.
    ASSERT_TRUE(QDir(manifestPath).removeRecursively());
    ASSERT_TRUE(QFile::rename(manifestPath + QStringLiteral(".kept"), manifestPath));
    ASSERT_TRUE(QDir(listPath).removeRecursively());

    // A document that cannot be written whole leaves the old one in place.
    FixturePack renamed = sample;
    renamed.name = QStringLiteral("Renamed");
    messages.messages.clear();
    // Starts as true so that the check below can pass only through the answer of save().
    bool saved = true;
    {
        // The inner scope keeps the limit in force for the save alone. The checks come after it
        // has ended, so they are not subject to it.
        FileSizeLimit const limit(64);
        ASSERT_TRUE(limit.isActive());
        saved = renamed.save(&messages);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(messages.messages.join(QLatin1Char('|')).toStdString(),
        QStringLiteral("Unable to write manifest file '%1'.").arg(manifestPath).toStdString());
    EXPECT_EQ(readFile(manifestPath), oldManifest);
    // The pattern also matches names with something added after manifest.xml, hidden ones
    // included, so a partly written temporary file left next to the document would be found.
    EXPECT_EQ(QDir(packPath()).entryList(QStringList{QStringLiteral("manifest.xml*")}, QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("manifest.xml")});

    // A folder never set is the current directory, which is not written to.
    QString const current = QDir::currentPath();
    // An empty folder becomes the current directory, so anything that save() wrote there by
    // mistake would show up in the check at the end.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("current"))));
    ASSERT_TRUE(QDir::setCurrent(path(QStringLiteral("current"))));
    struct Case {
        char const* name;
        QDir folder;
    };
    Case const unset[] = {
        {"never set", QDir()},
        {"missing", QDir(path(QStringLiteral("missing")))},
    };
    for (Case const& c : unset) {
        SCOPED_TRACE(c.name);
        FixturePack pack = sample;
        pack.folder = c.folder;
        messages.messages.clear();
        EXPECT_FALSE(pack.save(&messages));
        EXPECT_EQ(messages.messages,
            QStringList{QStringLiteral("Failed to save fixture pack, disk path must be set before save() call")});
    }
    EXPECT_TRUE(QDir(path(QStringLiteral("current"))).isEmpty());
    // A missing folder is refused and not created on the way.
    EXPECT_FALSE(QDir(path(QStringLiteral("missing"))).exists());
    // The current directory belongs to the whole process, so it must be put back for the tests
    // that follow and before the temporary folder is removed. Since the change, only checks that
    // do not end the test have been made, so a failed one cannot skip this line.
    ASSERT_TRUE(QDir::setCurrent(current));
}

} // namespace

} // namespace FixturePackFolderTestCases
