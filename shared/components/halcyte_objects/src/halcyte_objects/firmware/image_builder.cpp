#include "image_builder.h"

#include "abstract_random_access_data_interface.h"
#include "abstract_sequential_data_interface.h"
#include "abstract_verification_calculator.h"
#include "verification_block.h"

#include <gorvik_core/software_version.h>
#include <os/debug.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace Firmware {
namespace ImageInfoV2 {

namespace {

constexpr std::uint32_t HeaderSize = sizeof(Header);
constexpr std::uint32_t SectionListHeadSize = 16;

std::uint64_t roundUp4(std::uint64_t value)
{
    return (value + 3) & ~std::uint64_t(3);
}

QByteArray printable(QString const& name)
{
    return name.toLocal8Bit();
}

} // namespace

ImageBuilder::ImageBuilder(std::shared_ptr<AbstractRandomAccessDataInterface> target, Product product,
                           SoftwareVersion const& version, Calculators calculators,
                           VerificationMethods sectionListMethods, std::uint32_t chunkSize)
    : m_target(std::move(target))
    , m_calculators(std::move(calculators))
    , m_chunkSize(chunkSize)
    , m_header(product, version, PlacementInfo(), 0, nullptr, EncryptionInfo())
    , m_sectionListMethods(std::move(sectionListMethods))
{
}

ImageBuilder::ImageBuilder(std::shared_ptr<AbstractRandomAccessDataInterface> target, Calculators calculators,
                           std::uint32_t chunkSize)
    : ImageBuilder(std::move(target), Product::Any, SoftwareVersion(), std::move(calculators), {}, chunkSize)
{
}

ImageBuilder::~ImageBuilder()
{
    if (m_target)
        m_target->finish();
}

void ImageBuilder::setProduct(Product product)
{
    m_header.setProduct(product);
}

void ImageBuilder::setSoftwareVersion(SoftwareVersion const& version)
{
    m_header.setSoftwareVersion(version);
}

void ImageBuilder::setProductSpecificFields(std::uint32_t count, std::uint8_t const* bytes)
{
    m_header.setProductSpecificFields(count, bytes);
}

void ImageBuilder::setSectionListVerificationMethods(VerificationMethods methods)
{
    m_sectionListMethods = std::move(methods);
    m_placementsAssigned = false;
}

RetCode ImageBuilder::addSection(std::shared_ptr<SectionInfo> info)
{
    if (!info || !info->data)
        return RetCode::InvalidArgument;
    if (info->identifier.type == SectionIdentifier::InvalidType) {
        _gDebugTrace(0, "ImageBuilder::addSection() - type == Invalid\n");
        return RetCode::InvalidArgument;
    }
    std::uint32_t const key = info->identifier.key();
    if (m_sections.count(key)) {
        _gDebugTrace(0, "ImageBuilder::addSection() - duplicate section\n");
        return RetCode::DuplicateSection;
    }
    // The section list counts its entries in one byte; a 256th section would be written as a wrong count.
    if (m_sections.size() >= MaxSections) {
        _gDebugTrace(0, "ImageBuilder::addSection() - too many sections %u > %u\n", unsigned(m_sections.size() + 1),
                     unsigned(MaxSections));
        return RetCode::InvalidArgument;
    }
    if (info->destinationLocation == NoLocation
        || info->requestedDestinationOffset >= PlacementInfo::DestinationOffsetLimit) {
        _gDebugTrace(0, "ImageBuilder::addSection() - unsupported placement\n");
        return RetCode::UnsupportedPlacementInfo;
    }
    if (info->verificationMethods.size() > VerificationBlock::MaxEntries) {
        _gDebugTrace(0, "ImageBuilder::addSection() - too many verification methods %u > %u\n",
                     unsigned(info->verificationMethods.size()), unsigned(VerificationBlock::MaxEntries));
        return RetCode::TooManyVerificationMethods;
    }
    for (VerificationTypeDataPair const& method : info->verificationMethods) {
        if (method.data.empty() && !getVerificationCalculator(method.type)) {
            _gDebugTrace(0, "ImageBuilder::addSSection() - failed to find a VerificationCalculator for %s\n",
                         verificationTypeToString(method.type));
            return RetCode::UnsupportedVerificationMethod;
        }
    }
    SectionListEntry entry(info->name, info->identifier, PlacementInfo(), info->encryption, info->version,
                           info->flags);
    m_sections[key] = Section{std::move(info), entry};
    m_placementsAssigned = false;
    return RetCode::Ok;
}

ImageBuilder::Section const* ImageBuilder::findSection(SectionIdentifier const& identifier) const
{
    auto const it = m_sections.find(identifier.key());
    return it == m_sections.end() ? nullptr : &it->second;
}

std::shared_ptr<AbstractVerificationCalculator> ImageBuilder::getVerificationCalculator(VerificationType type) const
{
    for (auto const& calculator : m_calculators) {
        if (calculator && calculator->getType() == type)
            return calculator;
    }
    return nullptr;
}

RetCode ImageBuilder::assignPlacements()
{
    if (m_placementsAssigned)
        return RetCode::Ok;

    m_header.getSectionListVerificationBlock() = VerificationBlock();
    for (auto& [key, section] : m_sections)
        section.entry.getVerificationBlock() = VerificationBlock();

    auto const listLen = std::uint32_t(SectionListHeadSize + sizeof(SectionListEntry) * m_sections.size());
    m_header.setSectionListPlacementInfo(PlacementInfo(ImageLocation, HeaderSize, ImageLocation, HeaderSize, listLen));

    // Kept in 64 bits so that a layout reaching past its field is caught, not wrapped.
    std::uint64_t nextTransitOffset = roundUp4(HeaderSize + std::uint64_t(listLen));
    std::uint64_t nextDestinationOffset = nextTransitOffset;

    RetCode rc = addVerificationEntries(nextTransitOffset, nextDestinationOffset, listLen, m_sectionListMethods,
                                        m_header.getSectionListVerificationBlock());
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageBuilder::assignPlacements() - failed to add section list verification entrie\n");
        return rc;
    }

