/*
 * Checks the text names of the firmware image enums and the integer key by which section
 * identifiers are ordered. Each enum goes through one shared template that casts plain numbers to
 * it, so numbers without an enumerator can be tried too. The key test fills identifiers field by
 * field and compares the resulting integers, once for the exact bit layout and then for order.
 */
#include <halcyte_objects/firmware/image_types.h>
#include <halcyte_objects/firmware/section_header_types.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Firmware::ImageInfoV2;

struct TextCase {
    unsigned int value;
    char const* text;
};

// Enum appears in no argument, so each call has to name it, while Fn is deduced. Because the cases
// hold plain numbers, a renumbered enumerator fails here even if its text stays the same.
template <typename Enum, typename Fn>
void expectTexts(Fn fn, std::initializer_list<TextCase> cases)
{
    for (TextCase const& c : cases) {
        SCOPED_TRACE(c.value);
        // Wrapping the result in std::string makes the comparison go by characters, even where fn
        // returns a char pointer.
        EXPECT_EQ(std::string(fn(static_cast<Enum>(c.value))), c.text);
    }
}

TEST(ImageTypes, TextsCoverEveryValueAndFallBackToUnknown)
{
    expectTexts<Product>(productToString, {{0, "VQ"}, {1, "Unknown"}, {0xFFFFFFFF, "Unknown"}});
    expectTexts<VerificationType>(verificationTypeToString, {{0, "Crc32b"}, {16, "Crc64EcmaMt25"}, {64, "Sha256"},
                                                             {65, "Sha512"}, {255, "Invalid"}, {1, "Unknown"}});
    expectTexts<EncryptionType>(encryptionTypeToString, {{0, "PlainText"}, {16, "Aes256Cbc"}, {17, "Aes256Ctr"},
                                                         {32, "ChaCha20Poly1305"}, {18, "Unknown"}});
    expectTexts<RetCode>(retCodeToString, {{0, "Ok"}, {1, "UnsupportedPlacementInfo"}, {7, "VerificationFailed"},
                                           {8, "VerificationDataInvalid"}, {12, "IoOrderError"},
                                           {16, "InsufficientData"}, {20, "InternalError"}, {21, "Unknown"},
                                           {0xFFFFFFFF, "Unknown"}});
    expectTexts<DataValidationPolicy>(dataValidationPolicyToString,
                                      {{0, "All"}, {1, "AllSupported"}, {2, "One"}, {3, "None"}, {4, "Unknown"}});
    expectTexts<VerificationDataValidationPolicy>(
        verificationDataValidationPolicyToString,
        {{0, "All"}, {1, "UnusedOnly"}, {2, "OnDataValidationFail"}, {3, "None"}, {4, "Unknown"}});
    // Numbering starts at 1 here, so the fallback is tried on both sides of the range, at 0 and 7.
    expectTexts<Firmware::SectionHeader::Types>(Firmware::SectionHeader::typeToString,
                                                {{1, "FPGA"}, {2, "Nios FW"}, {3, "Config"}, {4, "Quib FW"},
                                                 {5, "Quib Graphics"}, {6, "Quib Blobs"}, {0, "Unknown"},
                                                 {7, "Unknown"}});
}

TEST(ImageTypes, SectionKeyOrdersByTypeThenSubTypeThenIndex)
{
    auto const id = [](std::uint8_t type, std::uint16_t subType, std::uint8_t index) {
        SectionIdentifier s;
        s.type = type;
        s.subType = subType;
        s.index = index;
        return s;
    };
    // The type fills the top 8 bits, the sub type the middle 16 and the index the low 8.
    EXPECT_EQ(id(0x12, 0x3456, 0x78).key(), 0x12345678u);
    // A lower field at its maximum must not outweigh a higher one: 0x01FFFFFF stays below
    // 0x02000000.
    EXPECT_LT(id(1, 0xFFFF, 0xFF).key(), id(2, 0, 0).key());
    EXPECT_LT(id(1, 1, 0xFF).key(), id(1, 2, 0).key());
    EXPECT_LT(id(1, 1, 1).key(), id(1, 1, 2).key());
    EXPECT_EQ(SectionIdentifier().type, 0xFF);
}

} // namespace
