/*
 * Reads fixture templates from binary streams of many format versions, writes the newest layout,
 * and answers geometry, sub-device and port queries from the fields. load walks the stream in a
 * fixed order, with version tests deciding what is present, and leaves the parts that were stored
 * in several ways to three private loaders. save repeats that order without tests, so the two must
 * change together. Metadata, gain settings and some other fields are not in the stream and have
 * their defaults after a load. The origin offset is derived, so load and setDimensions both end by
 * refreshing it.
 */
#include "fixture_template.h"

#include "legacy_sub_device_forms.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

// Format versions at which the template's layout changed.
constexpr quint16 capabilitiesVersion = 2;
constexpr quint16 frameDelayVersion = 19;
constexpr quint16 testPatternsVersion = 20;
constexpr quint16 bankNamesVersion = 22;
constexpr quint16 fixtureClassVersion = 30;
constexpr quint16 portCountVersion = 31;
constexpr quint16 subDeviceGroupsVersion = 35;
// The constants named "last" are inclusive ends, tested with <=. Version 35 therefore has
// sub-device groups but still stores pitches; 36 is the first to store a size.
constexpr quint16 lastPitchOnlyVersion = 35;
constexpr quint16 portLimitsVersion = 37;
constexpr quint16 bankTypesVersion = 52;
constexpr quint16 ldmVersion = 53;
constexpr quint16 loadPenaltyVersion = 62;
constexpr quint16 lastDroppedDoubleVersion = 119;
constexpr quint16 topologyLinksVersion = 160;
constexpr quint16 shapeVersion = 200;
constexpr quint16 taggedContainersVersion = 201;
constexpr quint16 maxFrameRateVersion = 303;
constexpr quint16 operatingModesVersion = 385;
constexpr quint16 fanSettingsVersion = 387;
constexpr quint16 lastObjectBaseBlockVersion = 403;
constexpr quint16 firstCobVersion = 407;
constexpr quint16 lastEarlyCobVersion = 419;
constexpr quint16 cobVersion = 438;
constexpr quint16 ledTypeVersion = 500;

// Constructed during static initialisation. It names the same base type as createAs in the
// factory; the two must agree, because the factory's void* carries no type of its own.
TagFactoryRegistrar const s_fixtureTemplateFactory(FixtureTemplate::_getClassTag(), &createFixtureTemplate,
                                                   &typeid(Archive::ObjectBase));

// The pitch to hundredths: p = pitch × 100 + 0.5 truncated, its low 32 bits
// taken as unsigned, divided by 100. Done in floating point so that a
// damaged size cannot overflow an integer conversion.
double roundedPitch(double pitch)
{
    // A pitch of 3.90625 becomes 391.125, is cut to 391 and comes back as 3.91.
    double const p = std::trunc(pitch * 100 + 0.5);
    if (!std::isfinite(p))
        return 0.0;
    constexpr double modulus = 4294967296.0;
    double low = std::fmod(p, modulus);
    // fmod keeps the sign of its first operand, so a negative value is shifted up to wrap as an
    // unsigned integer would: a pitch of -1 gives -99, then 4294967197, then 42949671.97.
    if (low < 0)
        low += modulus;
    return double(quint32(low)) / 100;
}

// A size truncated toward zero through a 32-bit integer, as the oldest
// layouts stored it; values outside its range are held at its ends and NaN
// becomes 0, so that a damaged stream cannot cause an undefined conversion.
double truncatedThroughInt32(double value)
{
    // NaN is caught first because it compares false with both limits and would pass through the
    // clamp into the integer conversion.
    if (std::isnan(value))
        return 0.0;
    // Both limits are exact as doubles, so a clamped value always fits: 3e9 is held at 2147483647,
    // and 419.9 becomes 419.
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    return double(qint32(std::trunc(std::clamp(value, lowest, highest))));
}

// A vector of entries each framed by its class tag. No room is set aside by
// the stored count: a damaged count fails on the missing data instead.
template <typename T>
void readTaggedVector(InStream& in, std::vector<T>& items)
{
    items.clear();
    in.readStartTag(_TAG_vector);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        T item;
        readTaggedValue(in, item);
        items.push_back(std::move(item));
    }
    in.readEndTag(_TAG_vector);
}

