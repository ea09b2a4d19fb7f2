#pragma once

#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes a fixture template as its fixture definition document:
// identity, names, platform, class with the root-node port limits and
// sub-devices, physical and canvas properties, capabilities, parameters,
// colour calibrations, test patterns, operating modes, fan control settings and
// current gains; a read ends by completing the template with what every
// template of its kind must have. A streamer lives for one read or one write
// and keeps no template data between calls.
class FixtureTemplateStreamer : public HalcyteXmlStreamer<FixtureTemplate>
{
public:
    using type = FixtureTemplate;

    FixtureTemplateStreamer(unsigned int streamVersion,
        QXmlStreamReader::ReadElementTextBehaviour unknownElementMode, ScopeType scope);

    void parse(QXmlStreamReader& reader, FixtureTemplate& fixture) override;
    void write(QXmlStreamWriter& writer, FixtureTemplate const& fixture) override;

    void parseMetaData(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseIdentity(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseName(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseShortName(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseExternalEeprom(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parsePlatform(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseClass(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseIcType(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseMaxFrameRate(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parsePhysicalProperties(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseAutoDetect(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parsePortCount(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseMaximumDevicesPerPort(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseMaximumPixelsPerPort(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseSubDevice(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseDimensions(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseShape(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseShapeOrientation(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseShapeRadius(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseLuminance(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseFrameDelay(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseLoadPenalty(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseRotationPenalty(QXmlStreamReader& reader, FixtureTemplate& fixture);

    void parseCurrentGains(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseCurrentGainSettings(QXmlStreamReader& reader, FixtureTemplate& fixture);
    void parseCurrentGainSetting(QXmlStreamReader& reader, FixtureTemplate& fixture);

    void writePhysicalProperties(QXmlStreamWriter& writer, FixtureTemplate const& fixture);
    void writeCapabilities(QXmlStreamWriter& writer, FixtureTemplate const& fixture);
    void writeParameters(QXmlStreamWriter& writer, FixtureTemplate const& fixture);
    void writeCalibrations(QXmlStreamWriter& writer, FixtureTemplate const& fixture);
    void writeTestPatterns(QXmlStreamWriter& writer, FixtureTemplate const& fixture);
    void writeOperatingModes(QXmlStreamWriter& writer, FixtureTemplate const& fixture);
    void writeFanControlSettings(QXmlStreamWriter& writer, FixtureTemplate const& fixture);

    // Hand one read item to the template; parameters and calibrations that
    // the item reader marked as out of scope or malformed are dropped.
    static void addParameter(FixtureTemplate& fixture, Parameter const& parameter);
    static void addColourCalibration(FixtureTemplate& fixture, ColCalEntry const& entry);
    static void addTestPattern(FixtureTemplate& fixture, std::pair<unsigned int, QString> const& pattern);
    static void addOperatingMode(FixtureTemplate& fixture, OperatingModeEntry const& entry);
    static void addFanControlSetting(FixtureTemplate& fixture, FanControlSettingEntry&& entry);

    // Completes a read template: the colour-correction and on-screen
    // adjustment parameters when it has that capability, the parameters of
    // its class, the required test patterns and the external EEPROM
    // parameter. Only what is missing is added, so completing twice changes
    // nothing.
    static void addRequiredDefaults(FixtureTemplate& fixture);
    // Puts in front each listed parameter whose PID the template lacks,
    // keeping the list's order among them.
    static void addMissingParameters(std::list<Parameter> const& parameters, FixtureTemplate& fixture);
    // Sets every required test pattern, replacing a name read for its id.
    static void addRequiredTestPatterns(FixtureTemplate& fixture);

private:
    ScopeType m_scope;
};

// "individual", "single", "none"; "????" for any other value.
QString gainControlStr(unsigned int control);

// "CobAssembly": exactly "true" is true, any other text false.
void loadCobAssembly(QXmlStreamReader& reader, FixtureTemplate& fixture);
