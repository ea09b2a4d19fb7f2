/*
 * Checks how legacy project properties are written and how streams of many archive versions are
 * read back. Writing uses the current layout, while reading follows the version: a field that a
 * version lacks keeps its default, and colours go from tagged 12-bit triples to plain 16-bit
 * channels. Fields and expectFields compare a whole loaded object with what its stream should have
 * given. Damaged input must end in an exception.
 */
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/project/legacy_project_properties.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Writes at the current archive version only; the older layouts are spelled out as hex in the
// tests.
QByteArray saved(LegacyProjectProperties const& p)
{
    return bytesWritten(Halcyte::archiveVersion, [&](OutStream& out) { p.save(out); });
}

ColourData const black(0, 0, 0, 65535);

// What each field held after a load, compared as one.
struct Fields {
    // These defaults equal those of a new LegacyProjectProperties, so a test sets only what its
    // stream should change. If a default changes there, it has to change here too.
    quint8 platform = 7;
    bool legacyFlag = true;
    quint8 freeze = 0;
    quint32 loops = 0;
    quint8 fade = 2;
    HdrFormat format = HdrFormat::Sdr;
    bool restricted = true;
    ColourData custom = black;
    ColourData foreground = black;
    ColourData background = black;
    Qt::Orientation orientation = Qt::Horizontal;
};

// Goes field by field so that a failure shows which one differs.
void expectFields(LegacyProjectProperties const& p, Fields const& f)
{
    EXPECT_EQ(p.platform, f.platform);
    EXPECT_EQ(p.legacyFlag, f.legacyFlag);
    EXPECT_EQ(p.freezeButtonBehaviour, f.freeze);
    EXPECT_EQ(p.redundantNetworkLoops, f.loops);
    EXPECT_EQ(p.blackoutFadeTime, f.fade);
    EXPECT_EQ(p.testPatternFormat, f.format);
    EXPECT_EQ(p.testPatternColoursRestricted, f.restricted);
    EXPECT_EQ(p.testPatternCustomColour, f.custom);
    EXPECT_EQ(p.testPatternForegroundColour, f.foreground);
    EXPECT_EQ(p.testPatternBackgroundColour, f.background);
    EXPECT_EQ(p.gradientOrientation, f.orientation);
}

// Old triples: 12-bit channels, each framed by the channel's own tag.
std::string const uncountedTriple = "0021 011a 0fff 011a 0000 011a 0800";
// The later form has a tag of its own and a 32-bit channel count ahead of the channels.
std::string const countedTriple = "0022 00000003 011a 0fff 011a 0000 011a 0800";
// The triples above widened to 16 bits: 0x0fff becomes 65535 and 0x0800 becomes 0x8008, which is
// 32776. A triple stores no alpha, so alpha is full.
ColourData const tripleColour(65535, 0, 32776, 65535);

TEST(LegacyProjectProperties, DefaultsAndTheCurrentForm)
{
    LegacyProjectProperties p;
    expectFields(p, Fields());
    // In order: platform, flag, freeze, four bytes of loops, fade, format, restriction, three
    // colours of four 16-bit channels, orientation. fromHex skips the blanks, which only group the
    // digits.
    EXPECT_EQ(saved(p), QByteArray::fromHex("07 01 00 00000000 02 02 01"
                                            "0000 0000 0000 ffff 0000 0000 0000 ffff 0000 0000 0000 ffff 01"));
    // Each value differs from its default, so a field that save, load or clone leaves out shows up
    // in the bytes.
    p.platform = 1;
    p.legacyFlag = false;
    p.freezeButtonBehaviour = 1;
    p.redundantNetworkLoops = 6;
    p.blackoutFadeTime = 3;
    p.testPatternFormat = HdrFormat::Pq;
    p.testPatternColoursRestricted = false;
    p.testPatternCustomColour = ColourData(1, 2, 3, 4);
    p.testPatternForegroundColour = ColourData(5, 6, 7, 8);
    p.testPatternBackgroundColour = ColourData(9, 10, 11, 12);
    p.gradientOrientation = Qt::Vertical;
    EXPECT_EQ(saved(p), QByteArray::fromHex("01 00 01 00000006 03 03 00"
                                            "0001 0002 0003 0004 0005 0006 0007 0008 0009 000a 000b 000c 02"));
    LegacyProjectProperties read;
    EXPECT_EQ(readFrom(saved(p), Halcyte::archiveVersion, [&](InStream& in) { read.load(in); }), 0);
    std::unique_ptr<LegacyProjectProperties> const copy(p.clone());
    EXPECT_EQ(saved(read), saved(p));
    EXPECT_EQ(saved(*copy), saved(p));
    EXPECT_EQ(copy->getInstanceTag(), 137u);
}