// Emits the sequence that readTaggedVector consumes: start tag, 32-bit count, one framed entry per
// item, end tag.
template <typename T>
void writeTaggedVector(OutStream& out, std::vector<T> const& items)
{
    out.writeStartTag(_TAG_vector, true);
    out << quint32(items.size());
    for (T const& item : items)
        writeTaggedValue(out, item);
    out.writeEndTag(_TAG_vector);
}

} // namespace

FixtureTemplate::FixtureTemplate() = default;

void FixtureTemplate::load(InStream& in)
{
    quint16 const version = in.version();
    // Whatever this object held before, fields a layout lacks take their defaults.
    *this = FixtureTemplate();

    // Up to version 403 a base-class block precedes the template's own fields and must be consumed
    // before the key can be read.
    if (version <= lastObjectBaseBlockVersion)
        Halcyte::skipObjectBaseBlock(in);

    quint16 manufacturerId = 0;
    quint8 familyId = 0;
    quint8 productId = 0;
    in >> manufacturerId >> familyId >> productId;
    m_key = FixTemplateKey(manufacturerId, familyId, productId);
    in >> m_name >> m_shortName;
    if (version >= maxFrameRateVersion)
        in >> m_maxFrameRate;

    if (version >= fixtureClassVersion) {
        // Enumerations are stored as one byte and cast without a range check, so a switch on one
        // must cope with unlisted values, as getTopologyLinkPoint does.
        quint8 fixtureClass = 0;
        in >> fixtureClass;
        m_fixtureClass = FixtureClass(fixtureClass);
        if (version >= portCountVersion) {
            in >> m_autoDetect >> m_portCount;
        } else {
            // Reached only by version 30, which has a fixture class but no port fields. It counts
            // as auto-detecting, unlike the default of false that older versions keep.
            m_autoDetect = true;
            m_portCount = 0;
        }
        if (version >= portLimitsVersion)
            in >> m_maximumDevicesPerPort >> m_maximumPixelsPerPort;
        loadSubDevices(in);
    }

    in >> m_horizontalPixels >> m_verticalPixels;
    // Must follow the pixel counts: the oldest layouts store a pitch, which is multiplied by them.
    loadPhysicalSize(in);

    if (version >= ldmVersion)
        in >> m_horizontalLdms >> m_verticalLdms;
    if (version >= shapeVersion) {
        quint8 shape = 0;
        quint8 orientation = 0;
        in >> shape >> orientation >> m_shapeRadius;
        m_shape = ShapeType(shape);
        m_shapeOrientation = OrientationType(orientation);
    }
    in >> m_luminance;
    if (version >= frameDelayVersion)
        in >> m_frameDelay;
    if (version >= loadPenaltyVersion)
        in >> m_loadPenalty >> m_rotationPenalty;
    if (version >= topologyLinksVersion) {
        quint8 linkIn = 0;
        quint8 linkOut = 0;
        in >> linkIn >> linkOut;
        m_topologyLinks.linkIn = LinkPoint(linkIn);
        m_topologyLinks.linkOut = LinkPoint(linkOut);
    }
    if (version >= capabilitiesVersion)
        in >> m_capabilities;

    m_parameters.load(in);

    if (version >= testPatternsVersion)
        in >> m_testPatterns;
    loadColourCalibrations(in);

    if (version >= operatingModesVersion)
        readTaggedVector(in, m_operatingModes);
    if (version >= fanSettingsVersion)
        readTaggedVector(in, m_fanControlSettings);

    // Versions 420 to 437 dropped the chip-on-board flag, which came back at 438.
    if (version >= cobVersion || (version >= firstCobVersion && version <= lastEarlyCobVersion)) {
        in >> m_cobAssembly;
        // The LED type directly follows the flag. Nesting the test loses nothing, since any
        // version from 500 on also passes the outer one.
        if (version >= ledTypeVersion) {
            quint8 ledType = 0;
            in >> ledType;
            m_ledType = LedType(ledType);
        }
    }

    // Needs the final pixel counts and size, so it runs after they are read.
    cacheOriginOffset();
}

