/*
 * Checks, with GoogleTest, that fixture templates survive the trip to XML and back and that
 * loading fills in what a document leaves out. Templates built in code are saved to an in-memory
 * buffer and compared as bytes or loaded again and compared field by field; hand-written documents
 * go the other way, from text through the loader to expected values or an exact error text.
 * Loading completes a template while saving does not, so round trips compare against a copy
 * completed explicitly. The tests share constant XML fragments and small helpers but no mutable
 * state, so they can run in any order.
 */
#include <halcyte_objects/fixture_template/fixture_template_streamer.h>

#include <halcyte_objects/data_model/operating_mode_entry.h>
#include <halcyte_objects/hardware/driver_chip.h>

#include <qt_printers.h>

#include <QBuffer>
#include <QByteArray>
#include <QRegularExpression>

#include <algorithm>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Version 60 is also what the document helper declares by default. Loading a document that
// declares another version still goes through a streamer built with 60, so the older reading rules
// are selected by the document itself.
FixtureTemplateStreamer makeStreamer(unsigned int version = 60, ScopeType scope = ScopeType(0))
{
    return FixtureTemplateStreamer(version, QXmlStreamReader::SkipChildElements, scope);
}

// The error text of reading the document, empty on success.
QString read(QByteArray document, FixtureTemplate& fixture, ScopeType scope = ScopeType(0))
{
    // QBuffer keeps a pointer to the byte array rather than a copy. Taking the document by value
    // gives it a mutable array that lives until this function returns.
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    auto const [ok, error] = makeStreamer(60, scope).load(&buffer, fixture);
    // The success flag and the error text must agree: true with an empty text, false with a
    // non-empty one. Callers can therefore compare the returned text alone.
    EXPECT_EQ(ok, error.isEmpty());
    return error;
}

// Saves exactly what the template holds, without completing it first. A failed save is recorded as
// a test failure, and whatever bytes were written are still returned for the caller to compare.
QByteArray written(FixtureTemplate const& fixture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(makeStreamer().save(&buffer, fixture));
    return bytes;
}

// Wraps the body in a root element without attributes, preceded by the processing instruction that
// carries the version. Tests that need root attributes replace the literal <Fixture> in the
// result, so that tag has to stay spelled exactly like this.
QByteArray document(QByteArray const& body, QByteArray const& version = "60")
{
    return "<?xml version=\"1.0\"?><?StreamVersion " + version + "?><Fixture>" + body + "</Fixture>";
}

// The manufacturer is given in hexadecimal, family and product in decimal. As a key this reads
// 032c1234: 18 is 0x12 and 52 is 0x34.
QByteArray const identity = "<Identity ManufacturerId=\"0x032C\" FamilyId=\"18\" ProductId=\"52\"/>";
// The smallest section that satisfies the check for operating modes. A version 60 document without
// a class element is refused when it is missing, so error cases include it to reach the error they
// are about.
QByteArray const modes = "<OperatingModes><OperatingMode><Id>0</Id></OperatingMode></OperatingModes>";

// Fills the fields that the given class stores in its document, with values that differ from the
// defaults the writer leaves out. The root node gets port limits and sub-devices; the other
// classes get geometry and panel properties. A field set for a class that does not store it would
// be lost in the round trip and make the comparison fail.
FixtureTemplate sample(FixtureClass fixtureClass)
{
    FixtureTemplate fixture;
    fixture.setFixtureClass(fixtureClass);
    fixture.setMetaData({"Ann", SoftwareVersion::fromString("2.1.0"), 7, "abc", "2026-01-02", "n"});
    fixture.setKey(FixTemplateKey(0x032C, 18, 52));
    fixture.setName("Panel");
    fixture.setShortName("P");
    fixture.setExternalEeprom(true);
    fixture.setIcType(PWM::ICType::MBI5153);
    fixture.setMaxFrameRate(59.94);
    fixture.setLedType(LedType(1));
    fixture.setOperatingModes({OperatingModeEntry::normalMode});
    if (fixtureClass == FixtureClass::RootNode) {
        fixture.setAutoDetect(true);
        fixture.setPortCount(4);
        fixture.setMaximumDevicesPerPort(12);
        fixture.setMaximumPixelsPerPort(65536);
        fixture.addSupportedSubDevice(FixTemplateKey(0x032C, 19, 1), 2);
        // 0xFFFFFFFF is the value for no group: it is written without a Group attribute and comes
        // back when the attribute is absent. This key is added second but sorts before 0x032C, so
        // the byte comparison also fixes the output order.
        fixture.addSupportedSubDevice(FixTemplateKey(0x0010, 3, 4), 0xFFFFFFFF);
    } else {
        fixture.setDimensions(64, 32, 250.5, 125.25);
        fixture.setLdmGeometry(2, 1);
        fixture.setShape(ShapeType::RoundedRectangleConvex);
        fixture.setShapeOrientation(OrientationType::TopLeft);
        fixture.setShapeRadius(10.5);
        fixture.setLuminance(1200);
        fixture.setFrameDelay(3);
        fixture.setLoadPenalty(1.25);
        fixture.setRotationPenalty(false);
        fixture.setCobAssembly(true);
    }
    if (fixtureClass == FixtureClass::Subdevice) {
        // A subdevice document has no operating modes section, so a mode left here could not be
        // read back. The topology links take its place as data specific to this class.
        fixture.setOperatingModes({});
        fixture.setTopologyLinks({LinkPoint::Top, LinkPoint::Bottom});
    }
    return fixture;
}

// Keeps the stored order and any repeated PID id with its instance. Comparing two of these lists
// therefore checks order as well as content.
std::vector<PID> pidsOf(FixtureTemplate const& fixture)
{
    std::vector<PID> pids;
    for (Parameter const& parameter : fixture.parameters().entries())
        pids.push_back(parameter.pid());
    return pids;
}

// Reduces calibrations to their ids in stored order; names and other fields of an entry are not
// part of the comparison.
std::vector<quint32> calibrationIdsOf(FixtureTemplate const& fixture)
{
    std::vector<quint32> ids;
    for (ColCalEntry const& entry : fixture.colourCalibrations())
        ids.push_back(entry.id);
    return ids;
}

// Every field a document carries. The stored name of a parameter whose PID
// has a name of its own is written as that name, so names compare as written.
void expectSameParameters(FixtureTemplate const& a, FixtureTemplate const& b)
{
    // Must be fatal, because the loop below advances a second iterator without an end check. Equal
    // PID lists mean equal lengths, which keeps that iterator in range. The assertion leaves just
    // this helper; the calling test carries on.
    ASSERT_EQ(pidsOf(a), pidsOf(b));
    auto other = b.parameters().entries().begin();
    for (Parameter const& parameter : a.parameters().entries()) {
        SCOPED_TRACE(std::to_string(parameter.pid().id) + "/" + std::to_string(parameter.pid().instance));
        EXPECT_EQ(parameter.xmlName(), other->xmlName());
        EXPECT_EQ(parameter.size(), other->size());
        EXPECT_EQ(parameter.access(), other->access());
        EXPECT_EQ(parameter.type(), other->type());
        EXPECT_EQ(parameter.unit(), other->unit());
        EXPECT_EQ(parameter.minimum(), other->minimum());
        EXPECT_EQ(parameter.maximum(), other->maximum());
        EXPECT_EQ(parameter.defaultValue(), other->defaultValue());
        EXPECT_EQ(parameter.scope(), other->scope());
        EXPECT_EQ(parameter.properties(), other->properties());
        ++other;
    }
}

