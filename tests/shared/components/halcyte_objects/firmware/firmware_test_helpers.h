/*
 * Supplies the shared tools of the firmware tests: raw byte access to records, predictable test
 * data, in-memory builders and parsers, and a way to alter an image and make its checksums agree
 * again. A test usually has a SectionFactory make section infos, adds them to a MemoryBuilder,
 * writes the image and reads it back through bytes() or a parser from parserFor(). The factory
 * owns the bytes that the builder reads, so it has to live until the last write. The offset
 * functions near the end let tests damage one chosen field of a written image, after which
 * reseal() brings the outer checksums up to date.
 */
#pragma once

#include <halcyte_objects/firmware/abstract_sequential_data_interface.h>
#include <halcyte_objects/firmware/crc32b_verification_calculator.h>
#include <halcyte_objects/firmware/crc64ecma_mt25q_boost_verification_calculator.h>
#include <halcyte_objects/firmware/header.h>
#include <halcyte_objects/firmware/image_builder.h>
#include <halcyte_objects/firmware/image_parser.h>
#include <halcyte_objects/firmware/q_byte_array_random_access_data_interface.h>
#include <halcyte_objects/firmware/section_list_entry.h>
#include <halcyte_objects/firmware/std_vector_random_access_data_interface.h>
#include <halcyte_objects/firmware/std_vector_sequential_data_interface.h>
#include <halcyte_objects/firmware/verification_entry.h>

#include <gorvik_core/crc32b.h>
#include <gorvik_core/software_version.h>