void FixtureTemplate::loadSubDevices(InStream& in)
{
    quint16 const version = in.version();
    if (version < subDeviceGroupsVersion) {
        // These versions list keys without group numbers. Each key gets group 0, which differs
        // from noGroup, so it still reads as supported.
        std::set<FixTemplateKey> keys;
        OldShowsPreVersion35 form{keys};
        in >> form;
        for (FixTemplateKey const& key : keys)
            m_supportedSubDevices[key] = 0;
    } else if (version < taggedContainersVersion) {
        OldShowsPreVersion201 form{m_supportedSubDevices};
        in >> form;
    } else {
        m_supportedSubDevices.clear();
        in.readStartTag(_TAG_map);
        quint32 count = 0;
        in >> count;
        for (quint32 i = 0; i < count; ++i) {
            FixTemplateKey key;
            readTaggedValue(in, key);
            quint32 group = 0;
            in >> group;
            // If a key occurs twice in the stream, the later group wins.
            m_supportedSubDevices[key] = group;
        }
        in.readEndTag(_TAG_map);
    }
}

void FixtureTemplate::loadPhysicalSize(InStream& in)
{
    quint16 const version = in.version();
    if (version <= lastPitchOnlyVersion) {
        double horizontalPitch = 0;
        double verticalPitch = 0;
        in >> horizontalPitch >> verticalPitch;
        // A pitch of 3.9 with 128 pixels gives 499.2, kept as 499, so horizontalPixelPitch later
        // returns about 3.898 instead of the stored 3.9.
        m_width = truncatedThroughInt32(horizontalPitch * m_horizontalPixels);
        m_height = truncatedThroughInt32(verticalPitch * m_verticalPixels);
        return;
    }
    // Versions 36 to 119 have one extra double before the size. It is read only to bring the
    // stream to the size.
    if (version <= lastDroppedDoubleVersion) {
        double dropped = 0;
        in >> dropped;
    }
    QSizeF size;
    in >> size;
    m_width = size.width();
    m_height = size.height();
}

void FixtureTemplate::loadColourCalibrations(InStream& in)
{
    quint16 const version = in.version();
    if (version >= taggedContainersVersion) {
        readTaggedVector(in, m_colourCalibrations);
        return;
    }
    if (version < bankNamesVersion)
        return;
    // Versions 22 to 51 stop after this map: the names are read to move the stream on, but yield
    // no entries.
    std::map<quint8, QString> bankNames;
    in >> bankNames;
    if (version < bankTypesVersion)
        return;
    std::map<quint8, quint8> bankTypes;
    in >> bankTypes;
    // The type map decides which entries exist and the names are only looked up. With names for
    // banks 1 and 2 and types for 2 and 3, bank 1 is dropped, 2 keeps its name and 3 becomes
    // "Unnamed bank".
    for (auto const& [bank, type] : bankTypes) {
        ColCalEntry entry;
        entry.id = bank;
        auto const name = bankNames.find(bank);
        entry.name = name == bankNames.end() ? QStringLiteral("Unnamed bank") : name->second;
        entry.format = CalibrationType(type);
        // The old maps hold neither scope nor this flag, so every converted bank gets the same
        // values.
        entry.scope = ScopeType::All;
        entry.hasMlcData = false;
        m_colourCalibrations.push_back(entry);
    }
}