// Uses non-fatal checks so that one run shows each differing field. Release status is left out
// because the loader ignores it in a document, and the current gains are compared in their own
// test. A new stored field needs a line here, or the round trip will not notice its loss.
void expectEqual(FixtureTemplate const& a, FixtureTemplate const& b)
{
    EXPECT_EQ(a.metaData().author, b.metaData().author);
    // Versions are compared in their text form. The sample's 2.1.0 is stored in the document as
    // 2.1, so the text is what has to match.
    EXPECT_EQ(a.metaData().toolVersion.toString(false), b.metaData().toolVersion.toString(false));
    EXPECT_EQ(a.metaData().revision, b.metaData().revision);
    EXPECT_EQ(a.metaData().md5Sum, b.metaData().md5Sum);
    EXPECT_EQ(a.metaData().timestamp, b.metaData().timestamp);
    EXPECT_EQ(a.metaData().note, b.metaData().note);
    EXPECT_EQ(a.key().toHexString(), b.key().toHexString());
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.shortName(), b.shortName());
    EXPECT_EQ(a.externalEeprom(), b.externalEeprom());
    EXPECT_EQ(a.icType(), b.icType());
    EXPECT_EQ(a.maxFrameRate(), b.maxFrameRate());
    EXPECT_EQ(a.fixtureClass(), b.fixtureClass());
    EXPECT_EQ(a.ledType(), b.ledType());
    EXPECT_EQ(a.autoDetect(), b.autoDetect());
    EXPECT_EQ(a.portCount(), b.portCount());
    EXPECT_EQ(a.maximumDevicesPerPort(), b.maximumDevicesPerPort());
    EXPECT_EQ(a.maximumPixelsPerPort(), b.maximumPixelsPerPort());
    EXPECT_TRUE(a.supportedSubDevices() == b.supportedSubDevices());
    EXPECT_EQ(a.horizontalPixels(), b.horizontalPixels());
    EXPECT_EQ(a.verticalPixels(), b.verticalPixels());
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    EXPECT_EQ(a.horizontalLdms(), b.horizontalLdms());
    EXPECT_EQ(a.verticalLdms(), b.verticalLdms());
    EXPECT_EQ(a.shape(), b.shape());
    EXPECT_EQ(a.shapeOrientation(), b.shapeOrientation());
    EXPECT_EQ(a.shapeRadius(), b.shapeRadius());
    EXPECT_EQ(a.luminance(), b.luminance());
    EXPECT_EQ(a.frameDelay(), b.frameDelay());
    EXPECT_EQ(a.loadPenalty(), b.loadPenalty());
    EXPECT_EQ(a.rotationPenalty(), b.rotationPenalty());
    EXPECT_EQ(a.cobAssembly(), b.cobAssembly());
    EXPECT_TRUE(a.topologyLinks() == b.topologyLinks());
    EXPECT_TRUE(a.operatingModes() == b.operatingModes());
    EXPECT_EQ(a.capabilities(), b.capabilities());
    expectSameParameters(a, b);
    EXPECT_EQ(a.testPatterns(), b.testPatterns());
    EXPECT_EQ(calibrationIdsOf(a), calibrationIdsOf(b));
    EXPECT_TRUE(a.fanControlSettings() == b.fanControlSettings());
}

// Adds one of each list item; unless every one is asked for, only those
// the template's class carries in its document.
void addLists(FixtureTemplate& fixture, bool every = true)
{
    // The value 8 is written as the ColourCorrection capability. It also makes completion add the
    // colour correction and adjustment parameters, so round trips with lists cover that larger
    // set.
    fixture.setCapabilities(8);
    // Two parameters share the id 0x7ABC and differ in instance, 0 and 1. The repeated id is what
    // makes the writer emit instance attributes, and the different sizes, 4 and 2, show a mix-up
    // between the two.
    fixture.addParameter(Parameter(PID(0x7ABC, 0), 4, Parameter::ReadOnly, Parameter::UnsignedInt, Parameter::Dimensionless,
                             Parameter::Cacheable, ScopeType::All),
        false);
    fixture.addParameter(Parameter(PID(0x7ABC, 1), 2, Parameter::ReadOnly, Parameter::UnsignedInt, Parameter::Dimensionless,
                             Parameter::Cacheable, ScopeType::All),
        false);
    // Id 40 lies among the ids a document may name. A reserved id would be skipped by the writer
    // and refused by the loader.
    fixture.addTestPattern(40, QStringLiteral("Custom"));
    ColCalEntry calibration;
    calibration.id = 7;
    calibration.name = QStringLiteral("Warm");
    // A root node document has no calibration section. Adding one when a round trip is wanted
    // would leave the template with an entry the copy cannot have.
    if (every || fixture.fixtureClass() != FixtureClass::RootNode)
        fixture.addColourCalibration(calibration);
    // The same holds for fan settings and subdevices. Tests of what the writer leaves out pass
    // true to add them anyway.
    if (every || fixture.fixtureClass() != FixtureClass::Subdevice)
        fixture.setFanControlSettings({FanControlSettingEntry(2, QStringLiteral("Quiet"))});
}

// A read completes the template, so what reads back equal to a template is
// that template completed; completing it again, or writing and reading it
// again, changes nothing.
TEST(FixtureTemplateStreamer, EveryClassReadsBackEqualAfterCompletion)
{
    for (FixtureClass const fixtureClass : {FixtureClass::Fixture, FixtureClass::RootNode, FixtureClass::Subdevice}) {
        for (bool const lists : {false, true}) {
            // With three classes and two list states there are six runs of the same checks, so the
            // trace names the run that failed.
            SCOPED_TRACE(std::to_string(int(fixtureClass)) + (lists ? " with lists" : ""));
            FixtureTemplate original = sample(fixtureClass);
            if (lists)
                addLists(original, false);
            FixtureTemplate completed = original;
            // Completion changes the template it is given, so it works on a copy. The original
            // stays incomplete for the first round trip below.
            FixtureTemplateStreamer::addRequiredDefaults(completed);
            QByteArray const bytes = written(completed);

            FixtureTemplate copy;
            // First path: the incomplete original is saved, so the loader has to add the missing
            // parts itself. The result must equal the explicit completion both in its fields and
            // in the bytes it writes.
            EXPECT_EQ(read(written(original), copy), QString());
            expectEqual(completed, copy);
            EXPECT_EQ(written(copy), bytes);

            FixtureTemplate again;
            // Second path: the document already contains the generated parts. Loading must
            // recognise them as present; a duplicate would change both the PID list and the bytes.
            EXPECT_EQ(read(bytes, again), QString());
            expectEqual(completed, again);
            EXPECT_EQ(written(again), bytes);

            // Completion applied directly to a complete template must leave its output untouched,
            // without a trip through the loader in between.
            FixtureTemplateStreamer::addRequiredDefaults(again);
            EXPECT_EQ(written(again), bytes);
        }
    }
}

