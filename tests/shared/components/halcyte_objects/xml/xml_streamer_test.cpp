/*
 * Exercises the XML streamer base through two small streamers, one for a flat item and one for a
 * document that uses its parser factories. Saving writes a head with the stream version and then
 * calls write; loading reads that head, finds the root and calls parse, which fills the caller's
 * object in place. Parsers are kept in maps from names to targets and are run by parseAttributes
 * and parseElements. Errors do not throw: they come back as a flag and a message, next to whatever
 * was read before them.
 */
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

#include <gorvik_core/bound_member_func.h>
#include <gorvik_core/software_version.h>

#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Item {
    QString name;
    unsigned char size = 0;

    // Lets the tests compare single items and whole vectors of them.
    bool operator==(Item const& other) const { return name == other.name && size == other.size; }
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. The cast
// makes the size print as a number and not as a character.
void PrintTo(Item const& item, std::ostream* os)
{
    *os << "Item(" << item.name.toStdString() << ", " << int(item.size) << ')';
}

// Reads and writes <Item name=".." size=".."/>.
class ItemStreamer : public HalcyteXmlStreamer<Item>
{
public:
    using type = Item;

    explicit ItemStreamer(unsigned int version)
        : HalcyteXmlStreamer<Item>(version)
    {
    }

    void parse(QXmlStreamReader& reader, Item& item) override
    {
        // The parsers are bound to the members of this one item, so the map is built anew for each
        // call. An attribute that is absent leaves its member at the default.
        AttributeParserMap const attributes{
            {QStringLiteral("name"), makeAttributeParser(item.name)},
            {QStringLiteral("size"), makeAttributeParser(item.size)},
        };
        parseAttributes(reader, item, attributes);
        // Moves the reader to the end of this element. Without it the caller's loop would go on
        // inside the item and not at its next sibling.
        reader.skipCurrentElement();
    }

    void write(QXmlStreamWriter& writer, Item const& item) override
    {
        writer.writeEmptyElement(QStringLiteral("Item"));
        writer.writeAttribute(QStringLiteral("name"), item.name);
        writer.writeAttribute(QStringLiteral("size"), QString::number(item.size));
    }
};

struct Sample {
    unsigned char byte = 0;
    SoftwareVersion attributeVersion;
    QString label;
    QString text;
    bool flag = false;
    SoftwareVersion version;
    // Tells a missing element, which leaves it empty, from one that was read as zero.
    std::optional<std::chrono::seconds> timeout;
    std::vector<Item> items;
    std::vector<Item> loose;
    Item main;
    Item fixed;
    unsigned char childSize = 0;
    // Set by the post-processing step, which runs also after an error.
    unsigned int seenVersion = 0;
    bool finished = false;
};

// A document exercising every factory of the base.
class SampleStreamer : public HalcyteXmlStreamer<Sample>
{
public:
    using type = Sample;

    explicit SampleStreamer(
        unsigned int version, QXmlStreamReader::ReadElementTextBehaviour mode = QXmlStreamReader::SkipChildElements)
        : HalcyteXmlStreamer<Sample>(version, mode)
    {
    }

