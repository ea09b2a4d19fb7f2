#pragma once

#include "platform_key.h"
#include "template_parameter_list.h"
#include "topology_links.h"

#include <halcyte_objects/data_model/fan_control_setting_entry.h>
#include <halcyte_objects/data_model/operating_mode_entry.h>
#include <halcyte_objects/hardware/driver_chip.h>
#include <halcyte_objects/hardware/led_colour.h>
#include <halcyte_objects/vocabulary/col_cal_entry.h>
#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/video/video_common.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <archive/object_base.h>

#include <gorvik_core/software_version.h>

#include <QPointF>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <list>
#include <map>
#include <vector>

class QRectF;

// One fixture type: a model of LED panel, root node, sub-device or
// data-distribution unit, with its identity, geometry, link points,
// sub-devices, capabilities, device parameters, test patterns, colour
// calibrations, operating modes and fan settings. Read from fixture pack
// documents and kept by the project (the "fixture_template" array) and the
// fixture library's cache in the binary form of load and save. A stored
// object and a plain value: copies share nothing. Used on the thread that
// owns its database or cache; the static tables may be read from any thread.
class FixtureTemplate : public Archive::ObjectBase
{
public:
    using ParameterList = TemplateParameterList;
    // Panel test-pattern ids with their display names.
    using TestPatternMap = std::map<TestPatternId, QString>;
    // Sub-device types with their group numbers.
    using SubDeviceMap = std::map<FixTemplateKey, quint32>;

    // The group of a key that is no supported sub-device.
    static constexpr quint32 noGroup = 0xFFFFFFFF;
    // The port of a sub-display that no port serves.
    static constexpr quint8 noPort = 255;

    static constexpr quint32 capVariableBitsPerColour = 1;
    static constexpr quint32 capPixelLayouts = 2;
    static constexpr quint32 capFramerateLock = 4;
    static constexpr quint32 capColourCorrection = 8;
    static constexpr quint32 capSubDisplaySupport = 32;
    static constexpr quint32 capColourData = 64;

    enum class GainControl : qint32 {
        Individual = 0,
        Single = 1,
        None = 2,
    };

    // Who made the template and with what: always assigned as one group.
    struct MetaData {
        QString author;
        SoftwareVersion toolVersion;
        quint16 revision = 0xFFFF;
        QString md5Sum;
        QString timestamp;
        QString note;
    };

    FixtureTemplate();

    // Reads every layout of older format versions into the factory defaults;
    // fields a layout lacks keep them. Writes the current layout.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 101; }

    // Millimetres per pixel; 0.0 without pixels.
    double horizontalPixelPitch() const;
    double verticalPixelPitch() const;
    // Rounded to hundredths.
    double horizontalPixelPitchRounded() const;
    double verticalPixelPitchRounded() const;
    // Pixels per LED display module, remainders dropped; a module count of 0
    // counts as 1.
    QSize modulePixelSize() const;

    bool isSupportedSubDevice(FixTemplateKey const& key) const;
    // noGroup when the key is no supported sub-device.
    quint32 subDeviceGroup(FixTemplateKey const& key) const;
    // Sub-display ids 1 to 255 shared out evenly over the ports; noPort for
    // id 0, for no ports and for more than 256 ports.
    quint8 portForSubDisplayId(quint8 subDisplayId) const;
    // The first parameter with the PID, or null.
    Parameter const* parameter(PID const& pid) const;

    // Where the data link enters or leaves an outline on one of its sides or
    // at its centre; the centre of a triangle is moved to its centroid.
    static QPointF getTopologyLinkPoint(LinkPoint point, QRectF const& outline, ShapeType shape,
                                        OrientationType orientation);
    // The link point of a root node's port in its column of port cells.
    static QPointF getTopologyLinkPoint(quint8 port, QRectF const& outline);

    void setDimensions(quint32 horizontalPixels, quint32 verticalPixels, double width, double height);
    // Keeps the low 16 bits of each count.
    void setLdmGeometry(quint32 horizontal, quint32 vertical);
    void cacheOriginOffset();
    void addSupportedSubDevice(FixTemplateKey const& key, quint32 group);
    void addTestPattern(TestPatternId id, QString const& name);
    void addGainSetting(quint8 registerValue, QString const& display);
    void addColourCalibration(ColCalEntry const& entry);
    void addParameter(Parameter const& parameter, bool atFront);