TEST(FixtureTemplateStreamer, WritesTheListSectionsByteForByte)
{
    // The template is not completed before it is written, so the expected text lists just the two
    // added parameters and the one added pattern. Generated entries appearing here would mean that
    // saving completes as well.
    FixtureTemplate fixture = sample(FixtureClass::Fixture);
    addLists(fixture);
    // The writer indents; the layout is compared without it.
    QByteArray const bytes = QString::fromUtf8(written(fixture)).remove(QRegularExpression(QStringLiteral("\\n *"))).toUtf8();
    // The comparison runs from the first list section to the end of the document. It therefore
    // fixes the order of the sections and that nothing but the closing root tag follows the fan
    // settings.
    int const start = bytes.indexOf("<Capabilities>");
    ASSERT_GE(start, 0);
    // The search text includes the closing bracket, so it matches the single mode and not the
    // enclosing <OperatingModes>. The bytes between these two positions are copied from the output
    // into the expectation, which leaves the mode's own content unchecked here.
    int const modesStart = bytes.indexOf("<OperatingMode>");
    int const modesEnd = bytes.indexOf("</OperatingModes>");
    // Instances are stored counting from one: instance 0 is written as 1 and instance 1 as 2. The
    // parameters were given no name, yet the Name element is still written, empty.
    EXPECT_EQ(bytes.mid(start),
        "<Capabilities><Capability>ColourCorrection</Capability></Capabilities>"
        "<Parameters>"
        "<Parameter Pid=\"0x7ABC\" instance=\"1\"><Name></Name><Size>4</Size><Type>unsignedint</Type>"
        "<Access>readonly</Access><Visible>false</Visible></Parameter>"
        "<Parameter Pid=\"0x7ABC\" instance=\"2\"><Name></Name><Size>2</Size><Type>unsignedint</Type>"
        "<Access>readonly</Access><Visible>false</Visible></Parameter>"
        "</Parameters>"
        "<ColourCalibrations><ColourCalibration id=\"7\" name=\"Warm\" type=\"Uncalibrated\"/></ColourCalibrations>"
        "<TestPatterns><TestPattern Id=\"40\" Name=\"Custom\"/></TestPatterns>"
        "<OperatingModes>"
            + bytes.mid(modesStart, modesEnd - modesStart)
            + "</OperatingModes>"
              "<FanControlSettings><FanControlSetting><Id>2</Id><Name>Quiet</Name></FanControlSetting></FanControlSettings>"
              "</Fixture>");
    // A repeated PID id makes every parameter of that id carry its instance.
    EXPECT_EQ(bytes.count("instance=\""), 2);

    // Expected presence of the three sections that depend on the class. Capabilities, parameters
    // and test patterns are checked for each class without a flag.
    struct Case {
        FixtureClass fixtureClass;
        bool calibrations;
        bool modes;
        bool fans;
    };
    Case const cases[] = {
        {FixtureClass::Fixture, true, true, true},
        {FixtureClass::RootNode, false, true, true},
        {FixtureClass::Subdevice, true, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.fixtureClass));
        FixtureTemplate withLists = sample(c.fixtureClass);
        // Every list is filled whatever the class, so a section that is absent from the output was
        // left out because of the class and not because the list was empty.
        addLists(withLists);
        // The sample clears the modes of a subdevice. Setting one again is needed for the same
        // reason, as an empty list would also leave the section out.
        withLists.setOperatingModes({OperatingModeEntry::normalMode});
        QByteArray const out = written(withLists);
        EXPECT_EQ(out.contains("<ColourCalibrations>"), c.calibrations);
        EXPECT_EQ(out.contains("<OperatingModes>"), c.modes);
        EXPECT_EQ(out.contains("<FanControlSettings>"), c.fans);
        EXPECT_TRUE(out.contains("<Capabilities>") && out.contains("<Parameters>") && out.contains("<TestPatterns>"));
    }
    // Empty lists and no capability bits leave their sections out.
    QByteArray const bare = written(sample(FixtureClass::Fixture));
    // The names are given without a closing bracket so that an empty element such as <Parameters/>
    // would be found too.
    for (char const* section : {"<Capabilities", "<Parameters", "<ColourCalibrations", "<TestPatterns", "<FanControlSettings"})
        EXPECT_FALSE(bare.contains(section)) << section;
}

TEST(FixtureTemplateStreamer, ReadsTheListSectionsAndDropsWhatIsOutOfScope)
{
    // Each fragment tests one rule. The lower-case capabilities tag is accepted; a parameter
    // nested in an unknown element is skipped; a second Parameters section adds to the first; a
    // calibration without an id is dropped; a repeated pattern id replaces the earlier name; equal
    // fan settings are both kept. Scopes appear as attributes here, and entries without one are
    // kept in both cases.
    QByteArray const body = identity + "<Name>P</Name>" + modes
        + "<capabilities><Capability>FramerateLock</Capability></capabilities>"
          "<Parameters><Parameter Pid=\"0x7ABC\"><Size>1</Size></Parameter>"
          "<Parameter Pid=\"0x7ABD\" Scope=\"processor\"><Size>1</Size></Parameter>"
          "<Other><Parameter Pid=\"0x7ABF\"><Size>1</Size></Parameter></Other></Parameters>"
          "<Parameters><Parameter Pid=\"0x7ABE\" Scope=\"calibration\"><Size>1</Size></Parameter></Parameters>"
          "<ColourCalibrations><ColourCalibration name=\"NoId\"/>"
          "<ColourCalibration id=\"7\" name=\"W\" scope=\"processor\"/>"
          "<ColourCalibration id=\"8\" name=\"C\"/></ColourCalibrations>"
          "<TestPatterns><TestPattern Id=\"40\" Name=\"A\"/><TestPattern Id=\"41\" Name=\"B\"/>"
          "<TestPattern Id=\"40\" Name=\"Again\"/></TestPatterns>"
          "<FanControlSettings><FanControlSetting><Id>1</Id><Name>Low</Name></FanControlSetting>"
          "<FanControlSetting><Id>1</Id><Name>Low</Name></FanControlSetting></FanControlSettings>";

    // The scope the streamer is built with, and the PIDs and calibration ids that should remain
    // after loading with it.
    struct Case {
        ScopeType scope;
        std::vector<PID> pids;
        std::vector<quint32> calibrations;
    };
    // Loading for All keeps the processor and calibration entries. Loading for Calibration drops
    // parameter 0x7ABD and calibration 7, both marked processor, and keeps 0x7ABE along with the
    // unmarked entries. Dropping an entry is not an error.
    Case const cases[] = {
        {ScopeType::All, {PID(0x7ABC, 0), PID(0x7ABD, 0), PID(0x7ABE, 0)}, {7, 8}},
        {ScopeType::Calibration, {PID(0x7ABC, 0), PID(0x7ABE, 0)}, {8}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.scope));
        FixtureTemplate fixture;
        EXPECT_EQ(read(document(body), fixture, c.scope), QString());
        // FramerateLock is stored as the value 4. Since colour correction is not among the
        // capabilities, completion adds just the class's own parameters.
        EXPECT_EQ(fixture.capabilities(), 4u);
        std::vector<PID> pids = pidsOf(fixture);
        // Completion may put required parameters in front; the read ones follow in document order.
        ASSERT_GE(pids.size(), c.pids.size());
        // Compares the tail of the list. A wrongly accepted entry would shift it: with 0x7ABF
        // kept, the last two would be 0x7ABF and 0x7ABE instead of 0x7ABC and 0x7ABE in the
        // calibration case.
        EXPECT_EQ(std::vector<PID>(pids.end() - c.pids.size(), pids.end()), c.pids);
        EXPECT_EQ(calibrationIdsOf(fixture), c.calibrations);
        EXPECT_EQ(fixture.testPatterns().at(40), QStringLiteral("Again"));
        EXPECT_EQ(fixture.testPatterns().at(41), QStringLiteral("B"));
        // Unlike test patterns, fan settings are a list and not a map by id, so two identical
        // entries count as two.
        EXPECT_EQ(fixture.fanControlSettings().size(), 2u);
    }
}

