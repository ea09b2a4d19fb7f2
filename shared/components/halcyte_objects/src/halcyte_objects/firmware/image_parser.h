#pragma once

#include "header.h"
#include "image_types.h"
#include "placement_info.h"
#include "section_list_entry.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class SoftwareVersion;

namespace Firmware {
namespace ImageInfoV2 {

class AbstractInPlaceVerificationCalculator;
class AbstractRandomAccessDataInterface;
class AbstractVerificationCalculator;
class VerificationBlock;
class VerificationEntry;

// Reads a layered firmware image through a random-access interface: checks
// the header and the section list, verifies sections against their
// verification entries under the two validation policies, and reads whole
// sections or parts of them, as stored (the transit field) or where a device
// placed them (the destination field). Nothing is read before the first
// request; header, section list and each section's verdict are judged once
// and cached. Every outcome is a RetCode with one trace per failure; damaged
// or hostile images are refused without reading or allocating beyond the
// bytes they hold: a section list that names a section twice, or whose items
// (header, list, sections, verification data) share bytes, is refused whole,
// and a section is valid only when every one of its bytes is there. Used by
// one thread at a time.
class ImageParser
{
public:
    enum ValidationState : std::uint32_t {
        NotValidated = 0,
        ValidationFailed = 1,
        ValidationPassed = 2,
    };

    struct SectionInfo {
        // The entry's name field up to its first zero byte.
        QString name;
        SectionIdentifier identifier;
        std::uint8_t encryptionType = 0;
        std::uint8_t keyId = 0xFF;
        ValidationState validationState = NotValidated;
        // Location, offset and length of the data for the parser's field.
        Location location = NoLocation;
        std::uint64_t offset = 0;
        std::uint32_t len = 0;
        std::uint32_t version = 0;
        std::uint8_t flags = 0;
    };

    using SectionMap = std::map<std::uint32_t, std::shared_ptr<SectionInfo>>;
    using Calculators = std::vector<std::shared_ptr<AbstractVerificationCalculator>>;
    using InPlaceCalculators = std::vector<std::shared_ptr<AbstractInPlaceVerificationCalculator>>;

    static constexpr std::uint32_t SectionListHeadSize = 16;

    // chunkSize is the most bytes asked of the image at once; it must be above 0.
    ImageParser(std::shared_ptr<AbstractRandomAccessDataInterface> image, PlacementInfo::Field field,
                DataValidationPolicy dataPolicy, VerificationDataValidationPolicy verificationDataPolicy,
                Product expectedProduct, InPlaceCalculators inPlaceCalculators, Calculators calculators,
                std::uint32_t chunkSize);
    // Finishes the image.
    ~ImageParser();
    ImageParser(ImageParser const&) = delete;
    ImageParser& operator=(ImageParser const&) = delete;

    RetCode readAndValidateHeader();
    RetCode readAndValidateSectionList();
    // Header and section list.
    RetCode validateHeaders();

    // After a valid header; each pointer may be null.
    RetCode getHeaderInfo(std::uint32_t* imageInfoVersion, SoftwareVersion* softwareVersion, Product* product);
    // bytes receives 28 bytes when the count is not 0.
    RetCode getProductSpecificFields(std::uint32_t& count, std::uint8_t* bytes);
    RetCode getSectionListVerificationMethods(std::vector<VerificationType>& types);
    RetCode getSectionListPlacementInfo(PlacementInfo& placement);

    // Reads the section list when needed; null while no section is known.
    SectionMap const* getSectionList();
    std::shared_ptr<SectionInfo> getSectionInfo(SectionIdentifier const& identifier);
    // The entries read so far, in list order; nothing is read.
    std::vector<SectionListEntry> const& getSectionEntries() const { return m_entries; }
    // The first entry read with the identifier, or null; nothing is read.
    SectionListEntry const* getSectionEntry(SectionIdentifier const& identifier) const;
    RetCode getSectionVerificationMethods(SectionIdentifier const& identifier, std::vector<VerificationType>& types);
    RetCode getSectionPlacementInfo(SectionIdentifier const& identifier, PlacementInfo& placement);

    RetCode validateSection(SectionIdentifier const& identifier);
    // Validates and reads a whole section into a buffer of size bytes (buffer may be null).
    RetCode readSection(SectionIdentifier const& identifier, void* buffer, std::uint32_t size);
    // Validates a section and reads size bytes starting offset bytes into it.
    RetCode readSection(SectionIdentifier const& identifier, std::uint32_t offset, void* buffer, std::uint32_t size);
    RetCode validateAll();

    RetCode readData(Location location, std::uint64_t offset, std::uint32_t len, void* buffer) const;
    RetCode readAndValidateData(Location location, std::uint64_t offset, std::uint32_t len,
                                VerificationBlock const& block, void* buffer);
    // Verifies len bytes at (location, offset) against the block. When the
    // bytes are read they go to buffer (if given) and *dataRead becomes true.
    RetCode validateData(Location location, std::uint64_t offset, std::uint32_t len, VerificationBlock const& block,
                         void* buffer, bool* dataRead);
    // The stored verification data of an entry, read at the entry's placement for the parser's field.
    RetCode readVerificationData(VerificationEntry const& entry, ByteVector& bytes) const;

private:
    using UsedEntries = std::array<bool, 4>;

    RetCode readHeader();
    RetCode readSectionList();
    // Each identifier listed once, and no two items sharing bytes.
    RetCode checkSectionLayout(std::vector<SectionListEntry> const& entries) const;
    // Whether the section's bytes are all there, read or not.
    RetCode checkSectionInImage(SectionInfo const& info) const;
    RetCode tryValidateDataWithInPlaceVcs(Location location, std::uint64_t offset, std::uint32_t len,
                                          VerificationBlock const& block, UsedEntries& used);
    RetCode validateVerificationData(VerificationBlock const& block, UsedEntries const& used);
    std::shared_ptr<SectionInfo> findSectionInfo(SectionIdentifier const& identifier) const;

    std::shared_ptr<AbstractRandomAccessDataInterface> m_image;
    PlacementInfo::Field m_field;
    DataValidationPolicy m_dataPolicy;
    VerificationDataValidationPolicy m_verificationDataPolicy;
    Product m_expectedProduct;
    InPlaceCalculators m_inPlaceCalculators;
    Calculators m_calculators;
    std::uint32_t m_chunkSize;

    Header m_header;
    bool m_headerRead = false;
    RetCode m_headerResult = RetCode::Ok;

    std::array<std::uint8_t, SectionListHeadSize> m_sectionListHead = {};
    std::vector<SectionListEntry> m_entries;
    SectionMap m_sections;
    bool m_sectionListRead = false;
    RetCode m_sectionListResult = RetCode::Ok;
};

} // namespace ImageInfoV2
} // namespace Firmware
