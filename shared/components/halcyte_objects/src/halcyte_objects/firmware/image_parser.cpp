/*
 * Reads a firmware image through a random access interface and decides whether its header, section
 * list and sections may be used. Work goes in a fixed order: the header is checked first, the
 * section list it points to is verified next, and sections are then verified by the blocks in
 * their own list entries. The header and list outcomes are kept after the first attempt, and a
 * section's verdict is kept in its SectionInfo. Verification of a byte range goes through
 * validateData, which tries in-place calculators before streaming chunks through the others, as
 * the two policies direct.
 */
#include "image_parser.h"

#include "abstract_in_place_verification_calculator.h"
#include "abstract_random_access_data_interface.h"
#include "abstract_verification_calculator.h"
#include "image_layout.h"
#include "verification_block.h"
#include "verification_entry.h"

#include <gorvik_core/software_version.h>
#include <os/debug.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace Firmware {
namespace ImageInfoV2 {

namespace {

// The header is read as raw bytes straight into the Header object, so the type's memory layout has
// to match the layout in the image.
constexpr std::uint32_t ParsedHeaderSize = sizeof(Header);

// A read of len bytes from offset that would wrap the 64-bit offset cannot name real bytes.
bool rangeWraps(std::uint64_t offset, std::uint32_t len)
{
    // Subtracting from the maximum keeps the test itself from wrapping. With an offset 9 below the
    // maximum, a len of 9 is accepted, while a len of 10 is refused because offset + len would
    // come out as 0.
    return len > std::numeric_limits<std::uint64_t>::max() - offset;
}

} // namespace

// Nothing is read here, and no argument is checked. A null image shows up as IoError when the
// header is first read, and a chunk size of 0 as InvalidArgument when the first bytes are wanted.
ImageParser::ImageParser(std::shared_ptr<AbstractRandomAccessDataInterface> image, PlacementInfo::Field field,
                         DataValidationPolicy dataPolicy, VerificationDataValidationPolicy verificationDataPolicy,
                         Product expectedProduct, InPlaceCalculators inPlaceCalculators, Calculators calculators,
                         std::uint32_t chunkSize)
    : m_image(std::move(image))
    , m_field(field)
    , m_dataPolicy(dataPolicy)
    , m_verificationDataPolicy(verificationDataPolicy)
    , m_expectedProduct(expectedProduct)
    , m_inPlaceCalculators(std::move(inPlaceCalculators))
    , m_calculators(std::move(calculators))
    , m_chunkSize(chunkSize)
{
}

ImageParser::~ImageParser()
{
    // finish() is called even if init() was never reached or failed, so implementations of the
    // interface have to accept that.
    if (m_image)
        m_image->finish();
}

// The outcome of the first attempt is final, whether good or bad. An I/O error is returned again
// on later calls without touching the image, so a retry needs a new parser.
RetCode ImageParser::readAndValidateHeader()
{
    if (!m_headerRead) {
        m_headerRead = true;
        m_headerResult = readHeader();
    }
    return m_headerResult;
}

RetCode ImageParser::readHeader()
{
    if (!m_image) {
        _gDebugTrace(0, "ImageParser::readAndValidateHeader() - imageReader is nullptr\n");
        return RetCode::IoError;
    }
    // init() has to come before any read. Because the header result is kept, it is called at most
    // once through this path.
    if (!m_image->init()) {
        _gDebugTrace(0, "ImageParser::readAndValidateHeader() - failed to init imageReader\n");
        return RetCode::IoError;
    }
    RetCode const rc = readData(ImageLocation, 0, ParsedHeaderSize, &m_header);
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageParser::readAndValidateHeader() - failed to read header\n");
        return rc;
    }
    // The magics are compared before the CRC, so that data which is no image of this kind yields
    // InvalidImage, and VerificationFailed is left for a header that is recognisable but damaged.
    if (m_header.getMagic1() != Header::Magic1 || m_header.getMagic2() != Header::Magic2) {
        _gDebugTrace(0, "ImageParser::readAndValidateHeader() - failed, magics: %x, %x, expected: %x, %x\n",
                     m_header.getMagic1(), m_header.getMagic2(), Header::Magic1, Header::Magic2);
        return RetCode::InvalidImage;
    }
    // The fields examined below, among them the placement of the section list, mean something only
    // once the CRC has matched.
    if (!m_header.verifyCrc()) {
        _gDebugTrace(0, "ImageParser::readAndValidateHeader() - failed to validate header\n");
        return RetCode::VerificationFailed;
    }
    // A bad version or list placement only clears this flag, so one run can trace several problems
    // before InvalidImage is returned.
    bool valid = true;
    // Only older versions are refused; a header with a higher version number than the current one
    // passes this test.
    if (m_header.getImageInfoVersion() < Header::CurrentImageInfoVersion) {
        _gDebugTrace(0, "ImageParser::readAndValidateHeader() - failed, IIV2 version %u < %u\n",
                     m_header.getImageInfoVersion(), Header::CurrentImageInfoVersion);
        valid = false;
    }
    PlacementInfo const& list = m_header.getSectionListPlacementInfo();
    // The list needs a location for the field this parser was made for, and must at least hold its
    // head, since readSectionList reads the head before it knows the number of entries.
    if (list.getLocation(m_field) == NoLocation || list.getLen() < SectionListHeadSize) {
        _gDebugTrace(0, "ImageParser::readAndValidateHeader() - failed, sectionList at location %u, len %u\n",
                     list.getLocation(m_field), list.getLen());
        valid = false;
    }
    if (m_expectedProduct != Product::Any && m_header.getProduct() != m_expectedProduct) {
        _gDebugTrace(0, "ImageParser::readAndValidateHeader() - failed, product %u expected %u\n",
                     static_cast<unsigned>(m_header.getProduct()), static_cast<unsigned>(m_expectedProduct));
        return RetCode::InvalidImage;
    }
    return valid ? RetCode::Ok : RetCode::InvalidImage;
}

