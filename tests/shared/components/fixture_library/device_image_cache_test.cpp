#include <fixture_library/device_image_cache.h>
#include <fixture_library/device_image_pack_source.h>
#include <fixture_library/fix_and_pack_key.h>
#include <fixture_library/kestrand_panel_type_map.h>
#include <fixture_library/panel_image_blob.h>
#include <fixture_library/panel_image_ref.h>

#include "../halcyte_objects/firmware/firmware_test_helpers.h"
#include "library_test_packs.h"

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/hardware/card_type.h>

#include <qt_printers.h>

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using LibraryTestPacks::packId;
using Types = Firmware::SectionHeader::Types;

FixTemplateKey const panelKey(0x0200, 3, 1);
FixTemplateKey const quibKey(812, 0xFF, 7);

struct Part {
    Types type;
    QByteArray bytes;
};

// Packs by id and a winner per key, as the owning library would answer.
class FakeLibrary : public DeviceImagePackSource
{
public:
    FixturePack const* getPack(FixturePackId const& id) const override
    {
        auto const found = packs.find(id);
        return found == packs.end() ? nullptr : &found->second;
    }
    FixturePackId getWinningPackId(FixTemplateKey const& key) const override
    {
        auto const found = winners.find(key);
        return found == winners.end() ? FixturePackId() : found->second;
    }

    std::map<FixturePackId, FixturePack> packs;
    std::map<FixTemplateKey, FixturePackId> winners;
};