TEST(FixtureTemplateStreamer, ReportsBadListItems)
{
    struct Case {
        QByteArray section;
        char const* error;
    };
    // One malformed entry per list. The unknown capability child has an element inside it where
    // text is expected, so it ends in the XML reader's own message. The scope case uses a child
    // element, showing that Scope is read in that form as well as from an attribute. Pattern 5 is
    // refused because its id is built in, whatever name it is given.
    Case const cases[] = {
        {"<Capabilities><Other><x/></Other></Capabilities>", "Expected character data."},
        {"<Parameters><Parameter Pid=\"knob\"><Size>1</Size></Parameter></Parameters>", "Bad PID value"},
        {"<Parameters><Parameter Pid=\"0x7ABC\"><Size>1</Size><Scope>galaxy</Scope></Parameter></Parameters>",
            "Unrecognised scope value"},
        {"<TestPatterns><TestPattern Id=\"5\" Name=\"Mine\"/></TestPatterns>", "Test pattern 5 is a built-in pattern"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.section.constData());
        FixtureTemplate fixture;
        // Identity, name and modes are present so that the checks at the end of loading stay
        // quiet. Without them a missing-element message would replace the one expected here.
        EXPECT_EQ(read(document(identity + "<Name>P</Name>" + modes + c.section), fixture), QString::fromLatin1(c.error));
    }
}

TEST(FixtureTemplateStreamer, WritesTheRootNodeDocumentByteForByte)
{
    // The whole document including indentation, with PLATFORM and MODE as markers for parts cut
    // out below. The version 2.1.0 appears as 2.1, the sub-devices are sorted by key, and the one
    // without a group has no Group attribute. The sample sets no release status, which is written
    // as four question marks; two of them are escaped so that question marks followed by the angle
    // bracket cannot form a trigraph.
    QByteArray const expected = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                           "<?StreamVersion 60?>\n"
                                           "<Fixture>\n"
                                           "    <MetaData>\n"
                                           "        <Author>Ann</Author>\n"
                                           "        <TilesmithVersion>2.1</TilesmithVersion>\n"
                                           "        <Revision>7</Revision>\n"
                                           "        <Md5Sum>abc</Md5Sum>\n"
                                           "        <Timestamp>2026-01-02</Timestamp>\n"
                                           "        <Note>n</Note>\n"
                                           "    </MetaData>\n"
                                           "    <Identity ManufacturerId=\"0x032C\" FamilyId=\"18\" ProductId=\"52\"/>\n"
                                           "    <Name>Panel</Name>\n"
                                           "    <ShortName>P</ShortName>\n"
                                           "    <ExternalEeprom>1</ExternalEeprom>\n"
                                           "    <IcType>MBI5153</IcType>\n"
                                           "    <MaxFrameRate>59.94</MaxFrameRate>\n")
        + "PLATFORM"
        + "    <ReleaseStatus>??\?\?</ReleaseStatus>\n"
          "    <LedType>RGBF</LedType>\n"
          "    <Class Type=\"Root Node\">\n"
          "        <AutoDetect>Yes</AutoDetect>\n"
          "        <PortCount>4</PortCount>\n"
          "        <MaximumDevicesPerPort>12</MaximumDevicesPerPort>\n"
          "        <MaximumPixelsPerPort>65536</MaximumPixelsPerPort>\n"
          "        <SubDevice ManufacturerId=\"0x0010\" FamilyId=\"3\" ProductId=\"4\"/>\n"
          "        <SubDevice ManufacturerId=\"0x032C\" FamilyId=\"19\" ProductId=\"1\" Group=\"2\"/>\n"
          "    </Class>\n"
          "    <OperatingModes>\n"
          "        <OperatingMode>\n"
          "MODE"
          "        </OperatingMode>\n"
          "    </OperatingModes>\n"
          "</Fixture>\n";
    QByteArray actual = written(sample(FixtureClass::RootNode));
    // The platform and the mode's own children are the sub-streamers' bytes, tested with them.
    int const platformStart = actual.indexOf("    <Platform");
    int const platformEnd = actual.indexOf("    <ReleaseStatus>");
    // Stops before the replacement if the platform element is absent, since a position of -1 would
    // give a meaningless range.
    ASSERT_GT(platformStart, 0);
    actual.replace(platformStart, platformEnd - platformStart, "PLATFORM");
    // 16 is the length of the searched text: 15 characters of tag and the line break. The
    // positions are looked up after the platform was replaced because that replacement shifts
    // everything behind it.
    int const modeStart = actual.indexOf("<OperatingMode>\n") + 16;
    // The eight spaces of indentation are part of the search text, so they stay in the output
    // after the marker, as the expected text has them.
    int const modeEnd = actual.indexOf("        </OperatingMode>");
    actual.replace(modeStart, modeEnd - modeStart, "MODE");
    EXPECT_EQ(actual, expected);
}

TEST(FixtureTemplateStreamer, WritesPhysicalPropertiesOnlyWhenNotDefault)
{
    // The sample's values all differ from the defaults, so the first loop expects each of them in
    // the output. The second half sets defaults and expects the same elements to disappear.
    FixtureTemplate fixture = sample(FixtureClass::Fixture);
    QByteArray bytes = written(fixture);
    for (char const* part : {"<ShapeRadius>10.5</ShapeRadius>", "<Luminance>1200</Luminance>",
             "<FrameDelay>3</FrameDelay>", "<LoadPenalty>1.25</LoadPenalty>", "<RotationPenalty>No</RotationPenalty>",
             "<CobAssembly>true</CobAssembly>"}) {
        EXPECT_TRUE(bytes.contains(part)) << part;
    }
    // A fixture must not use the element that holds a subdevice's properties; the subdevice check
    // below expects the opposite.
    EXPECT_FALSE(bytes.contains("CanvasProperties"));
    // The radius itself is not reset here. Changing the shape to a plain rectangle must be enough
    // for it to be left out.
    fixture.setShape(ShapeType::Rectangle);
    // 0xFFFFFFFF is the luminance that is not written. Likewise, a frame delay of 0, a load
    // penalty of 1.0 and a rotation penalty of true are left out.
    fixture.setLuminance(0xFFFFFFFF);
    fixture.setFrameDelay(0);
    fixture.setLoadPenalty(1.0);
    fixture.setRotationPenalty(true);
    bytes = written(fixture);
    for (char const* part : {"ShapeRadius", "Luminance", "FrameDelay", "LoadPenalty", "RotationPenalty"})
        EXPECT_FALSE(bytes.contains(part)) << part;

    // A subdevice's document keeps its physical data under a different element and has neither a
    // platform nor operating modes.
    QByteArray const subdevice = written(sample(FixtureClass::Subdevice));
    EXPECT_TRUE(subdevice.contains("<CanvasProperties>"));
    EXPECT_FALSE(subdevice.contains("<Platform"));
    EXPECT_FALSE(subdevice.contains("<OperatingModes"));
}

