/*
 * Checks the defaults of a fixture pack, its conversions between enum values and text, the bundle
 * format chosen from a path, the uniqueness rules of its containers, and the binary form of a
 * fixture entry. The binary tests pass the same 502 to bytesWritten and readFrom, so an entry is
 * saved and loaded back under one setting. The expected bytes are spelled out in hex, which pins
 * the layout itself and not just that save and load agree.
 */
#include <halcyte_objects/fixture_pack/fixture_pack.h>

#include <halcyte_objects/vocabulary/file_type.h>

#include <gorvik_core/io/tag_registry.h>

#include "../data_model/versioned_stream.h"

#include <qt_printers.h>

#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

TEST(FixturePack, NewPackHoldsTheDefaults)
{
    FixturePack const pack;
    // Unset numbers are marked with all bits set: 0xFFFF for the 16-bit ones and -1 for the enums,
    // which are cast to int because no enumerator is compared here.
    EXPECT_EQ(pack.formatVersion, 0xFFFF);
    EXPECT_EQ(pack.id, FixturePack::Id());
    EXPECT_EQ(int(pack.type), -1);
    EXPECT_FALSE(pack.creationDate.isValid());
    EXPECT_FALSE(pack.builtIn);
    EXPECT_TRUE(pack.files.empty());
    EXPECT_TRUE(pack.fixtures.empty());
    EXPECT_TRUE(pack.manufacturers.empty());

    FixturePack::FileEntry const file;
    EXPECT_EQ(int(file.type), -1);
    EXPECT_EQ(file.revision, 0xFFFF);
    EXPECT_TRUE(file.golden);
}

TEST(FixturePack, NamesItsFilesTypesAndFirmwareParts)
{
    using File = FixturePack::GeneratedFile;
    struct FileCase {
        File file;
        char const* name;
    };
    // The last two rows are values without a file name, one above the named range and one below
    // it; both must give the placeholder text.
    FileCase const files[] = {
        {File::Manifest, "manifest.xml"},
        {File::Manufacturers, "manufacturers.xml"},
        {File::RevisionLog, "revision_log.xml"},
        {File::ReleaseReport, "release_report.txt"},
        {File::Changes, "changes.txt"},
        {File(5), "???"},
        {File(-1), "???"},
    };
    for (FileCase const& c : files)
        EXPECT_EQ(FixturePack::fileName2Str(c.file), QString::fromLatin1(c.name));

    EXPECT_EQ(FixturePack::typeStr(FixturePack::Golden), QStringLiteral("Golden"));
    EXPECT_EQ(FixturePack::typeStr(FixturePack::Testing), QStringLiteral("Testing"));
    // Both values without a name become "N/A", so the text can't tell 7 from -1.
    EXPECT_EQ(FixturePack::typeStr(FixturePack::Type(7)), QStringLiteral("N/A"));
    EXPECT_EQ(FixturePack::typeStr(FixturePack::Type(-1)), QStringLiteral("N/A"));
    EXPECT_EQ(FixturePack::strToType(QStringLiteral("Golden")), FixturePack::Golden);
    EXPECT_EQ(FixturePack::strToType(QStringLiteral("Testing")), FixturePack::Testing);
    // Matching is case sensitive, and text that names no type gives -1. A Type(7) written as "N/A"
    // would therefore be read back as -1.
    EXPECT_EQ(int(FixturePack::strToType(QStringLiteral("golden"))), -1);
    EXPECT_EQ(int(FixturePack::strToType(QStringLiteral("N/A"))), -1);

    // Indexed by the numeric section type, so the order of the strings matters. The types 0 and 7
    // at the two ends share "Unknown".
    char const* const parts[]
        = {"Unknown", "FPGA", "Nios FW", "Config", "Quib FW", "Quib Graphics", "Quib Blobs", "Unknown"};
    for (int type = 0; type <= 7; ++type)
        EXPECT_EQ(
            FixturePack::firmwarePartToString(Firmware::SectionHeader::Types(type)), QString::fromLatin1(parts[type]));
}