    void parse(QXmlStreamReader& reader, Sample& sample) override
    {
        // Byte and Other write to the same member on purpose, so one element can carry two bad
        // attributes and show which error is reported.
        AttributeParserMap const attributes{
            {QStringLiteral("Byte"), makeAttributeParser(sample.byte)},
            {QStringLiteral("Other"), makeAttributeParser(sample.byte)},
            {QStringLiteral("Version"), makeAttributeParser(sample.attributeVersion)},
            {QStringLiteral("Label"), makeAttributeParser(sample.label)},
        };
        // Nested streamers get the version of the document being read. This object and the maps
        // stay alive until parseElements has returned.
        ItemStreamer const itemStreamer(getStreamVersion());
        auto const addItem = [](Sample& target, Item item) { target.items.push_back(item); };
        // The ways to nest differ. Items is a wrapper whose Item children are collected, while
        // every Loose element is an item itself. Main finds its target through a function on the
        // sample, Fixed is bound to its target directly, and Child calls a member function of this
        // streamer.
        ElementParserMap const elements{
            {QStringLiteral("Text"), makeElementParser(sample.text)},
            {QStringLiteral("Flag"), makeElementParser(sample.flag)},
            {QStringLiteral("Version"), makeElementParser(sample.version)},
            {QStringLiteral("Timeout"), makeElementParser(sample.timeout)},
            {QStringLiteral("Items"), makeCollectionParser(itemStreamer, addItem, QStringLiteral("Item"))},
            {QStringLiteral("Loose"),
                makeCollectionElementParser<ItemStreamer>(
                    itemStreamer, [](Sample& target, Item item) { target.loose.push_back(item); })},
            {QStringLiteral("Main"),
                makeSubstreamer<ItemStreamer>(itemStreamer, [](Sample& s) -> Item& { return s.main; })},
            {QStringLiteral("Fixed"), makeSubstreamer<ItemStreamer>(itemStreamer, sample.fixed)},
            {QStringLiteral("Child"), Gorvik::Detail::BoundMemberFunc(this, &SampleStreamer::parseChild)},
        };
        // Attributes come first because they are available only while the reader stands on the
        // start tag; parseElements moves past it.
        parseAttributes(reader, sample, attributes);
        parseElements(reader, sample, elements);
        // Holds the version found by load, not the one given to the constructor: a document
        // without the instruction gives 0 although load below passes 60.
        sample.seenVersion = getStreamVersion();
        sample.finished = true;
    }

    // Reads an attribute with this streamer's own factory, so that its error
    // text names the element this streamer dispatched.
    void parseChild(QXmlStreamReader& reader, Sample& sample)
    {
        AttributeParserMap const attributes{{QStringLiteral("size"), makeAttributeParser(sample.childSize)}};
        parseAttributes(reader, sample, attributes);
        reader.skipCurrentElement();
    }

    void write(QXmlStreamWriter& writer, Sample const& sample) override
    {
        writer.writeStartElement(QStringLiteral("Sample"));
        writer.writeAttribute(QStringLiteral("Byte"), QString::number(sample.byte));
        writer.writeTextElement(QStringLiteral("Text"), sample.text);
        writer.writeTextElement(QStringLiteral("Flag"), sample.flag ? QStringLiteral("1") : QStringLiteral("0"));
        writer.writeStartElement(QStringLiteral("Items"));
        ItemStreamer itemStreamer(getStreamVersion());
        for (Item const& item : sample.items)
            itemStreamer.write(writer, item);
        // The two calls close Items and then Sample, in the reverse order of opening.
        writer.writeEndElement();
        writer.writeEndElement();
    }
};

struct LoadResult {
    bool ok = false;
    QString message;
    Sample sample;
};

// Takes the document by value because QBuffer needs a byte array it can point to until reading is
// done. An empty root name accepts any root.
LoadResult load(QByteArray document,
    QXmlStreamReader::ReadElementTextBehaviour mode = QXmlStreamReader::SkipChildElements,
    QString const& rootName = QString())
{
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    SampleStreamer streamer(60, mode);
    LoadResult result;
    // The sample is filled through a reference, so its values remain available when ok is false.
    std::tie(result.ok, result.message) = streamer.load(&buffer, result.sample, rootName);
    return result;
}

// A device that refuses every write.
class RefusingDevice : public QIODevice
{
protected:
    // A result of -1 is how a QIODevice reports failure.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(char const*, qint64) override { return -1; }
};

