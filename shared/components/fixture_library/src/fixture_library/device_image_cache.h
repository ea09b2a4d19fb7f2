#pragma once

#include <halcyte_objects/firmware/section_header_types.h>
#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <gorvik_core/software_version.h>

#include <boost/shared_ptr.hpp>

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

class DeviceImagePackSource;
class FixAndPackKey;
class FixturePack;
class PanelImageRef;
struct PanelImageBlob;
enum class CardType : int;

// Knows which firmware image versions the loaded packs supply for each
// fixture key and builds, on request, the whole image that a panel of a key
// with a given receiver card must receive: a raw image with a small section
// table for Z7 and Z7+ cards, a layered image for the others, or for the
// data-distribution unit the image inside its firmware package file. Each
// image is assembled once per (key, version, card) and handed out as a
// counted reference; it is assembled again after its last reference has
// gone. Used from the owning library's thread only.
class DeviceImageCache
{
public:
    // Supplying pack's firmware version, the entry's image version, its build.
    using ImageVersion = std::tuple<SoftwareVersion, SoftwareVersion, quint16>;
    using Sections = std::vector<std::pair<Firmware::SectionHeader::Types, QByteArray>>;

    struct DeviceImageCacheEntry {
        enum SourceKind : quint32 { FromPack = 0, FromPackageFile = 1 };

        SourceKind sourceKind = FromPack;
        FixturePackId sourcePackId;
        QString path;
        // Copies of an entry share its blobs.
        std::map<CardType, boost::shared_ptr<PanelImageBlob>> blobs;
    };

    static QString const quibPackageFileName;
    static constexpr quint32 quibPackageMagic = 0x12DF34BC;
    static constexpr quint32 rawImageBase = 0x40000;

    // quibFirmwareFolder holds the data-distribution unit's package file.
    DeviceImageCache(DeviceImagePackSource const& library, QString quibFirmwareFolder);

    void clear();
    void removeFixturePack(FixturePackId const& packId);
    // The first pack synced with a version keeps it. Always empty.
    std::optional<QString> syncFixFromPack(FixAndPackKey const& fixAndPack, FixturePack const& pack);

    static bool isQuibKey(FixTemplateKey const& key);
    void addQuibFirmware(FixTemplateKey const& key) const;
    void checkAddQuibFirmware(FixTemplateKey const& key) const;

    std::optional<ImageVersion> currentPanelImageVersion(FixTemplateKey const& key) const;
    // Fills ref with the image for the card; an error text leaves ref as it was.
    std::optional<QString> getPanelImageRef(FixTemplateKey const& key, PanelImageRef& ref, CardType card) const;

    std::optional<QString> assembleInternalImageBlob(
        FixTemplateKey const& key, DeviceImageCacheEntry& entry, CardType card) const;
    void assembleExternalImageBlob(DeviceImageCacheEntry& entry, CardType card) const;
    // The sections must be of types 1 to N, one each: each type's record sits
    // at 16 x type in the header.
    std::optional<QString> assembleInternalImageBlobFromRawFiles(
        Sections const& sections, DeviceImageCacheEntry& entry, CardType card) const;
    std::optional<QString> assembleInternalImageBlobFromIiv2Files(
        Sections const& sections, DeviceImageCacheEntry& entry, CardType card) const;

    void printContents() const;

    // The entries of a key in version order; for inspection.
    std::map<ImageVersion, DeviceImageCacheEntry> const* entriesFor(FixTemplateKey const& key) const;

private:
    DeviceImagePackSource const& m_library;
    QString m_quibFirmwareFolder;
    // Filled lazily by the const queries too.
    mutable std::map<FixTemplateKey, std::map<ImageVersion, DeviceImageCacheEntry>> m_entries;
};