TEST(LegacyProjectProperties, ReadsEachRungOfTheLadder)
{
    // Each set starts from an earlier one and adds what a later layout stores. Version 180 holds
    // no platform, for example, so the first set leaves it at 7.
    Fields early;
    early.legacyFlag = false;
    early.freeze = 1;
    Fields loops = early;
    loops.loops = 5;
    Fields platform = loops;
    platform.platform = 4;
    Fields testPattern = platform;
    testPattern.fade = 3;
    testPattern.format = HdrFormat::Pq;
    testPattern.restricted = false;
    Fields custom = testPattern;
    custom.custom = tripleColour;
    Fields full = custom;
    full.foreground = tripleColour;
    // Three unequal channels, 0x123, 0x456 and 0x789 in the stream, so that a swapped order would
    // be noticed.
    full.background = ColourData(0x1231, 0x4564, 0x7897, 65535);
    full.orientation = Qt::Vertical;
    Fields sixteenBit = full;
    sixteenBit.custom = ColourData(1, 2, 3, 4);
    sixteenBit.foreground = ColourData(5, 6, 7, 8);
    sixteenBit.background = ColourData(9, 10, 11, 12);

    std::string const head = "0034 00 01";
    std::string const uncountedOther = "0021 011a 0123 011a 0456 011a 0789";
    std::string const countedOther = "0022 00000003 011a 0123 011a 0456 011a 0789";
    struct Case {
        quint16 version;
        std::string hex;
        Fields expected;
    };
    // Neighbouring versions pin where a layout changes: loops appear at 181, the platform comes in
    // ahead of the flag at 252, and at 404 the leading 0034 goes while triples gain a count. The
    // rows for 320, 384 and 402 add the pattern settings, the custom colour, and then the other
    // two colours with the orientation.
    Case const cases[] = {
        {180, head, early},
        {181, head + "00000005", loops},
        {251, head + "00000005", loops},
        {252, "0034 04 00 01 00000005", platform},
        {320, "0034 04 00 01 00000005 03 03 00", testPattern},
        {384, "0034 04 00 01 00000005 03 03 00" + uncountedTriple, custom},
        {402, "0034 04 00 01 00000005 03 03 00" + uncountedTriple + uncountedTriple + uncountedOther + "02", full},
        {403, "0034 04 00 01 00000005 03 03 00" + uncountedTriple + uncountedTriple + uncountedOther + "02", full},
        {404, "04 00 01 00000005 03 03 00" + countedTriple + countedTriple + countedOther + "02", full},
        {420, "04 00 01 00000005 03 03 00" + countedTriple + countedTriple + countedOther + "02", full},
        // From 421 a colour is four channels; at 421 still 12-bit ones.
        {421,
         "04 00 01 00000005 03 03 00"
         "011a 0000 011a 0000 011a 0000 011a 0000"
         "011a 0000 011a 0000 011a 0000 011a 0000"
         "011a 0000 011a 0000 011a 0000 011a 0000 02",
         [&] {
             // The fourth channel now comes from the stream, so alpha is 0 here and not the full
             // value that triples get. Changing a copy leaves the set intact for the other rows.
             Fields f = full;
             f.custom = f.foreground = f.background = ColourData(0, 0, 0, 0);
             return f;
         }()},
        {422,
         "04 00 01 00000005 03 03 00 0001 0002 0003 0004 0005 0006 0007 0008 0009 000a 000b 000c 02",
         sixteenBit},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        // A new object for each case, so that no value from an earlier version can hide a field
        // that was not read.
        LegacyProjectProperties p;
        EXPECT_EQ(readFrom(QByteArray::fromHex(c.hex.c_str()), c.version, [&](InStream& in) { p.load(in); }), 0);
        expectFields(p, c.expected);
    }
}

