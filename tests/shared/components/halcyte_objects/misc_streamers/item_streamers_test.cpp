/*
 * Pins down the XML form of capabilities, test patterns, colour calibration entries, name sets,
 * operating modes and fan control settings. Two helpers take a ready-made streamer, so a test can
 * pick its version, scope filter or error behaviour: one loads an element as a whole document and
 * returns the error text, the other captures what is written. Tables fix the defaults, wrapping
 * and error texts for odd input. Round trips then check that written elements load into equal
 * values.
 */
#include <halcyte_objects/misc_streamers/misc_streamers.h>

#include <marking_translator.h>

#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Reads the element as a whole document with the given streamer; the error
// text, empty on success. The document declares the streamer's version.
template <typename S> QString readWith(S streamer, QByteArray const& element, typename S::type& target)
{
    // Asking the streamer for its version keeps the document's declaration in step with it,
    // whatever version the caller chose.
    QByteArray document = "<?StreamVersion " + QByteArray::number(streamer.getStreamVersion()) + "?>" + element;
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    auto const [ok, error] = streamer.load(&buffer, target);
    EXPECT_EQ(ok, error.isEmpty());
    return error;
}

// What the streamer writes, inside an element named wrapper when one is given.
template <typename S>
QByteArray writtenWith(S streamer, typename S::type const& value, QString const& wrapper = QString())
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    // Some streamers write only child elements and need an enclosing one to form a document. A
    // null string, the default argument, means that the streamer brings its own.
    if (!wrapper.isNull())
        writer.writeStartElement(wrapper);
    streamer.write(writer, value);
    if (!wrapper.isNull())
        writer.writeEndElement();
    return bytes;
}

TEST(CapabilitiesXmlStreamer, AddsNamedBitsInAnyLetterCase)
{
    struct Case {
        QByteArray children;
        unsigned int start;
        unsigned int expected;
        char const* error;
    };
    // Names set bits on top of the starting value: 8 for ColourCorrection plus 4 for FramerateLock
    // gives 12, and 1 plus 64 for ColourData gives 65. An unknown name is ignored and leaves 0x100
    // as it was. An unknown element holding plain text is passed over, but one with a child
    // element stops the read, so the PixelLayouts after it never sets its bit.
    Case const cases[] = {
        {"<Capability>colourcorrection</Capability>", 0, 8, ""},
        {"<Capability>ColourCorrection</Capability><capability>FRAMERATELOCK</capability>", 0, 12, ""},
        {"<Capability>Teleport</Capability>", 0x100, 0x100, ""},
        {"<Capability>ColourData</Capability>", 1, 65, ""},
        {"<Other>x</Other><Capability>PixelLayouts</Capability>", 0, 2, ""},
        {"<Other><x/></Other><Capability>PixelLayouts</Capability>", 0, 0, "Expected character data."},
        {"<Capability><x/></Capability>", 0, 0, "Expected character data."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.children.toStdString());
        unsigned int bits = c.start;
        // This mode makes a nested element an error while text is being read, which the last two
        // rows rely on.
        EXPECT_EQ(readWith(CapabilitiesXmlStreamer(60, QXmlStreamReader::ErrorOnUnexpectedElement),
                      "<Capabilities>" + c.children + "</Capabilities>", bits),
            QString::fromLatin1(c.error));
        EXPECT_EQ(bits, c.expected);
    }
}

TEST(CapabilitiesXmlStreamer, WritesNamedBitsInTableOrder)
{
    struct Case {
        unsigned int bits;
        QByteArray expected;
    };
    // The order is alphabetical, not by bit: 0x48 writes ColourCorrection (8) before ColourData
    // (64). Bits 0x10 and 0x80 have no name and are dropped, and with no bits set an empty element
    // is still written.
    Case const cases[] = {
        {0x48, "<Capabilities><Capability>ColourCorrection</Capability><Capability>ColourData</Capability>"
               "</Capabilities>"},
        {0, "<Capabilities/>"},
        {0x10 | 0x80 | 1, "<Capabilities><Capability>VariableBitsPerColour</Capability></Capabilities>"},
        {0x6F, "<Capabilities><Capability>ColourCorrection</Capability><Capability>ColourData</Capability>"
               "<Capability>FramerateLock</Capability><Capability>PixelLayouts</Capability>"
               "<Capability>SubDisplaySupport</Capability><Capability>VariableBitsPerColour</Capability>"
               "</Capabilities>"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.bits);
        QByteArray const bytes = writtenWith(CapabilitiesXmlStreamer(60), c.bits);
        EXPECT_EQ(bytes, c.expected);
        unsigned int read = 0;
        EXPECT_EQ(readWith(CapabilitiesXmlStreamer(60), bytes, read), QString());
        // 0x6F is the sum of the six named bits, 64 + 32 + 8 + 4 + 2 + 1, so 0x91 comes back as 1.
        EXPECT_EQ(read, c.bits & 0x6F);
    }
}

