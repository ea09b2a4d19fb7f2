/*
 * Pins down the XML form of template keys, platform keys, dimensions, topology links and points,
 * including how malformed input is treated. The reading helper turns an element into a complete
 * versioned document and hands back the error text, while the writing helper captures a streamer's
 * raw output at version 60. Tables of elements are run through the first and compared with
 * expected fields and errors. Round trips feed the output of the second back into the first, so
 * both directions must agree on names and number formats.
 */
#include <halcyte_objects/misc_streamers/misc_streamers.h>

#include <marking_translator.h>

#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// Reads the element as a whole document of the given stream version; the
// error text, empty on success.
template <typename S>
QString readInto(QByteArray const& element, typename S::type& target, unsigned int version = 60)
{
    // The version goes into the document and into the streamer's constructor alike, so the two
    // agree. QBuffer keeps a pointer to this array, which therefore has to be a named variable
    // that outlives the load.
    QByteArray document = "<?StreamVersion " + QByteArray::number(version) + "?>" + element;
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    S streamer(version);
    auto const [ok, error] = streamer.load(&buffer, target);
    // Success and error text must tell the same story, so callers need to compare the text alone.
    EXPECT_EQ(ok, error.isEmpty());
    return error;
}

// The arguments are passed on unchanged, which lets one helper serve both write(value) and the
// overload that takes an element name first.
template <typename S, typename... Args> QByteArray writtenBy(Args const&... args)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    S streamer(60);
    streamer.write(writer, args...);
    return bytes;
}

