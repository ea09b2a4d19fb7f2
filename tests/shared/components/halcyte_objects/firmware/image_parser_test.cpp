/*
 * Checks that the image parser reads back what the image builder writes, and that it refuses
 * images that are damaged, cut short or inconsistent. Tests that alter a header or section list
 * build an image, overwrite bytes at known offsets, usually reseal it so that the change gets past
 * the checksums, and then compare the parser's return code and captured log text. The fixture
 * remembers where the builder placed the items of the last image, so a test has to build before it
 * asks for an offset. Several offsets are plain numbers that fit only this layout, so reordering
 * or resizing the image structures means recalculating them.
 */
#include "firmware_test_helpers.h"

#include <halcyte_objects/firmware/abstract_in_place_verification_calculator.h>
#include <halcyte_objects/firmware/image_parser_sequential_data_interface.h>

#include <gtest/gtest.h>

namespace {

using namespace FirmwareTest;

using Sections = std::vector<std::shared_ptr<ImageBuilder::SectionInfo>>;

// GoogleTest creates a new fixture object for each test, so placements never carry over between
// tests. Within one test they do, until the next call of build.
class ImageParserTest : public ::testing::Test
{
protected:
    // Builds an image of the given sections; the section list is verified by CRC-32.
    ByteVector build(Sections const& sections, Calculators calculators = crc32Only())
    {
        MemoryBuilder m(std::move(calculators));
        // EXPECT is used here because the ASSERT macros return without a value, which does not
        // compile in a function that returns a ByteVector.
        for (auto const& section : sections)
            EXPECT_EQ(m.builder.addSection(section), RetCode::Ok);
        EXPECT_EQ(m.builder.writeImage(), RetCode::Ok);
        // The placements are collected after writeImage and replace those of an earlier build, so
        // dataOf and verificationOf describe the last image only. A test that loops over builds
        // has to ask for offsets after the build they belong to.
        m_placements.clear();
        for (auto const& section : sections)
            m_placements[section->identifier.key()] = m.builder.findSection(section->identifier)->entry;
        return m.bytes();
    }
    // Where the builder put a section's data and its verification data.
    PlacementInfo dataOf(SectionIdentifier const& id) { return m_placements[id.key()].getPlacementInfo(); }
    // The entry number follows the order of the methods given to the section: with {Sha256,
    // Crc32b} the digest is entry 0 and the CRC entry 1. The map's operator[] adds a default entry
    // for an unknown identifier, so a wrong id yields a default placement instead of an error.
    PlacementInfo verificationOf(SectionIdentifier const& id, std::uint8_t entry)
    {
        return m_placements[id.key()].getVerificationBlock().getEntry(entry).getPlacementInfo();
    }
    // Two sections, alpha as (1, 0, 0) with 100 bytes and beta as (2, 7, 1) with 37 bytes, with
    // one CRC entry each. The section list starts at 256 and takes 16 bytes plus 176 per section,
    // 16 + 2 * 176 = 368, so it ends at 624. The literal offsets and log texts in the tests below
    // depend on these numbers.
    ByteVector standardImage()
    {
        return build({m_sections.make("alpha", sid(1), m_alpha, calculated({VerificationType::Crc32b})),
                      m_sections.make("beta", sid(2, 7, 1), m_beta, calculated({VerificationType::Crc32b}), 3, 0x40)});
    }