    for (auto& [key, section] : m_sections) {
        SectionInfo const& info = *section.info;
        QByteArray const name = printable(info.name);
        if (!info.data->init()) {
            _gDebugTrace(0, "ImageBuilder::assignPlacements() - failed to init the data interface for section \"%s\"\n",
                         name.constData());
            return RetCode::IoError;
        }
        std::uint32_t const len = info.data->getSize();
        info.data->finish();

        std::uint64_t destinationOffset = info.requestedDestinationOffset;
        if (info.destinationLocation == ImageLocation) {
            if (destinationOffset == 0) {
                destinationOffset = nextDestinationOffset;
            } else if (destinationOffset < nextDestinationOffset) {
                _gDebugTrace(0,
                             "ImageInfoV2Builder::assignPlacements() - section \"%s\" destination offset %lx "
                             "overwrites previous written data\n",
                             name.constData(), static_cast<unsigned long>(destinationOffset));
                return RetCode::UnsupportedPlacementInfo;
            }
        }
        std::uint64_t const roundedLen = roundUp4(len);
        if (nextTransitOffset + roundedLen > TransitLimit
            || destinationOffset + len > PlacementInfo::DestinationOffsetLimit) {
            _gDebugTrace(0, "ImageBuilder::assignPlacements() - section \"%s\" does not fit the image layout\n",
                         name.constData());
            return RetCode::UnsupportedPlacementInfo;
        }
        section.entry.setPlacementInfo(PlacementInfo(ImageLocation, std::uint32_t(nextTransitOffset),
                                                     info.destinationLocation, destinationOffset, len));
        nextTransitOffset += roundedLen;
        if (info.destinationLocation == ImageLocation)
            nextDestinationOffset = destinationOffset + roundedLen;

        rc = addVerificationEntries(nextTransitOffset, nextDestinationOffset, len, info.verificationMethods,
                                    section.entry.getVerificationBlock());
        if (rc != RetCode::Ok) {
            _gDebugTrace(0, "ImageBuilder::assignPlacements() - failed to add verification entries for section \"%s\"\n",
                         name.constData());
            return rc;
        }
    }
    m_placementsAssigned = true;
    return RetCode::Ok;
}

