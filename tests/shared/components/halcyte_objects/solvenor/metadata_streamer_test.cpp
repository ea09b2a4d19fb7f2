/*
 * Tests the XML document that describes a profile, written by saveMetadata and read by
 * loadMetadata, both through in-memory buffers. Writing is held to an exact text, while reading is
 * tried with odd but acceptable input as well as with broken documents. The helpers turn a bundle
 * into a document, a document into a bundle plus error text, and a fragment into a whole document.
 * An empty error text stands for success throughout, and the reader fills the bundle as it goes,
 * so a failed read can leave some fields set.
 */
#include <halcyte_objects/solvenor/common_metadata_streamer.h>
#include <halcyte_objects/solvenor/profile_bundle.h>
#include <halcyte_objects/solvenor/profile_bundle_streamer.h>

#include "qt_printers.h"
#include "solvenor_test_helpers.h"

#include <QBuffer>

#include <gtest/gtest.h>

using Solvenor::CommonMetadata;
using Solvenor::FirmwareVersionRecord;
using Solvenor::ProfileBundle;
using Solvenor::MetaDataStreamer::Common;

namespace {

// The buffer is opened here because saveMetadata writes to a device that is already open.
QByteArray documentOf(ProfileBundle const& bundle)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(bundle.saveMetadata(buffer));
    return bytes;
}

// Reads the document into a fresh bundle; the error text when it fails.
QString readDocument(QByteArray document, ProfileBundle& bundle)
{
    // The document is taken by value because QBuffer needs a non-const array that outlives it.
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    return bundle.loadMetadata(buffer, &error) ? QString() : error;
}

// A document around the given content of "CommonData".
QByteArray withCommonData(QByteArray const& content)
{
    return "<?xml version=\"1.0\"?><ProfileMetaData><CommonData>" + content + "</CommonData></ProfileMetaData>";
}

TEST(ProfileMetadataDocument, IsWrittenInItsExactLayout)
{
    // The text is compared byte for byte, including indentation and the final line break. The
    // manufacturer is written in hex with four digits, but family and product in decimal: 0x12
    // appears as 18 and 0x34 as 52. A patch number of zero is left out, so 2.1.0 becomes "2.1",
    // and markup characters in the name are escaped.
    QByteArray const expected = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<?StreamVersion 1?>
<ProfileMetaData>
    <CommonData>
        <Name>Stage left &lt;wall&gt; &amp; more</Name>
        <Id>{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}</Id>
        <Identity ManufacturerId="0x032c" FamilyId="18" ProductId="52"/>
        <Version>2.1 3.4.5 r17</Version>
        <Note>Measured in the studio</Note>
        <Timestamp>2026-03-14T15:09:26Z</Timestamp>
        <OperatingModes>
            <OperatingMode id="0" Name="Normal Mode"/>
            <OperatingMode id="3" Name="High Brightness"/>
        </OperatingModes>
    </CommonData>
</ProfileMetaData>
)";
    EXPECT_EQ(documentOf(sampleBundle()), expected);
    EXPECT_EQ(Solvenor::MetaDataStreamer::currentXmlVersion(), 1u);
}

TEST(ProfileMetadataDocument, ReadsBackWhatItWrites)
{
    ProfileBundle const original = sampleBundle();
    ProfileBundle read;
    EXPECT_EQ(readDocument(documentOf(original), read), QString());
    EXPECT_EQ(read.metadata, original.metadata);
    // The document carries the description only.
    EXPECT_TRUE(read.curveData.isEmpty());

    // A bundle with nothing set must survive too, so the written forms of unset values have to
    // read back as unset.
    ProfileBundle const empty;
    ProfileBundle readEmpty;
    EXPECT_EQ(readDocument(documentOf(empty), readEmpty), QString());
    EXPECT_EQ(readEmpty.metadata, empty.metadata);
}

TEST(ProfileMetadataDocument, SplitsTheVersionText)
{
    struct Case {
        char const* text;
        SoftwareVersion first;
        SoftwareVersion second;
        quint16 revision;
    };
    SoftwareVersion const zero;
    // A version alone before the revision fills both places, as "3.4.5 r17" shows, while "3.4.5"
    // without a revision fills neither and leaves 0xFFFF. The revision keeps 16 bits, so 65537 -
    // 65536 gives 1, and "rX" gives 0 rather than unset. The marker is a small r: with "R3" the
    // revision stays unset and the second version is lost, though the first is kept.
    Case const cases[] = {
        {"2.1 3.4.5 r17", {2, 1, 0, 0}, {3, 4, 5, 0}, 17},
        {"3.4.5 r17", {3, 4, 5, 0}, {3, 4, 5, 0}, 17},
        {"3.4.5", zero, zero, 0xFFFF},
        {"1.0 2.0 rX", {1, 0, 0, 0}, {2, 0, 0, 0}, 0},
        {"1.0 2.0 r65537", {1, 0, 0, 0}, {2, 0, 0, 0}, 1},
        {"1.0 2.0 r1 r2", {1, 0, 0, 0}, zero, 0xFFFF},
        {"1.0 2.0 R3", {1, 0, 0, 0}, zero, 0xFFFF},
        {" r5", zero, zero, 5},
        {"", zero, zero, 0xFFFF},
        {"junk words here r9", zero, zero, 9},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        FirmwareVersionRecord const record = Common::parseVersionText(QString::fromLatin1(c.text));
        EXPECT_EQ(record.first, c.first);
        EXPECT_EQ(record.second, c.second);
        EXPECT_EQ(record.revision, c.revision);

        // The same text goes through a whole document as well, to show that the element reader
        // passes it on unaltered, leading space and empty text included.
        ProfileBundle bundle;
        EXPECT_EQ(readDocument(withCommonData(QByteArray("<Version>") + c.text + "</Version>"), bundle), QString());
        EXPECT_EQ(bundle.metadata.firmware.second, c.second);
        EXPECT_EQ(bundle.metadata.firmware.revision, c.revision);
    }
}