// The order is the one load follows for version 500 and later, and the quint8 casts match its
// one-byte reads. A field inserted at a different place in either method would shift everything
// read after it.
void FixtureTemplate::save(OutStream& out) const
{
    out << m_key.manufacturerId << m_key.familyId << m_key.productId;
    out << m_name << m_shortName << m_maxFrameRate;
    out << quint8(m_fixtureClass) << m_autoDetect << m_portCount << m_maximumDevicesPerPort
        << m_maximumPixelsPerPort;

    out.writeStartTag(_TAG_map, true);
    out << quint32(m_supportedSubDevices.size());
    for (auto const& [key, group] : m_supportedSubDevices) {
        writeTaggedValue(out, key);
        out << group;
    }
    out.writeEndTag(_TAG_map);

    out << m_horizontalPixels << m_verticalPixels << QSizeF(m_width, m_height);
    out << m_horizontalLdms << m_verticalLdms;
    out << quint8(m_shape) << quint8(m_shapeOrientation) << m_shapeRadius;
    out << m_luminance << m_frameDelay << m_loadPenalty << m_rotationPenalty;
    out << quint8(m_topologyLinks.linkIn) << quint8(m_topologyLinks.linkOut);
    out << m_capabilities;
    m_parameters.save(out);
    out << m_testPatterns;
    writeTaggedVector(out, m_colourCalibrations);
    writeTaggedVector(out, m_operatingModes);
    writeTaggedVector(out, m_fanControlSettings);
    out << m_cobAssembly << quint8(m_ledType);
}

unsigned int FixtureTemplate::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* FixtureTemplate::clone() const
{
    // The copy is made with new and not kept here, so the caller must take ownership.
    return new FixtureTemplate(*this);
}

double FixtureTemplate::horizontalPixelPitch() const
{
    // 500 mm over 128 pixels gives 3.90625; the test avoids dividing by zero.
    return m_horizontalPixels == 0 ? 0.0 : m_width / m_horizontalPixels;
}

double FixtureTemplate::verticalPixelPitch() const
{
    return m_verticalPixels == 0 ? 0.0 : m_height / m_verticalPixels;
}

double FixtureTemplate::horizontalPixelPitchRounded() const
{
    return m_horizontalPixels == 0 ? 0.0 : roundedPitch(horizontalPixelPitch());
}

double FixtureTemplate::verticalPixelPitchRounded() const
{
    return m_verticalPixels == 0 ? 0.0 : roundedPitch(verticalPixelPitch());
}

QSize FixtureTemplate::modulePixelSize() const
{
    // Only a damaged stream carries a module count of 0; it counts as one module.
    quint32 const across = m_horizontalLdms == 0 ? 1 : m_horizontalLdms;
    quint32 const down = m_verticalLdms == 0 ? 1 : m_verticalLdms;
    // Whole-number division: 200 pixels over 3 modules give 66.
    return QSize(int(m_horizontalPixels / across), int(m_verticalPixels / down));
}

bool FixtureTemplate::isSupportedSubDevice(FixTemplateKey const& key) const
{
    return m_supportedSubDevices.count(key) != 0;
}

quint32 FixtureTemplate::subDeviceGroup(FixTemplateKey const& key) const
{
    auto const found = m_supportedSubDevices.find(key);
    // Group 0 is a valid group, so a miss needs a value of its own.
    return found == m_supportedSubDevices.end() ? noGroup : found->second;
}

quint8 FixtureTemplate::portForSubDisplayId(quint8 subDisplayId) const
{
    // More than 256 ports would make the block size 0 and the division below invalid.
    if (m_portCount == 0 || m_portCount > 256 || subDisplayId == 0)
        return noPort;
    // With 4 ports a block is 64 ids: 1 to 64 give port 0, 65 to 128 port 1, and 193 to 255 port
    // 3. With 256 ports the highest id gives 254, so a result never equals noPort.
    unsigned int const blockSize = 256u / m_portCount;
    return quint8((subDisplayId - 1u) / blockSize);
}

Parameter const* FixtureTemplate::parameter(PID const& pid) const
{
    return m_parameters.find(pid);
}