// Covers the header and the section list only. The data of the sections is left to validateSection
// and validateAll.
RetCode ImageParser::validateHeaders()
{
    return readAndValidateSectionList();
}

// The gate for everything that needs sections. A header failure is returned before the list is
// marked as read, and the list's own result is then kept just as the header's is.
RetCode ImageParser::readAndValidateSectionList()
{
    RetCode const rc = readAndValidateHeader();
    if (rc != RetCode::Ok)
        return rc;
    if (!m_sectionListRead) {
        m_sectionListRead = true;
        m_sectionListResult = readSectionList();
    }
    return m_sectionListResult;
}

// Works in two passes: the head is read alone to confirm the length, then the whole list is
// verified and parsed from one buffer. The header must have been accepted before, as the placement
// comes from it.
RetCode ImageParser::readSectionList()
{
    PlacementInfo const& placement = m_header.getSectionListPlacementInfo();
    Location const location = placement.getLocation(m_field);
    std::uint64_t const offset = placement.getOffset(m_field);
    std::uint32_t const len = placement.getLen();

    // The length in the header is untrusted: the count at the head of the
    // list must agree with it before a buffer of that length is made.
    std::array<std::uint8_t, SectionListHeadSize> head = {};
    if (readData(location, offset, SectionListHeadSize, head.data()) != RetCode::Ok) {
        _gDebugTrace(0, "ImageParser::readAndValidateSectionList() - failed to read and validate the sectionList\n");
        return RetCode::IoError;
    }
    // head[0] is the entry count, one byte wide, so the list buffer can never exceed the head plus
    // 255 entries. A count of 3 demands exactly the head plus three entries, with no trailing
    // bytes allowed.
    auto const expectedLen = std::uint32_t(SectionListHeadSize + sizeof(SectionListEntry) * head[0]);
    if (len != expectedLen) {
        _gDebugTrace(0, "ImageParser::readAndValidateSectionList() - failed, length sanity check (%u != %u)\n", len,
                     expectedLen);
        return RetCode::InvalidImage;
    }

    ByteVector list(len);
    bool dataRead = false;
    // The list is verified by the block in the header, under the same policies as sections.
    // Streaming calculators fill the buffer on the way and set dataRead.
    RetCode rc = validateData(location, offset, len, m_header.getSectionListVerificationBlock(), list.data(),
                              &dataRead);
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageParser::readAndValidateSectionList() - failed to read and validate the sectionList\n");
        return rc;
    }
    // With policy None, an empty block or in-place verification alone, nothing has been put into
    // the buffer yet, so it is read here.
    if (!dataRead && readData(location, offset, len, list.data()) != RetCode::Ok) {
        _gDebugTrace(0, "ImageParser::readAndValidateSectionList() - failed to read and validate the sectionList\n");
        return RetCode::IoError;
    }
    // The bytes verified are the ones used: a source that changed between reads is refused.
    std::uint8_t const count = list[0];
    // The copy loop below relies on this as well: the buffer was sized for head[0] entries, and a
    // larger count in list[0] would make it run past the end.
    if (count != head[0]) {
        _gDebugTrace(0, "ImageParser::readAndValidateSectionList() - failed, length sanity check (%u != %u)\n", len,
                     std::uint32_t(SectionListHeadSize + sizeof(SectionListEntry) * count));
        return RetCode::InvalidImage;
    }
    std::vector<SectionListEntry> entries(count);
    // Entries are copied out rather than accessed in place, because a byte buffer gives no promise
    // of the alignment SectionListEntry needs.
    for (std::uint8_t i = 0; i < count; ++i)
        std::memcpy(&entries[i], list.data() + SectionListHeadSize + sizeof(SectionListEntry) * i, sizeof entries[i]);
    rc = checkSectionLayout(entries);
    if (rc != RetCode::Ok)
        return rc;

    // Members are filled only after the last check, so a refused list leaves no entries behind and
    // later lookups find nothing.
    std::memcpy(m_sectionListHead.data(), list.data(), SectionListHeadSize);
    m_entries = std::move(entries);
    // The placement for this parser's field is resolved once here, so the reading code can use
    // info->location and info->offset without asking for the field again.
    for (SectionListEntry const& entry : m_entries) {
        auto info = std::make_shared<SectionInfo>();
        PlacementInfo const& data = entry.getPlacementInfo();
        info->name = entry.getName();
        info->identifier = entry.getSectionId();
        info->encryptionType = static_cast<std::uint8_t>(entry.getEncryptionInfo().getType());
        info->keyId = entry.getEncryptionInfo().getKeyId();
        info->location = data.getLocation(m_field);
        info->offset = data.getOffset(m_field);
        info->len = data.getLen();
        info->version = entry.getVersion();
        info->flags = entry.getFlags();
        // std::move is only a cast, so info still points to the object while the key is computed;
        // the assignment empties it afterwards. Keys are known to be unique here, so no earlier
        // section is replaced.
        m_sections[info->identifier.key()] = std::move(info);
    }
    return RetCode::Ok;
}