TEST(ProfileMetadataDocument, ReadsLeniently)
{
    ProfileBundle bundle;
    // Puts many deviations into one document: a later stream version, another root name, unknown
    // elements, and element and attribute names in a different case. None of them may stop the
    // read, and an id or timestamp that cannot be parsed becomes null or invalid instead of an
    // error.
    QByteArray const document = "<?xml version=\"1.0\"?><?StreamVersion 7?><AnyRoot><Unknown><Deep/></Unknown>"
                                "<commondata><NAME>n</NAME><id>not a uuid</id><timestamp>yesterday</timestamp>"
                                "<identity manufacturerid=\"0x10\" familyid=\"2\"/>"
                                "<OperatingModes><OperatingMode id=\"4\" Name=\"first\"><Child/></OperatingMode>"
                                "<OperatingMode id=\"4\" Name=\"second\"/><OperatingMode id=\"260\"/>"
                                "<Other id=\"9\"/></OperatingModes></commondata></AnyRoot>";
    ASSERT_EQ(readDocument(document, bundle), QString());
    CommonMetadata const& m = bundle.metadata;
    EXPECT_EQ(m.name, QStringLiteral("n"));
    EXPECT_TRUE(m.id.isNull());
    EXPECT_FALSE(m.timestamp.isValid());
    // An attribute that is absent leaves the key's unset part.
    EXPECT_EQ(m.fixtureType, FixTemplateKey(0x10, 2, 0xFF));
    // The map has just one entry. The id 260 keeps its low eight bits, 260 - 256 = 4, and so meets
    // the key 4 that is already taken; the initializer list keeps the first value for a key, just
    // as the reader keeps "first" over both later modes.
    EXPECT_EQ(m.operatingModes, (std::map<quint8, QString>{{4, QStringLiteral("first")}, {260 & 0xFF, QString()}}));
}

TEST(ProfileMetadataDocument, MalformedAndTruncatedDocumentsFailWithAReason)
{
    QByteArray const whole = documentOf(sampleBundle());
    struct Case {
        char const* name;
        QByteArray document;
        char const* reason;
    };
    // An empty reason matches any text, so for those cases only the common prefix is checked;
    // their wording comes from the XML parser. The cut "in a tag" ends right after the attribute
    // name, since 4 is the length of "Name", and leaves the tag without a value or an end.
    Case const cases[] = {
        {"empty", QByteArray(), "Premature end of document"},
        {"not xml", "plain text, no markup", ""},
        {"truncated in CommonData", whole.left(whole.indexOf("<Note>")), "Premature end of document"},
        {"truncated in a tag", whole.left(whole.indexOf("Name=\"High") + 4), ""},
        {"mismatched tags", withCommonData("<Name>a</Note>"), "Opening and ending tag mismatch"},
        {"element inside Name", withCommonData("<Name>a<b/></Name>"), "Expected character data"},
        {"bad mode id", withCommonData("<OperatingModes><OperatingMode id=\"x\"/></OperatingModes>"),
            "Invalid attribute id in OperatingMode got: x"},
        {"undefined entity", withCommonData("<Name>&bogus;</Name>"), ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileBundle bundle;
        QString const error = readDocument(c.document, bundle);
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot read metadata.xml: "))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
}

TEST(ProfileMetadataDocument, KeepsWhatWasReadBeforeAnError)
{
    ProfileBundle bundle;
    // The name is complete before the faulty note is met, so it stays in the bundle. A caller that
    // must not see half-read metadata has to read into a separate bundle.
    EXPECT_NE(readDocument(withCommonData("<Name>kept</Name><Note>a<b/></Note>"), bundle), QString());
    EXPECT_EQ(bundle.metadata.name, QStringLiteral("kept"));
}

TEST(ProfileMetadataDocument, OversizedTextsAreReadWhole)
{
    // The name alone has 1,048,576 characters, which puts the document above
    // ProfileBundle::maximumMetadataBytes. loadMetadata still accepts it: that bound belongs to
    // loading and saving a whole bundle, not to this reader.
    QByteArray const longName(1 << 20, 'x');
    QByteArray document = withCommonData("<Name>" + longName + "</Name>");
    QByteArray many;
    for (int i = 0; i < 5000; ++i)
        many += "<OperatingMode id=\"" + QByteArray::number(i) + "\" Name=\"m\"/>";
    // Inserts the modes ahead of the closing tag, so they become siblings of the long name. The
    // ids run from 0 to 4999, enough to reach all 256 values that eight bits can hold.
    document.replace("</CommonData>", "<OperatingModes>" + many + "</OperatingModes></CommonData>");
    ProfileBundle bundle;
    ASSERT_EQ(readDocument(document, bundle), QString());
    EXPECT_EQ(bundle.metadata.name.size(), longName.size());
    // Numbers keep their low 8 bits; the first of each keeps its place.
    EXPECT_EQ(bundle.metadata.operatingModes.size(), 256u);
}

} // namespace