TEST(FixTemplateKeyStreamer, ReadsTheThreeIds)
{
    struct Case {
        QByteArray element;
        quint16 manufacturer;
        quint8 family;
        quint8 product;
        char const* error;
    };
    // Manufacturer ids are read with C prefixes: 0x32C and octal 01454 are both 812. Oversized
    // numbers wrap to the field, 70000 - 65536 = 4464 and 300 - 256 = 44. ABC lacks a 0x prefix
    // and gives 0 without an error, whereas unreadable family or product ids give 0 with one.
    // Absent attributes keep the all-ones default, attribute names match in any letter case, and
    // the cut-off document still delivers the id it had already read.
    Case const cases[] = {
        {"<Identity ManufacturerId=\"0x32C\" FamilyId=\"5\" ProductId=\"12\"/>", 812, 5, 12, ""},
        {"<Identity ManufacturerId=\"0x32c\"/>", 812, 0xFF, 0xFF, ""},
        {"<Identity ManufacturerId=\"812\"/>", 812, 0xFF, 0xFF, ""},
        {"<Identity ManufacturerId=\"01454\"/>", 812, 0xFF, 0xFF, ""},
        {"<Identity ManufacturerId=\"70000\"/>", 4464, 0xFF, 0xFF, ""},
        {"<Identity manufacturerid=\"ABC\"/>", 0, 0xFF, 0xFF, ""},
        {"<Identity FamilyId=\"300\" ProductId=\"7\"><Name>x</Name><Id a=\"1\"><b/></Id></Identity>", 0xFFFF, 44, 7,
            ""},
        {"<Identity FamilyId=\"f\" ProductId=\"7\"/>", 0xFFFF, 0, 7, "Invalid attribute FamilyId in  got: f"},
        {"<Identity ProductId=\"-1\"/>", 0xFFFF, 0xFF, 0, "Invalid attribute ProductId in  got: -1"},
        {"<Identity ManufacturerId=\"1\"><a>", 1, 0xFF, 0xFF, "Premature end of document."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        FixTemplateKey key;
        EXPECT_EQ(readInto<FixTemplateKeyStreamer>(c.element, key), QString::fromLatin1(c.error));
        EXPECT_EQ(key.manufacturerId, c.manufacturer);
        EXPECT_EQ(key.familyId, c.family);
        EXPECT_EQ(key.productId, c.product);
    }
}

TEST(FixTemplateKeyStreamer, WritesAnEmptyElementAndReadsItBack)
{
    // The manufacturer id is written as four lower-case hex digits, so 812 becomes 0x032c, while
    // the other two ids are decimal.
    FixTemplateKey const key(812, 5, 12);
    EXPECT_EQ(writtenBy<FixTemplateKeyStreamer>(key),
        QByteArray("<Identity ManufacturerId=\"0x032c\" FamilyId=\"5\" ProductId=\"12\"/>"));
    QByteArray const named = writtenBy<FixTemplateKeyStreamer>(QStringLiteral("Key"), FixTemplateKey(0xBEEF, 0, 255));
    EXPECT_EQ(named, QByteArray("<Key ManufacturerId=\"0xbeef\" FamilyId=\"0\" ProductId=\"255\"/>"));
    FixTemplateKey read;
    // The root is called Key here instead of Identity and still loads, so reading does not depend
    // on the element's name.
    EXPECT_EQ(readInto<FixTemplateKeyStreamer>(named, read), QString());
    EXPECT_EQ(read.manufacturerId, 0xBEEF);
    EXPECT_EQ(read.familyId, 0);
    EXPECT_EQ(read.productId, 255);
}

TEST(PlatformKeyStreamer, ReadsNumbersBeforeVersionThreeAndKeyTextsAfter)
{
    struct Case {
        unsigned int version;
        QByteArray element;
        PlatformKey expected;
    };
    // Version 2 takes numbers, so the text Z7 parses to 0 there; from version 3 on the number 3 is
    // no known key text and gives -1. Key texts must match in letter case, which is why z7 and
    // lvcmos stay unknown. LEDDriverType feeds the same field as FPGAType, and the later attribute
    // wins: Factory then Kryne yields Kryne, the reverse yields Factory. None of these rows
    // reports an error.
    Case const cases[] = {
        {2, "<Platform CardType=\"3\" FPGAType=\"4\" PhysicalLayer=\"0\"/>",
            {FpgaType::Kryne, CardType::Z7, PhysicalLayerType::Lvcmos}},
        {2, "<Platform CardType=\"Z7\" FPGAType=\"x\"/>", {FpgaType(0), CardType(0), PhysicalLayerType(-1)}},
        {60, "<Platform CardType=\"3\"/>", {FpgaType(-1), CardType(-1), PhysicalLayerType(-1)}},
        {60, "<Platform CardType=\"Z7\" FPGAType=\"PWM\" PhysicalLayer=\"LVCMOS\"><x/></Platform>",
            {FpgaType::Pwm, CardType::Z7, PhysicalLayerType::Lvcmos}},
        {3, "<Platform CardType=\"z7\" PhysicalLayer=\"lvcmos\"/>",
            {FpgaType(-1), CardType(-1), PhysicalLayerType(-1)}},
        {60, "<Platform LEDDriverType=\"Factory\" FPGAType=\"Kryne\"/>",
            {FpgaType::Kryne, CardType(-1), PhysicalLayerType(-1)}},
        {60, "<Platform FPGAType=\"Kryne\" LEDDriverType=\"Factory\"/>",
            {FpgaType::Factory, CardType(-1), PhysicalLayerType(-1)}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        PlatformKey key;
        EXPECT_EQ(readInto<PlatformKeyStreamer>(c.element, key, c.version), QString());
        EXPECT_EQ(key, c.expected);
    }
}

TEST(PlatformKeyStreamer, WritesKeyTextsAndReadsThemBack)
{
    PlatformKey const key{FpgaType::Pwm, CardType::VQ, PhysicalLayerType::Lvcmos};
    QByteArray const bytes = writtenBy<PlatformKeyStreamer>(key);
    EXPECT_EQ(bytes, QByteArray("<Platform CardType=\"VQ\" FPGAType=\"PWM\" PhysicalLayer=\"LVCMOS\"/>"));
    PlatformKey read;
    EXPECT_EQ(readInto<PlatformKeyStreamer>(bytes, read), QString());
    EXPECT_EQ(read, key);
    // A default key still writes its three attributes, each with the text Unknown.
    EXPECT_EQ(writtenBy<PlatformKeyStreamer>(PlatformKey{}),
        QByteArray("<Platform CardType=\"Unknown\" FPGAType=\"Unknown\" PhysicalLayer=\"Unknown\"/>"));
}

QByteArray dimensions(QByteArray const& children)
{
    return "<Dimensions>" + children + "</Dimensions>";
}

TEST(DimensionsXmlStreamer, ReadsValidElements)
{
    Dimensions read;
    // The mixed-case child shows that element names match in any letter case. Its 65536 is
    // accepted and ends up as 0 in the narrower field, although a literal 0 is refused in the
    // error table of the next test.
    EXPECT_EQ(readInto<DimensionsXmlStreamer>(
                  dimensions("<HorizontalPixels>64</HorizontalPixels><VerticalPixels>32</VerticalPixels>"
                             "<Width>500.5</Width><Height>250</Height><PixelPitch>7.8</PixelPitch>"
                             "<horizontalldms>65536</horizontalldms><VerticalLDMs>2</VerticalLDMs>"),
                  read),
        QString());
    EXPECT_EQ(read.horizontalPixels, 64u);
    EXPECT_EQ(read.verticalPixels, 32u);
    EXPECT_EQ(read.width, 500.5);
    EXPECT_EQ(read.height, 250.0);
    EXPECT_EQ(read.horizontalLdms, 0);
    EXPECT_EQ(read.verticalLdms, 2);
}

TEST(DimensionsXmlStreamer, ReportsTheLastErrorRaised)
{
    // Together these two strings form a complete element, so rows can leave out one part or append
    // one bad child.
    QByteArray const pixels = "<HorizontalPixels>64</HorizontalPixels><VerticalPixels>32</VerticalPixels>";
    QByteArray const sizes = "<Width>5</Width><Height>2</Height>";
    struct Case {
        QByteArray children;
        char const* error;
    };
    // Rows lacking a pixel count or a size end in the error for the whole element, as does a width
    // of 0. The later rows begin with a complete set, so the error expected is that of the
    // repeated child appended to it. 4294967296 is one more than 32 bits hold, and nan is refused
    // even though Qt parses it as a double. The last two errors come from QXmlStreamReader: a
    // child where text was expected, and an end tag that closes the wrong element.
    Case const cases[] = {
        {pixels + "<Height>2</Height>", "Invalid dimensions"},
        {pixels + "<Width>5</Width>", "Invalid dimensions"},
        {"<HorizontalPixels>64</HorizontalPixels>" + sizes, "Invalid dimensions"},
        {sizes, "Invalid dimensions"},
        {"", "Invalid dimensions"},
        {pixels + "<Width>0</Width><Height>2</Height>", "Invalid dimensions"},
        {pixels + sizes + "<HorizontalLDMs>0</HorizontalLDMs>", "Bad horizontal LDMs value"},
        {pixels + sizes + "<VerticalLDMs>x</VerticalLDMs>", "Bad vertical LDMs value"},
        {pixels + sizes + "<HorizontalPixels>0</HorizontalPixels>", "Bad horizontal pixels value"},
        {pixels + sizes + "<VerticalPixels>4294967296</VerticalPixels>", "Bad vertical pixels value"},
        {pixels + sizes + "<Width>-1</Width>", "Bad width value"},
        {pixels + sizes + "<Height>tall</Height>", "Bad height value"},
        {pixels + sizes + "<Height>nan</Height>", "Bad height value"},
        {pixels + sizes + "<Width><b/></Width>", "Expected character data."},
        {pixels + sizes + "<Width>5", "Opening and ending tag mismatch."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.children.toStdString());
        Dimensions read;
        EXPECT_EQ(readInto<DimensionsXmlStreamer>(dimensions(c.children), read), QString::fromLatin1(c.error));
    }
}

TEST(DimensionsXmlStreamer, TranslatesErrorsInItsOwnContext)
{
    // Nothing refers to this object again, but it has to stay in scope during the read: the
    // expected text is the marked one, with the streamer's class name as translation context.
    MarkingTranslator const translator;
    Dimensions read;
    EXPECT_EQ(readInto<DimensionsXmlStreamer>(dimensions(""), read),
        MarkingTranslator::marked("DimensionsXmlStreamer", "Invalid dimensions"));
}

TEST(DimensionsXmlStreamer, WritesOnlyCompleteValues)
{
    Dimensions full;
    full.horizontalPixels = 64;
    full.verticalPixels = 32;
    full.width = 2.5;
    // Seven digits are one more than the output keeps, so this is written as 1.23457e+06 and comes
    // back as 1234570.
    full.height = 1234567;
    full.horizontalLdms = 1;
    full.verticalLdms = 1;
    Dimensions noLdms = full;
    // One LDM count of 0 is enough to leave out both LDM elements, even though the vertical count
    // is still 1.
    noLdms.horizontalLdms = 0;
    Dimensions noWidth = full;
    // A width of -1 or a pixel count of 0xFFFFFFFF counts as missing, and then not even the
    // enclosing element is written.
    noWidth.width = -1.0;
    Dimensions noPixels = full;
    noPixels.verticalPixels = 0xFFFFFFFF;

    QByteArray const head = "<Dimensions><HorizontalPixels>64</HorizontalPixels><VerticalPixels>32</VerticalPixels>"
                            "<Width>2.5</Width><Height>1.23457e+06</Height>";
    struct Case {
        Dimensions value;
        QByteArray expected;
    };
    Case const cases[] = {
        {full, head + "<HorizontalLDMs>1</HorizontalLDMs><VerticalLDMs>1</VerticalLDMs></Dimensions>"},
        {noLdms, head + "</Dimensions>"},
        {noWidth, ""},
        {noPixels, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        EXPECT_EQ(writtenBy<DimensionsXmlStreamer>(c.value), c.expected);
    }

    Dimensions read;
    // Stops here on a failed read, since the field checks below would then only repeat the same
    // failure.
    ASSERT_EQ(readInto<DimensionsXmlStreamer>(writtenBy<DimensionsXmlStreamer>(full), read), QString());
    EXPECT_EQ(read.horizontalPixels, 64u);
    EXPECT_EQ(read.verticalPixels, 32u);
    EXPECT_EQ(read.width, 2.5);
    EXPECT_EQ(read.height, 1234570.0);
    EXPECT_EQ(read.horizontalLdms, 1);
    EXPECT_EQ(read.verticalLdms, 1);
}

TEST(TopologyLinksXmlStreamer, ReadsExactLinkPointTexts)
{
    struct Case {
        QByteArray element;
        TopologyLinks expected;
        char const* error;
    };
    // Child names match in any letter case, but link point texts do not: centre is refused. After
    // that bad LinkIn the valid LinkOut of Left is no longer taken and stays Centre, whereas a
    // LinkIn read before the bad LinkOut is kept. A missing child leaves Centre without an error.
    Case const cases[] = {
        {"<CanvasProperties><LinkIn>Top</LinkIn><LinkOut>Right</LinkOut></CanvasProperties>",
            {LinkPoint::Top, LinkPoint::Right}, ""},
        {"<CanvasProperties><linkout>Bottom</linkout><Other/></CanvasProperties>",
            {LinkPoint::Centre, LinkPoint::Bottom}, ""},
        {"<CanvasProperties><LinkIn>centre</LinkIn><LinkOut>Left</LinkOut></CanvasProperties>",
            {LinkPoint::Centre, LinkPoint::Centre}, "Bad link point name"},
        {"<CanvasProperties><LinkIn>Left</LinkIn><LinkOut>TopLeft</LinkOut></CanvasProperties>",
            {LinkPoint::Left, LinkPoint::Centre}, "Bad link point name"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        TopologyLinks links;
        EXPECT_EQ(readInto<TopologyLinksXmlStreamer>(c.element, links), QString::fromLatin1(c.error));
        EXPECT_EQ(links, c.expected);
    }
    MarkingTranslator const translator;
    TopologyLinks links;
    // The translation context is QObject here, not the streamer's own class name as it is for
    // dimensions.
    EXPECT_EQ(readInto<TopologyLinksXmlStreamer>("<CanvasProperties><LinkIn>x</LinkIn></CanvasProperties>", links),
        MarkingTranslator::marked("QObject", "Bad link point name"));
}

TEST(TopologyLinksXmlStreamer, WritesNothingForCentreLinksAndReadsBackOthers)
{
    // Two Centre links equal the default and produce no bytes at all; as soon as one differs, both
    // are written.
    EXPECT_EQ(writtenBy<TopologyLinksXmlStreamer>(TopologyLinks{}), QByteArray());
    TopologyLinks const links{LinkPoint::Centre, LinkPoint::Top};
    QByteArray const bytes = writtenBy<TopologyLinksXmlStreamer>(links);
    EXPECT_EQ(bytes, QByteArray("<CanvasProperties><LinkIn>Centre</LinkIn><LinkOut>Top</LinkOut></CanvasProperties>"));
    // Starts from Left on both sides so that the Centre in the element must really be read and
    // cannot be a leftover default.
    TopologyLinks read{LinkPoint::Left, LinkPoint::Left};
    EXPECT_EQ(readInto<TopologyLinksXmlStreamer>(bytes, read), QString());
    EXPECT_EQ(read, links);
}

TEST(PointStreamer, WritesAttributesOntoTheCallersElementAndReadsThemBack)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    // The point streamer adds attributes and no element of its own, so the caller has to open one
    // before write and close it afterwards.
    writer.writeStartElement(QStringLiteral("At"));
    PointStreamer(60).write(writer, QPointF(2.5, -1234567));
    writer.writeEndElement();
    EXPECT_EQ(bytes, QByteArray("<At x=\"2.5\" y=\"-1.23457e+06\"/>"));

    struct Case {
        QByteArray element;
        QPointF expected;
    };
    // Output keeps six significant digits, hence -1234570. An unreadable x becomes 0 without an
    // error, while absent attributes leave the 7 that the point held before the read.
    Case const cases[] = {
        {bytes, QPointF(2.5, -1234570)},
        {"<At y=\"3\" x=\"wide\"><child/></At>", QPointF(0, 3)},
        {"<At/>", QPointF(7, 7)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.element.toStdString());
        QPointF point(7, 7);
        EXPECT_EQ(readInto<PointStreamer>(c.element, point), QString());
        EXPECT_EQ(point, c.expected);
    }
}

} // namespace