RetCode ImageBuilder::addVerificationEntries(std::uint64_t& nextTransitOffset, std::uint64_t& nextDestinationOffset,
                                             std::uint32_t dataLen, VerificationMethods const& methods,
                                             VerificationBlock& block)
{
    for (VerificationTypeDataPair const& method : methods) {
        std::uint64_t len = method.data.size();
        if (method.data.empty()) {
            auto const calculator = getVerificationCalculator(method.type);
            if (!calculator) {
                _gDebugTrace(0, "ImageBuilder::addVerificationEntries() - unsupported verification method %s(%x)\n",
                             verificationTypeToString(method.type), unsigned(method.type));
                return RetCode::UnsupportedVerificationMethod;
            }
            len = calculator->getResultLen(dataLen);
        }
        std::uint64_t const roundedLen = roundUp4(len);
        if (nextTransitOffset + roundedLen > TransitLimit
            || nextDestinationOffset + roundedLen > PlacementInfo::DestinationOffsetLimit) {
            _gDebugTrace(0, "ImageBuilder::addVerificationEntries() - verification data does not fit the image layout\n");
            return RetCode::UnsupportedPlacementInfo;
        }
        PlacementInfo const placement(ImageLocation, std::uint32_t(nextTransitOffset), ImageLocation,
                                      nextDestinationOffset, std::uint32_t(len));
        if (!block.addEntry(method.type, placement)) {
            _gDebugTrace(0, "ImageBuilder::addVerificationEntries() - too many verification methods %u > %u\n",
                         unsigned(methods.size()), unsigned(VerificationBlock::MaxEntries));
            return RetCode::TooManyVerificationMethods;
        }
        nextTransitOffset += roundedLen;
        nextDestinationOffset += roundedLen;
    }
    return RetCode::Ok;
}

RetCode ImageBuilder::getTransitMemoryMap(std::vector<MemoryMapItem>& items, int location) const
{
    return getMemoryMapInternal(items, location, PlacementInfo::Transit);
}

RetCode ImageBuilder::getDestinationMemoryMap(std::vector<MemoryMapItem>& items, int location) const
{
    return getMemoryMapInternal(items, location, PlacementInfo::Destination);
}

void ImageBuilder::pushToMemoryMap(std::vector<MemoryMapItem>& items, QString const& name,
                                   PlacementInfo const& placement, PlacementInfo::Field field, int location) const
{
    Location const itemLocation = placement.getLocation(field);
    if (location == -1 || location == int(itemLocation))
        items.push_back(MemoryMapItem{name, itemLocation, placement.getOffset(field), placement.getLen()});
}

RetCode ImageBuilder::getMemoryMapInternal(std::vector<MemoryMapItem>& items, int location,
                                           PlacementInfo::Field field) const
{
    items.clear();
    if (!m_placementsAssigned)
        return RetCode::PlacementsNotFinalised;

    auto const typeText = [](VerificationEntry const& entry) {
        return QString::fromLatin1(verificationTypeToString(entry.getType()));
    };
    pushToMemoryMap(items, QStringLiteral("Header"), PlacementInfo(ImageLocation, 0, ImageLocation, 0, HeaderSize),
                    field, location);
    pushToMemoryMap(items, QStringLiteral("Section List"), m_header.getSectionListPlacementInfo(), field, location);
    VerificationBlock const& listBlock = m_header.getSectionListVerificationBlock();
    for (std::uint8_t i = 0; i < listBlock.getEntryCount(); ++i) {
        VerificationEntry const& entry = listBlock.getEntry(i);
        pushToMemoryMap(items, QStringLiteral("Section List, verification data%1 (%2)").arg(i).arg(typeText(entry)),
                        entry.getPlacementInfo(), field, location);
    }
    for (auto const& [key, section] : m_sections) {
        pushToMemoryMap(items, section.info->name, section.entry.getPlacementInfo(), field, location);
        VerificationBlock const& block = section.entry.getVerificationBlock();
        for (std::uint8_t i = 0; i < block.getEntryCount(); ++i) {
            VerificationEntry const& entry = block.getEntry(i);
            pushToMemoryMap(items,
                            QStringLiteral("%1, verification data #%2 (%3)")
                                .arg(section.info->name)
                                .arg(i)
                                .arg(typeText(entry)),
                            entry.getPlacementInfo(), field, location);
        }
    }
    return RetCode::Ok;
}

std::optional<PlacementInfo> ImageBuilder::getSectionPlacementInfo(SectionIdentifier const& identifier) const
{
    Section const* section = findSection(identifier);
    if (!section) {
        _gDebugTrace(0, "ImageBuilder::getSectionPlacementInfo() - failed to find section (%u, %u, %u)\n",
                     identifier.type, identifier.subType, identifier.index);
        return std::nullopt;
    }
    return section->entry.getPlacementInfo();
}