TEST(LegacyProjectProperties, CountedTriplesKeepTheirFirstThreeChannels)
{
    struct Case {
        char const* name;
        std::string triple;
        ColourData expected;
    };
    // A channel that is missing from the triple reads as 0, and alpha is full whatever the count.
    Case const cases[] = {
        // Channels past the third are read and dropped.
        {"five channels", "0022 00000005 011a 0fff 011a 0000 011a 0800 011a 0123 011a 0456", tripleColour},
        {"two channels", "0022 00000002 011a 0fff 011a 0fff", ColourData(65535, 65535, 0, 65535)},
        {"none", "0022 00000000", ColourData(0, 0, 0, 65535)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LegacyProjectProperties p;
        // What follows the odd triple shows that reading goes on at the right place: with two of
        // five channels left unread, a channel tag would stand where 0022 is due.
        std::string const hex = "04 00 01 00000005 03 03 00" + c.triple + countedTriple + countedTriple + "01";
        EXPECT_EQ(readFrom(QByteArray::fromHex(hex.c_str()), 404, [&](InStream& in) { p.load(in); }), 0);
        EXPECT_EQ(p.testPatternCustomColour, c.expected);
    }
}

TEST(LegacyProjectProperties, WidenedChannelsRepeatTheirTopBits)
{
    // A 12-bit channel widens to 16 bits with its top four bits repeated in
    // its low four; full scale stays full and zero stays zero.
    struct Case {
        quint16 stored;
        quint16 expected;
    };
    // The result is (v << 4) | (v >> 8): 0x0800 gives 0x8000 | 0x8, while 0x0001 has no top bits
    // to repeat and gives 0x0010.
    Case const cases[] = {{0x0fff, 0xffff}, {0x0800, 0x8008}, {0x0001, 0x0010}, {0x0000, 0x0000}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.stored);
        LegacyProjectProperties p;
        // The number is formatted without leading zeros, so it is padded to four digits; a stored
        // 1 would otherwise take one byte instead of two and shift the rest.
        QByteArray const bytes = QByteArray::fromHex("04 00 01 00000005 03 03 00 0022 00000003 011a")
                                 + QByteArray::fromHex(QByteArray::number(c.stored, 16).rightJustified(4, '0'))
                                 + QByteArray::fromHex("011a 0000 011a 0000")
                                 + QByteArray::fromHex((countedTriple + countedTriple + "01").c_str());
        EXPECT_EQ(readFrom(bytes, 404, [&](InStream& in) { p.load(in); }), 0);
        EXPECT_EQ(p.testPatternCustomColour.red, c.expected);
    }
}

TEST(LegacyProjectProperties, AStoredOrientationOutsideTheEnumerationStaysHorizontal)
{
    for (quint8 stored : {quint8(0), quint8(3), quint8(255)}) {
        SCOPED_TRACE(stored);
        LegacyProjectProperties p;
        QByteArray bytes = saved(p);
        // The orientation is the last byte written, so this replaces it alone. A field saved after
        // it would break that.
        bytes[bytes.size() - 1] = char(stored);
        EXPECT_EQ(readFrom(bytes, Halcyte::archiveVersion, [&](InStream& in) { p.load(in); }), 0);
        EXPECT_EQ(p.gradientOrientation, Qt::Horizontal);
    }
}

TEST(LegacyProjectProperties, MalformedStreamsFail)
{
    struct Case {
        char const* name;
        quint16 version;
        std::string hex;
    };
    // The two triple forms are not interchangeable: 403 refuses the counted one and 404 the
    // uncounted one. The huge count is followed by a single channel, so the load has to fail when
    // the promised channels are not there.
    Case const cases[] = {
        {"empty", Halcyte::archiveVersion, ""},
        {"missing base block", 300, "00 01 00000005"},
        {"cut in the loops", 300, "0034 04 00 01 0000"},
        {"counted triple in an old stream", 403, "0034 04 00 01 00000005 03 03 00" + countedTriple},
        {"uncounted triple in a newer stream", 404, "04 00 01 00000005 03 03 00" + uncountedTriple},
        {"huge triple count", 404, "04 00 01 00000005 03 03 00 0022 ffffffff 011a 0fff"},
        {"channel without its tag", 403, "0034 04 00 01 00000005 03 03 00 0021 0fff 0000 0800"},
        {"cut before the orientation", 422,
         "04 00 01 00000005 03 03 00 0001 0002 0003 0004 0005 0006 0007 0008 0009 000a 000b 000c"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LegacyProjectProperties p;
        // Any exception will do: its text is compared only with what errorOf gives when nothing
        // was thrown.
        EXPECT_NE(errorOf([&] {
                      readFrom(QByteArray::fromHex(c.hex.c_str()), c.version, [&](InStream& in) { p.load(in); });
                  }),
                  "(no exception)");
    }
}

} // namespace