// Judges the candidate entries before they are stored. Two things are refused: an identifier
// listed twice, and byte ranges that overlap one another.
RetCode ImageParser::checkSectionLayout(std::vector<SectionListEntry> const& entries) const
{
    // A section is verified by the block of its own entry and copied with
    // it: a second entry of the same identifier would have one entry's data
    // judged, or carried, by the other's block.
    std::vector<std::uint32_t> keys;
    keys.reserve(entries.size());
    for (SectionListEntry const& entry : entries)
        keys.push_back(entry.getSectionId().key());
    // Sorting brings equal keys side by side, which is what adjacent_find needs. It is done on a
    // copy of the keys, so the entries stay in image order.
    std::sort(keys.begin(), keys.end());
    auto const twice = std::adjacent_find(keys.begin(), keys.end());
    if (twice != keys.end()) {
        // The key is split back into its parts for the trace: type in the top 8 bits, subType in
        // the middle 16, index in the low 8. Key 0x01000203 is printed as (1, 2, 3).
        _gDebugTrace(0, "ImageParser::readAndValidateSectionList() - failed, section (%u, %u, %u) is listed twice\n",
                     *twice >> 24, (*twice >> 8) & 0xFFFF, *twice & 0xFF);
        return RetCode::DuplicateSection;
    }

    ImageLayout layout;
    // Stored verification data occupies ranges of its own, so each entry of a block is added next
    // to the data it verifies. The owner's name only serves to make the trace readable.
    auto const addBlock = [&](VerificationBlock const& block, std::string const& owner) {
        for (std::uint8_t i = 0; i < block.getEntryCount(); ++i) {
            PlacementInfo const& placement = block.getEntry(i).getPlacementInfo();
            layout.add("verification data #" + std::to_string(i) + " of " + owner, placement.getLocation(m_field),
                       placement.getOffset(m_field), placement.getLen());
        }
    };
    // The header is read at the start of the image whatever the field.
    layout.add("the header", ImageLocation, 0, ParsedHeaderSize);
    PlacementInfo const& list = m_header.getSectionListPlacementInfo();
    layout.add("the section list", list.getLocation(m_field), list.getOffset(m_field), list.getLen());
    addBlock(m_header.getSectionListVerificationBlock(), "the section list");
    for (SectionListEntry const& entry : entries) {
        SectionIdentifier const id = entry.getSectionId();
        std::string const name = "section (" + std::to_string(id.type) + ", " + std::to_string(id.subType) + ", "
                                 + std::to_string(id.index) + ")";
        PlacementInfo const& data = entry.getPlacementInfo();
        layout.add(name, data.getLocation(m_field), data.getOffset(m_field), data.getLen());
        addBlock(entry.getVerificationBlock(), name);
    }
    std::string const overlap = layout.firstOverlap();
    if (!overlap.empty()) {
        _gDebugTrace(0, "ImageParser::readAndValidateSectionList() - failed, %s\n", overlap.c_str());
        return RetCode::InvalidImage;
    }
    return RetCode::Ok;
}

// Looks for the end of the section in the image by reading a single byte, which costs little even
// for a large section.
RetCode ImageParser::checkSectionInImage(SectionInfo const& info) const
{
    // An empty section has no last byte, and the len - 1 below would point to the byte before it.
    if (info.len == 0)
        return RetCode::Ok;
    // Verification reads every byte, but a section without verification
    // entries, or under policy None, would pass unread: its last byte must be
    // there all the same.
    std::uint8_t last = 0;
    // The wrap test must stay in front, since the offset is computed only if it passes. For offset
    // 0x1000 and len 0x200 the byte read is at 0x11FF.
    if (!rangeWraps(info.offset, info.len) && m_image && m_image->read(&last, 1, info.offset + info.len - 1, info.location))
        return RetCode::Ok;
    _gDebugTrace(0,
                 "ImageParser::readSection() - section (%u, %u, %u) of %u bytes at location %u, offset %lx reaches "
                 "beyond the image\n",
                 info.identifier.type, info.identifier.subType, info.identifier.index, info.len, info.location,
                 static_cast<unsigned long>(info.offset));
    return RetCode::IoError;
}