TEST(FixtureTemplateStreamer, ReportsEveryBadDocument)
{
    // A body to wrap in a version 60 document, and the exact text the loader should report for it.
    struct Case {
        QByteArray body;
        char const* error;
    };
    // Satisfies the required elements, so that a case built on it fails for the reason it adds.
    QByteArray const named = identity + "<Name>N</Name>" + modes;
    // The class element is left open on purpose; each case adds its own child and the closing tag.
    // The valid port count avoids the missing port count error in cases about other children.
    QByteArray const root = named + "<Class Type=\"Root Node\"><PortCount>2</PortCount>";
    // Left open in the same way, so the cases close it themselves.
    QByteArray const physical = named + "<PhysicalProperties>";
    // Number limits differ by field. A port count of 65536 has zero low 16 bits and is reported as
    // missing, while 4294967296 is past the 32-bit pixel count and is refused as bad. Group
    // 4294967295 is refused because it is the value for no group. Yes and No are case-sensitive. A
    // radius of 5.5 is a valid number but is refused for a module 10 wide and 5 high.
    Case const cases[] = {
        {identity + modes, "<Name> element is missing"},
        {identity + "<Name>N</Name>", "Operating modes are missing"},
        {"<Name>N</Name>" + modes + "<Identity FamilyId=\"1\" ProductId=\"2\"/>",
            "Manufacturer, family and product ID attributes must be specified"},
        {named + "<MaxFrameRate>fast</MaxFrameRate>", "Bad max frame rate value"},
        {named + "<LedType>RGBW</LedType>", "Unknown LED type: RGBW"},
        {named + "<Class Type=\"Tile\"><PortCount>x</PortCount></Class>", "Unrecognised fixture class: Tile"},
        {named + "<Class Type=\"Root Node\"/>", "PortCount is missing"},
        {named + "<Class Type=\"Root Node\"><PortCount>x</PortCount></Class>", "PortCount is missing"},
        {root + "<AutoDetect>yes</AutoDetect></Class>", "Bad auto-detect value"},
        {root + "<MaximumDevicesPerPort>0</MaximumDevicesPerPort></Class>", "Bad maximum device count value"},
        {root + "<MaximumPixelsPerPort>-1</MaximumPixelsPerPort></Class>", "Bad maximum pixel count value"},
        {root + "<MaximumPixelsPerPort>4294967296</MaximumPixelsPerPort></Class>", "Bad maximum pixel count value"},
        {root + "<MaximumDevicesPerPort>many</MaximumDevicesPerPort></Class>", "Bad maximum device count value"},
        {named + "<Class Type=\"Root Node\"><PortCount>65536</PortCount></Class>", "PortCount is missing"},
        {root + "<SubDevice ManufacturerId=\"zz\" FamilyId=\"1\" ProductId=\"1\"/></Class>", "Bad manufacturer ID"},
        {root + "<SubDevice ManufacturerId=\"1\" FamilyId=\"a\" ProductId=\"1\"/></Class>", "Bad family ID"},
        {root + "<SubDevice ManufacturerId=\"1\" FamilyId=\"1\" ProductId=\"b\"/></Class>", "Bad product ID"},
        {root + "<SubDevice ManufacturerId=\"1\" FamilyId=\"1\" ProductId=\"1\" Group=\"4294967295\"/></Class>",
            "Bad group number"},
        {root + "<SubDevice ManufacturerId=\"1\" FamilyId=\"1\"/></Class>",
            "Manufacturer, family and product ID attributes for sub-fixture must be specified"},
        {root + "<SubDevice ManufacturerId=\"1\" FamilyId=\"1\" ProductId=\"1\" Group=\"1\"/>"
                "<SubDevice ManufacturerId=\"1\" FamilyId=\"1\" ProductId=\"1\" Group=\"2\"/></Class>",
            "Duplicate sub-fixture found with a different group number"},
        {physical + "<Shape>Circle</Shape></PhysicalProperties>", "Bad shape value"},
        {physical + "<ShapeOrientation>Up</ShapeOrientation></PhysicalProperties>", "Bad orientation value"},
        {physical + "<ShapeRadius>r</ShapeRadius></PhysicalProperties>", "Bad radius value"},
        {physical + "<Dimensions><HorizontalPixels>8</HorizontalPixels><VerticalPixels>8</VerticalPixels>"
                    "<Width>10</Width><Height>5</Height></Dimensions><ShapeRadius>5.5</ShapeRadius></PhysicalProperties>",
            "Bad radius value"},
        {physical + "<Luminance>bright</Luminance></PhysicalProperties>", "Bad luminance value"},
        {physical + "<FrameDelay>-</FrameDelay></PhysicalProperties>", "Bad frame delay value"},
        {physical + "<LoadPenalty>heavy</LoadPenalty></PhysicalProperties>", "Bad load penalty value"},
        {physical + "<RotationPenalty>no</RotationPenalty></PhysicalProperties>", "Bad rotation penalty value"},
        // The end-of-read checks run after an earlier failure; the last text raised wins.
        {"<MaxFrameRate>x</MaxFrameRate>", "<Name> element is missing"},
        {named + "<Name><b/></Name>", "Expected character data."},
        {named + "<Name>unclosed", "Opening and ending tag mismatch."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        FixtureTemplate fixture;
        // The full text is compared, so rewording a loader message means changing the case as
        // well.
        EXPECT_EQ(read(document(c.body), fixture), QString::fromUtf8(c.error));
    }
}

TEST(FixtureTemplateStreamer, AppliesTheReadingRulesOfOlderVersions)
{
    // Holds a whole document, not just a body, because the version and the root attributes vary.
    // The key, mode count and assembly flag are checked after failed loads too.
    struct Case {
        QByteArray document;
        char const* key;
        std::size_t modes;
        bool cob;
        char const* error;
    };
    // Has a name but no identity, unlike the fragment of the same name in the test above. This
    // lets a case show where the key comes from.
    QByteArray const named = "<Name>N</Name>";
    // A document without the version instruction counts as version 0. Its root attributes 0x10, 2
    // and 3 give the key 00100203, and one mode read plus the appended normal mode gives two. With
    // the product missing, no key is formed and no mode is appended. An Identity element makes up
    // for incomplete root attributes. The assembly flag inside the class element is taken at
    // version 57 but not at 50 or 58.
    Case const cases[] = {
        // Version 0: the identity may come from the root, and the normal mode is always appended.
        {"<Fixture ManufacturerId=\"0x10\" FamilyId=\"2\" ProductId=\"3\">" + named + modes + "</Fixture>", "00100203",
            2, false, ""},
        {"<Fixture ManufacturerId=\"0x10\" FamilyId=\"2\">" + named + "</Fixture>", "ffffffff", 0, false,
            "Manufacturer, family and product ID attributes must be specified"},
        {"<Fixture ManufacturerId=\"0x10\">" + identity + named + "</Fixture>", "032c1234", 1, false, ""},
        {document("<CobAssembly/>" + named + "<Class Type=\"Fixture\"><CobAssembly>true</CobAssembly></Class>", "50"),
            "ffffffff", 1, false, ""},
        {document(named + modes + "<Class Type=\"Fixture\"><CobAssembly>true</CobAssembly></Class>", "57"), "ffffffff", 1,
            true, ""},
        {document(named + modes + "<Class Type=\"Fixture\"><CobAssembly>true</CobAssembly></Class>", "58"), "ffffffff",
            1, false, ""},
        // From version 2 the root's identity attributes are ignored, but a bad one is still an error.
        {document(named + modes).replace("<Fixture>", "<Fixture ManufacturerId=\"1\" FamilyId=\"1\" ProductId=\"1\">"),
            "ffffffff", 1, false, ""},
        // A bad root attribute stops the read; the end-of-read checks then report what is missing.
        {document(named + modes).replace("<Fixture>", "<Fixture FamilyId=\"x\">"), "ffffffff", 0, false,
            "<Name> element is missing"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        FixtureTemplate fixture;
        QString const error = read(c.document, fixture);
        EXPECT_EQ(error, QString::fromUtf8(c.error));
        // ffffffff is the key of a template that was never given an identity.
        EXPECT_EQ(fixture.key().toHexString(), QString::fromUtf8(c.key));
        EXPECT_EQ(fixture.operatingModes().size(), c.modes);
        EXPECT_EQ(fixture.cobAssembly(), c.cob);
    }
}

TEST(FixtureTemplateStreamer, ReadsLeniently)
{
    FixtureTemplate fixture;
    // Set to the opposite of what the document says, so that the check below can tell whether the
    // element was ignored or read.
    fixture.setReleaseStatus(ReleaseStatus::Public);
    // Collects input that is odd but must not fail: tags in other letter cases, a note nested in
    // an unknown element, a name given twice, a revision that is not a number, root node children
    // in a plain fixture, and no identity at all. The incomplete sub-device would be an error in a
    // root node.
    QByteArray const body = "<metadata><Author>A</Author><Extra><note>deep</note></Extra><Revision>x</Revision></metadata>"
                            "<NAME>first</NAME><Name>second</Name><ReleaseStatus>Private</ReleaseStatus>"
                            "<Class Type=\"Fixture\"><PortCount>9</PortCount><SubDevice ManufacturerId=\"1\"/></Class>"
                            "<PhysicalProperties><LoadPenalty>0.5</LoadPenalty><CobAssembly>TRUE</CobAssembly>"
                            "<Unknown><a/></Unknown></PhysicalProperties><IcType>none</IcType>"
                            + modes;
    EXPECT_EQ(read(document(body), fixture), QString());
    EXPECT_EQ(fixture.metaData().author, "A");
    EXPECT_EQ(fixture.metaData().note, "deep");
    // An unreadable revision becomes 0 without an error, in contrast to fields such as the frame
    // rate.
    EXPECT_EQ(fixture.metaData().revision, 0);
    EXPECT_EQ(fixture.metaData().md5Sum, "");
    // Tag names match without regard to case, so both elements are names and the later one wins.
    EXPECT_EQ(fixture.name(), "second");
    EXPECT_EQ(fixture.releaseStatus(), ReleaseStatus::Public);
    // The port count of 9 belongs to a root node. For a plain fixture it is passed over and the
    // default stays.
    EXPECT_EQ(fixture.portCount(), 0);
    EXPECT_TRUE(fixture.supportedSubDevices().empty());
    EXPECT_EQ(fixture.loadPenalty(), 0.5);
    // The value is compared case-sensitively: true sets the flag elsewhere in these tests, TRUE
    // does not, and no error is raised.
    EXPECT_FALSE(fixture.cobAssembly());
    // An unknown chip name is accepted and stored as -1.
    EXPECT_EQ(int(fixture.icType()), -1);
    EXPECT_EQ(fixture.key().toHexString(), "ffffffff");

    // Port limits keep their low bits; a sub-device repeated with its own group is accepted.
    FixtureTemplate rootNode;
    // The family id keeps its low byte: 258 is 0x102 and becomes 0x02, which gives the key
    // 00100203 expected below. The lower-case attribute name is accepted too.
    QByteArray const sub = "<SubDevice ManufacturerId=\"0x10\" familyid=\"258\" ProductId=\"3\"/>";
    EXPECT_EQ(read(document("<Name>R</Name>" + modes + "<Class type=\"Root Node\"><PortCount>65537</PortCount>"
                            "<MaximumDevicesPerPort>65538</MaximumDevicesPerPort><AutoDetect>No</AutoDetect>"
                            + sub + sub + "</Class>"),
                  rootNode),
        QString());
    // The port limits keep 16 bits: 65537 minus 65536 is 1, and 65538 becomes 2 in the same way.
    EXPECT_EQ(rootNode.portCount(), 1);
    EXPECT_EQ(rootNode.maximumDevicesPerPort(), 2);
    EXPECT_FALSE(rootNode.autoDetect());
    // The element appears twice without a group, so both agree and collapse into one entry.
    // Differing groups for the same key would be an error.
    ASSERT_EQ(rootNode.supportedSubDevices().size(), 1u);
    EXPECT_EQ(rootNode.supportedSubDevices().begin()->first.toHexString(), "00100203");
    EXPECT_EQ(rootNode.supportedSubDevices().begin()->second, 0xFFFFFFFFu);
}

TEST(FixtureTemplateStreamer, SaveReportsAWriteFailure)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer is opened for reading only, so each write to it fails. Saving must notice this
    // and return false, although the template itself is valid.
    buffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(makeStreamer().save(&buffer, sample(FixtureClass::Fixture)));
}

} // namespace

