/*
 * Checks how the image builder lays out and writes images, and which input it refuses. Sections
 * from the fixture's factory go into a MemoryBuilder, which assigns placements and then writes
 * header, section list, list checksum and section data into memory. Expected offsets are worked
 * out by hand and compared with raw bytes, memory maps or parsed records. Refusals are tested both
 * when a section is added and when the layout or the write runs, since the builder finds some
 * conflicts at that later point.
 */
#include "firmware_test_helpers.h"

#include <halcyte_objects/firmware/sha256_verification_calculator.h>

#include <gtest/gtest.h>

namespace {

using namespace FirmwareTest;

// The factory is a fixture member, so the section bytes outlive the builders that the tests create
// as local objects.
class ImageBuilderTest : public ::testing::Test
{
protected:
    SectionFactory m_sections;
};

TEST_F(ImageBuilderTest, EmptyImageIsHeaderListAndListCrc)
{
    MemoryBuilder m;
    ASSERT_EQ(m.builder.writeImage(), RetCode::Ok);
    ByteVector const& b = m.bytes();
    // 256 bytes of header, 16 of a list without entries and 4 of the list's CRC.
    ASSERT_EQ(b.size(), 276u);
    EXPECT_EQ(hex(b, 0, 24), "49 49 56 32 EC 09 A7 88 01 00 00 00 00 00 00 00 00 00 00 00 41 03 05 02");
    // Section list placement (0, 256, 0, 256, 16), plain text with key 0xFF.
    EXPECT_EQ(hex(b, 96, 20), "00 00 00 00 00 01 00 00 00 01 00 00 10 00 00 00 00 00 FF 00");
    // One Crc32b entry at (0, 272, 0, 272, 4) carrying the CRC of its 4 bytes.
    EXPECT_EQ(hex(b, 120, 8 + 20), "01 00 00 00 00 00 00 00 00 00 00 00 "
                                   "00 00 00 00 10 01 00 00 10 01 00 00 04 00 00 00");
    // The entry's own CRC covers the stored checksum bytes at 272, not the list they were
    // calculated from.
    EXPECT_EQ(le32(b, 148), crc32(b, 272, 4));
    EXPECT_EQ(hex(b, 256, 16), hex(ByteVector(16, 0)));
    EXPECT_EQ(le32(b, 272), crc32(b, 256, 16));
    EXPECT_EQ(le32(b, 240), crc32(b, 0, 240));
    EXPECT_EQ(hex(b, 244, 12), "FF FF FF FF FF FF FF FF FF FF FF FF");
}

TEST_F(ImageBuilderTest, OneSectionFollowsTheListAndItsCrc)
{
    MemoryBuilder m;
    ByteVector const data = {1, 2, 3, 4, 5};
    ASSERT_EQ(m.builder.addSection(m_sections.make("fpga", sid(1, 2, 3), data, calculated({VerificationType::Crc32b}))),
              RetCode::Ok);
    ASSERT_EQ(m.builder.writeImage(), RetCode::Ok);
    ByteVector const& b = m.bytes();
    // The list is 16 + 176 = 192 bytes and ends at 448, and its CRC ends at 452. Five data bytes
    // reach 457, three zero bytes pad to 460, and the section's CRC brings the total to 464.
    ASSERT_EQ(b.size(), 464u);
    EXPECT_EQ(hex(b, 96 + 8, 8), "00 01 00 00 C0 00 00 00"); // list at transit 256, length 192
    EXPECT_EQ(b[256], 1);
    EXPECT_EQ(le32(b, 448), crc32(b, 256, 192));
    EXPECT_EQ(hex(b, 452, 8), "01 02 03 04 05 00 00 00");
    // The CRC covers the five data bytes without the padding.
    EXPECT_EQ(le32(b, 460), crc32(data, 0, 5));

    SectionListEntry const entry = recordFrom<SectionListEntry>(b, 272);
    EXPECT_EQ(entry.getSectionId(), sid(1, 2, 3));
    // 0xC4 0x01 is 452. No destination was requested, so transit and destination offsets are
    // equal.
    EXPECT_EQ(hex(bytesOf(entry.getPlacementInfo())), "00 00 00 00 C4 01 00 00 C4 01 00 00 05 00 00 00");
    EXPECT_EQ(entry.getVersion(), 0x01020304u);
    EXPECT_EQ(entry.getName(), QStringLiteral("fpga"));
    VerificationEntry const& v = entry.getVerificationBlock().getEntry(0);
    EXPECT_EQ(entry.getVerificationBlock().getNumMethods(), 1);
    EXPECT_EQ(hex(bytesOf(v.getPlacementInfo())), "00 00 00 00 CC 01 00 00 CC 01 00 00 04 00 00 00");
    EXPECT_EQ(v.getCrc(), crc32(b, 460, 4));
    ASSERT_TRUE(m.builder.getSectionPlacementInfo(sid(1, 2, 3)));
    EXPECT_EQ(m.builder.getSectionPlacementInfo(sid(1, 2, 3))->getDestinationOffset(), 452u);
    // An identifier that was never added gives an empty result instead of a default placement.
    EXPECT_FALSE(m.builder.getSectionPlacementInfo(sid(9)));
}

// Transit offsets are packed in the order of adding, while destinations follow the requests.
// Section a moves to 4096 and c, with offset 0, continues after the data before it. Section b goes
// to another location at 0x777 = 1911, which is not rounded, but its checksum stays in the image
// location.
TEST_F(ImageBuilderTest, PlacesRequestedAndOtherLocationDestinations)
{
    MemoryBuilder m;
    auto const crc = calculated({VerificationType::Crc32b});
    ASSERT_EQ(m.builder.addSection(m_sections.make("a", sid(1), pattern(6, 1), crc, 0, 0x1000)), RetCode::Ok);
    ASSERT_EQ(m.builder.addSection(m_sections.make("b", sid(2), pattern(3, 2), crc, 2, 0x777)), RetCode::Ok);
    ASSERT_EQ(m.builder.addSection(m_sections.make("c", sid(3), pattern(4, 3), crc, 0, 0)), RetCode::Ok);
    ASSERT_EQ(m.builder.assignPlacements(), RetCode::Ok);

    // Location -1 selects the items of all locations.
    std::vector<ImageBuilder::MemoryMapItem> transit;
    std::vector<ImageBuilder::MemoryMapItem> destination;
    ASSERT_EQ(m.builder.getTransitMemoryMap(transit, -1), RetCode::Ok);
    ASSERT_EQ(m.builder.getDestinationMemoryMap(destination, -1), RetCode::Ok);
    auto const show = [](std::vector<ImageBuilder::MemoryMapItem> const& items) {
        std::string text;
        for (auto const& item : items)
            text += item.name.toStdString() + "@" + std::to_string(item.location) + ":" + std::to_string(item.offset)
                + "+" + std::to_string(item.len) + ";";
        return text;
    };
    // List 256 + 16 + 3 * 176 = 800; list CRC at 800; sections from 804.
    EXPECT_EQ(show(transit), "Header@0:0+256;Section List@0:256+544;Section List, verification data0 (Crc32b)@0:800+4;"
                             "a@0:804+6;a, verification data #0 (Crc32b)@0:812+4;"
                             "b@0:816+3;b, verification data #0 (Crc32b)@0:820+4;"
                             "c@0:824+4;c, verification data #0 (Crc32b)@0:828+4;");
    EXPECT_EQ(show(destination), "Header@0:0+256;Section List@0:256+544;Section List, verification data0 (Crc32b)@0:800+4;"
                                 "a@0:4096+6;a, verification data #0 (Crc32b)@0:4104+4;"
                                 "b@2:1911+3;b, verification data #0 (Crc32b)@0:4108+4;"
                                 "c@0:4112+4;c, verification data #0 (Crc32b)@0:4116+4;");
    // The vector still holds the earlier map, so this also shows that old items are replaced. Only
    // b's data is listed, as its checksum has location 0.
    ASSERT_EQ(m.builder.getDestinationMemoryMap(destination, 2), RetCode::Ok);
    EXPECT_EQ(show(destination), "b@2:1911+3;");
}

// Section a covers 0x2000 up to 0x2040, so b cannot start at 0x2010. Adding b succeeds; the
// conflict appears when the placements are assigned during the write.
TEST_F(ImageBuilderTest, RequestedOffsetBelowThePreviousDataIsRefused)
{
    MemoryBuilder m;
    auto const crc = calculated({VerificationType::Crc32b});
    ASSERT_EQ(m.builder.addSection(m_sections.make("a", sid(1), pattern(64, 1), crc, 0, 0x2000)), RetCode::Ok);
    ASSERT_EQ(m.builder.addSection(m_sections.make("b", sid(2), pattern(4, 2), crc, 0, 0x2010)), RetCode::Ok);
    LogCapture log;
    EXPECT_EQ(m.builder.writeImage(), RetCode::UnsupportedPlacementInfo);
    EXPECT_TRUE(traced(log, "section \"b\" destination offset 2010 overwrites previous written data"));
}

// Each case gets a new builder that already holds section (7, 1, 1). A refused section must leave
// no trace, and the section already there must keep its name, which matters most for the
// duplicate.
TEST_F(ImageBuilderTest, AddSectionRefusals)
{
    struct Case {
        char const* name;
        std::function<std::shared_ptr<ImageBuilder::SectionInfo>(SectionFactory&)> make;
        RetCode expected;
    } const cases[] = {
        {"no info", [](SectionFactory&) { return nullptr; }, RetCode::InvalidArgument},
        {"no data",
         [](SectionFactory& f) {
             auto s = f.make("x", sid(1), {1}, {});
             s->data.reset();
             return s;
         },
         RetCode::InvalidArgument},
        {"invalid type", [](SectionFactory& f) { return f.make("x", sid(0xFF), {1}, {}); }, RetCode::InvalidArgument},
        {"duplicate", [](SectionFactory& f) { return f.make("again", sid(7, 1, 1), {1}, {}); },
         RetCode::DuplicateSection},
        {"no location", [](SectionFactory& f) { return f.make("x", sid(1), {1}, {}, NoLocation); },
         RetCode::UnsupportedPlacementInfo},
        {"offset of 2^48", [](SectionFactory& f) { return f.make("x", sid(1), {1}, {}, 3, 1ull << 48); },
         RetCode::UnsupportedPlacementInfo},
        {"five methods",
         [](SectionFactory& f) {
             // A section can carry at most four verification methods. The types are all supported,
             // so the count alone causes the refusal.
             return f.make("x", sid(1), {1},
                           calculated({VerificationType::Crc32b, VerificationType::Crc32b, VerificationType::Crc32b,
                                       VerificationType::Crc32b, VerificationType::Crc32b}));
         },
         RetCode::TooManyVerificationMethods},
        {"sha256 to calculate", [](SectionFactory& f) { return f.make("x", sid(1), {1}, calculated({VerificationType::Sha256})); },
         RetCode::UnsupportedVerificationMethod},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryBuilder m;
        ASSERT_EQ(m.builder.addSection(m_sections.make("first", sid(7, 1, 1), {9}, {})), RetCode::Ok);
        EXPECT_EQ(m.builder.addSection(c.make(m_sections)), c.expected);
        ASSERT_NE(m.builder.findSection(sid(7, 1, 1)), nullptr);
        EXPECT_EQ(m.builder.findSection(sid(7, 1, 1))->info->name, QStringLiteral("first"));
        EXPECT_EQ(m.builder.findSection(sid(1)), nullptr);
    }
}

// The digest is arbitrary and the builder has no SHA-256 calculator, so this passes only if given
// data is neither recalculated nor compared with the section.
TEST_F(ImageBuilderTest, GivenVerificationDataIsWrittenUnchanged)
{
    MemoryBuilder m;
    ByteVector const digest = pattern(32, 0x40);
    ImageBuilder::VerificationMethods const methods{{VerificationType::Sha256, digest}, {VerificationType::Crc32b, {}}};
    ASSERT_EQ(m.builder.addSection(m_sections.make("s", sid(1), pattern(8, 1), methods)), RetCode::Ok);
    ASSERT_EQ(m.builder.writeImage(), RetCode::Ok);
    SectionListEntry const entry = recordFrom<SectionListEntry>(m.bytes(), 272);
    VerificationEntry const& sha = entry.getVerificationBlock().getEntry(0);
    EXPECT_EQ(sha.getType(), VerificationType::Sha256);
    EXPECT_EQ(sha.getPlacementInfo().getLen(), 32u);
    EXPECT_EQ(hex(m.bytes(), sha.getPlacementInfo().getTransitOffset(), 32), hex(digest));
    // The entry's CRC protects the stored digest, so it is calculated over those 32 bytes.
    EXPECT_EQ(sha.getCrc(), crc32(digest, 0, 32));
}

// With 100 bytes and chunks of 64 the data arrives in two reads. A calculator shared by both
// entries and fed each chunk twice would give a wrong value here.
TEST_F(ImageBuilderTest, SameTypeTwiceGivesTheSameCorrectValue)
{
    MemoryBuilder m;
    ByteVector const data = pattern(100, 5);
    ASSERT_EQ(m.builder.addSection(
                  m_sections.make("s", sid(1), data, calculated({VerificationType::Crc32b, VerificationType::Crc32b}))),
              RetCode::Ok);
    ASSERT_EQ(m.builder.writeImage(), RetCode::Ok);
    VerificationBlock const block = recordFrom<SectionListEntry>(m.bytes(), 272).getVerificationBlock();
    for (std::uint8_t i = 0; i < 2; ++i)
        EXPECT_EQ(le32(m.bytes(), block.getEntry(i).getPlacementInfo().getTransitOffset()), crc32(data, 0, 100));
}

TEST_F(ImageBuilderTest, ProductMustBeSetBeforeWriting)
{
    auto target = std::make_shared<StdVectorRandomAccessDataInterface>();
    // This constructor takes neither a product nor methods for the list, so the finished image has
    // no list checksum and ends after 256 + 16 bytes.
    ImageBuilder builder(target, crc32Only(), 64);
    LogCapture log;
    EXPECT_EQ(builder.writeImage(), RetCode::UnexpectedProduct);
    EXPECT_TRUE(traced(log, "Product field must be set"));
    // A refused write must not spoil the builder: setting the product is enough for the next one
    // to succeed.
    builder.setProduct(Product::VQ);
    EXPECT_EQ(builder.writeImage(), RetCode::Ok);
    EXPECT_EQ(target->getWriteData(0)->size(), 256u + 16u);
}

// Layout runs repeatedly here, also after a section is added to a finished one. Entries must be
// rebuilt and not appended, otherwise two methods would turn into four or more.
TEST_F(ImageBuilderTest, RelayoutKeepsOneEntryPerMethod)
{
    MemoryBuilder m(bothCrcs(), calculated({VerificationType::Crc64EcmaMt25, VerificationType::Crc32b}));
    auto const methods = calculated({VerificationType::Crc64EcmaMt25, VerificationType::Crc32b});
    ASSERT_EQ(m.builder.addSection(m_sections.make("a", sid(1), pattern(9, 1), methods)), RetCode::Ok);
    ASSERT_EQ(m.builder.assignPlacements(), RetCode::Ok);
    ASSERT_EQ(m.builder.assignPlacements(), RetCode::Ok);
    ASSERT_EQ(m.builder.addSection(m_sections.make("b", sid(2), pattern(9, 2), methods)), RetCode::Ok);
    ASSERT_EQ(m.builder.writeImage(), RetCode::Ok);
    // A copy is needed, as the second write goes to the same target.
    ByteVector const first = m.bytes();
    ASSERT_EQ(m.builder.writeImage(), RetCode::Ok);
    EXPECT_EQ(m.bytes(), first);
    for (SectionIdentifier const& id : {sid(1), sid(2)})
        EXPECT_EQ(m.builder.findSection(id)->entry.getVerificationBlock().getNumMethods(), 2);
    EXPECT_EQ(recordFrom<Header>(first, 0).getSectionListVerificationBlock().getNumMethods(), 2);
    EXPECT_EQ(parserFor(first, DataValidationPolicy::All, VerificationDataValidationPolicy::All, bothCrcs())->validateAll(),
              RetCode::Ok);
}

// Layout needs just the size of the source, so the failure comes when the data is read in chunks
// of zero bytes.
TEST_F(ImageBuilderTest, ChunkSizeZeroCannotReadASection)
{
    MemoryBuilder m(crc32Only(), calculated({VerificationType::Crc32b}), 0);
    ASSERT_EQ(m.builder.addSection(m_sections.make("a", sid(1), pattern(3, 1), {})), RetCode::Ok);
    LogCapture log;
    EXPECT_EQ(m.builder.writeImage(), RetCode::IoError);
    EXPECT_TRUE(traced(log, "ImageBuilder::writeSectionDataAndVerificationData(a) - read 0 bytes?"));
}

TEST_F(ImageBuilderTest, MemoryMapNeedsPlacements)
{
    MemoryBuilder m;
    // Starts with three items to show that a failed call empties the vector as well.
    std::vector<ImageBuilder::MemoryMapItem> items(3);
    EXPECT_EQ(m.builder.getTransitMemoryMap(items, -1), RetCode::PlacementsNotFinalised);
    EXPECT_TRUE(items.empty());
}

// Different sub types keep the 255 identifiers distinct, so the last section is refused for its
// number and not as a duplicate. The builder stays usable, and the count fits the single byte
// checked at 256.
TEST_F(ImageBuilderTest, RefusesA256thSection)
{
    MemoryBuilder m;
    for (int i = 0; i < 255; ++i)
        ASSERT_EQ(m.builder.addSection(m_sections.make("s", sid(1, std::uint16_t(i)), {std::uint8_t(i)}, {})),
                  RetCode::Ok);
    EXPECT_EQ(m.builder.addSection(m_sections.make("s", sid(2), {1}, {})), RetCode::InvalidArgument);
    ASSERT_EQ(m.builder.writeImage(), RetCode::Ok);
    EXPECT_EQ(m.bytes()[256], 255);
    auto const parser = parserFor(m.bytes());
    EXPECT_EQ(parser->validateAll(), RetCode::Ok);
    EXPECT_EQ(parser->getSectionList()->size(), 255u);
}

// In the transit case the first section starts at 628 and ends 3468 bytes below 2^32, so the
// 0x2000 bytes of the next one pass the limit. In the destination case the first section begins
// 0x10 below 2^48 and its 0x100 bytes run past it.
TEST_F(ImageBuilderTest, RefusesALayoutPastFourGibibytes)
{
    struct Case {
        char const* name;
        std::uint32_t firstSize;
        Location location;
        std::uint64_t offset;
    } const cases[] = {
        {"transit", 0xFFFFF000u, 0, 0},
        {"destination", 0x100u, 3, (1ull << 48) - 0x10},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryBuilder m;
        auto first = m_sections.make("big", sid(1), {}, {}, c.location, c.offset);
        // A source that merely reports its size lets the test describe almost 4 GiB without
        // allocating it.
        first->data = std::make_shared<SizedSource>(c.firstSize);
        auto second = m_sections.make("next", sid(2), {}, {});
        second->data = std::make_shared<SizedSource>(0x2000);
        ASSERT_EQ(m.builder.addSection(first), RetCode::Ok);
        ASSERT_EQ(m.builder.addSection(second), RetCode::Ok);
        EXPECT_EQ(m.builder.assignPlacements(), RetCode::UnsupportedPlacementInfo);
        EXPECT_EQ(m.builder.writeImage(), RetCode::UnsupportedPlacementInfo);
        // The layout is refused before anything is written, so the target stays empty.
        EXPECT_TRUE(m.bytes().empty());
    }
}

// The placements were made for 8 bytes. They must still count during the write, where a source
// that now reports 4000 is an error and not a reason to write over what follows.
TEST_F(ImageBuilderTest, SourceThatChangesSizeAfterLayoutIsRefused)
{
    MemoryBuilder m;
    auto info = m_sections.make("s", sid(1), {}, {});
    auto const sizeable = std::make_shared<SizedSource>(8);
    info->data = sizeable;
    ASSERT_EQ(m.builder.addSection(info), RetCode::Ok);
    ASSERT_EQ(m.builder.assignPlacements(), RetCode::Ok);
    sizeable->setSize(4000);
    EXPECT_EQ(m.builder.writeImage(), RetCode::IoError);
}

} // namespace
