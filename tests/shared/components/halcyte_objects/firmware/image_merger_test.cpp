/*
 * Checks that the merger combines several firmware images into one, and that it refuses images it
 * cannot combine or verify. The fixture builds source images in memory with the image builder,
 * adds them to a merger and compares the result through a parser. Some problems are reported by
 * addImage(), such as a different product or overlapping sections, others by writeImage(), such as
 * an identifier used in two images or a missing software version. The merger mostly runs with the
 * two CRC calculators alone, so SHA-256 data stands for something it cannot verify.
 */
#include "firmware_test_helpers.h"
#include "test_data.h"

#include <halcyte_objects/firmware/image_merger.h>
#include <halcyte_objects/firmware/sha256_verification_calculator.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace FirmwareTest;

using Sections = std::vector<std::shared_ptr<ImageBuilder::SectionInfo>>;

// Describes the header side of a test image. Images built from the defaults agree with each other,
// so a test changes just the member it is about.
struct Source {
    Product product = Product::VQ;
    std::vector<VerificationType> listTypes = {VerificationType::Crc64EcmaMt25};
    SoftwareVersion version = SoftwareVersion(1, 0, 0, 0);
    std::uint32_t fieldsCount = 0;
    std::uint8_t fieldsSeed = 0;
};

class ImageMergerTest : public ::testing::Test
{
protected:
    // Builds with all three calculators, so an image can carry SHA-256 values that the fixture's
    // merger cannot check. The result is returned by value because the builder and its target end
    // with this call.
    ByteVector image(Source const& s, Sections const& sections)
    {
        Calculators calculators = bothCrcs();
        calculators.push_back(std::make_shared<Sha256VerificationCalculator>());
        ImageBuilder::VerificationMethods listMethods;
        for (VerificationType type : s.listTypes)
            listMethods.push_back({type, {}});
        MemoryBuilder m(calculators, listMethods, 64, s.product, s.version);
        std::uint8_t fields[28];
        for (int i = 0; i < 28; ++i)
            fields[i] = std::uint8_t(s.fieldsSeed + i);
        m.builder.setProductSpecificFields(s.fieldsCount, fields);
        for (auto const& section : sections)
            EXPECT_EQ(m.builder.addSection(section), RetCode::Ok);
        EXPECT_EQ(m.builder.writeImage(), RetCode::Ok);
        return m.bytes();
    }

    // Declared before the merger, whose initialiser uses it.
    std::shared_ptr<StdVectorRandomAccessDataInterface> m_target = std::make_shared<StdVectorRandomAccessDataInterface>();
    // The null pointer means that no software version is given, so it has to come from an added
    // image. One verified entry per section is enough under the policy used here.
    std::unique_ptr<ImageMerger> m_merger = std::make_unique<ImageMerger>(
        m_target, DataValidationPolicy::One, VerificationDataValidationPolicy::UnusedOnly, bothCrcs(), nullptr, 1024);
    SectionFactory m_sections;
    ImageBuilder::VerificationMethods const m_crc64 = calculated({VerificationType::Crc64EcmaMt25});
};

// The section's data and each stored verification datum, as they lie in an image.
std::vector<ByteVector> sectionContents(ByteVector const& image, SectionIdentifier const& id)
{
    // Contents are compared instead of whole entries, because merging moves sections to other
    // offsets. Element 0 is the data and element i + 1 the datum of verification entry i; an
    // unknown identifier gives an empty list.
    auto const parser = parserFor(image, DataValidationPolicy::One, VerificationDataValidationPolicy::UnusedOnly,
                                  bothCrcs());
    std::vector<ByteVector> parts;
    auto const info = parser->getSectionInfo(id);
    if (!info)
        return parts;
    ByteVector data(info->len);
    EXPECT_EQ(parser->readSection(id, data.data(), info->len), RetCode::Ok);
    parts.push_back(data);
    VerificationBlock const& block = parser->getSectionEntry(id)->getVerificationBlock();
    for (std::uint8_t i = 0; i < block.getEntryCount(); ++i) {
        ByteVector stored;
        EXPECT_EQ(parser->readVerificationData(block.getEntry(i), stored), RetCode::Ok);
        parts.push_back(stored);
    }
    return parts;
}