RetCode ImageBuilder::writeImage()
{
    if (m_header.getProduct() == Product::Any) {
        _gDebugTrace(0, "ImageBuilder::writeImage() - Product field must be set\n");
        return RetCode::UnexpectedProduct;
    }
    RetCode rc = assignPlacements();
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageBuilder::writeImage() - failed to assign placements\n");
        return rc;
    }
    if (!m_target || !m_target->init()) {
        _gDebugTrace(0, "ImageBuilder::writeImage() - failed to init imageWriter\n");
        return RetCode::IoError;
    }
    for (auto& [key, section] : m_sections) {
        rc = writeSectionDataAndVerificationData(section);
        if (rc != RetCode::Ok) {
            _gDebugTrace(0, "ImageBuilder::writeImage() - failed to write section \"%s\"\n",
                         printable(section.info->name).constData());
            return rc;
        }
    }
    rc = writeSectionListAndVerificationData();
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageBuilder::writeImage() - failed to write the section list\n");
        return rc;
    }
    // Last, so that its CRC covers the final section-list block.
    m_header.setCrc();
    if (writeData(&m_header, HeaderSize, 0) != RetCode::Ok) {
        _gDebugTrace(0, "ImageBuilder::writeImage() - failed to write header\n");
        return RetCode::IoError;
    }
    if (!m_target->finish()) {
        _gDebugTrace(0, "ImageBuilder::writeImage() - imageWrite.finish() failed\n");
        return RetCode::IoError;
    }
    return RetCode::Ok;
}

RetCode ImageBuilder::writeData(void const* data, std::uint32_t len, std::uint32_t transitOffset)
{
    if (!m_target || !m_target->write(data, len, transitOffset, ImageLocation)) {
        _gDebugTrace(0, "ImageBuilder::writeData() - imageWriter failed to write %u bytes\n", len);
        return RetCode::IoError;
    }
    return RetCode::Ok;
}

RetCode ImageBuilder::writeDataAndGenerateVerificationData(void const* data, std::uint32_t len,
                                                           std::uint32_t transitOffset)
{
    RetCode const rc = writeData(data, len, transitOffset);
    if (rc != RetCode::Ok)
        return rc;
    for (auto const& calculator : m_activeCalculators)
        calculator->generate(data, len);
    return RetCode::Ok;
}

RetCode ImageBuilder::startNewVerificationCalculation(VerificationMethods const& methods)
{
    m_activeCalculators.clear();
    for (VerificationTypeDataPair const& method : methods) {
        if (!method.data.empty())
            continue;
        auto const calculator = getVerificationCalculator(method.type);
        if (!calculator) {
            _gDebugTrace(0, "ImageBuilder::startNewVerificationCalculation() - unsupported verification method %s(%x)\n",
                         verificationTypeToString(method.type), unsigned(method.type));
            return RetCode::UnsupportedVerificationMethod;
        }
        // Two methods of one type share one calculator, which must see the data once.
        if (std::find(m_activeCalculators.begin(), m_activeCalculators.end(), calculator)
            != m_activeCalculators.end())
            continue;
        calculator->init();
        m_activeCalculators.push_back(calculator);
    }
    return RetCode::Ok;
}

RetCode ImageBuilder::writeVerificationData(VerificationBlock& block, VerificationMethods const& methods)
{
    for (std::uint8_t i = 0; i < block.getEntryCount(); ++i) {
        VerificationEntry& entry = block.getEntry(i);
        auto const method = std::find_if(methods.begin(), methods.end(), [&](VerificationTypeDataPair const& m) {
            return m.type == entry.getType();
        });
        if (method == methods.end()) {
            _gDebugTrace(0, "ImageBuilder::writeVerificationData() - Unable to find VerificationType\n");
            return RetCode::InternalError;
        }
        ByteVector calculated;
        ByteVector const* data = &method->data;
        if (method->data.empty()) {
            auto const calculator = getVerificationCalculator(entry.getType());
            if (!calculator) {
                _gDebugTrace(0,
                             "ImageBuilder::writeVerificationData() - unable to find verification calculator for "
                             "%s(%x)\n",
                             verificationTypeToString(entry.getType()), unsigned(entry.getType()));
                return RetCode::InternalError;
            }
            calculator->getResult(calculated);
            data = &calculated;
        }
        // The slot was sized from the same method; anything else would overwrite the next item.
        if (data->size() != entry.getPlacementInfo().getLen()) {
            _gDebugTrace(0, "ImageBuilder::writeVerificationData() - verification data of %u bytes for a slot of %u\n",
                         unsigned(data->size()), entry.getPlacementInfo().getLen());
            return RetCode::InternalError;
        }
        RetCode const rc = writeData(data->data(), std::uint32_t(data->size()),
                                     entry.getPlacementInfo().getTransitOffset());
        if (rc != RetCode::Ok)
            return rc;
        entry.setCrc(data->data(), std::uint32_t(data->size()));
    }
    return RetCode::Ok;
}