TEST(XmlStreamer, SavesHeadVersionInstructionThenIndentedRoot)
{
    Sample sample;
    sample.byte = 7;
    sample.text = QStringLiteral("a<b");
    sample.flag = true;
    sample.items = {{QStringLiteral("x"), 1}, {QStringLiteral("y"), 2}};

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SampleStreamer streamer(60);
    ASSERT_TRUE(streamer.save(&buffer, sample));

    // The comparison is byte for byte, so it pins the four-space indent, the escaped "<" and the
    // final line break as well as the order of the head.
    EXPECT_EQ(bytes,
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<?StreamVersion 60?>\n"
                   "<Sample Byte=\"7\">\n"
                   "    <Text>a&lt;b</Text>\n"
                   "    <Flag>1</Flag>\n"
                   "    <Items>\n"
                   "        <Item name=\"x\" size=\"1\"/>\n"
                   "        <Item name=\"y\" size=\"2\"/>\n"
                   "    </Items>\n"
                   "</Sample>\n"));

    LoadResult const back = load(bytes);
    ASSERT_TRUE(back.ok) << back.message.toStdString();
    EXPECT_TRUE(back.message.isEmpty());
    EXPECT_EQ(back.sample.seenVersion, 60u);
    EXPECT_EQ(back.sample.byte, 7);
    EXPECT_EQ(back.sample.text, sample.text);
    EXPECT_TRUE(back.sample.flag);
    EXPECT_EQ(back.sample.items, sample.items);
}

TEST(XmlStreamer, SaveReportsADeviceThatRefusesWrites)
{
    RefusingDevice device;
    device.open(QIODevice::WriteOnly);
    SampleStreamer streamer(60);
    EXPECT_FALSE(streamer.save(&device, Sample()));
}