    SectionFactory m_sections;
    // Keyed by the identifier's key(), with copies of the entries, so they stay usable after the
    // builder in build() is gone.
    std::map<std::uint32_t, SectionListEntry> m_placements;
    ByteVector const m_alpha = pattern(100, 1);
    ByteVector const m_beta = pattern(37, 2);
};

TEST_F(ImageParserTest, ReadsBackWhatTheBuilderWrote)
{
    ByteVector const image = standardImage();
    // The chunk size of 7 divides neither section length (100 = 14 * 7 + 2, 37 = 5 * 7 + 2), so
    // reading and checking must also handle a short last chunk.
    auto const parser = parserFor(image, DataValidationPolicy::All, VerificationDataValidationPolicy::All,
                                  crc32Only(), Product::VQ, 7);
    ASSERT_EQ(parser->validateAll(), RetCode::Ok);

    std::uint32_t version = 0;
    SoftwareVersion software;
    Product product = Product::Any;
    ASSERT_EQ(parser->getHeaderInfo(&version, &software, &product), RetCode::Ok);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(software.toString(true), QStringLiteral("2.5.3.RC1"));
    EXPECT_EQ(product, Product::VQ);
    std::vector<VerificationType> types;
    ASSERT_EQ(parser->getSectionListVerificationMethods(types), RetCode::Ok);
    // This is the method that protects the section list itself, which comes from the calculators
    // passed to build, not from the methods of the sections.
    EXPECT_EQ(types, std::vector<VerificationType>{VerificationType::Crc32b});

    ByteVector alpha(100);
    ASSERT_EQ(parser->readSection(sid(1), alpha.data(), 100), RetCode::Ok);
    EXPECT_EQ(alpha, m_alpha);
    // A buffer larger than the section is accepted. Only the first 37 bytes are compared, so the
    // test says nothing about the 3 bytes after them.
    ByteVector beta(40, 0xEE);
    ASSERT_EQ(parser->readSection(sid(2, 7, 1), beta.data(), 40), RetCode::Ok);
    EXPECT_EQ(ByteVector(beta.begin(), beta.begin() + 37), m_beta);

    auto const info = parser->getSectionInfo(sid(2, 7, 1));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, QStringLiteral("beta"));
    // The info reports the transit placement, location 0 with the transit offset, although beta's
    // destination is location 3, offset 0x40. The destination is available through
    // getSectionPlacementInfo below.
    EXPECT_EQ(info->location, 0);
    EXPECT_EQ(info->offset, dataOf(sid(2, 7, 1)).getTransitOffset());
    EXPECT_EQ(info->len, 37u);
    EXPECT_EQ(info->version, 0x01020304u);
    EXPECT_EQ(info->keyId, 0xFF);
    EXPECT_EQ(info->validationState, ImageParser::ValidationPassed);
    PlacementInfo placement;
    ASSERT_EQ(parser->getSectionPlacementInfo(sid(2, 7, 1), placement), RetCode::Ok);
    EXPECT_EQ(placement.getDestinationLocation(), 3);
    EXPECT_EQ(placement.getDestinationOffset(), 0x40u);
    EXPECT_EQ(parser->getSectionPlacementInfo(sid(9), placement), RetCode::SectionNotFound);
    // The unknown identifier is reported even with a null buffer of length 0, so the lookup
    // decides the result here.
    EXPECT_EQ(parser->readSection(sid(9), nullptr, 0), RetCode::SectionNotFound);
}

TEST_F(ImageParserTest, DestinationFieldFindsSectionsWhereTheDevicePutThem)
{
    // Builds directly instead of through build(), because the memory maps have to be taken from
    // the builder itself. As a result m_placements stays empty in this test.
    MemoryBuilder m;
    ASSERT_EQ(m.builder.addSection(m_sections.make("a", sid(1), m_alpha, calculated({VerificationType::Crc32b}), 0, 0x1000)),
              RetCode::Ok);
    ASSERT_EQ(m.builder.writeImage(), RetCode::Ok);
    std::vector<ImageBuilder::MemoryMapItem> transit;
    std::vector<ImageBuilder::MemoryMapItem> destination;
    ASSERT_EQ(m.builder.getTransitMemoryMap(transit, -1), RetCode::Ok);
    ASSERT_EQ(m.builder.getDestinationMemoryMap(destination, -1), RetCode::Ok);
    // The copy loop pairs both maps by index, so item i of one must be the same item as item i of
    // the other. Different sizes would also read past the end of the shorter map.
    ASSERT_EQ(transit.size(), destination.size());
    // The fill value makes bytes that were not copied differ from zeros. The buffer must hold
    // every destination item, since memcpy checks nothing; alpha ends at 0x1000 + 100, well below
    // 0x2000.
    ByteVector device(0x2000, 0xAA);
    for (std::size_t i = 0; i < transit.size(); ++i)
        std::memcpy(device.data() + destination[i].offset, m.bytes().data() + transit[i].offset, transit[i].len);

    // With PlacementInfo::Destination the parser follows the destination fields of the entries, so
    // it finds alpha at 0x1000, where the copy loop put it, and not at its transit offset.
    auto const parser = std::make_shared<ImageParser>(source(device), PlacementInfo::Destination,
                                                      DataValidationPolicy::All, VerificationDataValidationPolicy::All,
                                                      Product::VQ, ImageParser::InPlaceCalculators(), crc32Only(), 64);
    ByteVector read(100);
    ASSERT_EQ(parser->readSection(sid(1), read.data(), 100), RetCode::Ok);
    EXPECT_EQ(read, m_alpha);
    EXPECT_EQ(parser->getSectionInfo(sid(1))->offset, 0x1000u);
}