TEST_F(ImageMergerTest, MergesDisjointImagesIntoOne)
{
    Source first;
    first.fieldsCount = 2;
    first.fieldsSeed = 0x30;
    Source second;
    second.version = SoftwareVersion(3, 1, 4, 0x81);
    ByteVector const a = image(first, {m_sections.make("fpga", sid(1), pattern(300, 1), m_crc64),
                                       m_sections.make("config", sid(3), pattern(17, 3), calculated({VerificationType::Crc32b}))});
    // 2000 bytes exceed the merger's chunk size of 1024, so this section is copied in more than
    // one read.
    ByteVector const b = image(second, {m_sections.make("nios", sid(2), pattern(2000, 2),
                                                        calculated({VerificationType::Crc64EcmaMt25,
                                                                    VerificationType::Crc32b}))});
    ASSERT_EQ(m_merger->addImage(source(a), false), RetCode::Ok);
    // The second argument tells the merger to take the software version from this image. It is set
    // for b alone, so 3.1.4 with 0x81 is expected below and not a's 1.0.0.
    ASSERT_EQ(m_merger->addImage(source(b), true), RetCode::Ok);
    ASSERT_EQ(m_merger->writeImage(), RetCode::Ok);
    ByteVector const merged = *m_target->getWriteData(0);

    auto const parser = parserFor(merged, DataValidationPolicy::All, VerificationDataValidationPolicy::All, bothCrcs());
    ASSERT_EQ(parser->validateAll(), RetCode::Ok);
    std::vector<VerificationType> types;
    ASSERT_EQ(parser->getSectionListVerificationMethods(types), RetCode::Ok);
    EXPECT_EQ(types, std::vector<VerificationType>{VerificationType::Crc64EcmaMt25});
    EXPECT_EQ(parser->getSectionList()->size(), 3u);
    for (auto const& [id, from] : {std::pair(sid(1), &a), std::pair(sid(3), &a), std::pair(sid(2), &b)}) {
        SCOPED_TRACE(id.type);
        EXPECT_EQ(sectionContents(merged, id), sectionContents(*from, id));
    }
    SoftwareVersion version;
    Product product = Product::Any;
    ASSERT_EQ(parser->getHeaderInfo(nullptr, &version, &product), RetCode::Ok);
    EXPECT_EQ(SoftwareVersion::byteArrayFromVersion(version), QByteArray("\x03\x01\x04\x81", 4));
    EXPECT_EQ(product, Product::VQ);
    std::uint32_t count = 0;
    std::uint8_t fields[28] = {};
    // The fields come from the first image; the second one has none and must not clear them.
    ASSERT_EQ(parser->getProductSpecificFields(count, fields), RetCode::Ok);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(fields[27], 0x30 + 27);

    // Finalised: no more images; writing again gives the same bytes.
    EXPECT_EQ(m_merger->addImage(source(a), false), RetCode::PlacementsFinalised);
    ASSERT_EQ(m_merger->writeImage(), RetCode::Ok);
    EXPECT_EQ(*m_target->getWriteData(0), merged);
}