// Each output is optional and skipped when null. On failure none of them is written.
RetCode ImageParser::getHeaderInfo(std::uint32_t* imageInfoVersion, SoftwareVersion* softwareVersion,
                                   Product* product)
{
    RetCode const rc = readAndValidateHeader();
    if (rc != RetCode::Ok)
        return rc;
    if (imageInfoVersion)
        *imageInfoVersion = m_header.getImageInfoVersion();
    if (softwareVersion)
        m_header.getSoftwareVersion(*softwareVersion);
    if (product)
        *product = m_header.getProduct();
    return RetCode::Ok;
}

RetCode ImageParser::getProductSpecificFields(std::uint32_t& count, std::uint8_t* bytes)
{
    RetCode const rc = readAndValidateHeader();
    if (rc != RetCode::Ok)
        return rc;
    m_header.getProductSpecificFields(count, bytes);
    return RetCode::Ok;
}

// The list is cleared first, so after a failure the caller holds an empty vector and not the types
// of an earlier call. An empty vector with Ok means the block has no entries.
RetCode ImageParser::getSectionListVerificationMethods(std::vector<VerificationType>& types)
{
    types.clear();
    RetCode const rc = readAndValidateHeader();
    if (rc != RetCode::Ok)
        return rc;
    VerificationBlock const& block = m_header.getSectionListVerificationBlock();
    for (std::uint8_t i = 0; i < block.getEntryCount(); ++i)
        types.push_back(block.getEntry(i).getType());
    return RetCode::Ok;
}

RetCode ImageParser::getSectionListPlacementInfo(PlacementInfo& placement)
{
    RetCode const rc = readAndValidateHeader();
    if (rc != RetCode::Ok)
        return rc;
    placement = m_header.getSectionListPlacementInfo();
    return RetCode::Ok;
}

// Returns null both when the list could not be accepted and when it holds no sections;
// validateHeaders tells the two apart. The pointer refers to the parser's own map and must not
// outlive the parser.
ImageParser::SectionMap const* ImageParser::getSectionList()
{
    if (m_sections.empty())
        readAndValidateSectionList();
    return m_sections.empty() ? nullptr : &m_sections;
}

// The returned object is shared with the parser, not copied. The caller sees validationState
// change as sections are verified, and a change made by the caller affects later reads.
std::shared_ptr<ImageParser::SectionInfo> ImageParser::getSectionInfo(SectionIdentifier const& identifier)
{
    if (m_sections.empty())
        readAndValidateSectionList();
    return findSectionInfo(identifier);
}

// A plain lookup that never starts a read, for use once the section list is loaded.
std::shared_ptr<ImageParser::SectionInfo> ImageParser::findSectionInfo(SectionIdentifier const& identifier) const
{
    auto const it = m_sections.find(identifier.key());
    return it == m_sections.end() ? nullptr : it->second;
}

// The pointer leads into m_entries, which is assigned only during the single reading of the list,
// so it stays valid while the parser lives.
SectionListEntry const* ImageParser::getSectionEntry(SectionIdentifier const& identifier) const
{
    auto const it = std::find_if(m_entries.begin(), m_entries.end(), [&](SectionListEntry const& entry) {
        return entry.getSectionId() == identifier;
    });
    return it == m_entries.end() ? nullptr : &*it;
}

// Checks the header but searches only the entries already loaded. Until a call such as
// validateHeaders has read the list, the answer is SectionNotFound.
RetCode ImageParser::getSectionVerificationMethods(SectionIdentifier const& identifier,
                                                   std::vector<VerificationType>& types)
{
    types.clear();
    RetCode const rc = readAndValidateHeader();
    if (rc != RetCode::Ok)
        return rc;
    SectionListEntry const* entry = getSectionEntry(identifier);
    if (!entry)
        return RetCode::SectionNotFound;
    VerificationBlock const& block = entry->getVerificationBlock();
    for (std::uint8_t i = 0; i < block.getEntryCount(); ++i)
        types.push_back(block.getEntry(i).getType());
    return RetCode::Ok;
}

// Has the same precondition as getSectionVerificationMethods: the section list must already have
// been read. The output is written only on Ok.
RetCode ImageParser::getSectionPlacementInfo(SectionIdentifier const& identifier, PlacementInfo& placement)
{
    RetCode const rc = readAndValidateHeader();
    if (rc != RetCode::Ok)
        return rc;
    SectionListEntry const* entry = getSectionEntry(identifier);
    if (!entry)
        return RetCode::SectionNotFound;
    placement = entry->getPlacementInfo();
    return RetCode::Ok;
}

// With a null buffer readSection verifies the section and ignores the size. If a verdict is
// already known, it is returned without reading the data.
RetCode ImageParser::validateSection(SectionIdentifier const& identifier)
{
    return readSection(identifier, nullptr, 0);
}

