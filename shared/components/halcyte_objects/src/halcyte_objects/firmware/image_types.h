#pragma once

#include <cstdint>
#include <vector>

// The enumerations, result codes and small value types shared by every part
// of the layered firmware image code: the records, the data interfaces, the
// builder, the parser and the merger. Plain values, usable on any thread.
namespace Firmware {
namespace ImageInfoV2 {

using ByteVector = std::vector<std::uint8_t>;

// A storage area: 0 is the image itself, 0xFF none; other values belong to
// the devices that consume the image and to the data interfaces serving them.
using Location = std::uint8_t;
constexpr Location ImageLocation = 0;
constexpr Location NoLocation = 0xFF;

enum class Product : std::uint32_t {
    VQ = 0,
    // No product: not yet set on a builder; accepted whatever it is by a parser.
    Any = 0xFFFFFFFF,
};

enum class VerificationType : std::uint8_t {
    Crc32b = 0,
    Crc64EcmaMt25 = 16,
    Sha256 = 64,
    Sha512 = 65,
    // Marks an empty verification entry.
    Invalid = 255,
};

enum class EncryptionType : std::uint8_t {
    PlainText = 0,
    Aes256Cbc = 16,
    Aes256Ctr = 17,
    ChaCha20Poly1305 = 32,
};

// The outcome of every image operation; Ok is 0.
enum class RetCode : std::uint32_t {
    Ok = 0,
    UnsupportedPlacementInfo = 1,
    LocationNotSupported = 2,
    PlacementsFinalised = 3,
    PlacementsNotFinalised = 4,
    UnsupportedVerificationMethod = 5,
    TooManyVerificationMethods = 6,
    VerificationFailed = 7,
    VerificationDataInvalid = 8,
    InvalidImage = 9,
    UnexpectedProduct = 10,
    IoError = 11,
    IoOrderError = 12,
    AlignmentError = 13,
    OutOfBounds = 14,
    BufferTooSmall = 15,
    InsufficientData = 16,
    DuplicateSection = 17,
    SectionNotFound = 18,
    InvalidArgument = 19,
    InternalError = 20,
};

// Which verification entries of section and section-list data must verify.
enum class DataValidationPolicy : std::uint8_t {
    All = 0,          // every entry
    AllSupported = 1, // every entry that has a calculator, at least one
    One = 2,          // one verified entry is enough
    None = 3,         // data is not verified
};

// When the CRC-32 that an entry keeps of its stored verification data is checked.
enum class VerificationDataValidationPolicy : std::uint8_t {
    All = 0,                  // always
    UnusedOnly = 1,           // only for entries not used to verify data
    OnDataValidationFail = 2, // only to tell damaged verification data from damaged data
    None = 3,                 // never
};

// The mode of a data interface.
enum class ReadWrite : std::uint8_t {
    Read = 0,
    Write = 1,
    ReadWrite = 2,
};

// Names one section of an image. Sections are ordered by key(): type, then
// sub-type, then index.
struct SectionIdentifier {
    static constexpr std::uint8_t InvalidType = 0xFF;

    std::uint8_t type = InvalidType;
    std::uint16_t subType = 0;
    std::uint8_t index = 0;

    constexpr std::uint32_t key() const
    {
        return (std::uint32_t(type) << 24) | (std::uint32_t(subType) << 8) | std::uint32_t(index);
    }
    friend constexpr bool operator==(SectionIdentifier const& a, SectionIdentifier const& b)
    {
        return a.key() == b.key();
    }
    friend constexpr bool operator!=(SectionIdentifier const& a, SectionIdentifier const& b) { return !(a == b); }
};

// Static texts; "Unknown" for a value outside each table.
char const* productToString(Product product);
char const* verificationTypeToString(VerificationType type);
char const* encryptionTypeToString(EncryptionType type);
char const* retCodeToString(RetCode code);
char const* dataValidationPolicyToString(DataValidationPolicy policy);
char const* verificationDataValidationPolicyToString(VerificationDataValidationPolicy policy);

} // namespace ImageInfoV2
} // namespace Firmware