// Each second image differs from the first in one respect, and the traced text proves that this
// difference caused the refusal. The version is compared only for an image whose version is to be
// taken, so that case alone sets adopt.
TEST_F(ImageMergerTest, RefusesImagesThatDisagree)
{
    struct Case {
        char const* name;
        Source second;
        bool adopt;
        char const* trace;
    };
    Source otherProduct;
    otherProduct.product = Product(3);
    Source otherList;
    otherList.listTypes = {VerificationType::Crc32b};
    Source otherFields;
    otherFields.fieldsCount = 1;
    otherFields.fieldsSeed = 9;
    Source otherVersion;
    otherVersion.version = SoftwareVersion(1, 0, 1, 0);
    Case const cases[] = {
        {"product", otherProduct, false, "product doesn't match"},
        {"section-list methods", otherList, false, "sectionListVerificationMethods don't match"},
        {"product-specific fields", otherFields, false, "productSpecificFields don't match"},
        {"software version", otherVersion, true, "SW version doesn't match"},
    };
    // Gives the first image fields of its own, so that the fields case has something to differ
    // from. The other second images have none, which the merger accepts.
    Source first;
    first.fieldsCount = 1;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ImageMerger merger(std::make_shared<StdVectorRandomAccessDataInterface>(), DataValidationPolicy::One,
                           VerificationDataValidationPolicy::UnusedOnly, bothCrcs(), nullptr, 1024);
        ASSERT_EQ(merger.addImage(source(image(first, {m_sections.make("a", sid(1), {1}, m_crc64)})), true),
                  RetCode::Ok);
        LogCapture log;
        EXPECT_EQ(merger.addImage(source(image(c.second, {m_sections.make("b", sid(2), {2}, m_crc64)})), c.adopt),
                  RetCode::InvalidImage);
        EXPECT_TRUE(traced(log, c.trace));
    }
}

// The image with fields comes second, between two without. An empty set must neither block the
// later one nor erase it afterwards.
TEST_F(ImageMergerTest, AcceptsAnImageWithoutProductSpecificFields)
{
    Source first;
    first.fieldsCount = 4;
    first.fieldsSeed = 0x50;
    ASSERT_EQ(m_merger->addImage(source(image(Source(), {m_sections.make("a", sid(1), {1}, m_crc64)})), true),
              RetCode::Ok);
    ASSERT_EQ(m_merger->addImage(source(image(first, {m_sections.make("b", sid(2), {2}, m_crc64)})), false),
              RetCode::Ok);
    ASSERT_EQ(m_merger->addImage(source(image(Source(), {m_sections.make("c", sid(3), {3}, m_crc64)})), false),
              RetCode::Ok);
    ASSERT_EQ(m_merger->writeImage(), RetCode::Ok);
    std::uint32_t count = 0;
    std::uint8_t fields[28] = {};
    ASSERT_EQ(parserFor(*m_target->getWriteData(0))->getProductSpecificFields(count, fields), RetCode::Ok);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(fields[0], 0x50);
}

