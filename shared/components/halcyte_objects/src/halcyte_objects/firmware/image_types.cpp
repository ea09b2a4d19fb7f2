/*
 * Maps the enumerations to static texts for traces and display. Each function returns a pointer to
 * a string literal, so callers neither free nor copy it, and no function returns null. Values
 * outside the enumerators are expected, since an enum can hold any number of its underlying type,
 * and they give "Unknown".
 */
#include "image_types.h"

#include <iterator>

namespace Firmware {
namespace ImageInfoV2 {

char const* productToString(Product product)
{
    // Product::Any also gives "Unknown", as it stands for no particular product.
    return product == Product::VQ ? "VQ" : "Unknown";
}

char const* verificationTypeToString(VerificationType type)
{
    switch (type) {
    case VerificationType::Crc32b: return "Crc32b";
    case VerificationType::Crc64EcmaMt25: return "Crc64EcmaMt25";
    case VerificationType::Sha256: return "Sha256";
    case VerificationType::Sha512: return "Sha512";
    case VerificationType::Invalid: return "Invalid";
    }
    // Reached only for a number that matches no enumerator. With no default label in the switch,
    // compilers can warn when a new enumerator lacks a case.
    return "Unknown";
}

char const* encryptionTypeToString(EncryptionType type)
{
    switch (type) {
    case EncryptionType::PlainText: return "PlainText";
    case EncryptionType::Aes256Cbc: return "Aes256Cbc";
    case EncryptionType::Aes256Ctr: return "Aes256Ctr";
    case EncryptionType::ChaCha20Poly1305: return "ChaCha20Poly1305";
    }
    return "Unknown";
}

char const* retCodeToString(RetCode code)
{
    // Indexed by the numeric value of the code, so the order must follow RetCode without gaps: 17
    // picks "DuplicateSection". A new code needs its text at the same position, or the later texts
    // shift.
    static char const* const texts[] = {
        "Ok", "UnsupportedPlacementInfo", "LocationNotSupported", "PlacementsFinalised", "PlacementsNotFinalised",
        "UnsupportedVerificationMethod", "TooManyVerificationMethods", "VerificationFailed",
        "VerificationDataInvalid", "InvalidImage", "UnexpectedProduct", "IoError", "IoOrderError", "AlignmentError",
        "OutOfBounds", "BufferTooSmall", "InsufficientData", "DuplicateSection", "SectionNotFound",
        "InvalidArgument", "InternalError",
    };
    auto const index = static_cast<std::uint32_t>(code);
    // The unsigned index makes one comparison enough to keep the lookup inside the table.
    return index < std::size(texts) ? texts[index] : "Unknown";
}

char const* dataValidationPolicyToString(DataValidationPolicy policy)
{
    switch (policy) {
    case DataValidationPolicy::All: return "All";
    case DataValidationPolicy::AllSupported: return "AllSupported";
    case DataValidationPolicy::One: return "One";
    case DataValidationPolicy::None: return "None";
    }
    return "Unknown";
}

char const* verificationDataValidationPolicyToString(VerificationDataValidationPolicy policy)
{
    switch (policy) {
    case VerificationDataValidationPolicy::All: return "All";
    case VerificationDataValidationPolicy::UnusedOnly: return "UnusedOnly";
    case VerificationDataValidationPolicy::OnDataValidationFail: return "OnDataValidationFail";
    case VerificationDataValidationPolicy::None: return "None";
    }
    return "Unknown";
}

} // namespace ImageInfoV2
} // namespace Firmware