// Covers the gain section in three steps: its exact output, its round trip, and its reading rules.
// The helpers of the unnamed namespace closed above remain visible in this source file.
TEST(FixtureTemplateStreamer, ReadsAndWritesCurrentGains)
{
    FixtureTemplate fixture = sample(FixtureClass::Fixture);
    fixture.setGainControl(FixtureTemplate::GainControl::Single);
    fixture.setDefaultCurrentGain(7);
    // Added in the order 3, 1 and expected in the order 1, 3, as the settings are kept sorted by
    // register value.
    fixture.addGainSetting(3, QStringLiteral("Low"));
    fixture.addGainSetting(1, QStringLiteral("Lowest"));
    QByteArray const bytes = QString::fromUtf8(written(fixture)).remove(QRegularExpression(QStringLiteral("\\n *"))).toUtf8();
    // Matching the end of the document also shows that the gain section is the last one before the
    // closing root tag.
    EXPECT_TRUE(bytes.endsWith("<CurrentGains><DefaultCurrentGain>7</DefaultCurrentGain><GainControl>single</GainControl>"
                               "<Settings><Setting registervalue=\"1\" display=\"Lowest\"/>"
                               "<Setting registervalue=\"3\" display=\"Low\"/></Settings></CurrentGains></Fixture>"))
        << bytes.constData();
    FixtureTemplate copy;
    EXPECT_EQ(read(written(fixture), copy), QString());
    EXPECT_EQ(copy.gainControl(), FixtureTemplate::GainControl::Single);
    EXPECT_EQ(copy.defaultCurrentGain(), 7);
    EXPECT_EQ(copy.gainSettings(), fixture.gainSettings());
    FixtureTemplate completed = fixture;
    FixtureTemplateStreamer::addRequiredDefaults(completed);
    // The gain section must not disturb completion: the loaded copy writes the same bytes as the
    // original completed directly.
    EXPECT_TRUE(written(copy) == written(completed));
    // The unmodified sample has no gain data, and then the section is left out altogether.
    EXPECT_FALSE(written(sample(FixtureClass::Fixture)).contains("<CurrentGains"));

    // The expected values are checked for failing sections too. In those cases they are the
    // defaults: gain 0, no control and no settings.
    struct Case {
        QByteArray section;
        int defaultGain;
        FixtureTemplate::GainControl control;
        // Keyed by an 8-bit register value, so keys range from 0 to 255.
        std::map<quint8, QString> settings;
        char const* error;
    };
    // Numbers keep their low byte: 300 minus 256 is 44, for the default gain and for a register
    // alike. A setting without a register value gets 255, and a repeated register keeps the later
    // text. Tag and attribute names ignore case but the control value does not, so Single is
    // refused where single is written. The value 4294967295 is refused instead of cut down, and
    // the valid setting after it is not stored.
    Case const cases[] = {
        {"<CurrentGains><DEFAULTCURRENTGAIN>300</DEFAULTCURRENTGAIN><!-- c --> <gaincontrol>individual</gaincontrol>"
         "<Settings><Setting registervalue=\"300\" display=\"A\"/><Setting display=\"B\"><x/></Setting>"
         "<Setting RegisterValue=\"5\" display=\"C\"/><Setting registervalue=\"5\" display=\"D\"/><Other/></Settings>"
         "</CurrentGains>",
            44, FixtureTemplate::GainControl::Individual, {{44, "A"}, {255, "B"}, {5, "D"}}, ""},
        {"<CurrentGains><DefaultCurrentGain>x</DefaultCurrentGain></CurrentGains>", 0,
            FixtureTemplate::GainControl::None, {}, "Bad default current gain value"},
        {"<CurrentGains><GainControl>Single</GainControl></CurrentGains>", 0, FixtureTemplate::GainControl::None, {},
            "Bad gain control type value"},
        {"<CurrentGains><Gain>1</Gain></CurrentGains>", 0, FixtureTemplate::GainControl::None, {}, "Unknown tag: gain"},
        {"<CurrentGains><Settings><Setting registervalue=\"4294967295\"/><Setting registervalue=\"2\"/></Settings>"
         "</CurrentGains>",
            0, FixtureTemplate::GainControl::None, {}, "Bad register value"},
        {"<CurrentGains><Settings><Setting registervalue=\"two\"/></Settings></CurrentGains>", 0,
            FixtureTemplate::GainControl::None, {}, "Bad register value"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.section.constData());
        FixtureTemplate target;
        EXPECT_EQ(read(document(identity + "<Name>P</Name>" + modes + c.section), target), QString::fromLatin1(c.error));
        EXPECT_EQ(target.defaultCurrentGain(), c.defaultGain);
        EXPECT_EQ(target.gainControl(), c.control);
        EXPECT_EQ(target.gainSettings(), c.settings);
    }
    // A control value outside the known ones gives a fixed placeholder text instead of failing.
    EXPECT_EQ(gainControlStr(7), QStringLiteral("????"));
}

