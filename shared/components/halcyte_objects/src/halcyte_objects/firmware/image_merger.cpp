#include "image_merger.h"

#include "abstract_random_access_data_interface.h"
#include "abstract_verification_calculator.h"
#include "image_parser.h"
#include "image_parser_sequential_data_interface.h"
#include "section_list_entry.h"

#include <os/debug.h>

#include <QByteArray>

#include <algorithm>

namespace Firmware {
namespace ImageInfoV2 {

ImageMerger::ImageMerger(std::shared_ptr<AbstractRandomAccessDataInterface> target, DataValidationPolicy dataPolicy,
                         VerificationDataValidationPolicy verificationDataPolicy, Calculators calculators,
                         SoftwareVersion const* version, std::uint32_t chunkSize)
    : m_calculators(calculators)
    , m_dataPolicy(dataPolicy)
    , m_verificationDataPolicy(verificationDataPolicy)
    , m_chunkSize(chunkSize)
    , m_builder(std::move(target), std::move(calculators), chunkSize)
{
    if (version) {
        m_softwareVersion = *version;
        m_softwareVersionSet = true;
        m_builder.setSoftwareVersion(*version);
    }
}

ImageMerger::~ImageMerger() = default;

RetCode ImageMerger::addImage(std::shared_ptr<AbstractRandomAccessDataInterface> source, bool adoptSoftwareVersion)
{
    if (m_placementsFinalised) {
        _gDebugTrace(0, "ImageMerger::addImage() - Error placements already finalised\n");
        return RetCode::PlacementsFinalised;
    }
    if (!source) {
        _gDebugTrace(0, "ImageMerger::addImage() - Error imageReader is null\n");
        return RetCode::InvalidArgument;
    }
    auto parser = std::make_shared<ImageParser>(std::move(source), PlacementInfo::Transit, m_dataPolicy,
                                                m_verificationDataPolicy, Product::Any,
                                                ImageParser::InPlaceCalculators(), m_calculators, m_chunkSize);
    m_parsers.push_back(parser);

    RetCode rc = parser->validateHeaders();
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageMerger::addImage() - Failed to validate headers\n");
        return rc;
    }
    std::uint32_t imageInfoVersion = 0;
    SoftwareVersion version;
    Product product = Product::Any;
    rc = parser->getHeaderInfo(&imageInfoVersion, &version, &product);
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageMerger::addImage() - Failed to get header info\n");
        return rc;
    }
    if (imageInfoVersion != Header::CurrentImageInfoVersion) {
        _gDebugTrace(0, "ImageMerger::addImage() - Error IIV2 image older than expected\n");
        return RetCode::InvalidImage;
    }
    std::uint32_t count = 0;
    std::array<std::uint8_t, Header::ProductSpecificFieldsSize> fields = {};
    rc = parser->getProductSpecificFields(count, fields.data());
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageMerger::addImage() - Failed to get productSpecificFields\n");
        return rc;
    }
    std::vector<VerificationType> listTypes;
    rc = parser->getSectionListVerificationMethods(listTypes);
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageMerger::addImage() - Failed to get sectionList verification methods\n");
        return rc;
    }

    if (m_parsers.size() == 1) {
        m_product = product;
        m_builder.setProduct(product);
        m_productSpecificCount = count;
        if (count != 0) {
            m_productSpecificFields = fields;
            m_builder.setProductSpecificFields(count, fields.data());
        }
        m_sectionListTypes = listTypes;
        ImageBuilder::VerificationMethods methods;
        for (VerificationType type : listTypes)
            methods.push_back({type, {}});
        m_builder.setSectionListVerificationMethods(methods);
        for (VerificationType type : listTypes) {
            if (!m_builder.getVerificationCalculator(type)) {
                _gDebugTrace(0, "ImageMerger::addImage() - Unsupported sectionListVerificationMethod: %s (%x)\n",
                             verificationTypeToString(type), unsigned(type));
                return RetCode::UnsupportedVerificationMethod;
            }
        }
    } else {
        if (product != m_product) {
            _gDebugTrace(0, "ImageMerger::addImage() - Error product doesn't match previously added images\n");
            return RetCode::InvalidImage;
        }
        if (listTypes != m_sectionListTypes) {
            _gDebugTrace(0,
                         "ImageMerger::addImage() - Error sectionListVerificationMethods don't match previously added "
                         "images\n");
            return RetCode::InvalidImage;
        }
        if (count != 0) {
            if (m_productSpecificCount != 0) {
                if (count != m_productSpecificCount || fields != m_productSpecificFields) {
                    _gDebugTrace(0,
                                 "ImageMerger::addImage() - Error productSpecificFields don't match previously added "
                                 "images\n");
                    return RetCode::InvalidImage;
                }
            } else {
                m_productSpecificCount = count;
                m_productSpecificFields = fields;
                m_builder.setProductSpecificFields(count, fields.data());
            }
        }
    }

    if (adoptSoftwareVersion) {
        if (m_softwareVersionSet) {
            if (SoftwareVersion::byteArrayFromVersion(version)
                != SoftwareVersion::byteArrayFromVersion(m_softwareVersion)) {
                _gDebugTrace(0, "ImageMerger::addImage() - Error SW version doesn't match previously added images\n");
                return RetCode::InvalidImage;
            }
        } else {
            m_softwareVersion = version;
            m_softwareVersionSet = true;
            m_builder.setSoftwareVersion(version);
        }
    }
    return RetCode::Ok;
}

