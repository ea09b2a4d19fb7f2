#include "device_image_cache.h"

#include "device_image_pack_source.h"
#include "fix_and_pack_key.h"
#include "fixture_library.h"
#include "panel_image_blob.h"
#include "panel_image_ref.h"

#include <halcyte_objects/firmware/crc32b_verification_calculator.h>
#include <halcyte_objects/firmware/crc64ecma_mt25q_boost_verification_calculator.h>
#include <halcyte_objects/firmware/image_merger.h>
#include <halcyte_objects/firmware/q_byte_array_random_access_data_interface.h>
#include <halcyte_objects/firmware/std_vector_random_access_data_interface.h>
#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/hardware/card_type.h>

#include <gorvik_core/crc32_gorvik.h>
#include <gorvik_core/smart_ptr.h>
#include <os/debug.h>

#include <QBuffer>
#include <QFile>
#include <QObject>
#include <QtEndian>

#include <set>

QString const DeviceImageCache::quibPackageFileName = QStringLiteral("/quib_package.fw");

namespace {

constexpr int packageHeaderSize = 16;

struct PackageHeader {
    SoftwareVersion version;
    // Where the image starts: 12 + 4 x N, within the file.
    qint64 imageOffset = 0;
};

// Reads the package file's header. None for a file that is empty, too
// short, of another kind, or whose image would start at or beyond its end.
std::optional<PackageHeader> readPackageHeader(QFile& file)
{
    qint64 const size = file.size();
    if (size <= 0)
        return std::nullopt;
    QByteArray const head = file.read(packageHeaderSize);
    if (head.size() != packageHeaderSize)
        return std::nullopt;
    auto const* bytes = reinterpret_cast<uchar const*>(head.constData());
    if (qFromLittleEndian<quint32>(bytes) != DeviceImageCache::quibPackageMagic)
        return std::nullopt;
    PackageHeader header;
    header.version = SoftwareVersion(bytes[7], bytes[6], bytes[5], bytes[4]);
    // The count comes from the file: work in 64 bits so that it cannot wrap.
    header.imageOffset = 12 + 4 * qint64(qFromLittleEndian<quint32>(bytes + 8));
    if (header.imageOffset >= size)
        return std::nullopt;
    return header;
}

void putLe32(QByteArray& out, int at, quint32 value)
{
    qToLittleEndian<quint32>(value, reinterpret_cast<uchar*>(out.data()) + at);
}

QString userText(FixTemplateKey const& key)
{
    return key.toUserString();
}

} // namespace

DeviceImageCache::DeviceImageCache(DeviceImagePackSource const& library, QString quibFirmwareFolder)
    : m_library(library)
    , m_quibFirmwareFolder(std::move(quibFirmwareFolder))
{
}

void DeviceImageCache::clear()
{
    m_entries.clear();
}

void DeviceImageCache::removeFixturePack(FixturePackId const& packId)
{
    for (auto& keyEntries : m_entries) {
        auto& versions = keyEntries.second;
        for (auto it = versions.begin(); it != versions.end();) {
            if (it->second.sourcePackId == packId)
                it = versions.erase(it);
            else
                ++it;
        }
    }
}

std::optional<QString> DeviceImageCache::syncFixFromPack(FixAndPackKey const& fixAndPack, FixturePack const& pack)
{
    FixTemplateKey const key = fixAndPack.key();
    auto& versions = m_entries[key];
    DeviceImageCacheEntry entry;
    entry.sourceKind = DeviceImageCacheEntry::FromPack;
    entry.sourcePackId = fixAndPack.packId;
    versions.emplace(pack.getPanelImageVersion(key), entry);
    return std::nullopt;
}

bool DeviceImageCache::isQuibKey(FixTemplateKey const& key)
{
    return FixtureLibrary::isKestrandKey(key) && key.familyId == 0xFF;
}

void DeviceImageCache::addQuibFirmware(FixTemplateKey const& key) const
{
    QString const path = m_quibFirmwareFolder + quibPackageFileName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    std::optional<PackageHeader> const header = readPackageHeader(file);
    if (!header)
        return;
    DeviceImageCacheEntry entry;
    entry.sourceKind = DeviceImageCacheEntry::FromPackageFile;
    entry.path = path;
    std::map<ImageVersion, DeviceImageCacheEntry> versions;
    versions.emplace(ImageVersion(header->version, SoftwareVersion(), 0), entry);
    m_entries.emplace(key, std::move(versions));
}

