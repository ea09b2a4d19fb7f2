/*
 * Checks how FixturePackStreamer writes a FixturePack as an XML manifest and reads it back. One
 * test compares the output with a fixed document byte for byte; most others wrap a fragment in a
 * root element, load it from memory and look at the fields or the error text. Two versions steer
 * the reading: the stream version of the document selects the form of dates and firmware parts,
 * and the firmware version of the pack decides whether entries without a tool version take it
 * over. The pack is filled in place, so what was read before an error can still be examined.
 */
#include <halcyte_objects/fixture_pack/fixture_pack_streamer.h>

#include <halcyte_objects/vocabulary/file_type.h>

#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>
#include <QUuid>

#include <gtest/gtest.h>

#include <utility>

namespace {

using Firmware::SectionHeader::Types;

QUuid const packUuid(QStringLiteral("{0a1b2c3d-0000-4000-8000-00000000abcd}"));
// The manifests below give the same keys with the manufacturer in hexadecimal and the rest in
// decimal: 0x12 is 18, 0x34 is 52 and 0x35 is 53.
FixTemplateKey const panelKey(0x00A3, 0x12, 0x34);
FixTemplateKey const subKey(0x00A3, 0x12, 0x35);

// Writes the pack at stream version 60, the version the expected manifest declares. A failed save
// is reported, and the bytes written so far are still returned.
QByteArray saved(FixturePack const& pack)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FixturePackStreamer streamer(60);
    EXPECT_TRUE(streamer.save(&buffer, pack));
    return bytes;
}

// Returns whether the load succeeded, and the error message. The pack is not emptied first, so new
// content joins what it holds. The document is taken by value because QBuffer needs a mutable
// array. The streamer is made with 60, yet a document is read by the version it declares, and one
// that declares none is read as an old one.
std::pair<bool, QString> loadInto(QByteArray document, FixturePack& pack)
{
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    FixturePackStreamer streamer(60);
    return streamer.load(&buffer, pack);
}

// A manifest of the given stream version around the content of the root.
QByteArray manifest(int version, QByteArray const& content)
{
    // A negative version leaves the instruction out altogether, which is not the same document as
    // one that declares version 0.
    QByteArray const head = version < 0 ? QByteArray() : "<?StreamVersion " + QByteArray::number(version) + "?>\n";
    return "<?xml version=\"1.0\"?>\n" + head + "<FixturePackage FormatVersion=\"2\">" + content + "</FixturePackage>";
}

// For content that has to load. A failure is recorded with its message, but the pack is still
// returned, so the caller's own checks run as well.
FixturePack loaded(int version, QByteArray const& content)
{
    FixturePack pack;
    auto const [ok, message] = loadInto(manifest(version, content), pack);
    EXPECT_TRUE(ok) << message.toStdString();
    return pack;
}

// The map goes from card type to file name; the key -1 stands for an option that names no card
// type.
FixturePack::FirmwarePart part(Types type, std::map<qint32, QString> files)
{
    FixturePack::FirmwarePart p;
    p.type = type;
    p.files = std::move(files);
    return p;
}

// Sets only type and name; the remaining fields keep the defaults of FileEntry, on which several
// expectations below rely.
FixturePack::FileEntry fileEntry(FileType type, char const* name)
{
    FixturePack::FileEntry e;
    e.type = type;
    e.name = QString::fromLatin1(name);
    return e;
}