TEST_F(ImageMergerTest, RefusesFirstImagesItCannotCarry)
{
    ByteVector versionTwo = image(Source(), {m_sections.make("a", sid(1), {1}, m_crc64)});
    // Byte 8 holds the image info version. The header CRC is renewed afterwards, otherwise the
    // image would fail for its checksum before the version counted.
    versionTwo[8] = 2;
    Header header = recordFrom<Header>(versionTwo, 0);
    header.setCrc();
    std::memcpy(versionTwo.data(), &header, sizeof header);
    Source sha;
    sha.listTypes = {VerificationType::Sha256};
    struct Case {
        char const* name;
        ByteVector image;
        // The SHA-256 list appears under two policies: with None the merger itself refuses the
        // method, with One the parser already fails to verify the list.
        DataValidationPolicy policy;
        RetCode result;
        char const* trace;
    } const cases[] = {
        {"image info version 2", versionTwo, DataValidationPolicy::One, RetCode::InvalidImage,
         "IIV2 image older than expected"},
        // Unverified, the list passes the parser; the merger still cannot verify it anew.
        {"sha-256 section list", image(sha, {}), DataValidationPolicy::None, RetCode::UnsupportedVerificationMethod,
         "Unsupported sectionListVerificationMethod: Sha256 (40)"},
        {"sha-256 section list, verified", image(sha, {}), DataValidationPolicy::One, RetCode::VerificationFailed,
         "Failed to validate headers"},
        {"not an image", ByteVector(300, 0x11), DataValidationPolicy::One, RetCode::InvalidImage,
         "Failed to validate headers"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ImageMerger merger(std::make_shared<StdVectorRandomAccessDataInterface>(), c.policy,
                           VerificationDataValidationPolicy::UnusedOnly, bothCrcs(), nullptr, 1024);
        LogCapture log;
        EXPECT_EQ(merger.addImage(source(c.image), true), c.result);
        EXPECT_TRUE(traced(log, c.trace));
    }
    LogCapture log;
    EXPECT_EQ(m_merger->addImage(nullptr, true), RetCode::InvalidArgument);
    EXPECT_TRUE(traced(log, "imageReader is null"));
}

// These images can all be added without error; the refusal comes from writeImage().
TEST_F(ImageMergerTest, WriteRefusals)
{
    struct Case {
        char const* name;
        // One merger receives all images of a case. In the last case that is a single image
        // without sections, not an empty set of images.
        std::vector<Sections> images;
        RetCode result;
        char const* trace;
    } const cases[] = {
        {"same identifier twice",
         {{m_sections.make("a", sid(1), {1}, m_crc64)}, {m_sections.make("b", sid(1), {2}, m_crc64)}},
         RetCode::DuplicateSection, "Failed to add section (1, 0, 0)"},
        {"only sha-256",
         {{m_sections.make("a", sid(1), {1}, {{VerificationType::Sha256, pattern(32, 1)}})}},
         RetCode::VerificationFailed, "Failed to validate section a (1, 0, 0)"},
        {"no sections", {{}}, RetCode::InvalidImage, "Failed to get sectionlist from parser"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ImageMerger merger(std::make_shared<StdVectorRandomAccessDataInterface>(), DataValidationPolicy::One,
                           VerificationDataValidationPolicy::UnusedOnly, bothCrcs(), nullptr, 1024);
        for (Sections const& sections : c.images)
            ASSERT_EQ(merger.addImage(source(image(Source(), sections)), true), RetCode::Ok);
        LogCapture log;
        EXPECT_EQ(merger.writeImage(), c.result);
        EXPECT_TRUE(traced(log, c.trace));
    }
}

// A source whose sections share bytes (each one valid: the same data and
// the same checksum) would be copied out once per section; one that names a
// section twice would have one entry's data carried with the other's
// checksum. Both are refused when added, before anything is copied.
TEST_F(ImageMergerTest, RefusesSourcesWhoseSectionsShareBytesOrIdentifiers)
{
    Source crc32List;
    // reseal() needs a CRC-32 as the first checksum of the section list, so the default CRC-64
    // cannot be used here.
    crc32List.listTypes = {VerificationType::Crc32b};
    ByteVector const data = pattern(64, 3);
    ByteVector const twins = image(crc32List, {m_sections.make("a", sid(1), data, m_crc64),
                                               m_sections.make("b", sid(2), data, m_crc64)});
    struct Case {
        char const* name;
        void (*change)(ByteVector&);
        RetCode result;
        char const* trace;
    } const cases[] = {
        {"the second section over the first",
         [](ByteVector& b) {
             // Entry 1 now points to the data and checksum of entry 0. Both sections hold the same
             // 64 bytes, so each still verifies on its own, and the shared range is the one thing
             // left to refuse.
             putLe32(b, sectionEntryAt(1) + entryDataOffset, le32(b, sectionEntryAt(0) + entryDataOffset));
             putLe32(b, sectionEntryAt(1) + entryVerificationOffset(0),
                     le32(b, sectionEntryAt(0) + entryVerificationOffset(0)));
         },
         RetCode::InvalidImage, "failed, section (1, 0, 0) overlaps section (2, 0, 0)"},
        {"the second section named as the first", [](ByteVector& b) { b[sectionEntryAt(1)] = 1; },
         RetCode::DuplicateSection, "failed, section (1, 0, 0) is listed twice"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ByteVector bytes = twins;
        c.change(bytes);
        // Renews the list and header checksums, so that the altered list gets as far as the check
        // under test.
        reseal(bytes);
        auto const target = std::make_shared<StdVectorRandomAccessDataInterface>();
        ImageMerger merger(target, DataValidationPolicy::One, VerificationDataValidationPolicy::UnusedOnly,
                           bothCrcs(), nullptr, 1024);
        LogCapture log;
        EXPECT_EQ(merger.addImage(source(bytes), true), c.result);
        EXPECT_TRUE(traced(log, c.trace));
        EXPECT_TRUE(target->getWriteData(ImageLocation)->empty());
    }
}

// The digest does not belong to the data and the merger cannot check it, but the CRC-32 beside it
// verifies the section. Both must arrive unchanged: the parts are the data, the digest and the
// CRC.
TEST_F(ImageMergerTest, CarriesUnverifiableDataAlongAVerifiedEntry)
{
    ByteVector const digest = pattern(32, 0x99);
    ByteVector const a = image(Source(), {m_sections.make("a", sid(1), pattern(50, 1),
                                                          {{VerificationType::Sha256, digest}, {VerificationType::Crc32b, {}}})});
    ASSERT_EQ(m_merger->addImage(source(a), true), RetCode::Ok);
    ASSERT_EQ(m_merger->writeImage(), RetCode::Ok);
    std::vector<ByteVector> const merged = sectionContents(*m_target->getWriteData(0), sid(1));
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[1], digest);
    EXPECT_EQ(merged, sectionContents(a, sid(1)));
}

// The version can come from an added image or from the constructor. Without either, writing fails
// after the placements have been assigned.
TEST_F(ImageMergerTest, NeedsASoftwareVersion)
{
    ASSERT_EQ(m_merger->addImage(source(image(Source(), {m_sections.make("a", sid(1), {1}, m_crc64)})), false),
              RetCode::Ok);
    LogCapture log;
    EXPECT_EQ(m_merger->writeImage(), RetCode::InvalidImage);
    EXPECT_TRUE(traced(log, "No swVersion set, aborting"));
    EXPECT_TRUE(m_merger->getSectionPlacementInfo(sid(1))); // placed before the refusal

    SoftwareVersion const given(7, 7, 7, 0);
    auto const target = std::make_shared<StdVectorRandomAccessDataInterface>();
    ImageMerger merger(target, DataValidationPolicy::One, VerificationDataValidationPolicy::UnusedOnly, bothCrcs(),
                       &given, 1024);
    ASSERT_EQ(merger.addImage(source(image(Source(), {m_sections.make("a", sid(1), {1}, m_crc64)})), false),
              RetCode::Ok);
    ASSERT_EQ(merger.writeImage(), RetCode::Ok);
    // The first part of the version lies in the highest of header bytes 20 to 23.
    EXPECT_EQ(target->getWriteData(0)->at(23), 7);
}

// A locked section keeps its offset, and so does one in another location. An unlocked section in
// the image location gives up its requested 0x30000 and is packed behind the data before it.
TEST_F(ImageMergerTest, LockedAndElsewherePlacedSectionsKeepTheirDestination)
{
    // Lies above 2^32, so a destination offset cut to 32 bits would come back as 0x100.
    std::uint64_t const far = (std::uint64_t(1) << 32) + 0x100;
    ByteVector const a = image(Source(), {m_sections.make("locked", sid(2), pattern(40, 1), m_crc64, 0, 0x20000,
                                                          SectionListEntry::LockedToDestinationFlag),
                                          m_sections.make("packed", sid(3), pattern(40, 2), m_crc64, 0, 0x30000),
                                          m_sections.make("device", sid(4), pattern(40, 3), m_crc64, 3, far)});
    ASSERT_EQ(m_merger->addImage(source(a), true), RetCode::Ok);
    ASSERT_EQ(m_merger->writeImage(), RetCode::Ok);

    auto const locked = m_merger->getSectionPlacementInfo(sid(2));
    auto const packed = m_merger->getSectionPlacementInfo(sid(3));
    auto const device = m_merger->getSectionPlacementInfo(sid(4));
    ASSERT_TRUE(locked && packed && device);
    EXPECT_EQ(locked->getDestinationOffset(), 0x20000u);
    // After the locked section (40 bytes) and its 8-byte CRC-64.
    EXPECT_EQ(packed->getDestinationOffset(), 0x20000u + 40 + 8);
    EXPECT_EQ(device->getDestinationLocation(), 3);
    EXPECT_EQ(device->getDestinationOffset(), far);

    std::vector<ImageBuilder::MemoryMapItem> items;
    ASSERT_EQ(m_merger->getDestinationMemoryMap(items, 3), RetCode::Ok);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, QStringLiteral("device"));
    // During transit the sections lie in the image itself, so location 3 has no items, and the one
    // from the previous call must be gone.
    ASSERT_EQ(m_merger->getTransitMemoryMap(items, 3), RetCode::Ok);
    EXPECT_TRUE(items.empty());
}

// The first section runs from 0x2000 to 0x2FA0, past the 0x2100 that the second is locked to.
// Neither can move, and since they come from separate images, the conflict shows when writing.
TEST_F(ImageMergerTest, LockedSectionBelowEarlierDataCannotBeWritten)
{
    ByteVector const a = image(Source(), {m_sections.make("first", sid(1), pattern(4000, 1), m_crc64, 0, 0x2000,
                                                          SectionListEntry::LockedToDestinationFlag)});
    ByteVector const b = image(Source(), {m_sections.make("second", sid(2), pattern(40, 2), m_crc64, 0, 0x2100,
                                                          SectionListEntry::LockedToDestinationFlag)});
    ASSERT_EQ(m_merger->addImage(source(a), true), RetCode::Ok);
    ASSERT_EQ(m_merger->addImage(source(b), false), RetCode::Ok);
    EXPECT_EQ(m_merger->writeImage(), RetCode::UnsupportedPlacementInfo);
}

// Inputs found by fuzzing (tests/data/firmware/fuzz): the first byte holds
// the options of the fuzz target (bit 0 reseal, bits 2-3 and 4-5 the
// policies), the rest is the image. Each must be parsed and merged without a
// crash, and a merged image must pass the checks its source passed.
TEST_F(ImageMergerTest, FuzzFoundInputsStayClean)
{
    QDir const dir(testDataPath(QStringLiteral("firmware/fuzz")));
    QStringList const files = dir.entryList(QDir::Files);
    // A missing or empty directory must fail the test, as the loop would otherwise pass without
    // trying a single input.
    ASSERT_FALSE(files.isEmpty());
    for (QString const& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray const raw = file.readAll();
        ASSERT_FALSE(raw.isEmpty());
        auto const options = std::uint8_t(raw[0]);
        ByteVector bytes(raw.begin() + 1, raw.end());
        if (options & 1)
            reseal(bytes);
        // An options byte of 0x15, for example, has bit 0 set and gives the value 1 for both
        // policies.
        auto const dataPolicy = static_cast<DataValidationPolicy>((options >> 2) & 3);
        auto const verificationPolicy = static_cast<VerificationDataValidationPolicy>((options >> 4) & 3);
        Calculators calculators = bothCrcs();
        calculators.push_back(std::make_shared<Sha256VerificationCalculator>());

        // The result is ignored, because an input may well be invalid; here it is enough that the
        // parser returns.
        parserFor(bytes, dataPolicy, verificationPolicy, calculators)->validateAll();
        auto const target = std::make_shared<StdVectorRandomAccessDataInterface>();
        // A chunk size of 61 is not a multiple of four, so reads end in the middle of words.
        ImageMerger merger(target, dataPolicy, verificationPolicy, calculators, nullptr, 61);
        if (merger.addImage(source(bytes), true) == RetCode::Ok && merger.writeImage() == RetCode::Ok) {
            // The merged image is judged by the same policies and calculators as its source, since
            // a source accepted under a weak policy need not pass a stricter one.
            EXPECT_EQ(parserFor(*target->getWriteData(0), dataPolicy, verificationPolicy, calculators)->validateAll(),
                      RetCode::Ok);
        }
    }
}

} // namespace
