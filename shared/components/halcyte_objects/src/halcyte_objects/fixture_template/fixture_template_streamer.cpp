/*
 * Converts a fixture template between its XML document and a FixtureTemplate object. On reading,
 * parse looks each child element up by name and hands it to a small handler, which consumes the
 * element and either stores a value or raises an error on the reader. That error state is the only
 * failure signal the handlers share, so they test it before trusting text they have read. When the
 * elements are done, parse checks the whole and completes it with the required defaults. On
 * writing, write emits the sections in a fixed order, which matters because some handlers depend
 * on values read earlier in the document.
 */
#include "fixture_template_streamer.h"

#include <halcyte_objects/data_model/operating_mode_entry.h>
#include <halcyte_objects/hardware/driver_chip.h>
#include <halcyte_objects/hardware/led_colour.h>
#include <halcyte_objects/misc_streamers/capabilities_xml_streamer.h>
#include <halcyte_objects/misc_streamers/col_cal_entry_xml_streamer.h>
#include <halcyte_objects/misc_streamers/dimensions_xml_streamer.h>
#include <halcyte_objects/misc_streamers/fan_control_setting_entry_xml_streamer.h>
#include <halcyte_objects/misc_streamers/fix_template_key_streamer.h>
#include <halcyte_objects/misc_streamers/operating_mode_entry_xml_streamer.h>
#include <halcyte_objects/misc_streamers/parameter_xml_streamer.h>
#include <halcyte_objects/misc_streamers/platform_key_streamer.h>
#include <halcyte_objects/misc_streamers/test_pattern_xml_streamer.h>
#include <halcyte_objects/misc_streamers/topology_links_xml_streamer.h>

#include <gorvik_core/bound_member_func.h>

#include <QCoreApplication>

#include <algorithm>

using Gorvik::Detail::BoundMemberFunc;