namespace {

// Overload for the parameter tables, which are plain lists, so that they can be compared with the
// PIDs of a template.
std::vector<PID> pidsOf(std::list<Parameter> const& list)
{
    std::vector<PID> pids;
    for (Parameter const& parameter : list)
        pids.push_back(parameter.pid());
    return pids;
}

// The second vector must not be the first one itself, because inserting a vector's own range into
// it is undefined.
void append(std::vector<PID>& to, std::vector<PID> const& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

// Builds the smallest declaration the tests need. The PID is passed as text so that decimal and
// hexadecimal spellings both reach the loader; a size other than 1 marks a declared parameter so
// it can be told from a generated one.
QByteArray parameter(char const* pid, int size = 1)
{
    return "<Parameter Pid=\"" + QByteArray(pid) + "\"><Size>" + QByteArray::number(size) + "</Size></Parameter>";
}

} // namespace

// Each completion step puts what is missing in front, so the class's
// parameters come first, then the adjustment parameters, then those of
// colour correction, then the declared ones in document order; the external
// EEPROM parameter comes last. A PID already present is not added again.
TEST(FixtureTemplateCompletion, PutsTheGeneratedParametersAheadInStepOrder)
{
    // Switches on the parts that generate parameters: the external EEPROM, a module layout of one
    // by one, and colour correction. Parameters 7 and 100 are also declared, with sizes of their
    // own, to show that completion leaves them where the document puts them.
    QByteArray const body = identity + "<Name>P</Name>" + modes + "<ExternalEeprom>1</ExternalEeprom>"
        + "<PhysicalProperties><Dimensions><HorizontalPixels>8</HorizontalPixels><VerticalPixels>8</VerticalPixels>"
          "<Width>10</Width><Height>10</Height><HorizontalLdms>1</HorizontalLdms><VerticalLdms>1</VerticalLdms>"
          "</Dimensions></PhysicalProperties>"
          "<Capabilities><Capability>ColourCorrection</Capability></Capabilities>"
          "<Parameters>"
        + parameter("0x7ABC") + parameter("7", 2) + parameter("100", 3) + "</Parameters>";
    FixtureTemplate fixture;
    ASSERT_EQ(read(document(body), fixture), QString());
    // The expected list below is built for a one by one layout, so there is no point in going on
    // with another one.
    ASSERT_EQ(fixture.horizontalLdms(), 1);

    // These 16 entries come from the fixture class's table. PID 7 is absent because the document
    // declares it; it appears among the declared ones further down.
    std::vector<PID> expected{PID(1), PID(3), PID(2), PID(4), PID(5), PID(8), PID(15), PID(16), PID(17), PID(18),
        PID(0xA500), PID(0xA501), PID(0xAA41), PID(0xA102), PID(0x7FFF), PID(28)};
    // The seam edges of one module, then its copies of any adjustment templates.
    append(expected, pidsOf(FixtureTemplate::ivraParameters(1, 1)));
    // The colour correction group. PID 100 would belong to it but is declared in the document, so
    // it too is found at the end.
    append(expected, {PID(101), PID(102), PID(201), PID(202), PID(203), PID(200), PID(500), PID(501), PID(590)});
    append(expected, {PID(0x7ABC), PID(7), PID(100), PID(0xA200)});
    EXPECT_EQ(pidsOf(fixture), expected);
    // The part at index 16 was taken from the same function that completion may draw on, so it
    // would follow a change there unnoticed. Its first four entries are therefore spelled out:
    // PIDs 510 and 511, each with instances 0 and 1.
    EXPECT_EQ(std::vector<PID>(expected.begin() + 16, expected.begin() + 20),
        (std::vector<PID>{PID(510, 0), PID(510, 1), PID(511, 0), PID(511, 1)}));

    // The declared ones keep their own definition; the added EEPROM register is fixed.
    EXPECT_EQ(fixture.parameter(PID(7))->size(), 2);
    EXPECT_EQ(fixture.parameter(PID(100))->size(), 3);
    // The EEPROM parameter is the last entry because it is appended, while the other generated
    // ones are put in front.
    Parameter const& eeprom = fixture.parameters().entries().back();
    EXPECT_EQ(eeprom.size(), 32);
    EXPECT_EQ(eeprom.access(), Parameter::ReadOnly);
    EXPECT_EQ(eeprom.type(), Parameter::String);
    EXPECT_EQ(eeprom.unit(), Parameter::Dimensionless);
    EXPECT_EQ(eeprom.properties(), Parameter::Cacheable | Parameter::Custom);
    EXPECT_EQ(eeprom.scope(), ScopeType::All);
}

TEST(FixtureTemplateCompletion, AddsTheRequiredParametersOfEachClass)
{
    struct Case {
        FixtureClass fixtureClass;
        QByteArray classElement;
    };
    // The class element alone selects the table. The root node needs a port count, since loading
    // fails without one.
    Case const cases[] = {
        {FixtureClass::Fixture, "<Class Type=\"Fixture\"/>"},
        {FixtureClass::RootNode, "<Class Type=\"Root Node\"><PortCount>1</PortCount></Class>"},
        {FixtureClass::Subdevice, "<Class Type=\"Subdevice\"/>"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.fixtureClass));
        FixtureTemplate fixture;
        ASSERT_EQ(read(document(identity + "<Name>P</Name>" + modes + c.classElement), fixture), QString());
        std::list<Parameter> const& required = FixtureTemplate::requiredParameters(c.fixtureClass);
        // No capabilities and no external EEPROM are given, so the parameters must be exactly the
        // class's table in its order.
        EXPECT_EQ(pidsOf(fixture), pidsOf(required));
        // The added entries are copies of the table's rows.
        auto row = required.begin();
        for (Parameter const& added : fixture.parameters().entries()) {
            EXPECT_EQ(added.size(), row->size());
            EXPECT_EQ(added.access(), row->access());
            EXPECT_EQ(added.properties(), row->properties());
            // A copied row carries no name of its own, so it is shown under the name that goes
            // with its PID.
            EXPECT_TRUE(added.ownName().isEmpty());
            ++row;
        }
    }