class DeviceImageCacheTest : public ::testing::Test
{
protected:
    // A pack folder holding one file per part, every part for every card type.
    FixturePack& addPack(FixturePackId const& id, std::vector<Part> const& parts, quint16 revision = 7,
        int declaredParts = -1)
    {
        FixturePack& pack = m_library.packs[id];
        pack.id = id;
        pack.name = QStringLiteral("Pack %1").arg(m_library.packs.size());
        pack.formatVersion = 1;
        QString const folder = m_dir.filePath(id.uuid.toString(QUuid::WithoutBraces) + QString::number(id.firmwareVersion));
        QDir().mkpath(folder);
        pack.folder = QDir(folder);
        FixturePack::FixtureEntry entry;
        entry.key = panelKey;
        entry.tilesmithVersion = SoftwareVersion(4, 1, 0, 0);
        entry.revision = revision;
        int index = 0;
        for (Part const& part : parts) {
            QString const name = QStringLiteral("part%1.bin").arg(index++);
            QFile file(pack.folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(part.bytes);
            FixturePackFirmwarePart firmwarePart;
            firmwarePart.type = part.type;
            firmwarePart.files[-1] = name;
            entry.firmwareParts.push_back(firmwarePart);
        }
        if (declaredParts >= 0)
            entry.firmwareParts.resize(std::size_t(declaredParts));
        pack.fixtures[panelKey] = entry;
        return pack;
    }

    void sync(FixturePackId const& id, FixTemplateKey const& key = panelKey)
    {
        m_cache.syncFixFromPack(FixAndPackKey(key, id), m_library.packs.at(id));
    }

    QByteArray image(FixTemplateKey const& key, CardType card, std::optional<QString>* error = nullptr)
    {
        PanelImageRef ref;
        std::optional<QString> const result = m_cache.getPanelImageRef(key, ref, card);
        if (error)
            *error = result;
        if (result)
            return QByteArray();
        return ref.image()->readAll();
    }

    void writePackage(QByteArray const& bytes)
    {
        QFile file(m_dir.path() + QStringLiteral("/quib_package.fw"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir m_dir;
    FakeLibrary m_library;
    DeviceImageCache m_cache{m_library, m_dir.path()};
};

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(value, reinterpret_cast<uchar*>(bytes.data()));
    return bytes;
}

// CRC-32 over 0x04C11DB7, most significant bit first, seed 0, no final
// inversion; written out here so that the test does not lean on the code under test.
quint32 crc(QByteArray const& data)
{
    quint32 value = 0;
    for (char c : data) {
        value ^= quint32(quint8(c)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x80000000u) ? (value << 1) ^ 0x04C11DB7u : value << 1;
    }
    return value;
}

TEST_F(DeviceImageCacheTest, RawImageHeaderAndSectionsByteForByte)
{
    ASSERT_EQ(crc("123456789"), 0x89A1897Fu); // the check value of the written-out CRC
    QByteArray const fpga("FPGA-IMAGE", 10);
    QByteArray const nios("NIOS", 4);
    QByteArray const config("CFG-123", 7);
    // Handed over in another order than their types: records sit by type,
    // destinations follow the given order.
    DeviceImageCache::Sections const sections{
        {Types::NiosFirmware, nios}, {Types::FpgaImage, fpga}, {Types::Configuration, config}};
    DeviceImageCache::DeviceImageCacheEntry entry;
    ASSERT_EQ(m_cache.assembleInternalImageBlobFromRawFiles(sections, entry, CardType::Z7), std::nullopt);
    QByteArray const& bytes = entry.blobs.at(CardType::Z7)->bytes;

    QByteArray const records = le32(1) + le32(0x40004) + le32(10) + le32(crc(fpga)) //
        + le32(2) + le32(0x40000) + le32(4) + le32(crc(nios))                        //
        + le32(3) + le32(0x4000E) + le32(7) + le32(crc(config));
    QByteArray const checked = le32(3) + records;
    QByteArray const expected = le32(64) + le32(0xFFFFFFFF) + le32(crc(checked)) + checked + nios + fpga + config;
    EXPECT_EQ(bytes.toHex(), expected.toHex());
    EXPECT_EQ(bytes.size(), 64 + 10 + 4 + 7);
}

TEST_F(DeviceImageCacheTest, RawImageRefusesSectionTypesThatDoNotFitTheTable)
{
    struct Case {
        char const* name;
        std::vector<quint8> types;
    };
    Case const cases[] = {
        {"type 0", {0, 1}},
        {"type beyond the count", {1, 3}},
        {"repeated type", {2, 2}},
        {"single section of type 2", {2}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceImageCache::Sections sections;
        for (quint8 type : c.types)
            sections.emplace_back(Types(type), QByteArray("data"));
        DeviceImageCache::DeviceImageCacheEntry entry;
        std::optional<QString> const error = m_cache.assembleInternalImageBlobFromRawFiles(sections, entry, CardType::Z7);
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->contains(QStringLiteral("section types must run from 1 to"))) << error->toStdString();
        EXPECT_TRUE(entry.blobs.empty());
    }
}

TEST_F(DeviceImageCacheTest, ImageIsAssembledOnceAndAgainAfterItsLastReferenceIsGone)
{
    FixturePackId const id = packId(1, 0x01000000);
    addPack(id, {{Types::FpgaImage, "fpga"}, {Types::NiosFirmware, "nios"}});
    m_library.winners[panelKey] = id;
    sync(id);

    PanelImageRef first;
    ASSERT_EQ(m_cache.getPanelImageRef(panelKey, first, CardType::Z7Plus), std::nullopt);
    boost::shared_ptr<PanelImageBlob> const blob = first.blob();
    EXPECT_EQ(first.image()->readAll().mid(48), QByteArray("fpganios"));

    PanelImageRef second;
    ASSERT_EQ(m_cache.getPanelImageRef(panelKey, second, CardType::Z7Plus), std::nullopt);
    EXPECT_EQ(second.blob(), blob); // served from the cache

    first.decrementUsage();
    second.decrementUsage();
    EXPECT_TRUE(blob->bytes.isEmpty());
    PanelImageRef third;
    ASSERT_EQ(m_cache.getPanelImageRef(panelKey, third, CardType::Z7Plus), std::nullopt);
    EXPECT_EQ(third.image()->readAll().mid(48), QByteArray("fpganios"));
}

TEST_F(DeviceImageCacheTest, FirstSyncedPackSuppliesAVersionUntilItIsRemoved)
{
    FixturePackId const a = packId(1, 0x01000000);
    FixturePackId const b = packId(2, 0x01000000);
    addPack(a, {{Types::FpgaImage, "from a"}});
    addPack(b, {{Types::FpgaImage, "from b"}}); // same firmware version, tool version and revision
    m_library.winners[panelKey] = b;
    sync(a);
    sync(b);
    ASSERT_EQ(m_cache.entriesFor(panelKey)->size(), 1u);
    EXPECT_EQ(m_cache.entriesFor(panelKey)->begin()->second.sourcePackId, a);
    EXPECT_EQ(image(panelKey, CardType::Z7).mid(32), QByteArray("from a"));

    m_cache.removeFixturePack(a);
    std::optional<QString> error;
    image(panelKey, CardType::Z7, &error);
    EXPECT_EQ(error, QStringLiteral("Could not find a panel image version for panel type '%1' in the fixture library.")
                         .arg(panelKey.toUserString()));
    sync(b);
    EXPECT_EQ(image(panelKey, CardType::Z7).mid(32), QByteArray("from b"));
}

TEST_F(DeviceImageCacheTest, FailuresGiveAnErrorTextAndNoImage)
{
    FixturePackId const id = packId(1, 0x01000000);
    QString const user = panelKey.toUserString();
    struct Case {
        char const* name;
        std::function<void()> setUp;
        FixTemplateKey key;
        CardType card;
        QString error;
    };
    Case const cases[] = {
        {"unknown key", [] {}, panelKey, CardType::Z7,
            QStringLiteral("Could not find fixture key '%1' in the fixture library.").arg(user)},
        {"no images for the card",
            [&] {
                FixturePack& pack = addPack(id, {{Types::FpgaImage, "x"}});
                pack.fixtures[panelKey].firmwareParts[0].files = {{qint32(CardType::VQ), QStringLiteral("part0.bin")}};
            },
            panelKey, CardType::Z7, QStringLiteral("No firmware images for card type 'Z7' were found in pack 'Pack 1'.")},
        {"fewer images than parts", [&] { addPack(id, {{Types::FpgaImage, "x"}}, 7, 2); }, panelKey, CardType::Z7,
            QStringLiteral("There are missing firmware sections for panel type '%1' in pack 'Pack 1'.").arg(user)},
        {"pack without the fixture entry", [&] { addPack(id, {{Types::FpgaImage, "x"}}).fixtures.clear(); },
            panelKey, CardType::Z7, QStringLiteral("Pack 'Pack 1' has no entry for panel type '%1'.").arg(user)},
        {"raw types beyond the count", [&] { addPack(id, {{Types::Configuration, "x"}}); }, panelKey, CardType::Z7,
            QStringLiteral("Firmware section 'Config' (type 3) does not fit the raw image's section table: the "
                           "section types must run from 1 to 1, each once.")},
        {"layered image from foreign bytes", [&] { addPack(id, {{Types::FpgaImage, "not layered"}}); }, panelKey,
            CardType::VQ, QString()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_library.packs.clear();
        m_cache.clear();
        c.setUp();
        m_library.winners[panelKey] = id;
        if (!m_library.packs.empty())
            sync(id);
        PanelImageRef ref;
        std::optional<QString> const error = m_cache.getPanelImageRef(c.key, ref, c.card);
        ASSERT_TRUE(error.has_value());
        if (c.error.isNull())
            EXPECT_TRUE(error->startsWith(QStringLiteral("Image data for section 'FPGA' could not be added. Error: ")))
                << error->toStdString();
        else
            EXPECT_EQ(*error, c.error);
        EXPECT_FALSE(ref.isInitialised());
    }
}

TEST_F(DeviceImageCacheTest, LayeredImageMergesTheSectionsOfThePack)
{
    using namespace FirmwareTest;
    SectionFactory sections;
    auto const layered = [&sections](char const* name, std::uint8_t type, ByteVector const& data) {
        MemoryBuilder builder;
        EXPECT_EQ(builder.builder.addSection(sections.make(QString::fromLatin1(name), sid(type), data,
                      calculated({VerificationType::Crc32b}))),
            RetCode::Ok);
        EXPECT_EQ(builder.builder.writeImage(), RetCode::Ok);
        ByteVector const& bytes = builder.bytes();
        return QByteArray(reinterpret_cast<char const*>(bytes.data()), int(bytes.size()));
    };
    ByteVector const fpga = pattern(300, 1);
    ByteVector const nios = pattern(120, 2);
    FixturePackId const id = packId(1, 0x01000000);
    addPack(id, {{Types::FpgaImage, layered("fpga", 1, fpga)}, {Types::NiosFirmware, layered("nios", 2, nios)}});
    m_library.winners[panelKey] = id;
    sync(id);

    QByteArray const vq = image(panelKey, CardType::VQ);
    QByteArray const z7 = image(panelKey, CardType::Z7);
    ASSERT_FALSE(vq.isEmpty());
    EXPECT_NE(vq, z7);
    EXPECT_EQ(le32(48), z7.left(4)); // the raw form for the Z7 card: 16 + 16 x 2 header bytes

    ByteVector const merged(vq.begin(), vq.end());
    auto const parser = parserFor(merged, DataValidationPolicy::All, VerificationDataValidationPolicy::All, bothCrcs());
    ASSERT_EQ(parser->validateAll(), RetCode::Ok);
    EXPECT_TRUE(parser->getSectionInfo(sid(1)));
    EXPECT_TRUE(parser->getSectionInfo(sid(2)));
}

TEST_F(DeviceImageCacheTest, PackageFileGivesTheVersionAndTheImageAfterItsTable)
{
    QByteArray const magic = le32(0x12DF34BC);
    QByteArray const version("\x41\x03\x02\x01", 4); // suffix, patch, minor, major
    struct Case {
        char const* name;
        QByteArray file;
        QByteArray image; // empty: no entry
    };
    Case const cases[] = {
        // The table starts at 12: its first word is the header's last.
        {"two table words", magic + version + le32(2) + le32(0) + le32(0xAA) + QByteArray("IMAGE"), "IMAGE"},
        {"no table", magic + version + le32(0) + le32(0x11223344) + QByteArray("X"), le32(0x11223344) + QByteArray("X")},
        {"count pointing beyond the file", magic + version + le32(10) + le32(0) + QByteArray("IMAGE"), {}},
        {"count that wraps in 32 bits", magic + version + le32(0x40000000) + le32(0) + QByteArray("IMAGE"), {}},
        {"largest count", magic + version + le32(0xFFFFFFFF) + le32(0) + QByteArray("IMAGE"), {}},
        {"image would be empty", magic + version + le32(1) + le32(0), {}},
        {"foreign magic", le32(0x12DF34BD) + version + le32(0) + le32(0) + QByteArray("IMAGE"), {}},
        {"short header", magic + version + le32(0), {}},
        {"empty file", QByteArray(), {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        m_cache.clear();
        writePackage(c.file);
        std::optional<QString> error;
        QByteArray const got = image(quibKey, CardType::VQ, &error);
        if (c.image.isEmpty()) {
            EXPECT_EQ(error, QStringLiteral("Could not find fixture key '%1' in the fixture library.")
                                 .arg(quibKey.toUserString()));
            EXPECT_EQ(m_cache.currentPanelImageVersion(quibKey), std::nullopt);
            continue;
        }
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(got, c.image);
        EXPECT_EQ(m_cache.currentPanelImageVersion(quibKey),
            DeviceImageCache::ImageVersion(SoftwareVersion(1, 2, 3, 0x41), SoftwareVersion(), 0));
    }
}

TEST_F(DeviceImageCacheTest, PackageFileGoneAtImageTimeGivesNoImage)
{
    writePackage(le32(0x12DF34BC) + le32(0x01000000) + le32(0) + le32(1) + QByteArray("IMAGE"));
    ASSERT_TRUE(m_cache.currentPanelImageVersion(quibKey).has_value());
    QFile::remove(m_dir.path() + QStringLiteral("/quib_package.fw"));
    std::optional<QString> error;
    image(quibKey, CardType::VQ, &error);
    EXPECT_EQ(error, QStringLiteral("The assembled panel image is not valid."));
}

TEST_F(DeviceImageCacheTest, PrintsItsContents)
{
    FixturePackId const id = packId(1, 0x01020000, 2);
    addPack(id, {{Types::FpgaImage, "x"}}, 9);
    sync(id);
    DebugCapture capture;
    m_cache.printContents();
    std::string joined;
    for (std::string const& entry : capture.taken())
        joined += entry;
    EXPECT_EQ(joined,
        "Image Cache contents:\n"
        "   FixtureEntry: fixtureKey = 02000301\n"
        "   ImageCacheEntry: imageVersion = 1.2 4.1 r9\n"
        "   ImageCacheEntry: sourcePackId = "
            + id.toMachineString().toStdString() + "\n");
}

TEST(DeviceImageCacheKeys, QuibKeysAreTheMakersFamily255)
{
    EXPECT_TRUE(DeviceImageCache::isQuibKey(FixTemplateKey(812, 0xFF, 0)));
    EXPECT_TRUE(DeviceImageCache::isQuibKey(FixTemplateKey(812, 0xFF, 0xFF)));
    EXPECT_FALSE(DeviceImageCache::isQuibKey(FixTemplateKey(812, 0xFE, 0xFF)));
    EXPECT_FALSE(DeviceImageCache::isQuibKey(FixTemplateKey(813, 0xFF, 0xFF)));
}

TEST(KestrandPanelTypeMapTest, HoldsTheMakersPanelTypes)
{
    struct Case {
        quint8 family;
        quint8 product;
        char const* name;
        FpgaType fpga;
        CardType card;
    };
    Case const cases[] = {
        {3, 1, "Quorvel Z7", FpgaType::Factory, CardType::Z7},
        {3, 3, "Quorvel Z7 PWM", FpgaType::Pwm, CardType::Z7},
        {4, 1, "Quorvel Z7+", FpgaType::Factory, CardType::Z7Plus},
        {4, 3, "Quorvel Z7+ PWM", FpgaType::Pwm, CardType::Z7Plus},
        {3, 4, "Quorvel Z7 Kryne", FpgaType::Kryne, CardType::Z7},
        {5, 1, "Quorvel VQ", FpgaType::Factory, CardType::VQ},
        {5, 3, "Quorvel VQ PWM", FpgaType::Pwm, CardType::VQ},
    };
    KestrandPanelTypeMap map;
    EXPECT_EQ(map.fixtureKeyToName(FixTemplateKey(812, 3, 1)), std::nullopt); // empty until initialised
    map.initialise();
    map.initialise(); // refilling keeps the same rows
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FixTemplateKey const key(812, c.family, c.product);
        EXPECT_EQ(map.fixtureKeyToName(key), QString::fromLatin1(c.name));
        PlatformKey const expected{c.fpga, c.card, PhysicalLayerType::Lvcmos};
        EXPECT_EQ(map.fixtureKeyToPlatformKey(key), expected);
    }
    EXPECT_EQ(map.fixtureKeyToName(FixTemplateKey(812, 4, 4)), std::nullopt);
    EXPECT_EQ(map.fixtureKeyToName(FixTemplateKey(813, 3, 1)), std::nullopt);
    EXPECT_EQ(map.fixtureKeyToPlatformKey(FixTemplateKey(812, 5, 2)), std::nullopt);
}

} // namespace