namespace {

// The context name and the literal together are the lookup key for translations, so rewording a
// message here loses its translation until the catalogue follows.
QString templateText(char const* text)
{
    return QCoreApplication::translate("FixtureTemplateStreamer", text);
}

// Leaves the reader on the element's end tag. A nested element raises an error and cuts the text
// short, which is why callers test hasError before they use the result.
QString textOf(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

// An unsigned number in C notation (0x hexadecimal, leading 0 octal).
qulonglong cNumber(QString const& text, bool* ok)
{
    // Base 0 takes the base from the prefix: "0x10" gives 16, "010" gives 8 and "10" gives 10.
    // Text that is no number gives 0 with ok set to false.
    return text.toULongLong(ok, 0);
}

QString hexManufacturer(quint16 id)
{
    // Upper-casing the digits also turns the prefix into 0X, so the prefix is put back afterwards;
    // no hexadecimal digit is an X, so nothing else is touched. An id of 171 goes through 0x00ab
    // and 0X00AB to 0x00AB.
    return QStringLiteral("0x%1").arg(id, 4, 16, QLatin1Char('0')).toUpper().replace(QLatin1String("0X"),
        QLatin1String("0x"));
}

// An all-ones field means that the field was not given. One such field makes the key incomplete,
// while zero counts as a given value.
bool keyComplete(FixTemplateKey const& key)
{
    return key.manufacturerId != 0xFFFF && key.familyId != 0xFF && key.productId != 0xFF;
}

// Lists the classes a document may name. Any other value that the text conversion returns makes
// parseClass refuse the document.
bool isClassText(FixtureClass value)
{
    return value == FixtureClass::Fixture || value == FixtureClass::RootNode || value == FixtureClass::Subdevice;
}

// Ids up to 31 belong to the built-in patterns and 255 means no pattern: a
// document can name neither, and completion puts the required built-in ones
// back when the document is read.
bool isNameablePattern(TestPatternId id)
{
    // The lowest id that passes is 32, and 254 is the highest that passes and still fits the
    // single byte the writer casts to.
    return id > 31 && id != 255;
}

// In this one version the Class section may hold CobAssembly too; parsePhysicalProperties accepts
// the element in every version.
constexpr unsigned int cobInClassVersion = 57;
// Up to and including this version the key may come from the root element's attributes instead of
// an Identity element.
constexpr unsigned int lastIdentityAttributeVersion = 1;
// Up to and including this version the normal operating mode goes without saying in the document,
// so parse adds it.
constexpr unsigned int lastImplicitNormalModeVersion = 50;

} // namespace

// The scope is passed on to the parameter and calibration streamers, both for reading and for
// writing.
FixtureTemplateStreamer::FixtureTemplateStreamer(
    unsigned int streamVersion, QXmlStreamReader::ReadElementTextBehaviour unknownElementMode, ScopeType scope)
    : HalcyteXmlStreamer<FixtureTemplate>(streamVersion, unknownElementMode)
    , m_scope(scope)
{
}

// Expects the reader on the template's start tag. Values the document leaves out stay as the
// template had them, and operating modes and fan settings are appended to those present, so pass a
// new template for a faithful read. Nothing is returned: the caller must ask the reader for an
// error, and after one the template may be partly filled.
void FixtureTemplateStreamer::parse(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    // The attribute table below writes into this local by reference, so it has to be declared
    // first and outlive parseAttributes. The attributes are parsed in every version but used only
    // for the oldest streams.
    FixTemplateKey rootKey;
    AttributeParserMap const attributes{
        {QStringLiteral("ManufacturerId"),
            [&rootKey](QXmlStreamAttribute const& attribute, FixtureTemplate&) {
                bool ok = false;
                qulonglong const id = cNumber(attribute.value().toString(), &ok);
                // Unreadable text becomes 0 and not the all-ones mark, so keyComplete still counts
                // the field as given.
                rootKey.manufacturerId = ok ? quint16(id & 0xFFFF) : 0;
            }},
        {QStringLiteral("FamilyId"), makeAttributeParser(rootKey.familyId)},
        {QStringLiteral("ProductId"), makeAttributeParser(rootKey.productId)},
    };

    ElementParserMap const elements{
        {QStringLiteral("MetaData"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseMetaData)},
        {QStringLiteral("Identity"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseIdentity)},
        {QStringLiteral("Name"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseName)},
        {QStringLiteral("ShortName"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseShortName)},
        {QStringLiteral("ExternalEeprom"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseExternalEeprom)},
        {QStringLiteral("Platform"), BoundMemberFunc(this, &FixtureTemplateStreamer::parsePlatform)},
        {QStringLiteral("Class"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseClass)},
        {QStringLiteral("IcType"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseIcType)},
        {QStringLiteral("MaxFrameRate"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseMaxFrameRate)},
        {QStringLiteral("PhysicalProperties"),
            BoundMemberFunc(this, &FixtureTemplateStreamer::parsePhysicalProperties)},
        {QStringLiteral("CanvasProperties"),
            [this](QXmlStreamReader& r, FixtureTemplate& target) {
                // The links are copied out, parsed into and set back, so the streamer starts from
                // what the template already holds.
                TopologyLinks links = target.topologyLinks();
                TopologyLinksXmlStreamer(getStreamVersion()).parse(r, links);
                target.setTopologyLinks(links);
            }},
        {QStringLiteral("Capabilities"),
            [this](QXmlStreamReader& r, FixtureTemplate& target) {
                // An unknown child holding elements fails the read rather than losing bits silently.
                unsigned int bits = target.capabilities();
                CapabilitiesXmlStreamer(getStreamVersion(), QXmlStreamReader::ErrorOnUnexpectedElement).parse(r, bits);
                target.setCapabilities(bits);
            }},
        {QStringLiteral("Parameters"),
            makeCollectionParser(ParameterXmlStreamer(getStreamVersion(), m_scope, {}), &addParameter,
                QStringLiteral("Parameter"))},
        {QStringLiteral("ColourCalibrations"),
            makeCollectionParser(ColCalEntryXmlStreamer(getStreamVersion(), m_scope), &addColourCalibration,
                QStringLiteral("ColourCalibration"))},
        {QStringLiteral("TestPatterns"),
            makeCollectionParser(TestPatternXmlStreamer(getStreamVersion()), &addTestPattern, QStringLiteral("TestPattern"))},
        {QStringLiteral("OperatingModes"),
            makeCollectionParser(OperatingModeEntryXmlStreamer(getStreamVersion()), &addOperatingMode,
                QStringLiteral("OperatingMode"))},
        {QStringLiteral("FanControlSettings"),
            makeCollectionParser(FanControlSettingEntryXmlStreamer(getStreamVersion()), &addFanControlSetting,
                QStringLiteral("FanControlSetting"))},
        {QStringLiteral("CurrentGains"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseCurrentGains)},
        {QStringLiteral("LedType"),
            [](QXmlStreamReader& r, FixtureTemplate& target) {
                QString const text = textOf(r);
                // Tested before the conversion, because raising the unknown-type error on cut-off
                // text would replace the message of the real failure.
                if (r.hasError())
                    return;
                if (auto const type = strToLedType(text))
                    target.setLedType(*type);
                else
                    r.raiseError(templateText("Unknown LED type: %1").arg(text));
            }},
    };

    // The attributes must be taken first: they belong to the start tag the reader stands on, and
    // parseElements moves it forward.
    parseAttributes(reader, fixture, attributes);
    parseElements(reader, fixture, elements);

    // These checks run even after an earlier failure; the last text raised is the one reported.
    if (getStreamVersion() <= lastIdentityAttributeVersion && !keyComplete(fixture.key())) {
        // A complete key from an Identity element wins; the root attributes count only when there
        // was none. If they are incomplete too, parse leaves at once and the template gets no
        // defaults.
        if (!keyComplete(rootKey)) {
            reader.raiseError(templateText("Manufacturer, family and product ID attributes must be specified"));
            return;
        }
        fixture.setKey(rootKey);
    }
    // The normal mode goes behind the modes the document lists: a version 50 document with two
    // modes ends with three, a version 51 document with two keeps two. It has to happen before the
    // check for missing modes, which an old document without a mode list would otherwise fail.
    if (getStreamVersion() <= lastImplicitNormalModeVersion) {
        std::vector<OperatingModeEntry> modes = fixture.operatingModes();
        modes.push_back(OperatingModeEntry::normalMode);
        fixture.setOperatingModes(modes);
    }
    // Sub-device templates are written without operating modes, so they need none to read back.
    if (fixture.operatingModes().empty() && fixture.fixtureClass() != FixtureClass::Subdevice)
        reader.raiseError(templateText("Operating modes are missing"));
    // An empty Name element counts as missing too. A document that lacks both its modes and its
    // name reports the name, since this check comes second.
    if (fixture.name().isEmpty())
        reader.raiseError(templateText("<Name> element is missing"));
    // Must come last: what is added depends on the class, the capabilities, the LDM counts and the
    // external EEPROM flag, and the document can set these in any section.
    addRequiredDefaults(fixture);
}

// The class decides which sections appear. A root node has no physical properties or calibrations;
// a sub-device has no platform, operating modes or fan settings, but is the only class written
// with topology links. Other optional sections are left out when they hold nothing to write.
void FixtureTemplateStreamer::write(QXmlStreamWriter& writer, FixtureTemplate const& fixture)
{
    FixtureClass const fixtureClass = fixture.fixtureClass();
    writer.writeStartElement(QStringLiteral("Fixture"));

    FixtureTemplate::MetaData const& meta = fixture.metaData();
    writer.writeStartElement(QStringLiteral("MetaData"));
    writer.writeTextElement(QStringLiteral("Author"), meta.author);
    writer.writeTextElement(QStringLiteral("TilesmithVersion"), meta.toolVersion.toString(false));
    writer.writeTextElement(QStringLiteral("Revision"), QString::number(meta.revision));
    writer.writeTextElement(QStringLiteral("Md5Sum"), meta.md5Sum);
    writer.writeTextElement(QStringLiteral("Timestamp"), meta.timestamp);
    writer.writeTextElement(QStringLiteral("Note"), meta.note);
    writer.writeEndElement();

    // A template read from a document without "Identity" has no key; written
    // with its all-ones fields it would be refused when read back, so such a
    // template is written without the element, as it was read.
    if (keyComplete(fixture.key())) {
        writer.writeStartElement(QStringLiteral("Identity"));
        writer.writeAttribute(QStringLiteral("ManufacturerId"), hexManufacturer(fixture.key().manufacturerId));
        writer.writeAttribute(QStringLiteral("FamilyId"), QString::number(fixture.key().familyId));
        writer.writeAttribute(QStringLiteral("ProductId"), QString::number(fixture.key().productId));
        writer.writeEndElement();
    }

    writer.writeTextElement(QStringLiteral("Name"), fixture.name());
    writer.writeTextElement(QStringLiteral("ShortName"), fixture.shortName());
    writer.writeTextElement(QStringLiteral("ExternalEeprom"), fixture.externalEeprom() ? QStringLiteral("1") : QStringLiteral("0"));
    writer.writeTextElement(QStringLiteral("IcType"), PWM::icTypeTostr(fixture.icType()));
    // Six significant digits are kept, so a rate of 119.88012 is written as 119.88.
    writer.writeTextElement(QStringLiteral("MaxFrameRate"), QString::number(fixture.maxFrameRate(), 'g', 6));
    if (fixtureClass != FixtureClass::Subdevice)
        PlatformKeyStreamer(getStreamVersion()).write(writer, fixture.platformKey());
    writer.writeTextElement(QStringLiteral("ReleaseStatus"), releaseStatusToStr(fixture.releaseStatus()));
    writer.writeTextElement(QStringLiteral("LedType"), ledTypeToStr(fixture.ledType()));

    writer.writeStartElement(QStringLiteral("Class"));
    // The class is an attribute so that parseClass knows it before it meets the child elements,
    // whose handlers ignore their values for any class but the root node.
    writer.writeAttribute(QStringLiteral("Type"), fixtureClassToStr(fixtureClass));
    if (fixtureClass == FixtureClass::RootNode) {
        // These two words, in this exact case, are the only ones parseAutoDetect accepts.
        writer.writeTextElement(QStringLiteral("AutoDetect"), fixture.autoDetect() ? QStringLiteral("Yes") : QStringLiteral("No"));
        writer.writeTextElement(QStringLiteral("PortCount"), QString::number(fixture.portCount()));
        writer.writeTextElement(QStringLiteral("MaximumDevicesPerPort"), QString::number(fixture.maximumDevicesPerPort()));
        writer.writeTextElement(QStringLiteral("MaximumPixelsPerPort"), QString::number(fixture.maximumPixelsPerPort()));
        for (auto const& [key, group] : fixture.supportedSubDevices()) {
            writer.writeStartElement(QStringLiteral("SubDevice"));
            writer.writeAttribute(QStringLiteral("ManufacturerId"), hexManufacturer(key.manufacturerId));
            writer.writeAttribute(QStringLiteral("FamilyId"), QString::number(key.familyId));
            writer.writeAttribute(QStringLiteral("ProductId"), QString::number(key.productId));
            // The reader refuses an all-ones group and records a missing one as all ones.
            if (group != 0xFFFFFFFF)
                writer.writeAttribute(QStringLiteral("Group"), QString::number(group));
            writer.writeEndElement();
        }
    }
    writer.writeEndElement();

    if (fixtureClass != FixtureClass::RootNode)
        writePhysicalProperties(writer, fixture);
    if (fixtureClass == FixtureClass::Subdevice)
        TopologyLinksXmlStreamer(getStreamVersion()).write(writer, fixture.topologyLinks());

    if (fixture.capabilities() != 0)
        writeCapabilities(writer, fixture);
    if (!fixture.parameters().empty())
        writeParameters(writer, fixture);
    if (fixtureClass != FixtureClass::RootNode && !fixture.colourCalibrations().empty())
        writeCalibrations(writer, fixture);
    // Testing for an empty list would not do: completion gives every template that is read the
    // required built-in patterns, which are not written, and the result would be a section without
    // entries.
    if (std::any_of(fixture.testPatterns().begin(), fixture.testPatterns().end(),
            [](auto const& pattern) { return isNameablePattern(pattern.first); }))
        writeTestPatterns(writer, fixture);
    if (fixtureClass != FixtureClass::Subdevice)
        writeOperatingModes(writer, fixture);
    if (fixtureClass != FixtureClass::Subdevice && !fixture.fanControlSettings().empty())
        writeFanControlSettings(writer, fixture);
    // Without gain control the whole section is dropped, and the default gain and the register
    // settings go with it.
    if (fixture.gainControl() != FixtureTemplate::GainControl::None) {
        writer.writeStartElement(QStringLiteral("CurrentGains"));
        writer.writeTextElement(QStringLiteral("DefaultCurrentGain"), QString::number(fixture.defaultCurrentGain()));
        writer.writeTextElement(QStringLiteral("GainControl"), gainControlStr(unsigned(fixture.gainControl())));
        writer.writeStartElement(QStringLiteral("Settings"));
        // The register values are written in decimal, which is the base parseCurrentGainSetting
        // reads.
        for (auto const& [registerValue, display] : fixture.gainSettings()) {
            writer.writeStartElement(QStringLiteral("Setting"));
            writer.writeAttribute(QStringLiteral("registervalue"), QString::number(registerValue));
            writer.writeAttribute(QStringLiteral("display"), display);
            writer.writeEndElement();
        }
        writer.writeEndElement();
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void FixtureTemplateStreamer::writeCapabilities(QXmlStreamWriter& writer, FixtureTemplate const& fixture)
{
    unsigned int const bits = fixture.capabilities();
    CapabilitiesXmlStreamer(getStreamVersion()).write(writer, bits);
}

void FixtureTemplateStreamer::writeParameters(QXmlStreamWriter& writer, FixtureTemplate const& fixture)
{
    // Only a PID id met more than once needs its instance written.
    ParameterXmlStreamer::OccurrenceCounts counts;
    for (Parameter const& parameter : fixture.parameters().entries())
        ++counts[parameter.pid().id];
    // The streamer gets the counts when it is built, so the whole list has to be counted before
    // the first entry is written. With ids A, B, A the count is 2 for A and 1 for B. When reading,
    // parse passes an empty table.
    ParameterXmlStreamer item(getStreamVersion(), m_scope, counts);
    writer.writeStartElement(QStringLiteral("Parameters"));
    for (Parameter const& parameter : fixture.parameters().entries())
        item.write(writer, parameter);
    writer.writeEndElement();
}

void FixtureTemplateStreamer::writeCalibrations(QXmlStreamWriter& writer, FixtureTemplate const& fixture)
{
    ColCalEntryXmlStreamer item(getStreamVersion(), m_scope);
    writer.writeStartElement(QStringLiteral("ColourCalibrations"));
    for (ColCalEntry const& entry : fixture.colourCalibrations())
        item.write(writer, entry);
    writer.writeEndElement();
}

void FixtureTemplateStreamer::writeTestPatterns(QXmlStreamWriter& writer, FixtureTemplate const& fixture)
{
    TestPatternXmlStreamer item(getStreamVersion());
    writer.writeStartElement(QStringLiteral("TestPatterns"));
    for (auto const& [id, name] : fixture.testPatterns()) {
        // Of the ids 3, 40 and 255 only 40 is written. The cast to one byte loses nothing for ids
        // up to 254, and addTestPattern masks to the same width on the way back.
        if (isNameablePattern(id))
            item.write(writer, TestPatternXmlStreamer::type(static_cast<unsigned char>(id), name));
    }
    writer.writeEndElement();
}

void FixtureTemplateStreamer::writeFanControlSettings(QXmlStreamWriter& writer, FixtureTemplate const& fixture)
{
    FanControlSettingEntryXmlStreamer item(getStreamVersion());
    writer.writeStartElement(QStringLiteral("FanControlSettings"));
    for (FanControlSettingEntry const& entry : fixture.fanControlSettings()) {
        // The entry streamer is wrapped in its element here, unlike the parameter, calibration and
        // test pattern streamers, which are called without a wrapper. Operating modes are handled
        // the same way as these settings.
        writer.writeStartElement(QStringLiteral("FanControlSetting"));
        item.write(writer, entry);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

QString gainControlStr(unsigned int control)
{
    switch (control) {
    // The numbers have to follow the enumerators of GainControl, because write casts the
    // enumerator to get here. The words must stay those parseCurrentGains compares with.
    case 0: return QStringLiteral("individual");
    case 1: return QStringLiteral("single");
    case 2: return QStringLiteral("none");
    // No reader accepts this text, so a value outside the enumeration shows up as an error when
    // the document is read back.
    default: return QStringLiteral("????");
    }
}

// Walks its children by hand instead of through a table. An unknown tag is therefore an error here
// whatever mode for unknown elements the streamer was built with.
void FixtureTemplateStreamer::parseCurrentGains(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    // Every child is consumed whole, so the first end tag met closes the section.
    while (!reader.hasError()) {
        QXmlStreamReader::TokenType const token = reader.readNext();
        if (reader.hasError() || token == QXmlStreamReader::EndElement || token == QXmlStreamReader::EndDocument)
            return;
        // White space and comments between the children are passed over.
        if (token != QXmlStreamReader::StartElement)
            continue;
        // Tag names are matched without regard to case, whereas the gain control words below must
        // match exactly.
        QString const name = reader.name().toString().toLower();
        if (name == QLatin1String("defaultcurrentgain")) {
            QString const text = textOf(reader);
            bool ok = false;
            // Negative or non-decimal text clears ok. A larger number keeps its low byte, so 300
            // is stored as 44.
            unsigned int const gain = text.toUInt(&ok);
            if (reader.hasError())
                return;
            if (!ok)
                reader.raiseError(templateText("Bad default current gain value"));
            else
                fixture.setDefaultCurrentGain(quint8(gain & 0xFF));
        } else if (name == QLatin1String("gaincontrol")) {
            QString const text = textOf(reader);
            if (reader.hasError())
                return;
            if (text == QLatin1String("individual"))
                fixture.setGainControl(FixtureTemplate::GainControl::Individual);
            else if (text == QLatin1String("single"))
                fixture.setGainControl(FixtureTemplate::GainControl::Single);
            else if (text == QLatin1String("none"))
                fixture.setGainControl(FixtureTemplate::GainControl::None);
            else
                reader.raiseError(templateText("Bad gain control type value"));
        } else if (name == QLatin1String("settings")) {
            // The nested call must consume the section up to its own end tag; otherwise the loop
            // would take that tag for the end of CurrentGains.
            parseCurrentGainSettings(reader, fixture);
        } else {
            // The raised error also ends the loop, since its condition tests for it. The message
            // shows the tag in lower case, as it was compared.
            reader.raiseError(templateText("Unknown tag: %1").arg(name));
        }
    }
}

void FixtureTemplateStreamer::parseCurrentGainSettings(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    parseElements(reader, fixture,
        ElementParserMap{
            {QStringLiteral("Setting"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseCurrentGainSetting)}});
}

void FixtureTemplateStreamer::parseCurrentGainSetting(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    // A setting without a register value is added under 255, and one without a display text gets
    // an empty one.
    quint8 registerValue = 255;
    QString display;
    for (QXmlStreamAttribute const& attribute : reader.attributes()) {
        QString const name = attribute.name().toString();
        if (name.compare(QLatin1String("registervalue"), Qt::CaseInsensitive) == 0) {
            bool ok = false;
            unsigned int const value = attribute.value().toUInt(&ok);
            // The all-ones number is refused although it parses. Other values keep their low byte,
            // so 258 becomes 2.
            if (!ok || value == 0xFFFFFFFF) {
                reader.raiseError(templateText("Bad register value"));
                return;
            }
            registerValue = quint8(value & 0xFF);
        } else if (name.compare(QLatin1String("display"), Qt::CaseInsensitive) == 0) {
            display = attribute.value().toString();
        }
    }
    fixture.addGainSetting(registerValue, display);
    // Reading attributes does not move the reader, so it is taken to the matching end tag here,
    // where reading the text leaves it in the other handlers. Anything nested in the setting is
    // ignored.
    reader.skipCurrentElement();
}

void FixtureTemplateStreamer::writeOperatingModes(QXmlStreamWriter& writer, FixtureTemplate const& fixture)
{
    {
        OperatingModeEntryXmlStreamer item(getStreamVersion());
        writer.writeStartElement(QStringLiteral("OperatingModes"));
        // The order is kept over a round trip, because addOperatingMode appends each mode as it is
        // read.
        for (OperatingModeEntry const& entry : fixture.operatingModes()) {
            writer.writeStartElement(QStringLiteral("OperatingMode"));
            item.write(writer, entry);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
}

void FixtureTemplateStreamer::writePhysicalProperties(QXmlStreamWriter& writer, FixtureTemplate const& fixture)
{
    writer.writeStartElement(QStringLiteral("PhysicalProperties"));
    // The dimensions have to be written before the radius: parseShapeRadius compares the radius
    // with the width and height the template holds at that moment.
    Dimensions dimensions;
    dimensions.horizontalPixels = fixture.horizontalPixels();
    dimensions.verticalPixels = fixture.verticalPixels();
    dimensions.width = fixture.width();
    dimensions.height = fixture.height();
    dimensions.horizontalLdms = fixture.horizontalLdms();
    dimensions.verticalLdms = fixture.verticalLdms();
    DimensionsXmlStreamer(getStreamVersion()).write(writer, dimensions);
    writer.writeTextElement(QStringLiteral("Shape"), shapeTypeToStr(fixture.shape()));
    writer.writeTextElement(QStringLiteral("ShapeOrientation"), orientationToStr(fixture.shapeOrientation()));
    if (shapeSupportsRadius(fixture.shape()))
        writer.writeTextElement(QStringLiteral("ShapeRadius"), QString::number(fixture.shapeRadius(), 'g', 6));
    // All ones means that no luminance is set; a luminance of 0 is a real value and is written.
    if (fixture.luminance() != 0xFFFFFFFF)
        writer.writeTextElement(QStringLiteral("Luminance"), QString::number(fixture.luminance()));
    // This value and the two penalties below are left out at 0, 1.0 and true. A reader then keeps
    // what its template already holds, so a new template has to start with the same values.
    if (fixture.frameDelay() != 0)
        writer.writeTextElement(QStringLiteral("FrameDelay"), QString::number(fixture.frameDelay()));
    // The comparison is exact but the text has six digits, so 1.0000001 is not left out and
    // appears as 1.
    if (fixture.loadPenalty() != 1.0)
        writer.writeTextElement(QStringLiteral("LoadPenalty"), QString::number(fixture.loadPenalty(), 'g', 6));
    if (!fixture.rotationPenalty())
        writer.writeTextElement(QStringLiteral("RotationPenalty"), QStringLiteral("No"));
    // Written at every stream version, also the one in which the Class section may carry it,
    // because parsePhysicalProperties takes it in all of them.
    writer.writeTextElement(QStringLiteral("CobAssembly"), fixture.cobAssembly() ? QStringLiteral("true") : QStringLiteral("false"));
    writer.writeEndElement();
}

// Collects the values in a local and stores them only once the closing tag has been reached, so a
// failed read leaves the template's metadata as it was.
void FixtureTemplateStreamer::parseMetaData(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    FixtureTemplate::MetaData meta;
    // Marks a document without a Revision element. An element whose text is no 16-bit number gives
    // 0 instead.
    meta.revision = 0xFFFF;
    auto const is = [&reader](char const* name) {
        return reader.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            return;
        // textOf consumes the end tag of each known child, and end tags of unknown children differ
        // in name, so this test finds the section's own end.
        if (reader.isEndElement() && is("MetaData"))
            break;
        // Text, comments and stray end tags need no action. The start tag of an unknown element
        // matches no name below and is passed over as well.
        if (!reader.isStartElement())
            continue;
        if (is("Author"))
            meta.author = textOf(reader);
        else if (is("TilesmithVersion"))
            meta.toolVersion = SoftwareVersion::fromString(textOf(reader));
        else if (is("Revision"))
            meta.revision = quint16(textOf(reader).toUShort(nullptr, 10));
        else if (is("Md5Sum"))
            meta.md5Sum = textOf(reader);
        else if (is("Timestamp"))
            meta.timestamp = textOf(reader);
        else if (is("Note"))
            meta.note = textOf(reader);
        if (reader.hasError())
            return;
    }
    // The loop also ends when the document does; without the closing tag nothing is stored.
    if (reader.hasError() || !reader.isEndElement())
        return;
    fixture.setMetaData(meta);
}

void FixtureTemplateStreamer::parseIdentity(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    FixTemplateKey key;
    // The key starts out unset, so a field the element does not give stays all ones and is caught
    // below. The template gets the key only when it is complete.
    FixTemplateKeyStreamer(getStreamVersion()).parse(reader, key);
    if (reader.hasError())
        return;
    if (!keyComplete(key))
        reader.raiseError(templateText("Manufacturer, family and product ID attributes must be specified"));
    else
        fixture.setKey(key);
}

void FixtureTemplateStreamer::parseName(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    // An empty name passes here and is reported by parse at the end, together with a missing
    // element.
    QString const text = textOf(reader);
    if (!reader.hasError())
        fixture.setName(text);
}

void FixtureTemplateStreamer::parseShortName(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    // Unlike the name, the short name may be empty or missing without an error.
    QString const text = textOf(reader);
    if (!reader.hasError())
        fixture.setShortName(text);
}

void FixtureTemplateStreamer::parseExternalEeprom(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    if (reader.hasError())
        return;
    bool ok = false;
    qulonglong const value = text.toULongLong(&ok, 10);
    // Text that is no number counts as no EEPROM rather than as an error: "1" and "2" give true,
    // "0" and "yes" give false. The flag later decides whether addRequiredDefaults adds the EEPROM
    // parameter.
    fixture.setExternalEeprom(ok && value != 0);
}

void FixtureTemplateStreamer::parsePlatform(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    PlatformKey key;
    PlatformKeyStreamer(getStreamVersion()).parse(reader, key);
    // Stored even when the streamer has failed; the reader's error is what tells the caller not to
    // use the template.
    fixture.setPlatformKey(key);
}

void FixtureTemplateStreamer::parseClass(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    // The class has to be set before the children are parsed, because their handlers ask the
    // template for it. Without a Type attribute the template keeps the class it had.
    for (QXmlStreamAttribute const& attribute : reader.attributes()) {
        if (attribute.name().compare(QLatin1String("Type"), Qt::CaseInsensitive) != 0)
            continue;
        FixtureClass const value = strToFixtureClass(attribute.value().toString());
        if (!isClassText(value)) {
            reader.raiseError(templateText("Unrecognised fixture class: %1").arg(attribute.value().toString()));
            return;
        }
        fixture.setFixtureClass(value);
    }
    ElementParserMap elements{
        {QStringLiteral("AutoDetect"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseAutoDetect)},
        {QStringLiteral("PortCount"), BoundMemberFunc(this, &FixtureTemplateStreamer::parsePortCount)},
        {QStringLiteral("MaximumDevicesPerPort"),
            BoundMemberFunc(this, &FixtureTemplateStreamer::parseMaximumDevicesPerPort)},
        {QStringLiteral("MaximumPixelsPerPort"),
            BoundMemberFunc(this, &FixtureTemplateStreamer::parseMaximumPixelsPerPort)},
        {QStringLiteral("SubDevice"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseSubDevice)},
    };
    // The table is not const, unlike the others, so that this entry can be added for the single
    // version that needs it.
    if (getStreamVersion() == cobInClassVersion)
        elements.emplace(QStringLiteral("CobAssembly"), &loadCobAssembly);
    parseElements(reader, fixture, elements);
    // Zero stands for a missing count. It also catches a PortCount of 0 or one that is no number,
    // which parsePortCount stores as 0 without an error. The error test in front keeps an earlier,
    // more exact message from being replaced.
    if (!reader.hasError() && fixture.fixtureClass() == FixtureClass::RootNode && fixture.portCount() == 0)
        reader.raiseError(templateText("PortCount is missing"));
}

void FixtureTemplateStreamer::parseIcType(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    // There is no check for unknown names here; the template takes whatever value the conversion
    // returns.
    if (!reader.hasError())
        fixture.setIcType(PWM::strToicType(text));
}

void FixtureTemplateStreamer::parseMaxFrameRate(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    if (reader.hasError())
        return;
    bool ok = false;
    // QString converts in the C locale, so the decimal separator is a point whatever the user's
    // settings, matching what write produces.
    double const rate = text.toDouble(&ok);
    if (ok)
        fixture.setMaxFrameRate(rate);
    else
        reader.raiseError(templateText("Bad max frame rate value"));
}

void FixtureTemplateStreamer::parsePhysicalProperties(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    // The handlers run in the order of the document, not of this table, so a ShapeRadius has to
    // follow the Dimensions it is checked against.
    ElementParserMap const elements{
        {QStringLiteral("Dimensions"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseDimensions)},
        {QStringLiteral("Shape"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseShape)},
        {QStringLiteral("ShapeOrientation"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseShapeOrientation)},
        {QStringLiteral("ShapeRadius"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseShapeRadius)},
        {QStringLiteral("Luminance"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseLuminance)},
        {QStringLiteral("FrameDelay"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseFrameDelay)},
        {QStringLiteral("LoadPenalty"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseLoadPenalty)},
        {QStringLiteral("RotationPenalty"), BoundMemberFunc(this, &FixtureTemplateStreamer::parseRotationPenalty)},
        {QStringLiteral("CobAssembly"), &loadCobAssembly},
    };
    parseElements(reader, fixture, elements);
}

void FixtureTemplateStreamer::parseAutoDetect(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    // The class is tested after the text has been read, so that the element is consumed for the
    // other classes too. The three count handlers below do the same.
    if (reader.hasError() || fixture.fixtureClass() != FixtureClass::RootNode)
        return;
    fixture.setAutoDetect(text == QLatin1String("Yes"));
    // Any other word has already been stored as false by now; the error marks the read as failed.
    if (text != QLatin1String("Yes") && text != QLatin1String("No"))
        reader.raiseError(templateText("Bad auto-detect value"));
}

void FixtureTemplateStreamer::parsePortCount(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    if (reader.hasError() || fixture.fixtureClass() != FixtureClass::RootNode)
        return;
    // The conversion result is not checked here, because text that is no number gives 0 and
    // parseClass reports that once the section is complete.
    fixture.setPortCount(quint16(text.toULongLong(nullptr, 10) & 0xFFFF));
}

void FixtureTemplateStreamer::parseMaximumDevicesPerPort(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    if (reader.hasError() || fixture.fixtureClass() != FixtureClass::RootNode)
        return;
    bool ok = false;
    qulonglong const count = text.toULongLong(&ok, 10);
    // Zero is refused on the spot, while a zero port count is left for parseClass to find. A
    // missing element raises no error and leaves the template's value.
    if (ok && count != 0)
        fixture.setMaximumDevicesPerPort(quint16(count & 0xFFFF));
    else
        reader.raiseError(templateText("Bad maximum device count value"));
}

void FixtureTemplateStreamer::parseMaximumPixelsPerPort(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    if (reader.hasError() || fixture.fixtureClass() != FixtureClass::RootNode)
        return;
    bool ok = false;
    // Read at the full width of the field, so a number that does not fit, such as 4294967296,
    // clears ok and is refused instead of being cut.
    quint32 const count = text.toUInt(&ok, 10);
    if (ok && count != 0)
        fixture.setMaximumPixelsPerPort(count);
    else
        reader.raiseError(templateText("Bad maximum pixel count value"));
}

void FixtureTemplateStreamer::parseSubDevice(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    if (fixture.fixtureClass() != FixtureClass::RootNode) {
        // The element still has to be consumed for the other classes, or the reader would stay on
        // its start tag.
        reader.skipCurrentElement();
        return;
    }
    FixTemplateKey key;
    // All ones means that no group was given, and write leaves the attribute out for it.
    quint32 group = 0xFFFFFFFF;
    for (QXmlStreamAttribute const& attribute : reader.attributes()) {
        QString const name = attribute.name().toString();
        QString const text = attribute.value().toString();
        auto const is = [&name](char const* wanted) {
            return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
        };
        bool ok = false;
        if (is("ManufacturerId")) {
            // The manufacturer is read in C notation but the family and product in plain decimal:
            // "010" is 8 for the first and 10 for the others, and "0x10" is valid only for the
            // first.
            qulonglong const id = cNumber(text, &ok);
            if (!ok) {
                reader.raiseError(templateText("Bad manufacturer ID"));
                return;
            }
            key.manufacturerId = quint16(id & 0xFFFF);
        } else if (is("FamilyId") || is("ProductId")) {
            qulonglong const id = text.toULongLong(&ok, 10);
            if (!ok) {
                reader.raiseError(is("FamilyId") ? templateText("Bad family ID") : templateText("Bad product ID"));
                return;
            }
            (is("FamilyId") ? key.familyId : key.productId) = quint8(id & 0xFF);
        } else if (is("Group")) {
            group = text.toUInt(&ok, 10);
            // The all-ones number parses but is refused, since it could not be told from a missing
            // group.
            if (!ok || group == 0xFFFFFFFF) {
                reader.raiseError(templateText("Bad group number"));
                return;
            }
        }
    }
    // Catches missing attributes, and also ids written out as all ones, such as a family of 255.
    if (!keyComplete(key)) {
        reader.raiseError(templateText("Manufacturer, family and product ID attributes for sub-fixture must be specified"));
        return;
    }
    // Repeating a sub-device with the same group is allowed. A repeat with another group is an
    // error, and a missing group counts as a value of its own: the same key once with group 3 and
    // once without one is refused.
    auto const known = fixture.supportedSubDevices().find(key);
    if (known != fixture.supportedSubDevices().end() && known->second != group) {
        reader.raiseError(templateText("Duplicate sub-fixture found with a different group number"));
        return;
    }
    fixture.addSupportedSubDevice(key, group);
    reader.skipCurrentElement();
}

void FixtureTemplateStreamer::parseDimensions(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    Dimensions dimensions;
    DimensionsXmlStreamer(getStreamVersion()).parse(reader, dimensions);
    fixture.setDimensions(dimensions.horizontalPixels, dimensions.verticalPixels, dimensions.width, dimensions.height);
    // The LDM counts are stored only as a pair. If either is still at its all-ones mark, both are
    // ignored and the template keeps the geometry it had.
    if (dimensions.horizontalLdms != 0xFFFF && dimensions.verticalLdms != 0xFFFF)
        fixture.setLdmGeometry(dimensions.horizontalLdms, dimensions.verticalLdms);
}

void FixtureTemplateStreamer::parseShape(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    if (reader.hasError())
        return;
    ShapeType const shape = strToShapeType(text);
    // The conversion reports an unknown word as -1, which must not reach the template as a shape.
    // Orientations below follow the same rule.
    if (int(shape) == -1)
        reader.raiseError(templateText("Bad shape value"));
    else
        fixture.setShape(shape);
}

void FixtureTemplateStreamer::parseShapeOrientation(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    if (reader.hasError())
        return;
    OrientationType const orientation = strToOrientation(text);
    if (int(orientation) == -1)
        reader.raiseError(templateText("Bad orientation value"));
    else
        fixture.setShapeOrientation(orientation);
}

void FixtureTemplateStreamer::parseShapeRadius(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    if (reader.hasError())
        return;
    bool ok = false;
    double const radius = text.toDouble(&ok);
    // The radius may equal the shorter side but not exceed it: for a width of 500 and a height of
    // 250, 250 passes and 251 fails. The sides are those stored so far, hence the need for
    // Dimensions to come first.
    if (ok && radius <= std::min(fixture.width(), fixture.height()))
        fixture.setShapeRadius(radius);
    else
        reader.raiseError(templateText("Bad radius value"));
}

void FixtureTemplateStreamer::parseLuminance(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    if (reader.hasError())
        return;
    bool ok = false;
    // The all-ones number is accepted and has the same effect as no luminance, because
    // writePhysicalProperties leaves it out.
    quint32 const value = text.toUInt(&ok, 10);
    if (ok)
        fixture.setLuminance(value);
    else
        reader.raiseError(templateText("Bad luminance value"));
}

void FixtureTemplateStreamer::parseFrameDelay(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    if (reader.hasError())
        return;
    bool ok = false;
    qulonglong const value = text.toULongLong(&ok, 10);
    // Only the low byte is stored, so a delay of 260 becomes 4.
    if (ok)
        fixture.setFrameDelay(quint8(value & 0xFF));
    else
        reader.raiseError(templateText("Bad frame delay value"));
}

void FixtureTemplateStreamer::parseLoadPenalty(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    // Read as a decimal real: the writer writes fractions.
    QString const text = textOf(reader);
    if (reader.hasError())
        return;
    bool ok = false;
    double const value = text.toDouble(&ok);
    // Zero is allowed. The comparison also refuses "nan", which Qt converts successfully but which
    // compares false with every number.
    if (ok && value >= 0)
        fixture.setLoadPenalty(value);
    else
        reader.raiseError(templateText("Bad load penalty value"));
}

void FixtureTemplateStreamer::parseRotationPenalty(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    if (reader.hasError())
        return;
    // Checked before storing, so a bad word leaves the template's flag untouched, whereas
    // parseAutoDetect stores first.
    if (text == QLatin1String("Yes") || text == QLatin1String("No"))
        fixture.setRotationPenalty(text == QLatin1String("Yes"));
    else
        reader.raiseError(templateText("Bad rotation penalty value"));
}

// Shared by the tables of parseClass and parsePhysicalProperties, and a free function because it
// needs nothing from the streamer. Only the exact word "true" sets the flag; "True", "1" or "Yes"
// clear it without an error.
void loadCobAssembly(QXmlStreamReader& reader, FixtureTemplate& fixture)
{
    QString const text = textOf(reader);
    if (!reader.hasError())
        fixture.setCobAssembly(text == QLatin1String("true"));
}