// Verifies the whole section and, given a buffer, delivers its data. Streaming verification writes
// into the buffer before the verdict is known, so the contents may be used only when the result is
// Ok.
RetCode ImageParser::readSection(SectionIdentifier const& identifier, void* buffer, std::uint32_t size)
{
    RetCode rc = readAndValidateSectionList();
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageParser::readSection() - failed to read and validate section list\n");
        return rc;
    }
    SectionListEntry const* entry = getSectionEntry(identifier);
    std::shared_ptr<SectionInfo> const info = findSectionInfo(identifier);
    if (!entry || !info) {
        _gDebugTrace(0, "ImageParser::readSection() - specified section not found\n");
        return RetCode::SectionNotFound;
    }
    // Checked before any read, because validateData and readData write info->len bytes and are not
    // told the buffer's size.
    if (buffer && size < info->len) {
        _gDebugTrace(0, "ImageParser::readSection() - provided buffer is too small (%u < %u)\n", size, info->len);
        return RetCode::BufferTooSmall;
    }
    // A failed verdict is permanent for this parser; the section is not read again.
    if (info->validationState == ValidationFailed)
        return RetCode::VerificationFailed;
    // Once a section has passed, later calls only fetch the bytes and do not run the calculators
    // again.
    if (info->validationState == ValidationPassed) {
        if (buffer)
            return readData(info->location, info->offset, info->len, buffer);
        return RetCode::Ok;
    }
    rc = checkSectionInImage(*info);
    if (rc != RetCode::Ok)
        return rc;
    bool dataRead = false;
    rc = validateData(info->location, info->offset, info->len, entry->getVerificationBlock(), buffer, &dataRead);
    // Only a real mismatch is remembered. Other errors, such as IoError or
    // VerificationDataInvalid, leave the state as it was, so the next call tries again.
    if (rc == RetCode::VerificationFailed) {
        info->validationState = ValidationFailed;
        _gDebugTrace(0, "ImageParser::readSection() - failed to validate section\n");
        return rc;
    }
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageParser::readSection() - failed to readAndValidateData()\n");
        return rc;
    }
    // In-place calculators, policy None and empty blocks leave the buffer untouched, so the data
    // is fetched here. Should that fail, the section is not marked as passed.
    if (buffer && !dataRead) {
        rc = readData(info->location, info->offset, info->len, buffer);
        if (rc != RetCode::Ok) {
            _gDebugTrace(0, "ImageParser::readSection() - failed to readAndValidateData()\n");
            return rc;
        }
    }
    info->validationState = ValidationPassed;
    return RetCode::Ok;
}

// Returns part of a section, but verifies all of it first, since the stored verification data
// covers the section as a whole. The cost falls on the first call only.
RetCode ImageParser::readSection(SectionIdentifier const& identifier, std::uint32_t offset, void* buffer,
                                 std::uint32_t size)
{
    RetCode rc = readAndValidateSectionList();
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageParser::readSection(partial) - failed to read and validate section list\n");
        return rc;
    }
    SectionListEntry const* entry = getSectionEntry(identifier);
    std::shared_ptr<SectionInfo> const info = findSectionInfo(identifier);
    if (!entry || !info) {
        _gDebugTrace(0, "ImageParser::readSection(partial) - specified section not found\n");
        return RetCode::SectionNotFound;
    }
    // The sum is widened to 64 bits because it could wrap in 32: offset 0xFFFFFFF0 plus size 0x20
    // would become 0x10 and slip through. A range ending exactly at the section's length is
    // accepted.
    if (std::uint64_t(offset) + size > info->len) {
        _gDebugTrace(0, "ImageParser::readSection(partial) - read would overflow section\n");
        return RetCode::OutOfBounds;
    }
    // No buffer is passed on here, as the caller's may be smaller than the section. Streaming then
    // goes through a scratch chunk.
    if (info->validationState == NotValidated) {
        rc = checkSectionInImage(*info);
        if (rc != RetCode::Ok)
            return rc;
        rc = validateData(info->location, info->offset, info->len, entry->getVerificationBlock(), nullptr, nullptr);
        if (rc == RetCode::VerificationFailed) {
            info->validationState = ValidationFailed;
            _gDebugTrace(0, "ImageParser::readSection(partial) - failed to validate section\n");
            return rc;
        }
        if (rc != RetCode::Ok) {
            _gDebugTrace(0, "ImageParser::readSection(partial) - failed to readAndValidateData()\n");
            return rc;
        }
        info->validationState = ValidationPassed;
    }
    // Catches a failure remembered from an earlier call; a failure found just above has already
    // returned.
    if (info->validationState == ValidationFailed)
        return RetCode::VerificationFailed;
    if (!buffer || size == 0)
        return RetCode::Ok;
    return readData(info->location, info->offset + offset, size, buffer);
}

// Stops at the first section that fails, so the ones after it stay unverified. Sections with a
// verdict from earlier calls are not verified again.
RetCode ImageParser::validateAll()
{
    RetCode rc = readAndValidateSectionList();
    if (rc != RetCode::Ok) {
        _gDebugTrace(0, "ImageParser::validateAll() - failed to readAndValidateSectionList()\n");
        return rc;
    }
    for (auto const& [key, info] : m_sections) {
        rc = readSection(info->identifier, nullptr, 0);
        if (rc != RetCode::Ok) {
            _gDebugTrace(0, "ImageParser::validateAll() - failed to validate section (%u, %u, %u), err: %s (%u)\n",
                         info->identifier.type, info->identifier.subType, info->identifier.index,
                         retCodeToString(rc), static_cast<unsigned>(rc));
            return rc;
        }
    }
    return RetCode::Ok;
}

