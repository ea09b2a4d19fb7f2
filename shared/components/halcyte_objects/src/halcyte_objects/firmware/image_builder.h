#pragma once

#include "encryption_info.h"
#include "header.h"
#include "image_types.h"
#include "placement_info.h"
#include "section_list_entry.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class SoftwareVersion;

namespace Firmware {
namespace ImageInfoV2 {

class AbstractRandomAccessDataInterface;
class AbstractSequentialDataInterface;
class AbstractVerificationCalculator;
class VerificationBlock;

// Writes a layered firmware image to a random-access target: the caller
// gives product, software version, product-specific bytes, the section
// list's verification methods and the sections; the builder lays the image
// out, computes or takes the verification data, writes sections, section
// list and verification data, and the header last. Every outcome is a
// RetCode with one trace per failure. Used by one thread at a time.
class ImageBuilder
{
public:
    // An empty data vector asks for the verification data to be calculated;
    // a non-empty one is written unchanged.
    struct VerificationTypeDataPair {
        VerificationType type = VerificationType::Invalid;
        ByteVector data;
    };
    using VerificationMethods = std::vector<VerificationTypeDataPair>;
    using Calculators = std::vector<std::shared_ptr<AbstractVerificationCalculator>>;

    // One section to write, created and shared by the caller.
    struct SectionInfo {
        // The section-list entry keeps the first 16 characters; memory maps show it whole.
        QString name;
        SectionIdentifier identifier;
        EncryptionInfo encryption;
        // The source of the section bytes; required.
        std::shared_ptr<AbstractSequentialDataInterface> data;
        // At most four.
        VerificationMethods verificationMethods;
        std::uint32_t version = 0;
        Location destinationLocation = ImageLocation;
        // Below 2^48; at location 0 the value 0 asks for the next free offset.
        std::uint64_t requestedDestinationOffset = 0;
        std::uint8_t flags = 0;
    };

    struct Section {
        std::shared_ptr<SectionInfo> info;
        SectionListEntry entry;
    };

    struct MemoryMapItem {
        QString name;
        Location location = NoLocation;
        std::uint64_t offset = 0;
        std::uint32_t len = 0;
    };

    // The section-list count is one byte.
    static constexpr std::size_t MaxSections = 255;
    // Transit offsets are 32-bit: the whole image lies below 4 GiB.
    static constexpr std::uint64_t TransitLimit = std::uint64_t(1) << 32;

    ImageBuilder(std::shared_ptr<AbstractRandomAccessDataInterface> target, Product product,
                 SoftwareVersion const& version, Calculators calculators, VerificationMethods sectionListMethods,
                 std::uint32_t chunkSize);
    // Product Any (to be set before writing), version 0, no section-list methods.
    ImageBuilder(std::shared_ptr<AbstractRandomAccessDataInterface> target, Calculators calculators,
                 std::uint32_t chunkSize);
    // Finishes the target.
    ~ImageBuilder();
    ImageBuilder(ImageBuilder const&) = delete;
    ImageBuilder& operator=(ImageBuilder const&) = delete;

    void setProduct(Product product);
    void setSoftwareVersion(SoftwareVersion const& version);
    void setProductSpecificFields(std::uint32_t count, std::uint8_t const* bytes);
    void setSectionListVerificationMethods(VerificationMethods methods);

    RetCode addSection(std::shared_ptr<SectionInfo> info);
    // The stored section, or null.
    Section const* findSection(SectionIdentifier const& identifier) const;
    // The first calculator of the type, or null.
    std::shared_ptr<AbstractVerificationCalculator> getVerificationCalculator(VerificationType type) const;

    RetCode assignPlacements();
    std::optional<PlacementInfo> getSectionPlacementInfo(SectionIdentifier const& identifier) const;

    // location -1 lists every location.
    RetCode getTransitMemoryMap(std::vector<MemoryMapItem>& items, int location) const;
    RetCode getDestinationMemoryMap(std::vector<MemoryMapItem>& items, int location) const;
    void pushToMemoryMap(std::vector<MemoryMapItem>& items, QString const& name, PlacementInfo const& placement,
                         PlacementInfo::Field field, int location) const;

    RetCode writeImage();
    // Writes the bytes at location 0.
    RetCode writeData(void const* data, std::uint32_t len, std::uint32_t transitOffset);
    // The same, then feeds the bytes to every active calculator.
    RetCode writeDataAndGenerateVerificationData(void const* data, std::uint32_t len, std::uint32_t transitOffset);

private:
    RetCode addVerificationEntries(std::uint64_t& nextTransitOffset, std::uint64_t& nextDestinationOffset,
                                   std::uint32_t dataLen, VerificationMethods const& methods,
                                   VerificationBlock& block);
    RetCode startNewVerificationCalculation(VerificationMethods const& methods);
    RetCode writeVerificationData(VerificationBlock& block, VerificationMethods const& methods);
    RetCode writeFullDataBlockAndVerificationData(void const* data, std::uint32_t len, std::uint32_t transitOffset,
                                                  VerificationBlock& block, VerificationMethods const& methods);
    RetCode writeSectionDataAndVerificationData(Section& section);
    RetCode writeSectionListAndVerificationData();
    RetCode getMemoryMapInternal(std::vector<MemoryMapItem>& items, int location, PlacementInfo::Field field) const;

    std::shared_ptr<AbstractRandomAccessDataInterface> m_target;
    Calculators m_calculators;
    bool m_placementsAssigned = false;
    std::uint32_t m_chunkSize;
    Calculators m_activeCalculators;
    Header m_header;
    std::array<std::uint8_t, 16> m_sectionListHead = {};
    std::map<std::uint32_t, Section> m_sections;
    VerificationMethods m_sectionListMethods;
};

} // namespace ImageInfoV2
} // namespace Firmware