void DeviceImageCache::checkAddQuibFirmware(FixTemplateKey const& key) const
{
    if (isQuibKey(key) && m_entries.find(key) == m_entries.end())
        addQuibFirmware(key);
}

std::optional<DeviceImageCache::ImageVersion> DeviceImageCache::currentPanelImageVersion(
    FixTemplateKey const& key) const
{
    if (isQuibKey(key))
        checkAddQuibFirmware(key);
    auto const found = m_entries.find(key);
    if (found == m_entries.end())
        return std::nullopt;
    if (FixturePack const* pack = m_library.getPack(m_library.getWinningPackId(key)))
        return pack->getPanelImageVersion(key);
    for (auto const& version : found->second) {
        if (version.second.sourceKind == DeviceImageCacheEntry::FromPackageFile)
            return version.first;
    }
    return std::nullopt;
}

std::optional<QString> DeviceImageCache::getPanelImageRef(
    FixTemplateKey const& key, PanelImageRef& ref, CardType card) const
{
    if (isQuibKey(key))
        checkAddQuibFirmware(key);
    auto const found = m_entries.find(key);
    if (found == m_entries.end())
        return QObject::tr("Could not find fixture key '%1' in the fixture library.").arg(userText(key));

    ImageVersion const version
        = currentPanelImageVersion(key).value_or(ImageVersion(SoftwareVersion(), SoftwareVersion(), 0xFFFF));
    auto const entryIt = found->second.find(version);
    if (entryIt == found->second.end()) {
        return QObject::tr("Could not find a panel image version for panel type '%1' in the fixture library.")
            .arg(userText(key));
    }
    DeviceImageCacheEntry& entry = entryIt->second;
    boost::shared_ptr<PanelImageBlob>& slot = entry.blobs[card];
    if (!slot || slot->bytes.isEmpty()) {
        if (entry.sourceKind == DeviceImageCacheEntry::FromPackageFile) {
            assembleExternalImageBlob(entry, card);
        } else if (std::optional<QString> error = assembleInternalImageBlob(key, entry, card)) {
            return error;
        }
    }
    boost::shared_ptr<PanelImageBlob> const blob = entry.blobs[card];
    if (!blob || blob->bytes.isEmpty())
        return QObject::tr("The assembled panel image is not valid.");

    auto* buffer = new QBuffer(&blob->bytes);
    buffer->open(QIODevice::ReadOnly);
    smart_ptr<QIODevice> stream(buffer);
    ref.initialise(stream, blob);
    return std::nullopt;
}

std::optional<QString> DeviceImageCache::assembleInternalImageBlob(
    FixTemplateKey const& key, DeviceImageCacheEntry& entry, CardType card) const
{
    FixturePack const* pack = m_library.getPack(entry.sourcePackId);
    if (!pack) {
        return QObject::tr("The fixture pack that supplies the image of panel type '%1' is not loaded.")
            .arg(userText(key));
    }
    auto const fixture = pack->fixtures.find(key);
    if (fixture == pack->fixtures.end()) {
        return QObject::tr("Pack '%2' has no entry for panel type '%1'.").arg(userText(key), pack->name);
    }
    Sections const images = pack->getImageData(key, card);
    if (images.empty()) {
        return QObject::tr("No firmware images for card type '%1' were found in pack '%2'.")
            .arg(QString::fromLatin1(cardTypeStr(card)), pack->name);
    }
    if (images.size() != fixture->second.firmwareParts.size()) {
        return QObject::tr("There are missing firmware sections for panel type '%1' in pack '%2'.")
            .arg(userText(key), pack->name);
    }
    for (auto const& image : images) {
        if (image.second.isEmpty()) {
            return QObject::tr("The image data associated with firmware section '%1' is missing.")
                .arg(FixturePack::firmwarePartToString(image.first));
        }
    }
    if (card == CardType::Z7 || card == CardType::Z7Plus)
        return assembleInternalImageBlobFromRawFiles(images, entry, card);
    return assembleInternalImageBlobFromIiv2Files(images, entry, card);
}