// Reads without verifying. The buffer must hold len bytes and may be null only when len is 0. If a
// later chunk fails, the earlier ones have already been written.
RetCode ImageParser::readData(Location location, std::uint64_t offset, std::uint32_t len, void* buffer) const
{
    if (len == 0)
        return RetCode::Ok;
    if (m_chunkSize == 0) {
        _gDebugTrace(0, "ImageParser::readData() - chunk size is 0\n");
        return RetCode::InvalidArgument;
    }
    if (!m_image || rangeWraps(offset, len)) {
        _gDebugTrace(0, "ImageParser::readData() - failed to read %u bytes from location %u, offset %lx\n", len,
                     location, static_cast<unsigned long>(offset));
        return RetCode::IoError;
    }
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    // No request is larger than the chunk size. With chunks of 4096, a len of 10000 is read as
    // 4096, 4096 and 1808 bytes.
    for (std::uint32_t done = 0; done < len;) {
        std::uint32_t const n = std::min(m_chunkSize, len - done);
        if (!m_image->read(bytes + done, n, offset + done, location)) {
            _gDebugTrace(0, "ImageParser::readData() - failed to read %u bytes from location %u, offset %lx\n", n,
                         location, static_cast<unsigned long>(offset + done));
            return RetCode::IoError;
        }
        done += n;
    }
    return RetCode::Ok;
}

// Verifies any range against a given block and leaves the data in the buffer, by whichever way it
// got there. Unlike readSection it keeps no verdict, so every call does the full work.
RetCode ImageParser::readAndValidateData(Location location, std::uint64_t offset, std::uint32_t len,
                                         VerificationBlock const& block, void* buffer)
{
    bool dataRead = false;
    RetCode const rc = validateData(location, offset, len, block, buffer, &dataRead);
    if (rc != RetCode::Ok)
        return rc;
    if (buffer && !dataRead)
        return readData(location, offset, len, buffer);
    return RetCode::Ok;
}

// Fetches the stored value of one entry, such as the expected result of a calculator. The vector
// is empty after any failure, and an entry of length 0 gives an empty vector with Ok.
RetCode ImageParser::readVerificationData(VerificationEntry const& entry, ByteVector& bytes) const
{
    PlacementInfo const& placement = entry.getPlacementInfo();
    std::uint32_t const len = placement.getLen();
    Location const location = placement.getLocation(m_field);
    std::uint64_t const offset = placement.getOffset(m_field);
    bytes.clear();
    if (len == 0)
        return RetCode::Ok;
    if (m_chunkSize == 0) {
        _gDebugTrace(0, "ImageParser::readData() - chunk size is 0\n");
        return RetCode::InvalidArgument;
    }
    if (rangeWraps(offset, len)) {
        _gDebugTrace(0, "ImageParser::readData() - failed to read %u bytes from location %u, offset %lx\n", len,
                     location, static_cast<unsigned long>(offset));
        return RetCode::IoError;
    }
    // The length is untrusted: the vector grows only as the bytes are really there.
    for (std::uint32_t done = 0; done < len;) {
        std::uint32_t const n = std::min(m_chunkSize, len - done);
        // If an entry claims 4 GB in a small image, the read fails at the image's end with at most
        // one chunk allocated beyond the bytes found.
        bytes.resize(std::size_t(done) + n);
        if (!m_image || !m_image->read(bytes.data() + done, n, offset + done, location)) {
            _gDebugTrace(0, "ImageParser::readData() - failed to read %u bytes from location %u, offset %lx\n", n,
                         location, static_cast<unsigned long>(offset + done));
            bytes.clear();
            return RetCode::IoError;
        }
        done += n;
    }
    return RetCode::Ok;
}