TEST(XmlStreamer, StreamVersionComesOnlyFromTheInstructionsBeforeTheFirstElement)
{
    struct Case {
        char const* name;
        char const* document;
        unsigned int version;
    };
    // The version is taken from a run of instructions ahead of the root. Line breaks do not end
    // the run but a comment does, so 10, a comment and 20 give 10, while 10, a line break and 20
    // give 20. A value that is no unsigned number, such as -3, gives 0 and is not an error.
    Case const cases[] = {
        {"none", "<Sample/>", 0},
        {"declared", "<?xml version=\"1.0\"?><?StreamVersion 45?><Sample/>", 45},
        {"no declaration", "<?StreamVersion 12?><Sample/>", 12},
        {"not a number", "<?StreamVersion abc?><Sample/>", 0},
        {"negative", "<?StreamVersion -3?><Sample/>", 0},
        {"target case counts", "<?streamversion 30?><Sample/>", 0},
        {"last of a run wins", "<?StreamVersion 10?><?StreamVersion 20?><Sample/>", 20},
        {"other instruction first", "<?Other x?><?StreamVersion 7?><Sample/>", 7},
        {"line break inside the run", "<?StreamVersion 10?>\n<?StreamVersion 20?>\n<Sample/>", 20},
        {"comment breaks the run", "<?StreamVersion 10?><!-- c --><?StreamVersion 20?><Sample/>", 10},
        {"comment before the run", "<!-- c --><?StreamVersion 9?><Sample/>", 9},
        {"after the first element", "<Sample><?StreamVersion 50?></Sample>", 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LoadResult const result = load(c.document);
        EXPECT_TRUE(result.ok) << result.message.toStdString();
        EXPECT_EQ(result.sample.seenVersion, c.version);
    }
}

TEST(XmlStreamer, DispatchesNamesInAnyCaseAndSkipsWhatItDoesNotKnow)
{
    // Unknown attributes and elements are skipped with all their content, also inside Items, where
    // Other leaves no entry. A flag of 2 is true, as any non-zero number is, and the item without
    // a size keeps 0.
    LoadResult const result = load("<?StreamVersion 60?>\n"
                                   "<AnyRoot bYTE=\"300\" unknown=\"1\" label=\"L\" version=\"1.2.3 BETA4\">\n"
                                   "  <unknown><deep><deeper>x</deeper></deep></unknown>\n"
                                   "  <TEXT>hello</TEXT>\n"
                                   "  <flag>2</flag>\n"
                                   "  <Version>4.5</Version>\n"
                                   "  <timeout>90</timeout>\n"
                                   "  <ITEMS><item name=\"a\" size=\"3\"/><Other/><Item name=\"b\"/></ITEMS>\n"
                                   "  <Loose name=\"l1\"/><Loose name=\"l2\" size=\"9\"/>\n"
                                   "  <main name=\"m\"/>\n"
                                   "  <Fixed size=\"5\"/>\n"
                                   "</AnyRoot>\n");
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    Sample const& s = result.sample;
    EXPECT_EQ(s.byte, 44) << "300 keeps its low 8 bits";
    EXPECT_EQ(s.label, QStringLiteral("L"));
    // The word and number after the version share the last part: BETA4 becomes the Beta bit
    // pattern combined with 4.
    EXPECT_EQ(s.attributeVersion, SoftwareVersion(1, 2, 3, SoftwareVersion::Beta | 4));
    EXPECT_EQ(s.text, QStringLiteral("hello"));
    EXPECT_TRUE(s.flag);
    EXPECT_EQ(s.version, SoftwareVersion(4, 5, 0, 0));
    EXPECT_EQ(s.timeout, std::optional<std::chrono::seconds>(90s));
    EXPECT_EQ(s.items, (std::vector<Item>{{QStringLiteral("a"), 3}, {QStringLiteral("b"), 0}}));
    EXPECT_EQ(s.loose, (std::vector<Item>{{QStringLiteral("l1"), 0}, {QStringLiteral("l2"), 9}}));
    EXPECT_EQ(s.main, (Item{QStringLiteral("m"), 0}));
    EXPECT_EQ(s.fixed, (Item{QString(), 5}));
}

TEST(XmlStreamer, ValueFactoriesReadTheirForms)
{
    struct Case {
        char const* name;
        char const* document;
        bool flag;
        std::optional<std::chrono::seconds> timeout;
        SoftwareVersion version;
    };
    // A flag may be as large as an unsigned 64-bit number holds. Timeouts and versions are
    // lenient: "soon" gives zero seconds and "one.two" the default version, both without an error.
    // Rows that have no Timeout element expect nullopt, not 0s.
    Case const cases[] = {
        {"zero flag", "<S><Flag>0</Flag></S>", false, std::nullopt, {}},
        {"large flag", "<S><Flag>18446744073709551615</Flag></S>", true, std::nullopt, {}},
        {"timeout without a number is zero", "<S><Timeout>soon</Timeout></S>", false, 0s, {}},
        {"negative timeout", "<S><Timeout>-5</Timeout></S>", false, -5s, {}},
        {"empty timeout", "<S><Timeout/></S>", false, 0s, {}},
        {"unreadable version is zero", "<S><Version>one.two</Version></S>", false, std::nullopt, {}},
        {"long version form", "<S><Version>3.6.0.DEBUG12</Version></S>", false, std::nullopt,
            SoftwareVersion(3, 6, 0, SoftwareVersion::Debug | 12)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LoadResult const result = load(c.document);
        EXPECT_TRUE(result.ok) << result.message.toStdString();
        EXPECT_EQ(result.sample.flag, c.flag);
        EXPECT_EQ(result.sample.timeout, c.timeout);
        EXPECT_EQ(result.sample.version, c.version);
    }
}

TEST(XmlStreamer, ReportsRejectedValuesAndMalformedDocuments)
{
    struct Case {
        char const* name;
        char const* document;
        char const* message;
    };
    Case const cases[] = {
        {"empty document", "", "Error near line 1: Premature end of document."},
        {"broken head", "<?xml version=\"1.0\"?>\n\n<?StreamVersion 60",
            "Error near line 3: Premature end of document."},
        {"head only", "<?xml version=\"1.0\"?><?StreamVersion 60?>", "Error near line 1: Premature end of document."},
        {"no element after the head", "<?StreamVersion 60?><!-- only a comment -->", "Premature end of document."},
        {"mismatched tag", "<S><Text>a</S>", "Opening and ending tag mismatch."},
        {"text element with a child", "<S><Text>a<b/></Text></S>", "Expected character data."},
        {"bool word", "<S><Flag>true</Flag></S>", "Invalid element Flag got: true"},
        {"bool in letter case of the file", "<S><FLAG>x</FLAG></S>", "Invalid element FLAG got: x"},
        {"attribute of the root", "<S Byte=\"x\"/>", "Invalid attribute Byte in  got: x"},
        {"negative byte", "<S Byte=\"-1\"/>", "Invalid attribute Byte in  got: -1"},
        {"last of two bad attributes", "<S Byte=\"x\" Other=\"y\"/>", "Invalid attribute Other in  got: y"},
        {"attribute of a dispatched element", "<S><Text>t</Text><Child size=\"z\"/></S>",
            "Invalid attribute size in Child got: z"},
        {"nested streamer attribute", "<S><Items><Item size=\"big\"/></Items></S>",
            "Invalid attribute size in  got: big"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        LoadResult const result = load(c.document);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message.toStdString(), c.message);
    }
}

TEST(XmlStreamer, KeepsValuesReadBeforeAnErrorAndStillPostProcesses)
{
    // Label, Byte and the first Text are read before Flag rejects "no". The second Text is never
    // reached, so "early" is not overwritten.
    LoadResult const result
        = load("<S Byte=\"9\" Label=\"kept\"><Text>early</Text><Flag>no</Flag><Text>late</Text></S>");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, QStringLiteral("Invalid element Flag got: no"));
    EXPECT_EQ(result.sample.label, QStringLiteral("kept"));
    EXPECT_EQ(result.sample.byte, 9);
    EXPECT_EQ(result.sample.text, QStringLiteral("early")) << "reading stops at the first error";
    EXPECT_FALSE(result.sample.flag);
    // The error does not leave parse early, so the lines after parseElements still run. Code there
    // must cope with a partly filled object.
    EXPECT_TRUE(result.sample.finished);
}

TEST(XmlStreamer, ErrorOnUnexpectedElementModeRefusesUnknownElementsWithChildren)
{
    // In this mode an unknown element may hold text and is still passed over, and reading goes on
    // with Text.
    LoadResult const textOnly
        = load("<S><Unknown>only text</Unknown><Text>t</Text></S>", QXmlStreamReader::ErrorOnUnexpectedElement);
    EXPECT_TRUE(textOnly.ok) << textOnly.message.toStdString();
    EXPECT_EQ(textOnly.sample.text, QStringLiteral("t"));

    // A child inside the unknown element is an error, and the Text after it is not read.
    LoadResult const nested
        = load("<S><Unknown><x/></Unknown><Text>t</Text></S>", QXmlStreamReader::ErrorOnUnexpectedElement);
    EXPECT_FALSE(nested.ok);
    EXPECT_EQ(nested.message, QStringLiteral("Expected character data."));
    EXPECT_TRUE(nested.sample.text.isEmpty());
}

TEST(XmlStreamer, ANamedRootMustMatchInAnyCase)
{
    EXPECT_TRUE(load("<sample/>", QXmlStreamReader::SkipChildElements, QStringLiteral("Sample")).ok);
    // A wrong root is refused before parse is called, so finished stays false here, unlike after a
    // bad value.
    LoadResult const other = load("<Other/>", QXmlStreamReader::SkipChildElements, QStringLiteral("Sample"));
    EXPECT_FALSE(other.ok);
    EXPECT_EQ(other.message, QStringLiteral("The document's root element is \"Other\", not \"Sample\"."));
    EXPECT_FALSE(other.sample.finished);
}

} // namespace