TEST(FixturePack, BundleFormatFollowsTheSuffixExactly)
{
    struct Case {
        char const* path;
        FixturePack::BundleFormat format;
        FileType type;
    };
    // Only a last suffix of exactly "qfpz" selects the compressed form. "pack.tar.qfpz" qualifies,
    // while the upper case "QFPZ" and a path with no suffix fall back to Qfp.
    Case const cases[] = {
        {"/packs/pack.qfpz", FixturePack::Qfpz, FileType::CompressedFixturePack},
        {"/packs/pack.qfp", FixturePack::Qfp, FileType::FixturePack},
        {"/packs/pack.QFPZ", FixturePack::Qfp, FileType::FixturePack},
        {"/packs/pack.tar.qfpz", FixturePack::Qfpz, FileType::CompressedFixturePack},
        {"/packs/pack", FixturePack::Qfp, FileType::FixturePack},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path);
        QFileInfo const info(QString::fromLatin1(c.path));
        EXPECT_EQ(FixturePack::getFileFormatFromFileInfo(info), c.format);
        EXPECT_EQ(FixturePack::getFileTypeFromFileInfo(info), c.type);
    }
}

TEST(FixturePack, FilesAreOrderedByUnsignedTypeThenNameAndHeldOnce)
{
    // Sets just the type and name, so the revision keeps its default of 0xFFFF, which the last
    // check relies on.
    auto const entry = [](FileType type, char const* name) {
        FixturePack::FileEntry e;
        e.type = type;
        e.name = QString::fromLatin1(name);
        return e;
    };
    FixturePack pack;
    // Inserted in nearly the reverse of the expected order, so the result can't come from
    // insertion order.
    pack.files.insert(entry(FileType(-1), "z"));
    pack.files.insert(entry(FileType::NiosImage, "b"));
    pack.files.insert(entry(FileType::FpgaImage, "b"));
    pack.files.insert(entry(FileType::FpgaImage, "a"));
    FixturePack::FileEntry duplicate = entry(FileType::FpgaImage, "a");
    // The differing revision shows which of the two equal entries the set kept: the insert is
    // refused and 0xFFFF stays, not 3.
    duplicate.revision = 3;
    pack.files.insert(duplicate);

    std::vector<QString> order;
    for (FixturePack::FileEntry const& file : pack.files)
        order.push_back(QString::number(int(file.type)) + QLatin1Char(':') + file.name);
    // Type 8 comes before 10, and "a" before "b" within type 8. Type -1 sorts last because it is
    // compared as unsigned, where it is the largest value.
    EXPECT_EQ(order,
        (std::vector<QString>{
            QStringLiteral("8:a"), QStringLiteral("8:b"), QStringLiteral("10:b"), QStringLiteral("-1:z")}));
    EXPECT_EQ(pack.files.begin()->revision, 0xFFFF) << "the first entry of a type and name stays";
}

TEST(FixturePack, ManufacturerNamesAreUniqueOnBothSides)
{
    ManufacturerMap names;
    EXPECT_TRUE(names.insert(ManufacturerMap::value_type(7, QStringLiteral("Seven"))).second);
    // Refused because id 7 is taken, although the name is new. The next insert is refused for the
    // opposite reason: id 8 is free but the name is not.
    EXPECT_FALSE(names.insert(ManufacturerMap::value_type(7, QStringLiteral("Other"))).second);
    EXPECT_FALSE(names.insert(ManufacturerMap::value_type(8, QStringLiteral("Seven"))).second);
    // Stops the test on a wrong size, since the lookups below throw when their key is absent.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names.left.at(7), QStringLiteral("Seven"));
    EXPECT_EQ(names.right.at(QStringLiteral("Seven")), 7u);
}