// The core of verification. The data policy sets how many entries must match, the verification
// data policy when the CRC of a stored value is checked. On Ok, dataRead tells the caller whether
// the data was streamed; if not, a given buffer is still unfilled and the caller has to read it.
RetCode ImageParser::validateData(Location location, std::uint64_t offset, std::uint32_t len,
                                  VerificationBlock const& block, void* buffer, bool* dataRead)
{
    if (dataRead)
        *dataRead = false;
    // Tested on the raw number, before it is narrowed to 8 bits and used as a bound on the flags
    // in used.
    if (block.getNumMethods() > VerificationBlock::MaxEntries) {
        _gDebugTrace(0, "ImageParser::validateData() - failed, verification block of %u entries\n",
                     block.getNumMethods());
        return RetCode::InvalidImage;
    }
    std::uint8_t const count = block.getNumMethods();
    // Data without verification entries is accepted under every policy, and without being read.
    if (count == 0)
        return RetCode::Ok;

    UsedEntries used = {};
    // The data is not verified, but under verification data policy All the stored values still
    // have their CRCs checked, as no entry is marked used.
    if (m_dataPolicy == DataValidationPolicy::None)
        return validateVerificationData(block, used);

    // In-place calculators go first. Entries they settle are marked in used and are not offered to
    // the streaming calculators.
    RetCode rc = tryValidateDataWithInPlaceVcs(location, offset, len, block, used);
    if (rc != RetCode::Ok)
        return rc;
    auto const usedCount = [&] { return std::count(used.begin(), used.begin() + count, true); };
    bool const needAll =
        m_dataPolicy == DataValidationPolicy::All || m_dataPolicy == DataValidationPolicy::AllSupported;
    // Nothing is left to check, not even CRCs: under verification data policy All these were
    // tested while the entries were verified in place.
    if (needAll && usedCount() == count)
        return RetCode::Ok;
    if (m_dataPolicy == DataValidationPolicy::One && usedCount() > 0)
        return validateVerificationData(block, used);

    struct Pair {
        std::shared_ptr<AbstractVerificationCalculator> calculator;
        std::uint8_t entry;
    };
    // pairs holds one item for each entry to compare, fed each calculator once. They differ when a
    // block has two entries of the same type.
    std::vector<Pair> pairs;
    Calculators fed;
    bool const justOne = m_dataPolicy == DataValidationPolicy::One;
    for (auto const& calculator : m_calculators) {
        if (!calculator)
            continue;
        // Under policy One the search ends with the first pair, so the order of m_calculators
        // decides which method is used, ahead of the order of the entries.
        for (std::uint8_t i = 0; i < count && !(justOne && !pairs.empty()); ++i) {
            VerificationEntry const& entry = block.getEntry(i);
            if (used[i] || entry.getType() != calculator->getType())
                continue;
            std::uint32_t const resultLen = calculator->getResultLen(len);
            // A stored value of the wrong length can never match, so this is settled before any
            // data is read. A 32-byte result against a 20-byte entry fails here.
            if (resultLen != entry.getPlacementInfo().getLen()) {
                _gDebugTrace(0, "ImageParser::validateData() - failed, verification entry of unexpected len (%u != %u)\n",
                             entry.getPlacementInfo().getLen(), resultLen);
                return RetCode::VerificationFailed;
            }
            pairs.push_back({calculator, i});
            // Marked before the comparison has taken place. That is sound because a mismatch later
            // returns an error, so the flags only matter if all pairs match.
            used[i] = true;
            // A calculator paired with two entries of its type must still see the data once.
            if (std::find(fed.begin(), fed.end(), calculator) == fed.end()) {
                calculator->init();
                fed.push_back(calculator);
            }
        }
        if (justOne && !pairs.empty())
            break;
    }
    // Applies to AllSupported as well: entries without a calculator may be skipped, but not all of
    // them.
    if (usedCount() == 0) {
        _gDebugTrace(0, "ImageParser::validateData() - failed to find a verification calculator for any entry\n");
        return RetCode::VerificationFailed;
    }
    if (m_dataPolicy == DataValidationPolicy::All && usedCount() < count) {
        _gDebugTrace(0, "ImageParser::validateData() - failed to find a verification calculator for all entries\n");
        return RetCode::VerificationFailed;
    }
    // Reached under AllSupported when the in-place calculators covered every entry that has a
    // calculator. The data need not be streamed.
    if (pairs.empty())
        return validateVerificationData(block, used);

    if (m_chunkSize == 0) {
        _gDebugTrace(0, "ImageParser::validateData() - chunk size is 0\n");
        return RetCode::InvalidArgument;
    }
    if (!m_image || rangeWraps(offset, len)) {
        _gDebugTrace(0, "ImageParser::validateData() - failed to read %u bytes from location %u, offset %lx\n", len,
                     location, static_cast<unsigned long>(offset));
        return RetCode::IoError;
    }
    // Without a caller's buffer, one chunk of memory is reused for the whole range, so verifying a
    // large section does not need its full size in memory.
    ByteVector scratch;
    if (!buffer)
        scratch.resize(std::min(m_chunkSize, len));
    auto* target = static_cast<std::uint8_t*>(buffer);
    for (std::uint32_t done = 0; done < len;) {
        std::uint32_t const n = std::min(m_chunkSize, len - done);
        std::uint8_t* chunk = target ? target + done : scratch.data();
        if (!m_image->read(chunk, n, offset + done, location)) {
            _gDebugTrace(0, "ImageParser::validateData() - failed to read %u bytes from location %u, offset %lx\n", n,
                         location, static_cast<unsigned long>(offset + done));
            return RetCode::IoError;
        }
        // All calculators share each chunk, so the data is read once however many entries are
        // checked, and every calculator sees the same bytes.
        for (auto const& calculator : fed)
            calculator->generate(chunk, n);
        done += n;
    }
    // Says only that the range was read to the end. The comparison is still to come.
    if (dataRead)
        *dataRead = true;

    for (Pair const& pair : pairs) {
        VerificationEntry const& entry = block.getEntry(pair.entry);
        ByteVector stored;
        rc = readVerificationData(entry, stored);
        if (rc != RetCode::Ok) {
            _gDebugTrace(0, "ImageParser::validateData() - failed to read verification data\n");
            return rc;
        }
        ByteVector result;
        // A calculator paired with two entries is asked for its result twice, so getResult must be
        // repeatable after the last generate.
        pair.calculator->getResult(result);
        bool const match = stored == result;
        auto const storedValid = [&] { return entry.verifyCrc(stored.data(), std::uint32_t(stored.size())); };
        bool dataInvalid = false;
        // All checks the stored value's CRC every time. OnDataValidationFail checks it only after
        // a mismatch, to learn whether the data or the stored value is damaged.
        switch (m_verificationDataPolicy) {
        case VerificationDataValidationPolicy::All:
            dataInvalid = !storedValid();
            break;
        case VerificationDataValidationPolicy::OnDataValidationFail:
            dataInvalid = !match && !storedValid();
            break;
        default:
            break;
        }
        // Comes before the mismatch test so that a damaged stored value is reported as
        // VerificationDataInvalid, which readSection does not record as a failed section.
        if (dataInvalid) {
            _gDebugTrace(0, "ImageInfoV2Parser::validateData() - failed verification data invalid\n");
            return RetCode::VerificationDataInvalid;
        }
        if (!match) {
            _gDebugTrace(0, "ImageParser::validateData() - verification failed for %s\n",
                         verificationTypeToString(entry.getType()));
            return RetCode::VerificationFailed;
        }
    }
    return validateVerificationData(block, used);
}