TEST_F(ImageParserTest, HeaderChecks)
{
    // Each row makes one change to a fresh standard image. The list placement sits at byte 96: its
    // location at 96, its offset at 104 and its length at 108. A length of 15 is refused because
    // the fixed part of the list alone takes 16 bytes.
    struct Case {
        char const* name;
        std::function<void(ByteVector&)> change;
        // Resealing lets a changed field get past the header checksum, so that the check of the
        // field itself is what fails. The damaged row leaves it out to make the checksum fail, and
        // the truncated row has only 255 of the 256 header bytes.
        bool resealed;
        // Product::Any accepts the changed product number 3, while VQ, which has the value 0,
        // refuses it.
        Product expected;
        RetCode result;
        char const* trace;
    } const cases[] = {
        {"magic 1", [](ByteVector& b) { b[0] = 'J'; }, true, Product::Any, RetCode::InvalidImage, "failed, magics"},
        {"magic 2", [](ByteVector& b) { b[7] = 0; }, true, Product::Any, RetCode::InvalidImage, "failed, magics"},
        {"damaged", [](ByteVector& b) { b[50] ^= 1; }, false, Product::Any, RetCode::VerificationFailed,
         "failed to validate header"},
        {"version 0", [](ByteVector& b) { b[8] = 0; }, true, Product::Any, RetCode::InvalidImage,
         "IIV2 version 0 < 1"},
        {"version 2", [](ByteVector& b) { b[8] = 2; }, true, Product::Any, RetCode::Ok, ""},
        {"list nowhere", [](ByteVector& b) { b[96] = 0xFF; }, true, Product::Any, RetCode::InvalidImage,
         "sectionList at location 255, len 368"},
        {"list too short", [](ByteVector& b) { putLe32(b, 108, 15); }, true, Product::Any, RetCode::InvalidImage,
         "sectionList at location 0, len 15"},
        {"other product", [](ByteVector& b) { b[16] = 3; }, true, Product::VQ, RetCode::InvalidImage,
         "product 3 expected 0"},
        {"any product", [](ByteVector& b) { b[16] = 3; }, true, Product::Any, RetCode::Ok, ""},
        {"truncated", [](ByteVector& b) { b.resize(255); }, false, Product::Any, RetCode::IoError,
         "failed to read header"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ByteVector image = standardImage();
        c.change(image);
        if (c.resealed)
            reseal(image);
        // The capture has to exist before validateAll runs, because the messages are logged during
        // that call.
        LogCapture log;
        auto const parser = parserFor(image, DataValidationPolicy::All, VerificationDataValidationPolicy::All,
                                      crc32Only(), c.expected);
        EXPECT_EQ(parser->validateAll(), c.result);
        EXPECT_TRUE(traced(log, c.trace));
        // The verdict is kept: every later request fails the same way.
        EXPECT_EQ(parser->readAndValidateHeader(), c.result);
        // The requests differ in how much they need, but all of them depend on the header, so they
        // must return the same code as the first call. For the rows expecting Ok this also shows
        // that repeated calls keep succeeding.
        EXPECT_EQ(parser->validateHeaders(), c.result);
        std::uint32_t count = 0;
        EXPECT_EQ(parser->getProductSpecificFields(count, nullptr), c.result);
    }
}

TEST_F(ImageParserTest, FailuresAreCachedWithoutReadingAgain)
{
    // The parser's data source shares this vector, so the test can change the bytes underneath a
    // parser that already exists.
    auto image = std::make_shared<ByteVector>(standardImage());
    ByteVector const intact = *image;
    (*image)[0] = 'X';
    auto const parser = std::make_shared<ImageParser>(
        std::make_shared<StdVectorRandomAccessDataInterface>(image), PlacementInfo::Transit, DataValidationPolicy::All,
        VerificationDataValidationPolicy::All, Product::Any, ImageParser::InPlaceCalculators(), crc32Only(), 64);
    EXPECT_EQ(parser->validateAll(), RetCode::InvalidImage);
    *image = intact;
    // The bytes are intact again, so only a remembered verdict can still give InvalidImage. A new
    // parser is needed to see the mended image.
    EXPECT_EQ(parser->validateAll(), RetCode::InvalidImage);

    // A section that failed stays failed although its bytes are mended.
    std::uint32_t const at = dataOf(sid(1)).getTransitOffset();
    (*image)[at] ^= 0xFF;
    // A second parser is needed because the first one keeps its header failure. This one sees a
    // good header and list, and a single wrong byte in alpha.
    auto const second = std::make_shared<ImageParser>(
        std::make_shared<StdVectorRandomAccessDataInterface>(image), PlacementInfo::Transit, DataValidationPolicy::All,
        VerificationDataValidationPolicy::All, Product::Any, ImageParser::InPlaceCalculators(), crc32Only(), 64);
    EXPECT_EQ(second->validateSection(sid(1)), RetCode::VerificationFailed);
    (*image)[at] ^= 0xFF;
    LogCapture log;
    ByteVector buffer(100);
    // Both forms of readSection must honour the kept verdict. The empty log shows that they return
    // it without running and reporting the verification again.
    EXPECT_EQ(second->readSection(sid(1), buffer.data(), 100), RetCode::VerificationFailed);
    EXPECT_EQ(second->readSection(sid(1), 0, buffer.data(), 10), RetCode::VerificationFailed);
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(second->getSectionInfo(sid(1))->validationState, ImageParser::ValidationFailed);
    // Verdicts are kept per section: the failure of alpha leaves beta readable.
    EXPECT_EQ(second->validateSection(sid(2, 7, 1)), RetCode::Ok);
}

TEST_F(ImageParserTest, SectionListMustAgreeWithItsLength)
{
    ByteVector image = build({m_sections.make("a", sid(1), {1, 2, 3}, {})});
    // The section count is at the start of the list. The list was written for one section, 16 +
    // 176 = 192 bytes, but a count of 2 needs 16 + 2 * 176 = 368, which is the mismatch named in
    // the log text.
    image[256] = 2;
    reseal(image);
    LogCapture log;
    EXPECT_EQ(parserFor(image)->validateHeaders(), RetCode::InvalidImage);
    EXPECT_TRUE(traced(log, "failed, length sanity check (192 != 368)"));
}

TEST_F(ImageParserTest, HostileLengthsAreRefusedWithoutLargeAllocations)
{
    struct Case {
        char const* name;
        // The first section entry is at 272, behind the 16 fixed bytes of the list. Its placement
        // starts at +4, with the offset at +8 and the length at +12 within it. The verification
        // block is at +56, and its entries of 28 bytes start 8 bytes further on. The length of the
        // first verification data is therefore at 272 + 56 + 8 + 4 + 12 = 352.
        std::function<void(ImageParserTest&, ByteVector&)> change;
        // An item that reaches over other items gives InvalidImage, while one that merely lies
        // past the end of the data gives IoError.
        RetCode result;
    } const cases[] = {
        {"list length 4 GiB", [](ImageParserTest&, ByteVector& b) { putLe32(b, 108, 0xFFFFFFF0); },
         RetCode::InvalidImage},
        {"list beyond the image", [](ImageParserTest&, ByteVector& b) { putLe32(b, 104, 0x7FFFFFF0); },
         RetCode::IoError},
        {"block of 200 entries", [](ImageParserTest&, ByteVector& b) { b[272 + 56] = 200; }, RetCode::InvalidImage},
        {"section at the end of 48 bits",
         [](ImageParserTest&, ByteVector& b) { putLe32(b, 272 + 4 + 8, 0xFFFFFFF0); }, RetCode::IoError},
        // Each of these lengths reaches over the items after it.
        {"section length 4 GiB", [](ImageParserTest&, ByteVector& b) { putLe32(b, 272 + 4 + 12, 0xFFFFFFFF); },
         RetCode::InvalidImage},
        {"verification data of 4 GiB",
         [](ImageParserTest&, ByteVector& b) { putLe32(b, 272 + 56 + 8 + 4 + 12, 0xFFFFFFF0); },
         RetCode::InvalidImage},
        {"unused verification data of 4 GiB",
         [](ImageParserTest&, ByteVector& b) {
             b[272 + 56 + 8] = 65; // Sha512, which no calculator serves
             // Changing the type does not excuse the entry: its extent is checked although no
             // calculator will use it.
             putLe32(b, 272 + 56 + 8 + 4 + 12, 0xFFFFFFF0);
         },
         RetCode::InvalidImage},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ByteVector image = standardImage();
        c.change(*this, image);
        reseal(image);
        EXPECT_EQ(parserFor(image)->validateAll(), c.result);
    }

    // An unused entry with verification data past the image, where only its CRC is checked.
    ByteVector image = build({m_sections.make("a", sid(1), m_alpha,
                                              {{VerificationType::Crc32b, {}}, {VerificationType::Sha512, pattern(64, 9)}})});
    // The extra 28 skips the first verification entry, so this is the length of the Sha512 data,
    // at 272 + 56 + 8 + 28 + 4 + 12 = 380.
    putLe32(image, 272 + 56 + 8 + 28 + 4 + 12, 0xFFFFFFF0);
    reseal(image);
    // Policy One is satisfied by the CRC entry, so the Sha512 entry stays unused. UnusedOnly then
    // asks for the check of exactly this entry's data, which runs out of image.
    EXPECT_EQ(parserFor(image, DataValidationPolicy::One, VerificationDataValidationPolicy::UnusedOnly)->validateAll(),
              RetCode::IoError);
}

TEST_F(ImageParserTest, TruncatedImagesFailCleanly)
{
    ByteVector const image = standardImage();
    // The cuts fall before and inside the header (0, 100), right behind it (256), inside the
    // section list that ends at 624 (300, 620) and in the tail of the image. Even one missing byte
    // must give IoError, not a verification failure.
    for (std::size_t cut : {std::size_t(0), std::size_t(100), std::size_t(256), std::size_t(300), std::size_t(620),
                            image.size() - 60, image.size() - 1}) {
        SCOPED_TRACE(cut);
        ByteVector truncated(image.begin(), image.begin() + std::ptrdiff_t(cut));
        EXPECT_EQ(parserFor(truncated)->validateAll(), RetCode::IoError);
    }
}

TEST_F(ImageParserTest, PoliciesDecideWhichEntriesMustVerify)
{
    // The value can be arbitrary because the digest is never compared with the section, only
    // carried along as an entry that no calculator serves.
    ByteVector const digest = pattern(32, 0x77); // not the real digest: no SHA-256 calculator is given
    struct Case {
        char const* name;
        ImageBuilder::VerificationMethods methods;
        // All counts the unserved digest as a failure and AllSupported skips it. Skipping is not
        // enough on its own: with the digest as the sole entry, AllSupported and One still fail,
        // since nothing verified the data. A section without entries passes even under All.
        DataValidationPolicy policy;
        RetCode result;
        char const* trace;
    } const cases[] = {
        {"sha+crc, one", {{VerificationType::Sha256, digest}, {VerificationType::Crc32b, {}}}, DataValidationPolicy::One,
         RetCode::Ok, ""},
        {"sha+crc, all supported", {{VerificationType::Sha256, digest}, {VerificationType::Crc32b, {}}},
         DataValidationPolicy::AllSupported, RetCode::Ok, ""},
        {"sha+crc, all", {{VerificationType::Sha256, digest}, {VerificationType::Crc32b, {}}},
         DataValidationPolicy::All, RetCode::VerificationFailed, "for all entries"},
        {"sha+crc, none", {{VerificationType::Sha256, digest}, {VerificationType::Crc32b, {}}},
         DataValidationPolicy::None, RetCode::Ok, ""},
        {"sha, all", {{VerificationType::Sha256, digest}}, DataValidationPolicy::All, RetCode::VerificationFailed,
         "for any entry"},
        {"sha, all supported", {{VerificationType::Sha256, digest}}, DataValidationPolicy::AllSupported,
         RetCode::VerificationFailed, "for any entry"},
        {"sha, one", {{VerificationType::Sha256, digest}}, DataValidationPolicy::One, RetCode::VerificationFailed,
         "for any entry"},
        {"sha, none", {{VerificationType::Sha256, digest}}, DataValidationPolicy::None, RetCode::Ok, ""},
        {"nothing to verify", {}, DataValidationPolicy::All, RetCode::Ok, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ByteVector const image = build({m_sections.make("s", sid(1), m_alpha, c.methods)});
        LogCapture log;
        EXPECT_EQ(parserFor(image, c.policy)->validateAll(), c.result);
        EXPECT_TRUE(traced(log, c.trace));
    }
}

TEST_F(ImageParserTest, DamageIsToldApartByTheVerificationDataPolicy)
{
    ByteVector const digest = pattern(32, 0x77);
    // The three places to damage are the section's data, the stored CRC that is compared with it,
    // and the stored digest that no calculator can use.
    enum Damage { SectionByte, StoredCrc, StoredDigest };
    using VD = VerificationDataValidationPolicy;
    struct Case {
        char const* name;
        Damage damage;
        DataValidationPolicy policy;
        // The stored verification data has a check of its own, and this policy decides when it
        // runs. With OnDataValidationFail a damaged CRC is first seen as a mismatch and then
        // recognised as VerificationDataInvalid, while a damaged digest goes unnoticed because no
        // calculation with it fails. With UnusedOnly the CRC entry is in use and not checked, so
        // its damage looks like VerificationFailed. Under DataValidationPolicy::None no entry is
        // used, so UnusedOnly covers the digest.
        VD dataPolicy;
        RetCode result;
    } const cases[] = {
        {"data, all", SectionByte, DataValidationPolicy::One, VD::All, RetCode::VerificationFailed},
        {"data, on fail", SectionByte, DataValidationPolicy::One, VD::OnDataValidationFail, RetCode::VerificationFailed},
        {"data, unused", SectionByte, DataValidationPolicy::One, VD::UnusedOnly, RetCode::VerificationFailed},
        {"data, none", SectionByte, DataValidationPolicy::One, VD::None, RetCode::VerificationFailed},
        {"crc, all", StoredCrc, DataValidationPolicy::One, VD::All, RetCode::VerificationDataInvalid},
        {"crc, on fail", StoredCrc, DataValidationPolicy::One, VD::OnDataValidationFail,
         RetCode::VerificationDataInvalid},
        {"crc, unused", StoredCrc, DataValidationPolicy::One, VD::UnusedOnly, RetCode::VerificationFailed},
        {"crc, none", StoredCrc, DataValidationPolicy::One, VD::None, RetCode::VerificationFailed},
        {"digest, all", StoredDigest, DataValidationPolicy::One, VD::All, RetCode::VerificationDataInvalid},
        {"digest, unused", StoredDigest, DataValidationPolicy::One, VD::UnusedOnly, RetCode::VerificationDataInvalid},
        {"digest, on fail", StoredDigest, DataValidationPolicy::One, VD::OnDataValidationFail, RetCode::Ok},
        {"digest, no data check", StoredDigest, DataValidationPolicy::None, VD::All, RetCode::VerificationDataInvalid},
        {"digest, nothing checked", StoredDigest, DataValidationPolicy::None, VD::UnusedOnly,
         RetCode::VerificationDataInvalid},
        {"digest, never", StoredDigest, DataValidationPolicy::None, VD::None, RetCode::Ok},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ByteVector image = build({m_sections.make(
            "s", sid(1), m_alpha, {{VerificationType::Sha256, digest}, {VerificationType::Crc32b, {}}})});
        // The offsets stay inside each item: byte 50 of 100 in the section, byte 2 of the 4-byte
        // CRC, and byte 31, the last one, of the digest.
        std::size_t const at = c.damage == SectionByte ? dataOf(sid(1)).getTransitOffset() + 50
            : c.damage == StoredCrc                    ? verificationOf(sid(1), 1).getTransitOffset() + 2
                                                       : verificationOf(sid(1), 0).getTransitOffset() + 31;
        // The image is deliberately not resealed. Header and section list are untouched, so the
        // parser gets as far as the damaged item.
        image[at] ^= 0x10;
        EXPECT_EQ(parserFor(image, c.policy, c.dataPolicy)->validateAll(), c.result);
    }
}

TEST_F(ImageParserTest, PartialReadsStayInsideTheSection)
{
    ByteVector const image = standardImage();
    auto const parser = parserFor(image);
    ByteVector buffer(10);
    LogCapture log;
    EXPECT_EQ(parser->readSection(sid(1), 95, buffer.data(), 10), RetCode::OutOfBounds);
    EXPECT_TRUE(traced(log, "read would overflow section"));
    // In 32 bits 0xFFFFFFFF + 2 wraps round to 1, which would look like a position inside the
    // section. The bounds check must not be fooled by that sum.
    EXPECT_EQ(parser->readSection(sid(1), 0xFFFFFFFF, buffer.data(), 2), RetCode::OutOfBounds);
    ASSERT_EQ(parser->readSection(sid(1), 95, buffer.data(), 5), RetCode::Ok);
    EXPECT_EQ(hex(buffer, 0, 5), hex(m_alpha, 95, 5));
    // Offset 100 is the end of the section. Reading nothing there is allowed, and the null buffer
    // does not matter for zero bytes.
    EXPECT_EQ(parser->readSection(sid(1), 100, nullptr, 0), RetCode::Ok);
    EXPECT_EQ(parser->readSection(sid(3), 0, buffer.data(), 1), RetCode::SectionNotFound);
}

TEST_F(ImageParserTest, ShortBufferIsRefusedBeforeReading)
{
    auto const parser = parserFor(standardImage());
    ByteVector buffer(99);
    LogCapture log;
    EXPECT_EQ(parser->readSection(sid(1), buffer.data(), 99), RetCode::BufferTooSmall);
    EXPECT_TRUE(traced(log, "provided buffer is too small (99 < 100)"));
    // NotValidated shows that the size check comes before any verification, so a caller can retry
    // with a larger buffer.
    EXPECT_EQ(parser->getSectionInfo(sid(1))->validationState, ImageParser::NotValidated);
}

// A section is judged by the block of its own entry: a list that names an
// identifier twice cannot say which block judges which data, and is refused.
TEST_F(ImageParserTest, DuplicateIdentifiersAreRefused)
{
    ByteVector image = build({m_sections.make("first", sid(1), m_alpha, calculated({VerificationType::Crc32b})),
                              m_sections.make("second", sid(2), m_alpha, calculated({VerificationType::Crc32b}))});
    // The first byte of an entry is the first part of its identifier, so sid(2) becomes equal to
    // sid(1). The builder is given distinct identifiers, and the duplicate is made in the finished
    // image.
    image[sectionEntryAt(1)] = 1; // the second entry now claims (1, 0, 0)
    reseal(image);
    auto const parser = parserFor(image);
    LogCapture log;
    EXPECT_EQ(parser->validateHeaders(), RetCode::DuplicateSection);
    EXPECT_TRUE(traced(log, "failed, section (1, 0, 0) is listed twice"));
    // After a refusal neither accessor hands out a partial list.
    EXPECT_EQ(parser->getSectionList(), nullptr);
    EXPECT_TRUE(parser->getSectionEntries().empty());
    EXPECT_EQ(parser->validateAll(), RetCode::DuplicateSection);
}

// No two items of an image share bytes: a few bytes would otherwise stand
// for any number of sections, each read and copied whole.
TEST_F(ImageParserTest, ItemsSharingBytesAreRefused)
{
    ByteVector const standard = standardImage();
    // Both offsets are taken from the standard image built just above, and remain valid because
    // the loop copies that image instead of building again.
    std::uint32_t const alpha = dataOf(sid(1)).getTransitOffset();
    std::uint32_t const alphaCrc = verificationOf(sid(1), 0).getTransitOffset();
    struct Case {
        char const* name;
        // Only offsets are changed, lengths stay. Alpha moved to 300 lies within the list at 256
        // to 624, and alpha moved to 0 lies within the 256-byte header. Beta's 37 bytes at alpha +
        // 8 fit inside alpha's 100.
        std::size_t field; // in the image
        std::uint32_t offset;
        // In these rows the item named first starts before the other one or at the same offset,
        // whatever the order in which the fields were changed.
        char const* trace;
    } const cases[] = {
        {"a section over another", sectionEntryAt(1) + entryDataOffset, alpha + 8,
         "failed, section (1, 0, 0) overlaps section (2, 7, 1)"},
        {"a section over the section list", sectionEntryAt(0) + entryDataOffset, 300,
         "failed, the section list overlaps section (1, 0, 0)"},
        {"a section over the header", sectionEntryAt(0) + entryDataOffset, 0,
         "failed, the header overlaps section (1, 0, 0)"},
        {"verification data inside a section", sectionEntryAt(1) + entryVerificationOffset(0), alpha + 4,
         "failed, section (1, 0, 0) overlaps verification data #0 of section (2, 7, 1)"},
        {"verification data shared", sectionEntryAt(1) + entryVerificationOffset(0), alphaCrc,
         "failed, verification data #0 of section (1, 0, 0) overlaps verification data #0 of section (2, 7, 1)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ByteVector image = standard;
        putLe32(image, c.field, c.offset);
        reseal(image);
        LogCapture log;
        EXPECT_EQ(parserFor(image)->validateAll(), RetCode::InvalidImage);
        EXPECT_TRUE(traced(log, c.trace));
    }
}

// Every byte of a section is there, whether or not anything verifies it.
TEST_F(ImageParserTest, SectionsBeyondTheImageAreRefusedEvenUnverified)
{
    struct Case {
        char const* name;
        ImageBuilder::VerificationMethods methods;
        DataValidationPolicy policy;
        std::size_t field;
        std::uint32_t value;
    } const cases[] = {
        {"3.75 GiB without verification", {}, DataValidationPolicy::All, entryDataLength, 0xF0000000},
        {"at 0xFFFFFFF0 without verification", {}, DataValidationPolicy::All, entryDataOffset, 0xFFFFFFF0},
        {"verified, under policy None", calculated({VerificationType::Crc32b}), DataValidationPolicy::None,
         entryDataOffset, 0x10000000},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ByteVector image = build({m_sections.make("a", sid(1), m_alpha, c.methods)});
        putLe32(image, sectionEntryAt(0) + c.field, c.value);
        reseal(image);
        // Both ways in must notice the missing bytes: validating the whole image, and a partial
        // read of zero bytes that would not touch the data at all.
        for (bool partial : {false, true}) {
            // A new parser for each way in keeps the first result from answering for the second.
            auto const parser = parserFor(image, c.policy);
            LogCapture log;
            RetCode const rc =
                partial ? parser->readSection(sid(1), 0, nullptr, 0) : parser->validateAll();
            EXPECT_EQ(rc, RetCode::IoError);
            EXPECT_TRUE(traced(log, "section (1, 0, 0) of")) << partial;
            EXPECT_TRUE(traced(log, "reaches beyond the image")) << partial;
            // An extent beyond the image is no verdict on the content, so the state stays
            // NotValidated instead of becoming ValidationFailed.
            EXPECT_EQ(parser->getSectionInfo(sid(1))->validationState, ImageParser::NotValidated);
        }
    }
}

TEST_F(ImageParserTest, SequentialInterfaceHandsOutOneSection)
{
    ByteVector const data = pattern(1000, 4);
    ByteVector const image = build({m_sections.make("big", sid(5), data, calculated({VerificationType::Crc32b}))});
    auto const parser = parserFor(image);
    ImageParserSequentialDataInterface section(parser, sid(5), 1000);
    ASSERT_TRUE(section.init());
    EXPECT_EQ(section.getSize(), 1000u);
    ByteVector bytes(1024);
    // The vector's size says how much is wanted, and read shrinks it to what was delivered: 1024
    // requested, 1000 received.
    ASSERT_TRUE(section.read(bytes));
    EXPECT_EQ(bytes, data);
    // The size has to be restored before the next call because the previous read reduced it. At
    // the end of the section read still returns true, and the empty vector is the sign that no
    // data is left.
    bytes.resize(1024);
    ASSERT_TRUE(section.read(bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(section.finish());
    LogCapture log;
    EXPECT_FALSE(section.write("x", 1));
    EXPECT_TRUE(traced(log, "Not supported"));

    ImageParserSequentialDataInterface missing(parser, sid(6), 10);
    EXPECT_FALSE(missing.init());
    EXPECT_TRUE(traced(log, "returned SectionNotFound (12)"));
    ImageParserSequentialDataInterface none(nullptr, sid(5), 10);
    EXPECT_FALSE(none.init());
    EXPECT_FALSE(none.finish());
}

TEST_F(ImageParserTest, ZeroChunkSizeFailsInsteadOfLooping)
{
    // The last argument is the chunk size. A chunk of 0 bytes would never make progress through a
    // section, so it has to be rejected as an argument.
    auto const parser = parserFor(standardImage(), DataValidationPolicy::All, VerificationDataValidationPolicy::All,
                                  crc32Only(), Product::Any, 0);
    EXPECT_EQ(parser->validateAll(), RetCode::InvalidArgument);
}

// Answers every validation with a fixed verdict and counts the requests, without looking at any
// data. It claims type Crc32b with a result of 4 bytes, so it matches the CRC entries of the
// standard image.
class FakeInPlaceCalculator : public AbstractInPlaceVerificationCalculator
{
public:
    explicit FakeInPlaceCalculator(RetCode verdict)
        : m_verdict(verdict)
    {
    }
    std::uint32_t getResultLen(std::uint32_t) const override { return 4; }
    VerificationType getType() const override { return VerificationType::Crc32b; }
    RetCode validate(Location, std::uint64_t, std::uint32_t, ByteVector const&) override
    {
        ++calls;
        return m_verdict;
    }
    int calls = 0;

private:
    RetCode m_verdict;
};

TEST_F(ImageParserTest, InPlaceCalculatorsAreTriedFirst)
{
    struct Case {
        char const* name;
        RetCode verdict;
        // Without calculators the fake is the only one that can judge the CRC entries, so an Ok
        // then has to come from it. With calculators a fallback is possible, but only if the fake
        // could not do the check: LocationNotSupported falls back, whereas InvalidImage is final
        // although the calculated CRC would match.
        bool withCalculators;
        RetCode result;
    } const cases[] = {
        {"verified in place", RetCode::Ok, false, RetCode::Ok},
        {"wrong in place", RetCode::InvalidImage, true, RetCode::VerificationFailed},
        {"cannot reach, calculated", RetCode::LocationNotSupported, true, RetCode::Ok},
        {"cannot align, no calculator", RetCode::AlignmentError, false, RetCode::VerificationFailed},
    };
    ByteVector const image = standardImage();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const inPlace = std::make_shared<FakeInPlaceCalculator>(c.verdict);
        ImageParser parser(source(image), PlacementInfo::Transit, DataValidationPolicy::All,
                           VerificationDataValidationPolicy::All, Product::Any, {inPlace},
                           c.withCalculators ? crc32Only() : Calculators(), 64);
        EXPECT_EQ(parser.validateAll(), c.result);
        // Shows that the in-place calculator was asked even where the result came from the
        // fallback. The exact number of calls is left open.
        EXPECT_GE(inPlace->calls, 1);
    }
}

} // namespace