TEST(FixturePackFixtureEntry, BinaryFormCarriesKeyBytesNameVersionRevisionAndNote)
{
    FixturePack::FixtureEntry entry;
    entry.key = FixTemplateKey(0x00A3, 0x12, 0x34);
    // Each value is stored in a single byte, so 300 and -1 are chosen because they don't fit: 300
    // is 0x12C and keeps 0x2C, and -1 becomes 0xFF.
    entry.reserved = {{1, 300, -1}};
    entry.fixtureClass = FixtureClass::RootNode;
    entry.name = QStringLiteral("P");
    entry.tilesmithVersion = SoftwareVersion(1, 2, 3, SoftwareVersion::Debug | 5);
    entry.revision = 7;
    entry.releaseNote = QStringLiteral("n");
    FixturePack::FirmwarePart part;
    part.type = Firmware::SectionHeader::FpgaImage;
    part.files[-1] = QStringLiteral("image.bin");
    entry.firmwareParts.push_back(part);

    QByteArray const bytes = bytesWritten(502, [&entry](OutStream& out) { entry.save(out); });
    // Numbers are big-endian. The tag 0095 comes first, then the key with its second part ahead of
    // the first: 12, 00a3, 34. Three reserved bytes and the class byte follow. Each string is a
    // byte count and UTF-16 text, so "P" is 00000002 0050. The firmware part adds no bytes.
    EXPECT_EQ(bytes,
        QByteArray::fromHex("0095"
                            "12"
                            "00a3"
                            "34"
                            "01"
                            "2c"
                            "ff"
                            "01"
                            "00000002"
                            "0050"
                            "010203c5"
                            "0007"
                            "00000002"
                            "006e"));

    FixturePack::FixtureEntry back;
    EXPECT_EQ(readFrom(bytes, 502, [&back](InStream& in) { back.load(in); }), 0);
    // The loaded entry equals the original except where the binary form loses data: the reserved
    // values return as unsigned bytes, 44 and 255, and the firmware parts are gone.
    FixturePack::FixtureEntry expected = entry;
    expected.reserved = {{1, 44, 255}};
    expected.firmwareParts.clear();
    EXPECT_TRUE(back == expected);
}

TEST(FixturePackFixtureEntry, DefaultClassComesBackAs255)
{
    // The registry hands back a pointer that the test must own, and the cast is valid because the
    // same type is requested by typeid.
    std::unique_ptr<FixturePack::FixtureEntry> const made(
        static_cast<FixturePack::FixtureEntry*>(TagRegistry::makeObjectAs(2000, typeid(FixturePack::FixtureEntry))));
    EXPECT_EQ(made->getInstanceTag(), 2000u);
    EXPECT_EQ(made->key, FixTemplateKey());
    EXPECT_EQ(int(made->fixtureClass), -1);
    EXPECT_EQ(made->revision, 0xFFFF);

    QByteArray const bytes = bytesWritten(502, [&made](OutStream& out) { made->save(out); });
    FixturePack::FixtureEntry back;
    readFrom(bytes, 502, [&back](InStream& in) { back.load(in); });
    // The class -1 is written as the byte 0xFF and read back unsigned, so a default entry doesn't
    // survive a round trip unchanged.
    EXPECT_EQ(int(back.fixtureClass), 255);
    EXPECT_EQ(back.reserved, (std::array<qint32, 3>{{255, 255, 255}}));
}

TEST(FixturePackFixtureEntry, TruncatedOrMistaggedStreamsFail)
{
    FixturePack::FixtureEntry entry;
    entry.key = FixTemplateKey(1, 2, 3);
    entry.name = QStringLiteral("name");
    QByteArray const bytes = bytesWritten(502, [&entry](OutStream& out) { entry.save(out); });

    QByteArray wrongTag = bytes;
    // Changes the low byte of the leading tag from 0x95 to 0x96. The write detaches this copy, so
    // the original bytes stay intact for the truncated cases.
    wrongTag[1] = char(0x96);
    // One stream lacks only its final byte, and one ends after the tag and a single key byte.
    for (QByteArray const& damaged : {bytes.left(bytes.size() - 1), bytes.left(3), wrongTag}) {
        SCOPED_TRACE(damaged.toHex().toStdString());
        FixturePack::FixtureEntry back;
        EXPECT_THROW(readFrom(damaged, 502,
                         [&back](InStream& in) {
                             // Load and checkState share one lambda, so the test passes whichever
                             // of them throws.
                             back.load(in);
                             in.checkState();
                         }),
            std::runtime_error);
    }
}

} // namespace