QPointF FixtureTemplate::getTopologyLinkPoint(LinkPoint point, QRectF const& outline, ShapeType shape,
                                              OrientationType orientation)
{
    double const x = outline.x();
    double const y = outline.y();
    double const w = outline.width();
    double const h = outline.height();
    switch (point) {
    case LinkPoint::Top:
        return QPointF(x + w / 2, y);
    case LinkPoint::Bottom:
        return QPointF(x + w / 2, y + h);
    case LinkPoint::Left:
        return QPointF(x, y + h / 2);
    case LinkPoint::Right:
        return QPointF(x + w, y + h / 2);
    // A point on none of the four sides is placed at the centre or centroid below.
    default:
        break;
    }

    QPointF const centre(x + w / 2, y + h / 2);
    if (shape != ShapeType::Triangle)
        return centre;
    // The centroid of the right-angled triangle filling half the rectangle,
    // for an outline that starts at (or within half a pixel of) the origin.
    double const cx = centre.x();
    double const cy = centre.y();
    // The point moves from the centre away from the named corner. For a 300 by 300 outline at the
    // origin the centre is (150, 150); TopLeft gives (200, 200) and BottomRight (100, 100).
    switch (orientation) {
    case OrientationType::TopLeft:
        return QPointF(4 * cx / 3, 4 * cy / 3);
    case OrientationType::TopRight:
        return QPointF(2 * cx / 3, 4 * cy / 3);
    case OrientationType::BottomLeft:
        return QPointF(4 * cx / 3, 2 * cy / 3);
    case OrientationType::BottomRight:
        return QPointF(2 * cx / 3, 2 * cy / 3);
    default:
        return centre;
    }
}

QPointF FixtureTemplate::getTopologyLinkPoint(quint8 port, QRectF const& outline)
{
    // A root node is drawn as a column of cells 20 units square, one per port.
    double const cellScale = outline.width() / 20;
    // Ports count from 0, and the 10 is half a cell. An outline 40 wide at the origin has a scale
    // of 2, so port 1 lies at x 30 and y (20 + 10) × 2 = 60.
    return QPointF(outline.x() + 0.75 * outline.width(), outline.y() + (20.0 * port + 10) * cellScale);
}

void FixtureTemplate::setDimensions(quint32 horizontalPixels, quint32 verticalPixels, double width, double height)
{
    m_horizontalPixels = horizontalPixels;
    m_verticalPixels = verticalPixels;
    m_width = width;
    m_height = height;
    // The cached offset depends on all four values, so they are set together and it is refreshed
    // last.
    cacheOriginOffset();
}

void FixtureTemplate::setLdmGeometry(quint32 horizontal, quint32 vertical)
{
    // A count of 65536 becomes 0, which modulePixelSize treats as one module.
    m_horizontalLdms = quint16(horizontal);
    m_verticalLdms = quint16(vertical);
}

void FixtureTemplate::cacheOriginOffset()
{
    // With either count at zero there is no pitch to halve, so a fixed half unit stands in on both
    // axes.
    if (m_horizontalPixels == 0 || m_verticalPixels == 0) {
        m_originOffset = QPointF(-0.5, -0.5);
        return;
    }
    // Half a pixel pitch left of and above the first pixel's centre: 500 mm over 100 pixels gives
    // -2.5.
    m_originOffset = QPointF(-0.5 * m_width / m_horizontalPixels, -0.5 * m_height / m_verticalPixels);
}

void FixtureTemplate::addSupportedSubDevice(FixTemplateKey const& key, quint32 group)
{
    // Adding a known key replaces its group; test patterns and gain settings are replaced in the
    // same way.
    m_supportedSubDevices[key] = group;
}

void FixtureTemplate::addTestPattern(TestPatternId id, QString const& name)
{
    m_testPatterns[id] = name;
}

void FixtureTemplate::addGainSetting(quint8 registerValue, QString const& display)
{
    // save does not write these settings, and load resets them to empty.
    m_gainSettings[registerValue] = display;
}

void FixtureTemplate::addColourCalibration(ColCalEntry const& entry)
{
    // Appends without comparing ids, so adding an entry twice keeps both, in the order added.
    m_colourCalibrations.push_back(entry);
}

void FixtureTemplate::addParameter(Parameter const& parameter, bool atFront)
{
    m_parameters.addParameter(parameter, atFront);
}

void* createFixtureTemplate()
{
    return createAs<Archive::ObjectBase, FixtureTemplate>();
}