void DeviceImageCache::assembleExternalImageBlob(DeviceImageCacheEntry& entry, CardType card) const
{
    QFile file(entry.path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    std::optional<PackageHeader> const header = readPackageHeader(file);
    if (!header || !file.seek(header->imageOffset))
        return;
    auto blob = boost::shared_ptr<PanelImageBlob>(new PanelImageBlob);
    blob->bytes = file.readAll();
    entry.blobs[card] = blob;
}

std::optional<QString> DeviceImageCache::assembleInternalImageBlobFromRawFiles(
    Sections const& sections, DeviceImageCacheEntry& entry, CardType card) const
{
    quint32 const count = quint32(sections.size());
    // Each record sits at 16 x type, so only the types 1 to N, once each, fit the header.
    std::set<quint32> seen;
    for (auto const& section : sections) {
        quint32 const type = section.first;
        if (type == 0 || type > count || !seen.insert(type).second) {
            return QObject::tr("Firmware section '%1' (type %2) does not fit the raw image's section table: the "
                               "section types must run from 1 to %3, each once.")
                .arg(FixturePack::firmwarePartToString(section.first))
                .arg(type)
                .arg(count);
        }
    }

    int const headerSize = int(16 + 16 * count);
    QByteArray header(headerSize, '\0');
    putLe32(header, 0, quint32(headerSize));
    putLe32(header, 4, 0xFFFFFFFF);
    putLe32(header, 12, count);
    quint32 destination = rawImageBase;
    for (auto const& section : sections) {
        int const at = int(16 * quint32(section.first));
        quint32 const length = quint32(section.second.size());
        putLe32(header, at, section.first);
        putLe32(header, at + 4, destination);
        putLe32(header, at + 8, length);
        putLe32(header, at + 12, Crc32Gorvik::generate(section.second.constData(), length, 0));
        destination += length;
    }
    putLe32(header, 8, Crc32Gorvik::generate(header.constData() + 12, 16 * count + 4, 0));

    auto blob = boost::shared_ptr<PanelImageBlob>(new PanelImageBlob);
    blob->bytes = header;
    for (auto const& section : sections)
        blob->bytes += section.second;
    entry.blobs[card] = blob;
    return std::nullopt;
}

std::optional<QString> DeviceImageCache::assembleInternalImageBlobFromIiv2Files(
    Sections const& sections, DeviceImageCacheEntry& entry, CardType card) const
{
    using namespace Firmware::ImageInfoV2;
    auto const output = std::make_shared<StdVectorRandomAccessDataInterface>();
    ImageMerger::Calculators const calculators{
        std::make_shared<Crc64ecmaMt25qBoostVerificationCalculator>(),
        std::make_shared<Crc32bVerificationCalculator>(),
    };
    ImageMerger merger(output, DataValidationPolicy(2), VerificationDataValidationPolicy(1), calculators, nullptr, 1024);
    for (auto const& section : sections) {
        auto const source = std::make_shared<QByteArrayRandomAccessDataInterface>(section.second);
        RetCode const code = merger.addImage(source, section.first == Firmware::SectionHeader::NiosFirmware);
        if (code != RetCode::Ok) {
            return QObject::tr("Image data for section '%1' could not be added. Error: %2.")
                .arg(FixturePack::firmwarePartToString(section.first), QString::fromLatin1(retCodeToString(code)));
        }
    }
    RetCode const written = merger.writeImage();
    if (written != RetCode::Ok) {
        return QObject::tr("The output image could not be written. Error: %1.")
            .arg(QString::fromLatin1(retCodeToString(written)));
    }
    std::shared_ptr<ByteVector> const data = output->getWriteData(0);
    if (!data)
        return QObject::tr("The output image data is not valid.");
    auto blob = boost::shared_ptr<PanelImageBlob>(new PanelImageBlob);
    blob->bytes = QByteArray(reinterpret_cast<char const*>(data->data()), int(data->size()));
    entry.blobs[card] = blob;
    return std::nullopt;
}

void DeviceImageCache::printContents() const
{
    _gDebugPrint("Image Cache contents:\n");
    for (auto const& keyEntries : m_entries) {
        _gDebugPrint("   FixtureEntry: fixtureKey = %s\n", keyEntries.first.toHexString().toLocal8Bit().constData());
        for (auto const& version : keyEntries.second) {
            QString const text = std::get<0>(version.first).toString(false) + QLatin1Char(' ')
                + std::get<1>(version.first).toString(false) + QStringLiteral(" r")
                + QString::number(std::get<2>(version.first));
            _gDebugPrint("   ImageCacheEntry: imageVersion = %s\n", text.toLocal8Bit().constData());
            _gDebugPrint("   ImageCacheEntry: sourcePackId = %s\n",
                version.second.sourcePackId.toMachineString().toLocal8Bit().constData());
        }
    }
}

std::map<DeviceImageCache::ImageVersion, DeviceImageCache::DeviceImageCacheEntry> const* DeviceImageCache::entriesFor(
    FixTemplateKey const& key) const
{
    auto const found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}