RetCode ImageMerger::addSections(bool lockedOrElsewhere)
{
    for (auto const& parser : m_parsers) {
        ImageParser::SectionMap const* sections = parser->getSectionList();
        if (!sections) {
            _gDebugTrace(0, "ImageMerger::addSections() - Failed to get sectionlist from parser\n");
            return RetCode::InvalidImage;
        }
        for (auto const& [key, info] : *sections) {
            SectionIdentifier const id = info->identifier;
            SectionListEntry const* entry = parser->getSectionEntry(id);
            if (!entry) {
                _gDebugTrace(0, "ImageMerger::addSections() - Failed to get raw sectionListEntry\n");
                return RetCode::InternalError;
            }
            PlacementInfo const& placement = entry->getPlacementInfo();
            bool const locked = entry->getFlags() & SectionListEntry::LockedToDestinationFlag;
            bool const elsewhere = placement.getDestinationLocation() != ImageLocation;
            bool const firstPass = locked || elsewhere;
            if (firstPass != lockedOrElsewhere)
                continue;
            std::uint64_t const requestedOffset = firstPass ? placement.getDestinationOffset() : 0;
            QByteArray const name = info->name.toLocal8Bit();

            ImageBuilder::VerificationMethods methods;
            VerificationBlock const& block = entry->getVerificationBlock();
            for (std::uint8_t i = 0; i < block.getEntryCount(); ++i) {
                VerificationEntry const& verification = block.getEntry(i);
                ImageBuilder::VerificationTypeDataPair method{verification.getType(), {}};
                RetCode const rc = parser->readVerificationData(verification, method.data);
                if (rc != RetCode::Ok) {
                    _gDebugTrace(0,
                                 "ImageMerger::addSections() - Failed to read verification data for type: %s (%x) for "
                                 "section %s (%u, %u, %u)\n",
                                 verificationTypeToString(verification.getType()), unsigned(verification.getType()),
                                 name.constData(), id.type, id.subType, id.index);
                    return rc;
                }
                methods.push_back(std::move(method));
            }

            RetCode rc = parser->validateSection(id);
            if (rc != RetCode::Ok) {
                _gDebugTrace(0, "ImageMerger::addSections() - Failed to validate section %s (%u, %u, %u)\n",
                             name.constData(), id.type, id.subType, id.index);
                return rc;
            }

            auto section = std::make_shared<ImageBuilder::SectionInfo>();
            section->name = info->name;
            section->identifier = id;
            section->encryption = EncryptionInfo(static_cast<EncryptionType>(info->encryptionType), info->keyId);
            section->data = std::make_shared<ImageParserSequentialDataInterface>(parser, id, info->len);
            section->verificationMethods = std::move(methods);
            section->version = info->version;
            section->destinationLocation = placement.getDestinationLocation();
            section->requestedDestinationOffset = requestedOffset;
            section->flags = info->flags;
            rc = m_builder.addSection(section);
            if (rc != RetCode::Ok) {
                _gDebugTrace(0, "ImageMerger::addSections() - Failed to add section (%u, %u, %u)\n", id.type,
                             id.subType, id.index);
                return rc;
            }
        }
    }
    return RetCode::Ok;
}

RetCode ImageMerger::assignPlacements()
{
    if (m_placementsFinalised)
        return RetCode::Ok;
    RetCode rc = addSections(true);
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageMerger::assignPlacements() - Failed to add locked / non-deault sections\n");
        return rc;
    }
    rc = addSections(false);
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageMerger::assignPlacements() - Failed to add remaining sections\n");
        return rc;
    }
    rc = m_builder.assignPlacements();
    if (rc != RetCode::Ok)
        return rc;
    m_placementsFinalised = true;
    return RetCode::Ok;
}

RetCode ImageMerger::writeImage()
{
    RetCode const rc = assignPlacements();
    if (rc != RetCode::Ok)
        return rc;
    if (!m_softwareVersionSet) {
        _gDebugTrace(0, "ImageMerger::writeImage() - No swVersion set, aborting\n");
        return RetCode::InvalidImage;
    }
    return m_builder.writeImage();
}

std::optional<PlacementInfo> ImageMerger::getSectionPlacementInfo(SectionIdentifier const& identifier) const
{
    return m_builder.getSectionPlacementInfo(identifier);
}

RetCode ImageMerger::getTransitMemoryMap(std::vector<ImageBuilder::MemoryMapItem>& items, int location) const
{
    return m_builder.getTransitMemoryMap(items, location);
}

RetCode ImageMerger::getDestinationMemoryMap(std::vector<ImageBuilder::MemoryMapItem>& items, int location) const
{
    return m_builder.getDestinationMemoryMap(items, location);
}

} // namespace ImageInfoV2
} // namespace Firmware