// The pack that sampleManifest spells out as XML. A change to either needs the matching change in
// the other.
FixturePack samplePack()
{
    FixturePack pack;
    pack.formatVersion = 2;
    // 0x03050144 is written as 3.5.1 RC4. The issue 2 appears twice in the manifest, as a number
    // on PackId and as the letter C in an element of its own.
    pack.id = FixturePack::Id(packUuid, 0x03050144, 2);
    pack.name = QStringLiteral("Sample & Pack");
    pack.type = FixturePack::Testing;
    pack.author = QStringLiteral("Author");
    // A UTC time is written with a trailing Z, which keeps the expected text independent of the
    // time zone of the machine.
    pack.creationDate = QDateTime(QDate(2019, 3, 5), QTime(10, 20, 30), Qt::UTC);
    pack.organisation = QStringLiteral("Org");
    pack.machine = QStringLiteral("build-01");
    pack.creationNote = QStringLiteral("Note");
    pack.builtIn = true;

    FixturePack::FileEntry definition = fileEntry(FileType::FixtureDefinition, "00a31234.qfd");
    // The build type and its number share one value, so Beta | 3 is written as BETA3.
    definition.tilesmithVersion = SoftwareVersion(2, 1, 0, SoftwareVersion::Beta | 3);
    definition.revision = 12;
    // Written as the type Debug. The config below leaves the field alone and is written as Golden,
    // so true is the default.
    definition.golden = false;
    FixturePack::FileEntry config = fileEntry(FileType::FixtureConfig, "00a31234.qfc");
    config.tilesmithVersion = SoftwareVersion(2, 1, 4, 0);
    config.revision = 3;
    FixturePack::FileEntry fpga = fileEntry(FileType::FpgaImage, "panel.rbf");
    fpga.version = SoftwareVersion(4, 2, 1, SoftwareVersion::RC | 2);
    FixturePack::FileEntry nios = fileEntry(FileType::NiosImage, "panel.nios");
    nios.version = SoftwareVersion(4, 2, 0, 0);
    FixturePack::FileEntry profiles = fileEntry(FileType::SolvenorProfiles, "profiles.svp");
    // The order given here does not matter: the container sorts its entries, and the config is
    // written ahead of the definition.
    pack.files = {definition, config, fpga, nios, profiles};

    FixturePack::FixtureEntry panel;
    panel.key = panelKey;
    panel.fixtureClass = FixtureClass::Fixture;
    panel.name = QStringLiteral("Panel");
    // The parts keep this order in the manifest. Within a part the map sorts by card type, so the
    // option without one, at -1, comes first.
    panel.firmwareParts = {
        part(Firmware::SectionHeader::FpgaImage,
            {{-1, QStringLiteral("any.rbf")}, {3, QStringLiteral("z7.rbf")}, {4, QStringLiteral("z7p.rbf")}}),
        part(Firmware::SectionHeader::NiosFirmware, {{-1, QStringLiteral("panel.nios")}}),
        part(Types(9), {{-1, QStringLiteral("odd.bin")}}),
    };
    panel.tilesmithVersion = SoftwareVersion(2, 1, 4, 0);
    panel.revision = 5;
    panel.releaseNote = QStringLiteral("First");
    pack.fixtures[panelKey] = panel;

    // An entry without firmware parts or release note: the manifest then has no Firmware element
    // at all, but still an empty ReleaseNote.
    FixturePack::FixtureEntry sub;
    sub.key = subKey;
    sub.fixtureClass = FixtureClass::Subdevice;
    sub.name = QStringLiteral("Sub");
    sub.tilesmithVersion = SoftwareVersion(2, 1, 4, 0);
    // Set explicitly because an entry that is given no revision holds 0xFFFF.
    sub.revision = 0;
    pack.fixtures[subKey] = sub;
    return pack;
}

// Compares field by field, so a failure names the field that differs. A new field of the pack has
// to be added here for the comparison to cover it. The two containers are compared as a whole, and
// a failure there does not print their contents.
void expectSamePack(FixturePack const& actual, FixturePack const& expected)
{
    EXPECT_EQ(actual.formatVersion, expected.formatVersion);
    EXPECT_EQ(actual.id, expected.id);
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.type, expected.type);
    EXPECT_EQ(actual.author, expected.author);
    EXPECT_EQ(actual.creationDate, expected.creationDate);
    EXPECT_EQ(actual.organisation, expected.organisation);
    EXPECT_EQ(actual.machine, expected.machine);
    EXPECT_EQ(actual.creationNote, expected.creationNote);
    EXPECT_EQ(actual.builtIn, expected.builtIn);
    EXPECT_TRUE(actual.files == expected.files);
    EXPECT_TRUE(actual.fixtures == expected.fixtures);
}

