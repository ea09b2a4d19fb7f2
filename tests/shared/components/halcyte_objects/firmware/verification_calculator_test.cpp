/*
 * Runs the CRC-32, CRC-64 and SHA-256 calculators through one shared sequence of init, generate
 * and getResult, using the abstract interface. The input is split across calls to show that state
 * carries over between them, and a second round on the same object shows that init clears it.
 */
#include "firmware_test_helpers.h"

#include <halcyte_objects/firmware/sha256_verification_calculator.h>

#include <gtest/gtest.h>

namespace {

using namespace FirmwareTest;

struct Case {
    char const* name;
    std::shared_ptr<AbstractVerificationCalculator> calculator;
    VerificationType type;
    std::uint32_t resultLen;
    char const* checkValue; // of "123456789"
};

std::vector<Case> cases()
{
    // The CRC-32 result comes out lowest byte first, so 0xCBF43926 reads 26 39 F4 CB. The SHA-256
    // digest keeps its usual byte order.
    return {
        {"crc32", std::make_shared<Crc32bVerificationCalculator>(), VerificationType::Crc32b, 4, "26 39 F4 CB"},
        {"crc64", std::make_shared<Crc64ecmaMt25qBoostVerificationCalculator>(), VerificationType::Crc64EcmaMt25, 8,
         "D4 39 7E 27 47 1E 30 51"},
        {"sha256", std::make_shared<Sha256VerificationCalculator>(), VerificationType::Sha256, 32,
         "15 E2 B0 D3 C3 38 91 EB B0 F1 EF 60 9E C4 19 42 0C 20 E3 20 CE 94 C6 5F BC 8C 33 12 44 8E B2 25"},
    };
}

TEST(VerificationCalculator, GivesCheckValuesWhenFedInPieces)
{
    for (Case const& c : cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.calculator->getType(), c.type);
        // The result length is fixed for these types, so a data length of 12345 makes no
        // difference.
        EXPECT_EQ(c.calculator->getResultLen(12345), c.resultLen);
        ByteVector result;
        c.calculator->init();
        c.calculator->generate("1234", 4);
        c.calculator->generate("56789", 5);
        c.calculator->getResult(result);
        EXPECT_EQ(hex(result), c.checkValue);
        // Taking the result leaves it to be taken again.
        ByteVector again;
        c.calculator->getResult(again);
        EXPECT_EQ(again, result);
        // init() starts afresh.
        c.calculator->init();
        c.calculator->generate("123456789", 9);
        // The vector still holds the first result, so getResult has to replace its content rather
        // than append to it.
        c.calculator->getResult(result);
        EXPECT_EQ(hex(result), c.checkValue);
    }
}

} // namespace