    // The parameters every template of the class must have, in list order;
    // empty for a class other than 0 to 3.
    static std::list<Parameter> const& requiredParameters(FixtureClass fixtureClass);
    // Extends the list of class 0, 1 or 2 for the rest of the process;
    // other classes are left alone.
    static void addRequiredParameter(FixtureClass fixtureClass, Parameter const& parameter);
    // The parameters a template with the colour-correction capability must have.
    static std::list<Parameter> const& requiredColourCorrectionParameters();
    // The on-screen adjustment parameters of a grid of modules: the seam
    // edges, then a copy of every adjustment parameter template per module.
    // A grid whose seam or module count exceeds the 65536 instances a PID can
    // number gets none, with a warning.
    static std::list<Parameter> ivraParameters(quint32 horizontal, quint32 vertical);
    static void addIvraParameter(Parameter const& parameter);
    // The test patterns every template offers: ids 0 to 5 with their names,
    // translated (context "QObject") when the table is first built.
    static TestPatternMap const& requiredTestPatterns();

    MetaData const& metaData() const { return m_metaData; }
    void setMetaData(MetaData const& metaData) { m_metaData = metaData; }
    QString const& name() const { return m_name; }
    void setName(QString const& name) { m_name = name; }
    QString const& shortName() const { return m_shortName; }
    void setShortName(QString const& shortName) { m_shortName = shortName; }
    FixtureClass fixtureClass() const { return m_fixtureClass; }
    void setFixtureClass(FixtureClass fixtureClass) { m_fixtureClass = fixtureClass; }
    PWM::ICType icType() const { return m_icType; }
    void setIcType(PWM::ICType icType) { m_icType = icType; }
    double maxFrameRate() const { return m_maxFrameRate; }
    void setMaxFrameRate(double rate) { m_maxFrameRate = rate; }
    FixTemplateKey const& key() const { return m_key; }
    void setKey(FixTemplateKey const& key) { m_key = key; }
    PlatformKey const& platformKey() const { return m_platformKey; }
    void setPlatformKey(PlatformKey const& key) { m_platformKey = key; }
    ReleaseStatus releaseStatus() const { return m_releaseStatus; }
    void setReleaseStatus(ReleaseStatus status) { m_releaseStatus = status; }
    bool externalEeprom() const { return m_externalEeprom; }
    void setExternalEeprom(bool external) { m_externalEeprom = external; }
    bool autoDetect() const { return m_autoDetect; }
    void setAutoDetect(bool autoDetect) { m_autoDetect = autoDetect; }
    quint16 portCount() const { return m_portCount; }
    void setPortCount(quint16 count) { m_portCount = count; }
    quint16 maximumDevicesPerPort() const { return m_maximumDevicesPerPort; }
    void setMaximumDevicesPerPort(quint16 count) { m_maximumDevicesPerPort = count; }
    quint32 maximumPixelsPerPort() const { return m_maximumPixelsPerPort; }
    void setMaximumPixelsPerPort(quint32 count) { m_maximumPixelsPerPort = count; }
    SubDeviceMap const& supportedSubDevices() const { return m_supportedSubDevices; }
    quint32 horizontalPixels() const { return m_horizontalPixels; }
    quint32 verticalPixels() const { return m_verticalPixels; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    // The outline's top-left corner from the centre of the first pixel, in millimetres.
    QPointF originOffset() const { return m_originOffset; }
    quint16 horizontalLdms() const { return m_horizontalLdms; }
    quint16 verticalLdms() const { return m_verticalLdms; }
    ShapeType shape() const { return m_shape; }
    void setShape(ShapeType shape) { m_shape = shape; }
    OrientationType shapeOrientation() const { return m_shapeOrientation; }
    void setShapeOrientation(OrientationType orientation) { m_shapeOrientation = orientation; }
    double shapeRadius() const { return m_shapeRadius; }
    void setShapeRadius(double radius) { m_shapeRadius = radius; }
    // cd/m²; 0xFFFFFFFF when not given.
    quint32 luminance() const { return m_luminance; }
    void setLuminance(quint32 luminance) { m_luminance = luminance; }
    quint8 frameDelay() const { return m_frameDelay; }
    void setFrameDelay(quint8 delay) { m_frameDelay = delay; }
    double loadPenalty() const { return m_loadPenalty; }
    void setLoadPenalty(double penalty) { m_loadPenalty = penalty; }
    bool rotationPenalty() const { return m_rotationPenalty; }
    void setRotationPenalty(bool penalty) { m_rotationPenalty = penalty; }
    TopologyLinks const& topologyLinks() const { return m_topologyLinks; }
    void setTopologyLinks(TopologyLinks const& links) { m_topologyLinks = links; }
    quint32 capabilities() const { return m_capabilities; }
    void setCapabilities(quint32 capabilities) { m_capabilities = capabilities; }
    ParameterList const& parameters() const { return m_parameters; }
    TestPatternMap const& testPatterns() const { return m_testPatterns; }
    std::vector<ColCalEntry> const& colourCalibrations() const { return m_colourCalibrations; }
    std::vector<OperatingModeEntry> const& operatingModes() const { return m_operatingModes; }
    void setOperatingModes(std::vector<OperatingModeEntry> const& modes) { m_operatingModes = modes; }
    quint8 defaultCurrentGain() const { return m_defaultCurrentGain; }
    void setDefaultCurrentGain(quint8 gain) { m_defaultCurrentGain = gain; }
    GainControl gainControl() const { return m_gainControl; }
    void setGainControl(GainControl control) { m_gainControl = control; }
    std::map<quint8, QString> const& gainSettings() const { return m_gainSettings; }
    std::vector<FanControlSettingEntry> const& fanControlSettings() const { return m_fanControlSettings; }
    void setFanControlSettings(std::vector<FanControlSettingEntry> const& settings) { m_fanControlSettings = settings; }
    bool cobAssembly() const { return m_cobAssembly; }
    void setCobAssembly(bool cob) { m_cobAssembly = cob; }
    LedType ledType() const { return m_ledType; }
    void setLedType(LedType type) { m_ledType = type; }

private:
    void loadSubDevices(InStream& in);
    void loadPhysicalSize(InStream& in);
    void loadColourCalibrations(InStream& in);

    MetaData m_metaData;
    QString m_name;
    QString m_shortName;
    FixtureClass m_fixtureClass = FixtureClass::Fixture;
    PWM::ICType m_icType = PWM::ICType(0);
    double m_maxFrameRate = 0.0;
    FixTemplateKey m_key;
    PlatformKey m_platformKey;
    ReleaseStatus m_releaseStatus = ReleaseStatus(-1);
    bool m_externalEeprom = false;
    bool m_autoDetect = false;
    quint16 m_portCount = 0;
    quint16 m_maximumDevicesPerPort = 0xFFFF;
    quint32 m_maximumPixelsPerPort = 0xFFFFFFFF;
    SubDeviceMap m_supportedSubDevices;
    quint32 m_horizontalPixels = 0;
    quint32 m_verticalPixels = 0;
    double m_width = -1.0;
    double m_height = -1.0;
    QPointF m_originOffset;
    quint16 m_horizontalLdms = 1;
    quint16 m_verticalLdms = 1;
    ShapeType m_shape = ShapeType::Rectangle;
    OrientationType m_shapeOrientation = OrientationType::Symmetric;
    double m_shapeRadius = 0.0;
    quint32 m_luminance = 0;
    quint8 m_frameDelay = 0;
    double m_loadPenalty = 1.0;
    bool m_rotationPenalty = true;
    TopologyLinks m_topologyLinks;
    quint32 m_capabilities = 0;
    ParameterList m_parameters;
    TestPatternMap m_testPatterns;
    std::vector<ColCalEntry> m_colourCalibrations;
    std::vector<OperatingModeEntry> m_operatingModes;
    quint8 m_defaultCurrentGain = 0;
    GainControl m_gainControl = GainControl::None;
    std::map<quint8, QString> m_gainSettings;
    std::vector<FanControlSettingEntry> m_fanControlSettings;
    bool m_cobAssembly = false;
    LedType m_ledType = LedType(0);
};

// The type registry's factory: a new template with the defaults, as a stored object.
void* createFixtureTemplate();