    // Templates of the classes that no document names are completed from their tables as well.
    for (FixtureClass const fixtureClass : {FixtureClass::DistributionUnit, FixtureClass(4)}) {
        SCOPED_TRACE(int(fixtureClass));
        FixtureTemplate fixture;
        fixture.setFixtureClass(fixtureClass);
        FixtureTemplateStreamer::addRequiredDefaults(fixture);
        EXPECT_EQ(pidsOf(fixture), pidsOf(FixtureTemplate::requiredParameters(fixtureClass)));
    }
    // The comparison above uses the table on both sides and would pass with rows missing. The
    // fixed count catches a changed table.
    EXPECT_EQ(FixtureTemplate::requiredParameters(FixtureClass::DistributionUnit).size(), 31u);

    // Without the colour-correction capability neither its parameters nor the adjustment ones are added.
    FixtureTemplate plain;
    // A default template has no capabilities, so completion stops at the class's table. PIDs 100
    // and 510 stand for the two optional groups, and 0xA200 for the external EEPROM.
    FixtureTemplateStreamer::addRequiredDefaults(plain);
    EXPECT_EQ(plain.parameter(PID(100)), nullptr);
    EXPECT_EQ(plain.parameter(PID(510)), nullptr);
    EXPECT_EQ(plain.parameter(PID(0xA200)), nullptr);
}

TEST(FixtureTemplateCompletion, AddsOnlyWhatIsMissing)
{
    // A listed parameter whose PID the template already has is left out; the others keep the list's order.
    auto const make = [](PID const& pid, unsigned char size) {
        return Parameter(pid, size, Parameter::ReadOnly, Parameter::UnsignedInt, Parameter::Dimensionless,
            Parameter::Cacheable, ScopeType::All);
    };
    // Starts with 9 and 2, both of size 1, while the list offers 1, 2 and 3 with size 4. PID 2 is
    // skipped; 1 and 3 go in front as a block, giving 1, 3, 9, 2.
    FixtureTemplate fixture;
    fixture.addParameter(make(PID(9), 1), false);
    fixture.addParameter(make(PID(2), 1), false);
    FixtureTemplateStreamer::addMissingParameters({make(PID(1), 4), make(PID(2), 4), make(PID(3), 4)}, fixture);
    EXPECT_EQ(pidsOf(fixture), (std::vector<PID>{PID(1), PID(3), PID(9), PID(2)}));
    // Size 1 shows that the existing entry was kept and not replaced by the one offered.
    EXPECT_EQ(fixture.parameter(PID(2))->size(), 1);

    // The external EEPROM parameter already declared by the document stays the only one of its PID.
    FixtureTemplate eeprom;
    // The declared size 16 differs from the 32 of the generated parameter, so the size tells which
    // definition survived.
    ASSERT_EQ(read(document(identity + "<Name>P</Name>" + modes + "<ExternalEeprom>1</ExternalEeprom><Parameters>"
                       + parameter("0xA200", 16) + parameter("0x7ABC") + "</Parameters>"),
                  eeprom),
        QString());
    std::vector<PID> const pids = pidsOf(eeprom);
    EXPECT_EQ(std::count(pids.begin(), pids.end(), PID(0xA200)), 1);
    // Nothing was appended behind the declared parameters, which is where a generated EEPROM entry
    // would have gone.
    EXPECT_EQ(pids.back(), PID(0x7ABC));
    EXPECT_EQ(eeprom.parameter(PID(0xA200))->size(), 16);
}

TEST(FixtureTemplateCompletion, SetsTheRequiredTestPatterns)
{
    FixtureTemplate fixture;
    ASSERT_EQ(read(document(identity + "<Name>P</Name>" + modes
                       + "<TestPatterns><TestPattern Id=\"40\" Name=\"Stripes\"/></TestPatterns>"),
                  fixture),
        QString());
    FixtureTemplate::TestPatternMap expected = FixtureTemplate::requiredTestPatterns();
    // Fixes the number of built-in patterns, because the rest of the expectation is taken from the
    // same table.
    ASSERT_EQ(expected.size(), 6u);
    expected[40] = QStringLiteral("Stripes");
    EXPECT_EQ(fixture.testPatterns(), expected);

    // A built-in id in a document is refused, and completion still gives it its own name.
    FixtureTemplate builtIn;
    // The document is refused, yet the template holds the built-in patterns afterwards: completion
    // also runs when loading has reported an error.
    EXPECT_EQ(read(document(identity + "<Name>P</Name>" + modes
                       + "<TestPatterns><TestPattern Id=\"3\" Name=\"Mine\"/></TestPatterns>"),
                  builtIn),
        QStringLiteral("Test pattern 3 is a built-in pattern"));
    EXPECT_EQ(builtIn.testPatterns().at(3), QStringLiteral("Red"));

    FixtureTemplate renamed;
    // Adding a pattern in code does not refuse a built-in id as the loader does. Completion has to
    // overwrite the name, not merely fill gaps as it does for parameters.
    renamed.addTestPattern(1, QStringLiteral("Mine"));
    FixtureTemplateStreamer::addRequiredTestPatterns(renamed);
    EXPECT_EQ(renamed.testPatterns(), FixtureTemplate::requiredTestPatterns());
}

// The reader refuses the reserved ids and completion puts the required ones
// back, so the writer leaves them out.
TEST(FixtureTemplateCompletion, WritesOnlyTestPatternsADocumentCanName)
{
    struct Case {
        std::vector<TestPatternId> ids;
        char const* section;
    };
    // The ids sit on both sides of the limits: 31 and 255 are left out, 32 and 254 are written.
    // When nothing but built-in ids is present, the section itself is missing, which the empty
    // text stands for.
    Case const cases[] = {
        {{0, 5, 31, 32, 254, 255}, "<TestPatterns><TestPattern Id=\"32\" Name=\"T\"/><TestPattern Id=\"254\" Name=\"T\"/>"
                                   "</TestPatterns>"},
        {{0, 1, 2, 3, 4, 5}, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.section);
        // The sample has no patterns and is not completed, so the section can hold nothing beyond
        // the ids of the case.
        FixtureTemplate fixture = sample(FixtureClass::Fixture);
        for (TestPatternId id : c.ids)
            fixture.addTestPattern(id, QStringLiteral("T"));
        QByteArray const bytes = QString::fromUtf8(written(fixture)).remove(QRegularExpression(QStringLiteral("\\n *"))).toUtf8();
        int const start = bytes.indexOf("<TestPatterns");
        int const end = bytes.indexOf("</TestPatterns>");
        // 15 is the length of the closing tag, so the cut includes it. A missing section gives a
        // null byte array, which compares equal to the empty text of the second case.
        EXPECT_EQ(start < 0 ? QByteArray() : bytes.mid(start, end + 15 - start), QByteArray(c.section));
    }
}