#include <debug_capture.h>

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace FirmwareTest {

using namespace Firmware::ImageInfoV2;

using Calculators = std::vector<std::shared_ptr<AbstractVerificationCalculator>>;

// Copies the object representation, so T must be trivially copyable. The result shows the record
// exactly as it lies in an image, padding included.
template <typename T>
ByteVector bytesOf(T const& record)
{
    ByteVector bytes(sizeof(T));
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
}

// Copying with memcpy lets the record start at an offset that is not aligned for T. There is no
// bounds check: offset + sizeof(T) must not exceed the size of the vector.
template <typename T>
T recordFrom(ByteVector const& bytes, std::size_t offset)
{
    T record;
    std::memcpy(&record, bytes.data() + offset, sizeof(T));
    return record;
}

inline std::string hex(std::uint8_t const* data, std::size_t len)
{
    std::string text;
    // Room for a space, two digits and the terminating zero, the longest piece a byte can give.
    char piece[4];
    for (std::size_t i = 0; i < len; ++i) {
        std::snprintf(piece, sizeof piece, i ? " %02X" : "%02X", data[i]);
        text += piece;
    }
    return text;
}

// An offset equal to the size gives an empty text, one past it gives the marker, so a comparison
// fails readably instead of reading outside the vector.
inline std::string hex(ByteVector const& bytes, std::size_t offset = 0, std::size_t len = std::string::npos)
{
    if (offset > bytes.size())
        return "<out of range>";
    // The default length npos is cut down to what remains. The subtraction cannot wrap because
    // larger offsets have already returned.
    len = std::min(len, bytes.size() - offset);
    return hex(bytes.data() + offset, len);
}

inline std::uint32_t le32(ByteVector const& b, std::size_t at)
{
    // Each byte is widened before it is shifted, as a byte of 0x80 or more shifted by 24 would not
    // fit a signed int. Bytes 41 03 05 02 give 0x02050341. The caller ensures that at + 3 is
    // inside the vector.
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16
        | std::uint32_t(b[at + 3]) << 24;
}

inline void putLe32(ByteVector& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

inline std::uint32_t crc32(ByteVector const& b, std::size_t at, std::size_t len)
{
    return Crc32b::generate(b.data() + at, std::uint32_t(len), 0);
}

inline SectionIdentifier sid(std::uint8_t type, std::uint16_t subType = 0, std::uint8_t index = 0)
{
    SectionIdentifier id;
    id.type = type;
    id.subType = subType;
    id.index = index;
    return id;
}

// Bytes grow by 7 modulo 256, and the added i >> 8 makes each 256-byte page differ from the one
// before it. With seed 1, byte 0 is 1 and byte 256 is 1 + 1792 + 1, stored as 2, so data shifted
// by a whole page is noticed.
inline ByteVector pattern(std::size_t len, std::uint8_t seed)
{
    ByteVector bytes(len);
    for (std::size_t i = 0; i < len; ++i)
        bytes[i] = std::uint8_t(seed + i * 7 + (i >> 8));
    return bytes;
}

inline ImageBuilder::VerificationMethods calculated(std::initializer_list<VerificationType> types)
{
    ImageBuilder::VerificationMethods methods;
    // Empty data asks the builder to calculate the value; a method that brings its own data is
    // written as given.
    for (VerificationType type : types)
        methods.push_back({type, {}});
    return methods;
}

inline Calculators crc32Only()
{
    return {std::make_shared<Crc32bVerificationCalculator>()};
}

inline Calculators bothCrcs()
{
    return {std::make_shared<Crc64ecmaMt25qBoostVerificationCalculator>(),
            std::make_shared<Crc32bVerificationCalculator>()};
}

// Keeps the byte vectors that the builder's sequential sources read from.
class SectionFactory
{
public:
    // Returns a shared info that the test may still change before adding it, for instance to
    // replace or drop its data source.
    std::shared_ptr<ImageBuilder::SectionInfo> make(QString const& name, SectionIdentifier const& id,
                                                    ByteVector const& data,
                                                    ImageBuilder::VerificationMethods const& methods,
                                                    Location location = ImageLocation, std::uint64_t offset = 0,
                                                    std::uint8_t flags = 0)
    {
        m_sources.push_back(data);
        auto info = std::make_shared<ImageBuilder::SectionInfo>();
        info->name = name;
        info->identifier = id;
        // The source gets a pointer to the stored copy, not to the caller's vector, so callers may
        // pass temporaries.
        info->data = std::make_shared<StdVectorSequentialDataInterface>(ReadWrite::Read, &m_sources.back());
        info->verificationMethods = methods;
        info->version = 0x01020304;
        info->destinationLocation = location;
        info->requestedDestinationOffset = offset;
        info->flags = flags;
        return info;
    }

private:
    // A deque, because push_back leaves references to its existing elements valid. A vector could
    // move its elements and leave earlier sources with dangling pointers.
    std::deque<ByteVector> m_sources;
};

// A builder writing into memory, with the image's bytes after writeImage().
struct MemoryBuilder {
    // The small default chunk size makes longer sections take several reads: 100 bytes need one of
    // 64 and one of 36.
    explicit MemoryBuilder(Calculators calculators = crc32Only(),
                           ImageBuilder::VerificationMethods listMethods = calculated({VerificationType::Crc32b}),
                           std::uint32_t chunkSize = 64, Product product = Product::VQ,
                           SoftwareVersion version = SoftwareVersion(2, 5, 3, 0x41))
        : target(std::make_shared<StdVectorRandomAccessDataInterface>())
        , builder(target, product, version, std::move(calculators), std::move(listMethods), chunkSize)
    {
    }
    // Gives a reference into the target, so a test that compares two writes must copy the bytes
    // first.
    ByteVector const& bytes() const { return *target->getWriteData(ImageLocation); }

    // Must stay declared before the builder, whose initialiser uses it; members are initialised in
    // order of declaration.
    std::shared_ptr<StdVectorRandomAccessDataInterface> target;
    ImageBuilder builder;
};

// QByteArray makes a deep copy here, so the source stays usable after a temporary image is gone.
inline std::shared_ptr<AbstractRandomAccessDataInterface> source(ByteVector const& image)
{
    return std::make_shared<QByteArrayRandomAccessDataInterface>(
        QByteArray(reinterpret_cast<char const*>(image.data()), int(image.size())));
}

// The defaults check all data and accept images of any product. Tests that expect less, or use
// other checksums, pass their own policies and calculators.
inline std::shared_ptr<ImageParser> parserFor(ByteVector const& image,
                                              DataValidationPolicy policy = DataValidationPolicy::All,
                                              VerificationDataValidationPolicy dataPolicy =
                                                  VerificationDataValidationPolicy::All,
                                              Calculators calculators = crc32Only(), Product product = Product::Any,
                                              std::uint32_t chunkSize = 64)
{
    return std::make_shared<ImageParser>(source(image), PlacementInfo::Transit, policy, dataPolicy, product,
                                         ImageParser::InPlaceCalculators(), std::move(calculators), chunkSize);
}

// Recomputes the CRC-32 data of the section list (its first verification
// entry must be Crc32b), that entry's CRC and the header CRC, so that a
// deliberately altered image passes every check up to the altered field.
inline void reseal(ByteVector& image)
{
    Header header = recordFrom<Header>(image, 0);
    PlacementInfo const list = header.getSectionListPlacementInfo();
    VerificationBlock& block = header.getSectionListVerificationBlock();
    // The end of the list is summed in 64 bits, so a large offset plus length does not wrap to a
    // small value. If the list does not fit, just the header CRC is redone.
    if (block.getNumMethods() > 0 && list.getTransitOffset() + std::uint64_t(list.getLen()) <= image.size()) {
        VerificationEntry& entry = block.getEntry(0);
        std::uint32_t const crc = crc32(image, list.getTransitOffset(), list.getLen());
        putLe32(image, entry.getPlacementInfo().getTransitOffset(), crc);
        // This CRC covers the four checksum bytes stored just above, so it has to follow that
        // write.
        entry.setCrc(image.data() + entry.getPlacementInfo().getTransitOffset(), 4);
    }
    // Last, because the verification entry changed above lies inside the bytes that the header CRC
    // covers.
    header.setCrc();
    std::memcpy(image.data(), &header, sizeof header);
}

// Byte offsets of an image as the builder writes it: the index-th entry of
// the section list (which starts at 256), and inside an entry the transit
// offset and length of its data, and of its k-th verification data.
inline std::size_t sectionEntryAt(std::size_t index)
{
    // The list opens with 16 bytes of its own, the first being the section count. Entries are 176
    // bytes long, so index 0 gives 272 and index 1 gives 448.
    return 256 + 16 + sizeof(SectionListEntry) * index;
}
// An entry starts with its 4-byte identifier, followed by the placement, which holds the transit
// offset at byte 8 and the length at byte 12.
constexpr std::size_t entryDataOffset = 4 + 8;
constexpr std::size_t entryDataLength = 4 + 12;
inline std::size_t entryVerificationOffset(std::size_t k)
{
    // The verification block begins at byte 56 with 8 bytes before its entries, and each entry has
    // a 4-byte type before its placement. For k = 0 this gives 76.
    return 56 + 8 + sizeof(VerificationEntry) * k + 4 + 8;
}
inline std::size_t entryVerificationLength(std::size_t k)
{
    return entryVerificationOffset(k) + 4;
}

// Whether a trace holds the text; an empty text asks that nothing was traced.
inline bool traced(LogCapture const& log, std::string const& text)
{
    if (text.empty())
        return log.texts().empty();
    for (std::string const& message : log.texts()) {
        if (message.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// A source that reports a size without holding the bytes (zeros are read).
class SizedSource : public AbstractSequentialDataInterface
{
public:
    explicit SizedSource(std::uint32_t size)
        : AbstractSequentialDataInterface(ReadWrite::Read)
        , m_size(size)
    {
    }
    bool init() override { return true; }
    bool finish() override { return true; }
    std::uint32_t getSize() const override { return m_size; }
    // Fills whatever length the caller chose and keeps no position, so it never reports an end of
    // data.
    bool read(ByteVector& bytes) override
    {
        std::fill(bytes.begin(), bytes.end(), 0);
        return true;
    }
    bool write(void const*, std::uint32_t) override { return false; }
    // Lets a test change the reported size after the builder has laid out the image.
    void setSize(std::uint32_t size) { m_size = size; }

private:
    std::uint32_t m_size;
};

} // namespace FirmwareTest