RetCode ImageBuilder::writeFullDataBlockAndVerificationData(void const* data, std::uint32_t len,
                                                            std::uint32_t transitOffset, VerificationBlock& block,
                                                            VerificationMethods const& methods)
{
    RetCode rc = startNewVerificationCalculation(methods);
    if (rc != RetCode::Ok)
        return rc;
    rc = writeDataAndGenerateVerificationData(data, len, transitOffset);
    if (rc != RetCode::Ok)
        return rc;
    return writeVerificationData(block, methods);
}

RetCode ImageBuilder::writeSectionDataAndVerificationData(Section& section)
{
    SectionInfo const& info = *section.info;
    QByteArray const name = printable(info.name);
    RetCode rc = startNewVerificationCalculation(info.verificationMethods);
    if (rc != RetCode::Ok)
        return rc;
    if (!info.data->init()) {
        _gDebugTrace(0, "ImageBuilder::writeSectionDataAndVerificationData(%s) - failed to init data interface\n",
                     name.constData());
        return RetCode::IoError;
    }
    PlacementInfo const& placement = section.entry.getPlacementInfo();
    std::uint32_t remaining = info.data->getSize();
    // A source that changed size since the layout would spill into the next item.
    if (remaining != placement.getLen()) {
        _gDebugTrace(0, "ImageBuilder::writeSectionDataAndVerificationData(%s) - size changed (%u != %u)\n",
                     name.constData(), remaining, placement.getLen());
        info.data->finish();
        return RetCode::IoError;
    }
    std::uint32_t position = placement.getTransitOffset();
    ByteVector buffer;
    while (remaining > 0) {
        std::uint32_t const wanted = std::min(m_chunkSize, remaining);
        buffer.resize(wanted);
        if (!info.data->read(buffer) || buffer.size() > wanted) {
            _gDebugTrace(0, "ImageBuilder::writeSectionDataAndVerificationData(%s) - failed to read data\n",
                         name.constData());
            info.data->finish();
            return RetCode::IoError;
        }
        if (buffer.empty()) {
            _gDebugTrace(0, "ImageBuilder::writeSectionDataAndVerificationData(%s) - read 0 bytes?\n",
                         name.constData());
            info.data->finish();
            return RetCode::IoError;
        }
        auto const got = std::uint32_t(buffer.size());
        if (writeDataAndGenerateVerificationData(buffer.data(), got, position) != RetCode::Ok) {
            _gDebugTrace(0, "ImageBuilder::writeSectionDataAndVerificationData(%s) - failed to write\n",
                         name.constData());
            info.data->finish();
            return RetCode::IoError;
        }
        position += got;
        remaining -= got;
    }
    info.data->finish();
    rc = writeVerificationData(section.entry.getVerificationBlock(), info.verificationMethods);
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageBuilder::writeSectionDataAndVerificationData(%s) - failed to write verification data\n",
                     name.constData());
        return rc;
    }
    return RetCode::Ok;
}

RetCode ImageBuilder::writeSectionListAndVerificationData()
{
    m_sectionListHead.fill(0);
    m_sectionListHead[0] = std::uint8_t(m_sections.size());
    ByteVector list(SectionListHeadSize + sizeof(SectionListEntry) * m_sections.size());
    std::memcpy(list.data(), m_sectionListHead.data(), SectionListHeadSize);
    std::size_t offset = SectionListHeadSize;
    for (auto const& [key, section] : m_sections) {
        std::memcpy(list.data() + offset, &section.entry, sizeof(SectionListEntry));
        offset += sizeof(SectionListEntry);
    }
    return writeFullDataBlockAndVerificationData(list.data(), std::uint32_t(list.size()),
                                                 m_header.getSectionListPlacementInfo().getTransitOffset(),
                                                 m_header.getSectionListVerificationBlock(), m_sectionListMethods);
}

} // namespace ImageInfoV2
} // namespace Firmware