// Offers entries to calculators that fetch the data by themselves, given its location. Ok means
// that no entry failed, not that one was verified; the caller has to look at used for that.
RetCode ImageParser::tryValidateDataWithInPlaceVcs(Location location, std::uint64_t offset, std::uint32_t len,
                                                   VerificationBlock const& block, UsedEntries& used)
{
    std::uint8_t const count = block.getEntryCount();
    for (auto const& calculator : m_inPlaceCalculators) {
        if (!calculator)
            continue;
        for (std::uint8_t i = 0; i < count; ++i) {
            VerificationEntry const& entry = block.getEntry(i);
            // An entry that one calculator could not handle remains open, so another of the same
            // type may still try it.
            if (used[i] || entry.getType() != calculator->getType())
                continue;
            std::uint32_t const resultLen = calculator->getResultLen(len);
            if (resultLen != entry.getPlacementInfo().getLen()) {
                _gDebugTrace(0,
                             "ImageParser::tryValidateDataWithInPlaceVcs() - failed, verification entry of unexpected "
                             "len (%u != %u)\n",
                             entry.getPlacementInfo().getLen(), resultLen);
                return RetCode::VerificationFailed;
            }
            ByteVector stored;
            RetCode const rc = readVerificationData(entry, stored);
            if (rc != RetCode::Ok) {
                _gDebugTrace(0, "ImageParser::tryValidateDataWithInPlaceVcs() - failed to read verification data\n");
                return rc;
            }
            RetCode const verdict = calculator->validate(location, offset, len, stored);
            // Tested before the verdict is looked at, so a damaged stored value takes precedence
            // over a mismatch it may have caused.
            if (m_verificationDataPolicy == VerificationDataValidationPolicy::All
                && !entry.verifyCrc(stored.data(), std::uint32_t(stored.size()))) {
                _gDebugTrace(0, "ImageInfoV2Parser::tryValidateDataWithInPlaceVcs() - failed verification data invalid\n");
                return RetCode::VerificationDataInvalid;
            }
            if (verdict == RetCode::Ok) {
                used[i] = true;
                // One match is enough for this policy. The flag set above tells validateData that
                // it can stop.
                if (m_dataPolicy == DataValidationPolicy::One)
                    return RetCode::Ok;
            } else if (verdict != RetCode::LocationNotSupported && verdict != RetCode::AlignmentError) {
                // LocationNotSupported and AlignmentError do not get here: they mean the
                // calculator cannot work on this range, not that the data is bad, so the entry is
                // left for the streaming calculators.
                _gDebugTrace(0, "ImageParser::tryValidateDataWithInPlaceVcs() - verification failed using %s\n",
                             verificationTypeToString(entry.getType()));
                return RetCode::VerificationFailed;
            }
        }
    }
    return RetCode::Ok;
}

// Checks the CRCs of stored values that took no part in verification, for instance those without a
// calculator. It compares nothing with the data itself.
RetCode ImageParser::validateVerificationData(VerificationBlock const& block, UsedEntries const& used)
{
    if (m_verificationDataPolicy == VerificationDataValidationPolicy::OnDataValidationFail
        || m_verificationDataPolicy == VerificationDataValidationPolicy::None)
        return RetCode::Ok;
    for (std::uint8_t i = 0; i < block.getEntryCount(); ++i) {
        // Under policy All a used entry had its CRC checked when it was compared, so reading it
        // again would add nothing.
        if (used[i])
            continue;
        VerificationEntry const& entry = block.getEntry(i);
        ByteVector stored;
        RetCode const rc = readVerificationData(entry, stored);
        if (rc != RetCode::Ok) {
            _gDebugTrace(0, "ImageParser::validateVerificationData() - failed to read verification data\n");
            return rc;
        }
        if (!entry.verifyCrc(stored.data(), std::uint32_t(stored.size()))) {
            _gDebugTrace(0, "ImageInfoV2Parser::validateVerificationData() - failed verification data invalid\n");
            return RetCode::VerificationDataInvalid;
        }
    }
    return RetCode::Ok;
}

} // namespace ImageInfoV2
} // namespace Firmware