TEST(TestPatternXmlStreamer, ChecksIdAndName)
{
    struct Case {
        QByteArray element;
        unsigned char id;
        char const* name;
        char const* error;
    };
    // Ids from 32 to 254 are accepted, those up to 31 are reported as built-in, and 255 is
    // refused. The id is narrowed to a byte first, so 296 - 256 = 40 passes. A missing or
    // unreadable id gives 0 and the bad id error rather than the built-in one. An empty name takes
    // precedence, as the row with id 5 and no name shows. Id and name are stored even when an
    // error is returned.
    Case const cases[] = {
        {"<TestPattern Id=\"40\" Name=\"Custom\"/>", 40, "Custom", ""},
        {"<TestPattern id=\"254\" name=\"Last\"><x/></TestPattern>", 254, "Last", ""},
        {"<TestPattern Id=\"296\" Name=\"Wrapped\"/>", 40, "Wrapped", ""},
        {"<TestPattern Id=\"32\" Name=\"First\"/>", 32, "First", ""},
        {"<TestPattern Id=\"5\" Name=\"Mine\"/>", 5, "Mine", "Test pattern 5 is a built-in pattern"},
        {"<TestPattern Id=\"31\" Name=\"Mine\"/>", 31, "Mine", "Test pattern 31 is a built-in pattern"},
        {"<TestPattern Id=\"255\" Name=\"None\"/>", 255, "None", "Bad test pattern id"},
        {"<TestPattern Name=\"None\"/>", 0, "None", "Bad test pattern id"},
        {"<TestPattern Id=\"x\" Name=\"None\"/>", 0, "None", "Bad test pattern id"},
        {"<TestPattern Id=\"40\"/>", 40, "", "Test pattern 40 must have a name"},
        {"<TestPattern Id=\"5\" Name=\"\"/>", 5, "", "Test pattern 5 must have a name"},
        {"<TestPattern Id=\"40\" Name=\"Cut\">", 40, "Cut", "Premature end of document."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        std::pair<unsigned char, QString> pattern{0, QString()};
        EXPECT_EQ(readWith(TestPatternXmlStreamer(60), c.element, pattern), QString::fromLatin1(c.error));
        EXPECT_EQ(pattern.first, c.id);
        EXPECT_EQ(pattern.second, QString::fromLatin1(c.name));
    }
    MarkingTranslator const translator;
    std::pair<unsigned char, QString> pattern{0, QString()};
    // The number is filled in after marking, because the text looked up for translation still
    // contains %1.
    EXPECT_EQ(readWith(TestPatternXmlStreamer(60), "<TestPattern Id=\"7\"/>", pattern),
        MarkingTranslator::marked("TestPatternXmlStreamer", "Test pattern %1 must have a name").arg(7));
}

TEST(TestPatternXmlStreamer, WritesAnEmptyElementAndReadsItBack)
{
    // The ampersand and the quotes must be escaped inside an attribute, and the read has to turn
    // them back.
    std::pair<unsigned char, QString> const pattern{200, QStringLiteral("Stripes & \"dots\"")};
    QByteArray const bytes = writtenWith(TestPatternXmlStreamer(60), pattern);
    EXPECT_EQ(bytes, QByteArray("<TestPattern Id=\"200\" Name=\"Stripes &amp; &quot;dots&quot;\"/>"));
    std::pair<unsigned char, QString> read{0, QString()};
    EXPECT_EQ(readWith(TestPatternXmlStreamer(60), bytes, read), QString());
    EXPECT_EQ(read, pattern);
}

TEST(ColCalEntryXmlStreamer, ReadsAttributesAndFiltersByScope)
{
    struct Case {
        unsigned int version;
        ScopeType filter;
        QByteArray element;
        quint32 id;
        CalibrationType format;
        ScopeType scope;
        bool hasMlcData;
        char const* error;
    };
    // HasMlcData counts from version 58 on; any non-zero number means true, and the word yes reads
    // as 0. A scope that fails the filter leaves the id at 0xFFFFFFFF in either attribute order,
    // yet the scope itself is stored. An unknown type becomes 5 silently, while an unknown scope,
    // matched by letter case, is an error. Checks run per attribute: an empty name quotes the id
    // known at that moment, 4294967295 if the id comes later, and replaces an earlier id error.
    // With neither attribute present there is no error.
    Case const cases[] = {
        {60, ScopeType::All, "<ColourCalibration id=\"7\" name=\"Warm\" type=\"Quorvel Calibration\" HasMlcData=\"1\"/>",
            7, CalibrationType::QuorvelCalibration, ScopeType::All, true, ""},
        {58, ScopeType::All, "<ColourCalibration id=\"7\" name=\"W\" HasMlcData=\"2\"><x/></ColourCalibration>", 7,
            CalibrationType::Uncalibrated, ScopeType::All, true, ""},
        {57, ScopeType::All, "<ColourCalibration id=\"7\" name=\"W\" HasMlcData=\"1\"/>", 7,
            CalibrationType::Uncalibrated, ScopeType::All, false, ""},
        {60, ScopeType::All, "<ColourCalibration id=\"7\" name=\"W\" HasMlcData=\"yes\"/>", 7,
            CalibrationType::Uncalibrated, ScopeType::All, false, ""},
        {60, ScopeType::Calibration, "<ColourCalibration id=\"7\" name=\"W\" scope=\"processor\"/>", 0xFFFFFFFF,
            CalibrationType::Uncalibrated, ScopeType::Processor, false, ""},
        {60, ScopeType::Calibration, "<ColourCalibration scope=\"processor\" id=\"7\" name=\"W\"/>", 0xFFFFFFFF,
            CalibrationType::Uncalibrated, ScopeType::Processor, false, ""},
        {60, ScopeType::All, "<ColourCalibration scope=\"processor\" id=\"7\" name=\"W\"/>", 7,
            CalibrationType::Uncalibrated, ScopeType::Processor, false, ""},
        {60, ScopeType::Calibration, "<ColourCalibration id=\"7\" name=\"W\" scope=\"calibration\"/>", 7,
            CalibrationType::Uncalibrated, ScopeType::Calibration, false, ""},
        {60, ScopeType::All, "<ColourCalibration id=\"7\" name=\"W\" type=\"Plain\" scope=\"ALL\"/>", 7,
            CalibrationType(5), ScopeType(-1), false, "Unrecognised scope value: ALL"},
        {60, ScopeType::All, "<ColourCalibration id=\"x\" name=\"W\"/>", 0, CalibrationType::Uncalibrated,
            ScopeType::All, false, "Bad colour calibration id"},
        {60, ScopeType::All, "<ColourCalibration id=\"9\" name=\"\"/>", 9, CalibrationType::Uncalibrated,
            ScopeType::All, false, "Colour Calibration 9 must have a name"},
        {60, ScopeType::All, "<ColourCalibration name=\"\" id=\"9\"/>", 9, CalibrationType::Uncalibrated,
            ScopeType::All, false, "Colour Calibration 4294967295 must have a name"},
        {60, ScopeType::All, "<ColourCalibration id=\"x\" name=\"\"/>", 0, CalibrationType::Uncalibrated,
            ScopeType::All, false, "Colour Calibration 0 must have a name"},
        {60, ScopeType::All, "<ColourCalibration type=\"Gravisk\"/>", 0xFFFFFFFF, CalibrationType::Gravisk,
            ScopeType::All, false, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        ColCalEntry entry;
        // The filter is part of the streamer, not of the entry, so each row builds its own.
        EXPECT_EQ(readWith(ColCalEntryXmlStreamer(c.version, c.filter), c.element, entry), QString::fromLatin1(c.error));
        EXPECT_EQ(entry.id, c.id);
        EXPECT_EQ(entry.format, c.format);
        EXPECT_EQ(entry.scope, c.scope);
        EXPECT_EQ(entry.hasMlcData, c.hasMlcData);
    }
}

TEST(ColCalEntryXmlStreamer, WritesAttributesAndReadsThemBack)
{
    ColCalEntry plain;
    plain.id = 3;
    plain.name = QStringLiteral("Cool");
    ColCalEntry full = plain;
    full.format = CalibrationType::QuorvelCalibration;
    full.scope = ScopeType::Processor;
    full.hasMlcData = true;
    ColCalEntry noFlag = full;
    noFlag.hasMlcData = false;
    // Differs from the full entry in both flag and scope, which also covers the calibration scope
    // text.
    noFlag.scope = ScopeType::Calibration;

    struct Case {
        ColCalEntry entry;
        QByteArray expected;
    };
    // A scope of All is left out and reads back as the default. A false HasMlcData is missing from
    // the plain entry but written as 0 in the last one, so the flag's own value does not decide
    // whether the attribute appears.
    Case const cases[] = {
        {plain, "<ColourCalibration id=\"3\" name=\"Cool\" type=\"Uncalibrated\"/>"},
        {full, "<ColourCalibration id=\"3\" name=\"Cool\" scope=\"processor\" type=\"Quorvel Calibration\""
               " HasMlcData=\"1\"/>"},
        {noFlag, "<ColourCalibration id=\"3\" name=\"Cool\" scope=\"calibration\" type=\"Quorvel Calibration\""
                 " HasMlcData=\"0\"/>"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        // Filtering by All lets entries of either narrower scope through, which the id comparison
        // below needs.
        QByteArray const bytes = writtenWith(ColCalEntryXmlStreamer(60, ScopeType::All), c.entry);
        EXPECT_EQ(bytes, c.expected);
        ColCalEntry read;
        EXPECT_EQ(readWith(ColCalEntryXmlStreamer(60, ScopeType::All), bytes, read), QString());
        EXPECT_EQ(read.id, c.entry.id);
        EXPECT_EQ(read.name, c.entry.name);
        EXPECT_EQ(read.format, c.entry.format);
        EXPECT_EQ(read.scope, c.entry.scope);
        EXPECT_EQ(read.hasMlcData, c.entry.hasMlcData);
    }
}

TEST(NameSetXmlStreamer, ReadsEntriesUnderBothNamings)
{
    // Two spaces, 70 letters and two spaces are expected to become 63 letters. Trimming must come
    // before the cut: cutting to 63 characters first would keep two spaces and only 61 letters.
    QString const longName = QStringLiteral("  ") + QString(70, QLatin1Char('n')) + QStringLiteral("  ");
    // Name24 fills entry 2 and Name8 entry 4, the places that the NameVariant names use when
    // writing. The earlier Name32 text does not survive in entry 1, upper-case names match as
    // well, and the unknown element with a child is skipped without an error.
    QByteArray const element = "<NameSet><Name>  Full  </Name><Name32>old</Name32><NameVariant1>new</NameVariant1>"
                               "<Name24>two</Name24><NAMEVARIANT3>" + longName.toUtf8() + "</NAMEVARIANT3>"
                               "<Name8>four</Name8><Extra><x/></Extra></NameSet>";
    NameSet names;
    EXPECT_EQ(readWith(NameSetXmlStreamer(60), element, names), QString());
    EXPECT_EQ(names.entry(0), QStringLiteral("Full"));
    EXPECT_EQ(names.entry(1), QStringLiteral("new"));
    EXPECT_EQ(names.entry(2), QStringLiteral("two"));
    EXPECT_EQ(names.entry(3), QString(63, QLatin1Char('n')));
    EXPECT_EQ(names.entry(4), QStringLiteral("four"));
}

TEST(NameSetXmlStreamer, WritesAllFiveEntriesAndReadsThemBack)
{
    NameSet names;
    names.setEntry(QStringLiteral("Panel"), 0);
    names.setEntry(QStringLiteral("Pnl"), 3);
    QByteArray const bytes = writtenWith(NameSetXmlStreamer(60), names);
    // Unset entries are written as empty elements, so the five positions are present whichever of
    // them were filled.
    EXPECT_EQ(bytes, QByteArray("<NameSet><Name>Panel</Name><NameVariant1></NameVariant1><NameVariant2></NameVariant2>"
                                "<NameVariant3>Pnl</NameVariant3><NameVariant4></NameVariant4></NameSet>"));
    NameSet read;
    EXPECT_EQ(readWith(NameSetXmlStreamer(60), bytes, read), QString());
    // Compares the whole list, so the three blank entries must come back equal too.
    EXPECT_EQ(read.entries(), names.entries());
}

TEST(OperatingModeEntryXmlStreamer, WritesChildrenAndReadsThemBack)
{
    NameSet names;
    names.setEntry(QStringLiteral("Quiet"), 0);
    OperatingModeEntry const entry(12, names, QStringLiteral("Low fan noise"));
    // The streamer writes NameSet, Id and Description side by side, so the wrapper supplies the
    // single root that a document needs.
    QByteArray const bytes = writtenWith(OperatingModeEntryXmlStreamer(60), entry, QStringLiteral("OperatingMode"));
    EXPECT_EQ(bytes, QByteArray("<OperatingMode><NameSet><Name>Quiet</Name><NameVariant1></NameVariant1>"
                                "<NameVariant2></NameVariant2><NameVariant3></NameVariant3><NameVariant4></NameVariant4>"
                                "</NameSet><Id>12</Id><Description>Low fan noise</Description></OperatingMode>"));
    OperatingModeEntry read;
    EXPECT_EQ(readWith(OperatingModeEntryXmlStreamer(60), bytes, read), QString());
    EXPECT_EQ(read.operatingModeId, 12);
    EXPECT_EQ(read.names.entries(), names.entries());
    EXPECT_EQ(read.description, entry.description);

    struct Case {
        QByteArray element;
        quint8 id;
    };
    // The id is narrowed to a byte without an error, 300 - 256 = 44. Unreadable text gives 0,
    // while a missing Id leaves the default of 255.
    Case const cases[] = {
        {"<OperatingMode><Id>300</Id></OperatingMode>", 44},
        {"<OperatingMode><Id>fast</Id></OperatingMode>", 0},
        {"<OperatingMode><Other/></OperatingMode>", 255},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        OperatingModeEntry mode;
        EXPECT_EQ(readWith(OperatingModeEntryXmlStreamer(60), c.element, mode), QString());
        EXPECT_EQ(mode.operatingModeId, c.id);
    }
}

TEST(FanControlSettingEntryXmlStreamer, WritesChildrenAndReadsThemBack)
{
    // This value exceeds the signed 32-bit maximum of 2147483647, so both directions must treat
    // the id as unsigned.
    FanControlSettingEntry const entry(4000000000u, QStringLiteral("Boost"));
    QByteArray const bytes
        = writtenWith(FanControlSettingEntryXmlStreamer(60), entry, QStringLiteral("FanControlSetting"));
    EXPECT_EQ(bytes, QByteArray("<FanControlSetting><Id>4000000000</Id><Name>Boost</Name></FanControlSetting>"));
    FanControlSettingEntry read;
    EXPECT_EQ(readWith(FanControlSettingEntryXmlStreamer(60), bytes, read), QString());
    EXPECT_EQ(read.value, entry.value);
    EXPECT_EQ(read.name, entry.name);

    FanControlSettingEntry bad;
    EXPECT_EQ(readWith(FanControlSettingEntryXmlStreamer(60),
                  "<FanControlSetting><Id>-3</Id><Name>x</Name></FanControlSetting>", bad),
        QString());
    // A negative id does not wrap to a large number; it reads as 0 and no error is reported.
    EXPECT_EQ(bad.value, 0u);
    // For the document that ends inside Id, the test asks for some error and leaves its wording
    // open.
    EXPECT_EQ(readWith(FanControlSettingEntryXmlStreamer(60), "<FanControlSetting><Id>1", bad).isEmpty(), false);
}

} // namespace
