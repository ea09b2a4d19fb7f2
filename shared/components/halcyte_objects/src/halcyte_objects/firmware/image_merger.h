#pragma once

#include "image_builder.h"
#include "image_types.h"
#include "placement_info.h"

#include <gorvik_core/software_version.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Firmware {
namespace ImageInfoV2 {

class AbstractRandomAccessDataInterface;
class AbstractVerificationCalculator;
class ImageParser;

// Combines several layered firmware images of one product into one: checks
// that they agree on product, section-list verification methods,
// product-specific fields and software version, verifies every section once
// and hands it with its stored verification data to a builder, which lays the
// new image out and writes it. Sections locked to their destination, or placed
// at another location, keep their destination; the others are packed anew.
// Every outcome is a RetCode with one trace per failure. Used by one thread
// at a time.
class ImageMerger
{
public:
    using Calculators = std::vector<std::shared_ptr<AbstractVerificationCalculator>>;

    // version, when given, is the merged image's software version.
    ImageMerger(std::shared_ptr<AbstractRandomAccessDataInterface> target, DataValidationPolicy dataPolicy,
                VerificationDataValidationPolicy verificationDataPolicy, Calculators calculators,
                SoftwareVersion const* version, std::uint32_t chunkSize);
    ~ImageMerger();
    ImageMerger(ImageMerger const&) = delete;
    ImageMerger& operator=(ImageMerger const&) = delete;

    // adoptSoftwareVersion: this image's version becomes, or must equal, the merged image's.
    RetCode addImage(std::shared_ptr<AbstractRandomAccessDataInterface> source, bool adoptSoftwareVersion);
    // The first pass (true: locked or elsewhere-placed sections) or the second (false: the rest).
    RetCode addSections(bool lockedOrElsewhere);
    RetCode assignPlacements();
    RetCode writeImage();

    std::optional<PlacementInfo> getSectionPlacementInfo(SectionIdentifier const& identifier) const;
    RetCode getTransitMemoryMap(std::vector<ImageBuilder::MemoryMapItem>& items, int location) const;
    RetCode getDestinationMemoryMap(std::vector<ImageBuilder::MemoryMapItem>& items, int location) const;

private:
    Calculators m_calculators;
    DataValidationPolicy m_dataPolicy;
    VerificationDataValidationPolicy m_verificationDataPolicy;
    bool m_placementsFinalised = false;
    std::uint32_t m_chunkSize;
    std::vector<std::shared_ptr<ImageParser>> m_parsers;
    Product m_product = Product::Any;
    std::uint32_t m_productSpecificCount = 0;
    std::array<std::uint8_t, Header::ProductSpecificFieldsSize> m_productSpecificFields = {};
    std::vector<VerificationType> m_sectionListTypes;
    SoftwareVersion m_softwareVersion;
    bool m_softwareVersionSet = false;
    // Declared last: destroyed first, finishing the target while the parsers still live.
    ImageBuilder m_builder;
};

} // namespace ImageInfoV2
} // namespace Firmware