// The exact output expected for samplePack, with indentation and the final line break. The first
// two files are not in the pack; the streamer adds them itself. Version texts differ by place:
// PackId and TilesmithVersion put a space before the build type, the Version of a file puts a dot
// there.
char const sampleManifest[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                              "<?StreamVersion 60?>\n"
                              "<FixturePackage FormatVersion=\"2\">\n"
                              "    <MetaData>\n"
                              "        <PackId SourceUUID=\"{0a1b2c3d-0000-4000-8000-00000000abcd}\" "
                              "FirmwareVersion=\"3.5.1 RC4\" Issue=\"2\"/>\n"
                              "        <Name>Sample &amp; Pack</Name>\n"
                              "        <BuiltIn>true</BuiltIn>\n"
                              "        <Issue>C</Issue>\n"
                              "        <Type>Testing</Type>\n"
                              "        <Author>Author</Author>\n"
                              "        <CreationSource Organisation=\"Org\" Machine=\"build-01\"/>\n"
                              "        <CreationDate>2019-03-05T10:20:30Z</CreationDate>\n"
                              "        <CreationNote>Note</CreationNote>\n"
                              "    </MetaData>\n"
                              "    <FileList>\n"
                              "        <File FileType=\"Manifest\">manifest.xml</File>\n"
                              "        <File FileType=\"Manufacturer List\">manufacturers.xml</File>\n"
                              "        <File FileType=\"Fixture Config\" Type=\"Golden\" TilesmithVersion=\"2.1.4\" "
                              "Revision=\"3\">00a31234.qfc</File>\n"
                              "        <File FileType=\"Fixture Definition\" Type=\"Debug\" TilesmithVersion=\"2.1 "
                              "BETA3\" Revision=\"12\">00a31234.qfd</File>\n"
                              "        <File FileType=\"FPGA Image\" Version=\"4.2.1.RC2\">panel.rbf</File>\n"
                              "        <File FileType=\"NIOS Image\" Version=\"4.2\">panel.nios</File>\n"
                              "        <File FileType=\"Solvenor Profiles\">profiles.svp</File>\n"
                              "    </FileList>\n"
                              "    <FixtureList>\n"
                              "        <Fixture ManufacturerId=\"0x00a3\" FamilyId=\"18\" ProductId=\"52\">\n"
                              "            <Name>Panel</Name>\n"
                              "            <Class>Fixture</Class>\n"
                              "            <Firmware>\n"
                              "                <!--FPGA-->\n"
                              "                <Part SectionType=\"1\">\n"
                              "                    <Option File=\"any.rbf\"/>\n"
                              "                    <Option CardType=\"3\" File=\"z7.rbf\"/>\n"
                              "                    <Option CardType=\"4\" File=\"z7p.rbf\"/>\n"
                              "                </Part>\n"
                              "                <!--Nios FW-->\n"
                              "                <Part SectionType=\"2\">\n"
                              "                    <Option File=\"panel.nios\"/>\n"
                              "                </Part>\n"
                              "                <!--Unknown-->\n"
                              "                <Part SectionType=\"9\">\n"
                              "                    <Option File=\"odd.bin\"/>\n"
                              "                </Part>\n"
                              "            </Firmware>\n"
                              "            <TilesmithVersion>2.1.4</TilesmithVersion>\n"
                              "            <Revision>5</Revision>\n"
                              "            <ReleaseNote>First</ReleaseNote>\n"
                              "        </Fixture>\n"
                              "        <Fixture ManufacturerId=\"0x00a3\" FamilyId=\"18\" ProductId=\"53\">\n"
                              "            <Name>Sub</Name>\n"
                              "            <Class>Subdevice</Class>\n"
                              "            <TilesmithVersion>2.1.4</TilesmithVersion>\n"
                              "            <Revision>0</Revision>\n"
                              "            <ReleaseNote></ReleaseNote>\n"
                              "        </Fixture>\n"
                              "    </FixtureList>\n"
                              "</FixturePackage>\n";

TEST(FixturePackStreamer, WritesTheManifestLayoutAndReadsItBack)
{
    FixturePack const pack = samplePack();
    QByteArray const bytes = saved(pack);
    EXPECT_EQ(bytes, QByteArray(sampleManifest));

    FixturePack back;
    auto const [ok, message] = loadInto(bytes, back);
    EXPECT_TRUE(ok) << message.toStdString();
    expectSamePack(back, pack);
    // A second save has to give the same bytes, which can reveal a difference that the comparison
    // of fields passes over.
    EXPECT_EQ(saved(back), bytes);
}

TEST(FixturePackStreamer, ReadsEveryManufacturerIdFormAndWritesHex)
{
    // All five forms give 163. 0243 is read as octal, 2 * 64 + 4 * 8 + 3, and 0x100a3 loses what
    // lies above its low 16 bits, which leaves 0x00a3.
    for (char const* id : {"0x00A3", "163", "0243", "0X00a3", "0x100a3"}) {
        SCOPED_TRACE(id);
        FixturePack const pack = loaded(60,
            QByteArray("<FixtureList><Fixture ManufacturerId=\"") + id
                + "\" FamilyId=\"18\" ProductId=\"52\"/></FixtureList>");
        // Stops here if the fixture was dropped, since begin() of an empty map must not be
        // dereferenced.
        ASSERT_EQ(pack.fixtures.size(), 1u);
        EXPECT_EQ(pack.fixtures.begin()->first, panelKey);
        EXPECT_TRUE(saved(pack).contains("<Fixture ManufacturerId=\"0x00a3\" FamilyId=\"18\" ProductId=\"52\">"));
    }
}

TEST(FixturePackStreamer, KeepsOnlyFixturesWithACompleteKeyTheLastOneWinning)
{
    // The first two fixtures lack a part of the key. The next three hold a number that counts as
    // missing: 0xffff for the manufacturer, 255 for the family, and 511, whose low byte is 255,
    // for the product. The last two share the key 1, 1, 2, and the second is written in other
    // letter case to show that element and attribute names match regardless of it.
    FixturePack const pack = loaded(60,
        "<FixtureList>"
        "<Fixture ManufacturerId=\"1\" ProductId=\"2\"><Name>no family</Name></Fixture>"
        "<Fixture FamilyId=\"1\" ProductId=\"2\"><Name>no manufacturer</Name></Fixture>"
        "<Fixture ManufacturerId=\"0xffff\" FamilyId=\"1\" ProductId=\"2\"/>"
        "<Fixture ManufacturerId=\"1\" FamilyId=\"255\" ProductId=\"2\"/>"
        "<Fixture ManufacturerId=\"1\" FamilyId=\"1\" ProductId=\"511\"/>"
        "<Fixture ManufacturerId=\"1\" FamilyId=\"1\" ProductId=\"2\">"
        "<Name>first</Name><Revision>4</Revision><ReleaseNote>old</ReleaseNote></Fixture>"
        "<fixture manufacturerid=\"1\" familyid=\"1\" productid=\"2\">"
        "<NAME>second</NAME><Class>Root Node</Class></fixture>"
        "</FixtureList>");
    ASSERT_EQ(pack.fixtures.size(), 1u);
    FixturePack::FixtureEntry const& entry = pack.fixtures.at(FixTemplateKey(1, 1, 2));
    EXPECT_EQ(entry.name, QStringLiteral("second"));
    EXPECT_EQ(entry.fixtureClass, FixtureClass::RootNode);
    // The later entry gives no revision, so the 4 of the earlier one must not shine through.
    EXPECT_EQ(entry.revision, 0xFFFF) << "every field of the earlier entry is replaced";
    EXPECT_TRUE(entry.releaseNote.isEmpty());
}

TEST(FixturePackStreamer, ReadsMetadataValuesAsTheManifestGivesThem)
{
    struct Case {
        char const* name;
        QByteArray metadata;
        std::function<void(FixturePack const&)> check;
    };
    // The issue can come from the PackId attribute or from the Issue element, and the one read
    // last wins: attribute 4 followed by B gives 1, while B followed by attribute 260 gives 4, the
    // low byte of 260. The attribute 70000 gives 0 and not its low byte 112, so a number that
    // large is treated as unreadable instead of being narrowed.
    Case const cases[] = {
        {"lower-case issue letter", "<Issue>a</Issue>",
            [](FixturePack const& p) {
                EXPECT_EQ(p.id.issue, 255);
                // An issue without a letter is written as a hash sign, so the lower-case letter of
                // the input is not kept.
                EXPECT_TRUE(saved(p).contains("<Issue>#</Issue>"));
            }},
        {"empty issue", "<Issue/>", [](FixturePack const& p) { EXPECT_EQ(p.id.issue, 255); }},
        {"issue element after the attribute", "<PackId Issue=\"4\"/><Issue>B</Issue>",
            [](FixturePack const& p) { EXPECT_EQ(p.id.issue, 1); }},
        {"issue attribute after the element", "<Issue>B</Issue><PackId Issue=\"260\"/>",
            [](FixturePack const& p) { EXPECT_EQ(p.id.issue, 4); }},
        {"issue attribute too large", "<PackId Issue=\"70000\"/>",
            [](FixturePack const& p) { EXPECT_EQ(p.id.issue, 0); }},
        {"capital True is not built in", "<BuiltIn>True</BuiltIn>",
            [](FixturePack const& p) {
                // The value must be exactly true in lower case, although the element name may be
                // in either case. A pack that is not built in is saved without the element.
                EXPECT_FALSE(p.builtIn);
                EXPECT_FALSE(saved(p).contains("BuiltIn"));
            }},
        {"built in", "<builtin>true</builtin>", [](FixturePack const& p) { EXPECT_TRUE(p.builtIn); }},
        {"unknown type", "<Type>golden</Type>", [](FixturePack const& p) { EXPECT_EQ(int(p.type), -1); }},
        {"unreadable pack id",
            "<PackId SourceUUID=\"nope\" FirmwareVersion=\"three\">ignored<x/></PackId><Name>n</Name>",
            [](FixturePack const& p) {
                // A bad UUID or firmware version does not fail the load. The firmware becomes 0,
                // which differs from the all-ones word of a default id. The text and child inside
                // PackId are skipped, so the Name after it is still read.
                EXPECT_TRUE(p.id.uuid.isNull());
                EXPECT_EQ(p.id.firmwareVersion, 0u);
                EXPECT_EQ(p.name, QStringLiteral("n"));
            }},
        {"uuid without braces",
            "<PackId SourceUUID=\"0a1b2c3d-0000-4000-8000-00000000abcd\" FirmwareVersion=\"3.6.0.DEBUG4\"/>",
            [](FixturePack const& p) {
                EXPECT_EQ(p.id.uuid, packUuid);
                // The build type may follow a dot as well as a space, and a written zero patch
                // changes nothing: the bytes are 03, 06, 00 and C4, the last being DEBUG with
                // number 4.
                EXPECT_EQ(p.id.firmwareVersion, 0x030600C4u);
            }},
        {"creation source", "<CreationSource Machine=\"m\" Organisation=\"o\" Other=\"x\"><skipped/></CreationSource>",
            [](FixturePack const& p) {
                // The attributes may come in either order; an unknown attribute and a child
                // element are passed over.
                EXPECT_EQ(p.machine, QStringLiteral("m"));
                EXPECT_EQ(p.organisation, QStringLiteral("o"));
            }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(loaded(60, "<MetaData>" + c.metadata + "</MetaData>"));
    }

    EXPECT_EQ(loaded(60, QByteArray()).formatVersion, 2);
    FixturePack badVersion;
    // An empty root element is enough for a successful load. A format version that is no number
    // reads as 0, and 65537 keeps its low 16 bits, which is 1.
    EXPECT_TRUE(loadInto("<FixturePackage FormatVersion=\"two\"/>", badVersion).first);
    EXPECT_EQ(badVersion.formatVersion, 0);
    FixturePack wideVersion;
    EXPECT_TRUE(loadInto("<FixturePackage FormatVersion=\"65537\"/>", wideVersion).first);
    EXPECT_EQ(wideVersion.formatVersion, 1);
}

TEST(FixturePackStreamer, CreationDateFormFollowsTheStreamVersion)
{
    // A QDateTime made without a time specification is in local time, which is also how a date
    // text without a zone is read.
    QDateTime const localDate(QDate(2019, 3, 5), QTime(10, 20, 30));
    struct Case {
        int version;
        char const* text;
        QDateTime expected;
    };
    // Version 56 is the first to use the ISO form, and 55 the last to use the form with the month
    // written out. Neither form is accepted on the other side of that line. A date that cannot be
    // read stays invalid without failing the load, as loaded() would report.
    Case const cases[] = {
        {60, "2019-03-05T10:20:30", localDate},
        {56, "2019-03-05T10:20:30", localDate},
        {55, "2019-03-05T10:20:30", QDateTime()},
        {50, "5 March 2019 10:20:30", localDate},
        {0, "5 March 2019 10:20:30", localDate},
        {56, "5 March 2019 10:20:30", QDateTime()},
        {60, "yesterday", QDateTime()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + c.text);
        FixturePack const pack
            = loaded(c.version, QByteArray("<MetaData><CreationDate>") + c.text + "</CreationDate></MetaData>");
        // Validity is compared by itself because the dates are compared only when one is expected.
        EXPECT_EQ(pack.creationDate.isValid(), c.expected.isValid());
        if (c.expected.isValid()) {
            EXPECT_EQ(pack.creationDate, c.expected);
        }
    }
}

TEST(FixturePackStreamer, FileListDropsTheImpliedFilesAndDuplicates)
{
    // The first two files are dropped by their type, whatever name they carry. The second a.rbf
    // repeats type and name of the first and is dropped as well. The file without a type is kept,
    // which makes three entries.
    FixturePack const pack = loaded(60,
        "<FileList>"
        "<File FileType=\"manifest\">other.xml</File>"
        "<File FileType=\"Manufacturer List\">m.xml</File>"
        "<File FileType=\"FPGA Image\" Version=\"1.2\" Revision=\"70000\" Type=\"golden\">a.rbf</File>"
        "<File FileType=\"FPGA Image\" Version=\"9.9\">a.rbf</File>"
        "<File FileType=\"no such type\" Revision=\"7\">x.bin</File>"
        "<File>untyped.bin</File>"
        "</FileList>");
    ASSERT_EQ(pack.files.size(), 3u);
    FixturePack::FileEntry const& image = *pack.files.begin();
    EXPECT_EQ(image.type, FileType::FpgaImage);
    EXPECT_EQ(image.name, QStringLiteral("a.rbf"));
    EXPECT_EQ(image.version, SoftwareVersion(1, 2, 0, 0)) << "the first of two equal entries stays";
    // The revision 70000 does not fit and reads as 0.
    EXPECT_EQ(image.revision, 0);
    // The value golden in lower case is not taken as Golden. As the default is true, a false here
    // also proves that the attribute was read.
    EXPECT_FALSE(image.golden) << "any attribute is read, whatever the file type";
    // The file without a type has the same type value, -1, as this one. The name then decides, and
    // untyped.bin sorts before x.bin.
    FixturePack::FileEntry const& unknown = *pack.files.rbegin();
    EXPECT_EQ(int(unknown.type), -1) << "an unknown type sorts last, as an unsigned number";
    EXPECT_EQ(unknown.name, QStringLiteral("x.bin"));
    EXPECT_EQ(unknown.revision, 7);

    // The two implied files are written anew with fixed names and ahead of the others, so the
    // names they had in the input are gone.
    QByteArray const bytes = saved(pack);
    int const manifestAt = bytes.indexOf("<File FileType=\"Manifest\">manifest.xml</File>");
    int const listAt = bytes.indexOf("<File FileType=\"Manufacturer List\">manufacturers.xml</File>");
    int const imageAt = bytes.indexOf("a.rbf");
    // indexOf gives -1 for text that is absent. With this check first, the two comparisons after
    // it also prove that the other entries are present.
    EXPECT_GE(manifestAt, 0);
    EXPECT_LT(manifestAt, listAt);
    EXPECT_LT(listAt, imageAt);
    EXPECT_FALSE(bytes.contains("other.xml"));
}

TEST(FixturePackStreamer, OldManifestsGiveFirmwarePartsAsElements)
{
    // The fixture carries both forms at once, the old Nios and Fpga elements and the newer
    // Firmware element, so each version shows which form it reads and which it ignores.
    QByteArray const fixture = "<FixtureList><Fixture ManufacturerId=\"0x00a3\" FamilyId=\"18\" ProductId=\"52\">"
                               "<Nios>n.elf</Nios><Fpga>f.rbf</Fpga>"
                               "<Firmware><Part SectionType=\"4\"><Option File=\"q.bin\"/></Part></Firmware>"
                               "</Fixture></FixtureList>";
    // Without a version, and up to 45, the old elements become parts in the order they appear, and
    // Firmware is ignored. A configuration part is added whose file name is built from the key:
    // 00a3, 12 and 34 give 00a31234.qfc.
    for (int const version : {-1, 0, 45}) {
        SCOPED_TRACE(version);
        FixturePack const pack = loaded(version, fixture);
        ASSERT_EQ(pack.fixtures.size(), 1u);
        EXPECT_EQ(pack.fixtures.at(panelKey).firmwareParts,
            (std::vector<FixturePack::FirmwarePart>{
                part(Firmware::SectionHeader::NiosFirmware, {{-1, QStringLiteral("n.elf")}}),
                part(Firmware::SectionHeader::FpgaImage, {{-1, QStringLiteral("f.rbf")}}),
                part(Firmware::SectionHeader::Configuration, {{-1, QStringLiteral("00a31234.qfc")}}),
            }));
    }
    // From 46 on only the Firmware element counts, and no configuration part is added.
    FixturePack const current = loaded(46, fixture);
    EXPECT_EQ(current.fixtures.at(panelKey).firmwareParts,
        (std::vector<FixturePack::FirmwarePart>{
            part(Firmware::SectionHeader::QuibFirmware, {{-1, QStringLiteral("q.bin")}})}));
}

TEST(FixturePackStreamer, ReadsFirmwareOptionsByCardType)
{
    // An option without a card type goes under -1, and a card type that is no number goes under 0.
    // Of the two options for card type 3 the first stays. The unknown element and the options
    // without a file are ignored. In the second part 4294967295 is all ones in 32 bits, which is
    // -1 as a qint32, so it means the same as no card type.
    FixturePack const pack = loaded(60,
        "<FixtureList><Fixture ManufacturerId=\"0x00a3\" FamilyId=\"18\" ProductId=\"52\">"
        "<Firmware>"
        "<Part SectionType=\"1\"><Option File=\"any.rbf\"/><Option CardType=\"3\" File=\"a.rbf\"/>"
        "<Option CardType=\"3\" File=\"b.rbf\"/><Option CardType=\"z\" File=\"c.rbf\"/><Unknown/>"
        "<Option CardType=\"4\"/></Part>"
        "<Part SectionType=\"3\"><Option CardType=\"4294967295\" File=\"cfg\"/><Option/></Part>"
        "</Firmware></Fixture></FixtureList>");
    EXPECT_EQ(pack.fixtures.at(panelKey).firmwareParts,
        (std::vector<FixturePack::FirmwarePart>{
            part(Firmware::SectionHeader::FpgaImage,
                {{-1, QStringLiteral("any.rbf")}, {0, QStringLiteral("c.rbf")}, {3, QStringLiteral("a.rbf")}}),
            part(Firmware::SectionHeader::Configuration, {{-1, QStringLiteral("cfg")}}),
        }));
}

TEST(FixturePackStreamer, RefusesBrokenFirmwarePartsAndKeys)
{
    struct Case {
        char const* name;
        QByteArray fixtureContent;
        char const* message;
    };
    // A section type of 0, a word and a number past one byte are all reported as missing; 257 is
    // not narrowed to 1, which would be a valid type. The all-ones card type is an error in a part
    // of type 1, while the previous test reads it in a part of type 3. A File attribute that is
    // present but empty is an error too, unlike one that is absent.
    Case const cases[] = {
        {"part without section type", "<Firmware><Part><Option File=\"a\"/></Part></Firmware>",
            "Section type is missing from firmware part."},
        {"section type 0", "<Firmware><Part SectionType=\"0\"/></Firmware>",
            "Section type is missing from firmware part."},
        {"section type not a number", "<Firmware><Part SectionType=\"fpga\"/></Firmware>",
            "Section type is missing from firmware part."},
        {"section type wider than a byte", "<Firmware><Part SectionType=\"257\"/></Firmware>",
            "Section type is missing from firmware part."},
        {"all-ones card type of an FPGA part",
            "<Firmware><Part SectionType=\"1\"><Option CardType=\"4294967295\" File=\"a\"/></Part></Firmware>",
            "Card type for firmware part \"1\" is invalid."},
        {"empty file", "<Firmware><Part SectionType=\"2\"><Option File=\"\"/></Part></Firmware>",
            "File option is missing from firmware part \"2\"."},
        {"bad family id", "", "Invalid attribute FamilyId in  got: x"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the last case spoils the key; the others keep a good key, so their error can only
        // come from the firmware part.
        QByteArray const family = QByteArray(c.name) == "bad family id" ? "x" : "18";
        // A pack of a legacy firmware version: its tool versions are still
        // filled in after the error.
        QByteArray const content = "<MetaData><PackId SourceUUID=\"" + packUuid.toString().toLatin1()
            + "\" FirmwareVersion=\"3.4\"/></MetaData>"
              "<FileList><File FileType=\"FPGA Image\">a.rbf</File></FileList>"
              "<FixtureList><Fixture ManufacturerId=\"1\" FamilyId=\"1\" ProductId=\"1\"/>"
              "<Fixture ManufacturerId=\"0x00a3\" FamilyId=\""
            + family + "\" ProductId=\"52\">" + c.fixtureContent
            + "</Fixture><Fixture ManufacturerId=\"2\" FamilyId=\"2\" ProductId=\"2\"/></FixtureList>";
        // The broken fixture stands between two good ones. The one before it must be in the pack
        // afterwards and the one after it must not.
        FixturePack pack;
        auto const [ok, message] = loadInto(manifest(60, content), pack);
        EXPECT_FALSE(ok);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_EQ(pack.fixtures.count(FixTemplateKey(2, 2, 2)), 0u) << "reading stops at the error";
        // Checked with ASSERT because at() throws for a key that is not there.
        ASSERT_EQ(pack.fixtures.count(FixTemplateKey(1, 1, 1)), 1u);
        EXPECT_EQ(pack.fixtures.at(FixTemplateKey(1, 1, 1)).tilesmithVersion, SoftwareVersion(3, 4, 0, 0));
        ASSERT_EQ(pack.files.size(), 1u);
        EXPECT_EQ(pack.files.begin()->tilesmithVersion, SoftwareVersion(3, 4, 0, 0));
    }
}

TEST(FixturePackStreamer, LegacyPackVersionsLendTheirVersionToUnversionedEntries)
{
    struct Case {
        char const* version;
        bool legacy;
    };
    // The cases sit on both sides of each limit. Versions up to 3.5.0 are legacy with any build
    // type listed here. For 3.5.1 the DEBUG builds and the BETA builds below 3 are legacy, but
    // BETA3, RC1 and the release are not. For 3.6 only DEBUG1 to DEBUG19 are legacy; DEBUG0,
    // DEBUG20 and the other build types are not, nor are 3.6.1 and 3.7.
    Case const cases[] = {
        {"0.0", true},
        {"2.9.9 DEBUG3", true},
        {"3.0", true},
        {"3.4.7 RC1", true},
        {"3.5", true},
        {"3.5.0 DEBUG9", true},
        {"3.5.0 RC2", true},
        {"3.5.1", false},
        {"3.5.1 DEBUG7", true},
        {"3.5.1 BETA0", true},
        {"3.5.1 BETA2", true},
        {"3.5.1 BETA3", false},
        {"3.5.1 RC1", false},
        {"3.5.2 DEBUG1", false},
        {"3.6", false},
        {"3.6 DEBUG0", false},
        {"3.6 DEBUG1", true},
        {"3.6 DEBUG19", true},
        {"3.6 DEBUG20", false},
        {"3.6 BETA5", false},
        {"3.6 RC1", false},
        {"3.6.1 DEBUG5", false},
        {"3.7 DEBUG5", false},
        {"4.0", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        SoftwareVersion const version = SoftwareVersion::fromString(QString::fromLatin1(c.version));
        // The rule is tested by itself first and then through a load, so a failure shows whether
        // the rule or its use is at fault.
        EXPECT_EQ(FixturePackStreamer::hasLegacyToolVersions(version), c.legacy);

        FixturePack const pack = loaded(60,
            QByteArray("<MetaData><PackId FirmwareVersion=\"") + c.version
                + "\"/></MetaData>"
                  "<FileList><File FileType=\"Fixture Config\" TilesmithVersion=\"0.0 DEBUG3\">c.qfc</File>"
                  "<File FileType=\"Fixture Definition\" TilesmithVersion=\"0.0.1\">d.qfd</File></FileList>"
                  "<FixtureList><Fixture ManufacturerId=\"1\" FamilyId=\"1\" ProductId=\"1\">"
                  "<TilesmithVersion>0.0</TilesmithVersion></Fixture>"
                  "<Fixture ManufacturerId=\"1\" FamilyId=\"1\" ProductId=\"2\">"
                  "<TilesmithVersion>2.0</TilesmithVersion></Fixture></FixtureList>");
        // A tool version of 0.0 counts as no version. A legacy pack replaces it with its own, so
        // with 3.4.7 RC1 the first fixture gets 3.4.7 RC1; otherwise it stays zero. The second
        // fixture has 2.0 and keeps it in both cases.
        SoftwareVersion const unversioned = c.legacy ? version : SoftwareVersion();
        EXPECT_EQ(pack.fixtures.at(FixTemplateKey(1, 1, 1)).tilesmithVersion, unversioned);
        EXPECT_EQ(pack.fixtures.at(FixTemplateKey(1, 1, 2)).tilesmithVersion, SoftwareVersion(2, 0, 0, 0));
        ASSERT_EQ(pack.files.size(), 2u);
        // The config file sorts first. Its 0.0 DEBUG3 also counts as no version, since the build
        // does not matter, and it is kept as it stands only when the pack is not legacy.
        EXPECT_EQ(pack.files.begin()->tilesmithVersion,
            c.legacy ? version : SoftwareVersion(0, 0, 0, SoftwareVersion::Debug | 3));
        // A patch number alone makes 0.0.1 a real version, which is not replaced.
        EXPECT_EQ(pack.files.rbegin()->tilesmithVersion, SoftwareVersion(0, 0, 1, 0));
    }
}

TEST(FixturePackStreamer, ReadingAddsToWhatThePackHolds)
{
    FixturePack pack = samplePack();
    // The pack already holds five files and two fixtures. The file list inside the unknown element
    // is skipped along with it, so hidden.nios is not added and the count grows by one only.
    auto const [ok, message]
        = loadInto(manifest(60,
                       "<FileList><File FileType=\"NIOS Image\">extra.nios</File></FileList>"
                       "<FixtureList><Fixture ManufacturerId=\"9\" FamilyId=\"9\" ProductId=\"9\"/></FixtureList>"
                       "<Unknown><FileList><File FileType=\"NIOS Image\">hidden.nios</File></FileList></Unknown>"),
            pack);
    EXPECT_TRUE(ok) << message.toStdString();
    EXPECT_EQ(pack.files.size(), samplePack().files.size() + 1);
    EXPECT_EQ(pack.fixtures.size(), 3u);
    // The manifest has no metadata, and the values already in the pack stay as they were.
    EXPECT_EQ(pack.name, samplePack().name);
}

TEST(FixturePackStreamer, MalformedManifestsFailCleanly)
{
    QByteArray const whole = saved(samplePack());
    // The cuts run from an empty document to one that lacks little more than its closing root tag.
    // That tag and the line break after it take 18 characters, so cutting 20 removes the whole tag
    // and the document stays unfinished.
    for (int const length : {0, 10, 60, 200, 900, int(whole.size()) - 20}) {
        SCOPED_TRACE(length);
        // A new pack for each cut, because a failed load can leave entries behind.
        FixturePack pack;
        auto const [ok, message] = loadInto(whole.left(length), pack);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(message.isEmpty());
    }
    FixturePack pack;
    // This document is well-formed XML, but Name may hold text only. A child element in it fails
    // the load, whereas the children of PackId and CreationSource are skipped.
    EXPECT_FALSE(loadInto(manifest(60, "<MetaData><Name>a<b/></Name></MetaData>"), pack).first);
}

} // namespace
