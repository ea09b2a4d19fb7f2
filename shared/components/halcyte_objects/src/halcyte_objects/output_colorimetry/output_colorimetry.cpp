/*
 * Turns the gamuts, HDR metadata and PQ settings of a fixture type into the bytes of its packet
 * record. Setters refresh the PQ and luma-only bytes at once where these are affected, but only
 * drop the transform, whose bytes stay old until cacheGamutTransform runs again, at the latest in
 * fillPacket. The achievable luminances are a second lazy cache. The PQ values read them through
 * getLuminance, so a setter that makes them stale has to drop them before it calls updatePqValues.
 */
#include "output_colorimetry.h"

#include <halcyte_objects/colour/lxy.h>
#include <halcyte_objects/colour/xyz.h>
#include <halcyte_objects/data_model/hdr_settings.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/gravisk/gravisk_matrix.h>
#include <halcyte_objects/video/pq.h>
#include <halcyte_objects/vocabulary/colour_space_primaries.h>

#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The base type named here has to match the one createOutputColorimetry passes to createAs,
// because the factory's result travels as an untyped pointer.
TagFactoryRegistrar const s_outputColorimetryFactory(OutputColorimetry::_getClassTag(), &createOutputColorimetry,
                                                     &typeid(Archive::ObjectBase));

// The last stream version that carried the whole HDR settings in place of
// the PQ settings.
constexpr quint16 lastHdrSettingsVersion = 447;

// Offsets count from the start of the block, not of the record: nine 4-byte coefficients end at
// 36, nine 2-byte ones at 54, then come one divisor byte, two luma-only bytes, two scale bytes and
// one level byte, 60 in all. In the record each lies keySize further on, so the divisor is byte
// 58.
constexpr std::size_t transformOffset = 0;
constexpr std::size_t inputCorrectionOffset = 36;
constexpr std::size_t divisorOffset = 54;
constexpr std::size_t lumaOnlyOffset = 55;
constexpr std::size_t pqScaleOffset = 57;
constexpr std::size_t pqLevelOffset = 59;
constexpr std::size_t keySize = 4;

// Elements are divided by the divisor before scaling. Unless the divisor is capped at 255 the
// quotient lies within -1 to 1, so the scaled value stays within 2^26 either way and fits 32
// signed bits.
constexpr double transformScale = 67108864.0; // 2^26
constexpr double inputCorrectionScale = 1024.0;
constexpr double smallestDivisor = 2.0;
constexpr double largestDivisor = 255.0;
constexpr quint8 fullFraction = 100;
constexpr quint32 fullLumaOnlyValue = 32768;
constexpr quint16 defaultPqTarget = 1000;
constexpr double pqReference = 10000.0;

static_assert(keySize + OutputColorimetry::packetBlockSize
                  == ToskelProtocol::ColorimetryPacket::SettingsPerType::size,
              "a type's record is its key and its block");

// XYZ to Rec. 2020 RGB: the inverse of a default gamut's matrix.
Gravisk::Matrix3 const& rec2020FromXyz()
{
    static Gravisk::Matrix3 const matrix = Gravisk::matrixInverse3(GraviskGamut().getXyzMatrix3());
    return matrix;
}

Gravisk::Matrix3 product(Gravisk::Matrix3 const& a, Gravisk::Matrix3 const& b)
{
    Gravisk::Matrix3 result;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k)
                sum += a(r, k) * b(k, c);
            result(r, c) = sum;
        }
    }
    return result;
}

// Truncation toward zero into a signed 64-bit range; a value that is not a
// number gives 0, so that no conversion is undefined.
qint64 truncated(double value)
{
    // Just under 2^63, about 9.22e18, so the cast stays in range for infinities too.
    constexpr double limit = 9.0e18;
    // Only a NaN differs from itself. It has to be caught here, as clamp would hand it on to the
    // cast.
    if (!(value == value))
        return 0;
    return qint64(std::clamp(value, -limit, limit));
}

// Writes the low bytes of the value, the highest of them first: 0x1234 in 2 bytes shifts by 8 and
// then by 0, giving 0x12, 0x34. Negative numbers arrive converted to unsigned and so go out in
// two's complement. The caller keeps offset plus bytes within the block.
void putBigEndian(OutputColorimetry::PacketBlock& block, std::size_t offset, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        block[offset + std::size_t(i)] = quint8(value >> (8 * (bytes - 1 - i)));
}

QPointF blend(QPointF const& panel, QPointF const& input, double share)
{
    return panel * (1.0 - share) + input * share;
}

// Formats and luminances exactly, chromaticities fuzzily.
bool sameHdrProperties(HdrProperties const& a, HdrProperties const& b)
{
    return a.hdrFormat == b.hdrFormat && a.minDisplayMasteringLuminance == b.minDisplayMasteringLuminance
        && a.maxDisplayMasteringLuminance == b.maxDisplayMasteringLuminance
        && a.maxContentLightLevel == b.maxContentLightLevel
        && a.maxFrameAverageLightLevel == b.maxFrameAverageLightLevel && a.redPrimary == b.redPrimary
        && a.greenPrimary == b.greenPrimary && a.bluePrimary == b.bluePrimary && a.whitePoint == b.whitePoint;
}

bool samePqSettings(PqSettings const& a, PqSettings const& b)
{
    return a.maxCllOverrideEnabled == b.maxCllOverrideEnabled && a.maxCllOverride == b.maxCllOverride
        && a.gain == b.gain && a.autoBrighten == b.autoBrighten;
}

} // namespace

OutputColorimetry::OutputColorimetry(FixtureTemplate const& fixtureTemplate)
    : m_key(fixtureTemplate.key())
    , m_luminance(quint16(fixtureTemplate.luminance()))
{
}

void OutputColorimetry::load(InStream& in)
{
    readTaggedValue(in, m_key);
    in >> m_luminance;

    // The gamuts are inserted one by one, so old ones would otherwise survive the load.
    m_discoveredGamuts.clear();
    in.readStartTag(_TAG_set);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        GraviskGamut gamut;
        readTaggedValue(in, gamut);
        m_discoveredGamuts.insert(gamut);
    }
    in.readEndTag(_TAG_set);

    readTaggedValue(in, m_videoInputGamut);
    readTaggedValue(in, m_panelOutputGamut);
    in >> m_outputMatchesInput >> m_lumaOnlyFraction >> m_hdrProperties;
    // The older value has to be read whole although only its PQ part is kept, or the achievable
    // luminances after it would be read from the wrong place.
    if (in.version() <= lastHdrSettingsVersion) {
        HdrSettings settings;
        in >> settings;
        m_pqSettings = settings.pq;
    } else {
        in >> m_pqSettings;
    }
    in >> m_achievableLuminances;
    // The transform belongs to the gamuts just replaced.
    m_gamutTransform.reset();
}

// The order must match load exactly. The achievable luminances go out as they are cached, so an
// object that has not computed them writes an empty optional.
void OutputColorimetry::save(OutStream& out) const
{
    writeTaggedValue(out, m_key);
    out << m_luminance;

    out.writeStartTag(_TAG_set, true);
    out << quint32(m_discoveredGamuts.size());
    for (GraviskGamut const& gamut : m_discoveredGamuts)
        writeTaggedValue(out, gamut);
    out.writeEndTag(_TAG_set);

    writeTaggedValue(out, m_videoInputGamut);
    writeTaggedValue(out, m_panelOutputGamut);
    out << m_outputMatchesInput << m_lumaOnlyFraction << m_hdrProperties << m_pqSettings << m_achievableLuminances;
}

unsigned int OutputColorimetry::getInstanceTag() const
{
    return _getClassTag();
}

// The copy takes the caches, the packet block and the computation count along.
Archive::ObjectBase* OutputColorimetry::clone() const
{
    return new OutputColorimetry(*this);
}

GraviskGamut const& OutputColorimetry::effectiveGamut() const
{
    return m_outputMatchesInput ? m_videoInputGamut : m_panelOutputGamut;
}

QPointF OutputColorimetry::getValidWhiteTarget() const
{
    return effectiveGamut().getValidWhiteTarget();
}

void OutputColorimetry::setVideoInputGamut(GraviskGamut const& gamut)
{
    if (gamut == m_videoInputGamut)
        return;
    // Taken by value before the assignment: afterwards the effective gamut may already have the
    // new white, and resetCachedValues could not see the change.
    QPointF const previousWhite = getValidWhiteTarget();
    m_videoInputGamut = gamut;
    // Done even while the output matches the input, so that the panel gamut has the right white
    // when that flag is cleared later.
    m_panelOutputGamut.setWhiteTarget(m_videoInputGamut.getValidWhiteTarget());
    resetCachedValues(previousWhite);
}

void OutputColorimetry::setPanelOutputGamut(GraviskGamut const& gamut)
{
    if (gamut == m_panelOutputGamut)
        return;
    QPointF const previousWhite = getValidWhiteTarget();
    m_panelOutputGamut = gamut;
    // Replaces whatever white target the given gamut brought along.
    m_panelOutputGamut.setWhiteTarget(m_videoInputGamut.getValidWhiteTarget());
    resetCachedValues(previousWhite);
}

void OutputColorimetry::resetCachedValues(QPointF const& previousWhite)
{
    // The achievable luminances depend only on the discovered gamuts and the effective white, so a
    // change of primaries alone keeps them. The drop has to precede updatePqValues, which would
    // otherwise use the old luminances.
    if (getValidWhiteTarget() != previousWhite)
        m_achievableLuminances.reset();
    m_gamutTransform.reset();
    updatePqValues();
}

void OutputColorimetry::setOutputMatchesInput(bool matches)
{
    if (matches == m_outputMatchesInput)
        return;
    QPointF const previousWhite = getValidWhiteTarget();
    m_outputMatchesInput = matches;
    // The flag decides whether the luma-only value is forced to 0, so its bytes change although
    // the fraction does not: at 50 percent they go from 16384 to 0 when the flag is set.
    setLumaOnlyFractionInternal();
    resetCachedValues(previousWhite);
}

void OutputColorimetry::setLumaOnlyFraction(quint8 fraction)
{
    if (fraction == m_lumaOnlyFraction)
        return;
    m_lumaOnlyFraction = fraction;
    // No PQ update is needed, because the fraction moves only the primaries and neither the white
    // nor the luminance.
    setLumaOnlyFractionInternal();
}

quint16 OutputColorimetry::lumaOnlyValue() const
{
    if (m_outputMatchesInput)
        return 0;
    // The cap keeps the result at 32768 or below, which fits 16 bits. The division truncates: 33
    // percent gives 1081344 / 100 = 10813.
    quint32 const fraction = std::min(m_lumaOnlyFraction, fullFraction);
    return quint16(fraction * fullLumaOnlyValue / fullFraction);
}

void OutputColorimetry::setLumaOnlyFractionInternal()
{
    putBigEndian(m_packetBlock, lumaOnlyOffset, lumaOnlyValue(), 2);
    m_gamutTransform.reset();
}

void OutputColorimetry::setDiscoveredGamuts(std::set<GraviskGamut> const& gamuts)
{
    if (gamuts == m_discoveredGamuts)
        return;
    m_discoveredGamuts = gamuts;
    // The transform does not use the discovered gamuts and stays cached. The PQ values do, through
    // the achievable luminances, so those are dropped first.
    m_achievableLuminances.reset();
    updatePqValues();
}

void OutputColorimetry::setHdrProperties(HdrProperties const& properties)
{
    if (sameHdrProperties(properties, m_hdrProperties))
        return;
    m_hdrProperties = properties;
    updatePqValues();
}

void OutputColorimetry::setPqSettings(PqSettings const& settings)
{
    if (samePqSettings(settings, m_pqSettings))
        return;
    m_pqSettings = settings;
    updatePqValues();
}

// Works out, for each discovered gamut, what it achieves when asked for its own luminance at the
// effective white, and caches the unrounded results. An empty cached set means computed with no
// gamuts, while an empty optional means not computed yet. The set is ordered, so its first element
// is the lowest: 790.4 and 812.7 give 790.
std::optional<quint16> OutputColorimetry::getAchievableLuminance() const
{
    if (!m_achievableLuminances) {
        std::set<double> luminances;
        QPointF const white = getValidWhiteTarget();
        for (GraviskGamut const& gamut : m_discoveredGamuts) {
            ColourApi::XYZ const target = ColourApi::Lxy(gamut.luminance(), white.x(), white.y()).toXYZ();
            luminances.insert(Gravisk::achievableLuminance(gamut.getXyzMatrix3(), target));
        }
        m_achievableLuminances = std::move(luminances);
    }
    if (m_achievableLuminances->empty())
        return std::nullopt;
    // A luminance beyond 16 bits is kept at the largest one, and one that is
    // not a positive number at 0.
    return quint16(std::clamp<qint64>(truncated(*m_achievableLuminances->begin()), 0, 0xFFFF));
}

quint16 OutputColorimetry::getLuminance() const
{
    return getAchievableLuminance().value_or(m_luminance);
}

// The target is the override if enabled, else the content light level if not 0, else 1000. It
// counts only with autoBrighten, and then only to lower the panel luminance. The scale has 8
// fraction bits: target 1000, panel 1500 and gain 1 give 10000 / 1000 * 256 = 2560 with
// autoBrighten, and 1706 from the panel's 1500 without it.
void OutputColorimetry::updatePqValues()
{
    quint16 target = defaultPqTarget;
    if (m_pqSettings.maxCllOverrideEnabled)
        target = m_pqSettings.maxCllOverride;
    else if (m_hdrProperties.maxContentLightLevel != 0)
        target = m_hdrProperties.maxContentLightLevel;
    quint16 const panel = getLuminance();
    quint16 const luminance = m_pqSettings.autoBrighten ? std::min(target, panel) : panel;
    double const gain = m_pqSettings.gain;

    quint16 scale = 0;
    quint8 level = 0;
    // Without a known luminance, or with a gain that is not positive, the
    // panels get neither a scale nor a level (no division by zero).
    if (luminance != 0 && gain > 0.0) {
        // Below about 40 cd/m² the scale passes 16 bits: it stays at the top.
        scale = quint16(std::clamp<qint64>(truncated(pqReference / luminance * gain * 256.0), 0, 0xFFFF));
        double const signal = std::clamp(PQ::oetf(luminance / gain), 0.0, 1.0);
        level = quint8(truncated(signal * 255.0));
    }
    // Written in every case, so that zeros replace an earlier scale and level.
    putBigEndian(m_packetBlock, pqScaleOffset, scale, 2);
    m_packetBlock[pqLevelOffset] = level;
}

// Fills the cached transform and its block bytes together, so a present transform means that those
// bytes are current. Anything that changes an input must reset m_gamutTransform, or the early
// return keeps the old result.
void OutputColorimetry::cacheGamutTransform() const
{
    if (m_gamutTransform)
        return;

    // A copy, so that blending the primaries leaves the stored gamuts alone.
    GraviskGamut working = effectiveGamut();
    double const share = std::min(m_lumaOnlyFraction, fullFraction) / double(fullFraction);
    if (!m_outputMatchesInput && m_lumaOnlyFraction != 0) {
        ColourSpacePrimaries const& panel = m_panelOutputGamut.primaries();
        ColourSpacePrimaries const& input = m_videoInputGamut.primaries();
        // Starting from the panel's values, only the three primaries move toward the input's.
        ColourSpacePrimaries blended = panel;
        blended.red = blend(panel.red, input.red, share);
        blended.green = blend(panel.green, input.green, share);
        blended.blue = blend(panel.blue, input.blue, share);
        working.setPrimaries(blended);
    }

    Gravisk::Matrix3 const output = working.getXyzMatrix3();
    // Products read left to right, from RGB to XYZ and then from XYZ to the target's RGB, so
    // swapping the operands would give a different transform.
    Gravisk::Matrix3 const toRec2020 = product(output, rec2020FromXyz());
    // Ends as the smallest whole number not below the largest magnitude, within 2 to 255. If that
    // magnitude is 2.3, the divisor is 3 and the element is stored as 2.3 / 3 * 2^26 = 51450129.
    double divisor = smallestDivisor;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            divisor = std::max(divisor, std::ceil(std::fabs(toRec2020(r, c))));
    }
    // std::max keeps the divisor when an element is not a number.
    divisor = std::min(divisor, largestDivisor);

    // Converts from the input gamut to the working output gamut. When the output matches the input
    // this is the identity apart from rounding, with about 1024 on the diagonal.
    Gravisk::Matrix3 const inputCorrection
        = product(m_videoInputGamut.getXyzMatrix3(), Gravisk::matrixInverse3(output));

    Gravisk::GamutTransform transform;
    transform.divisor = quint8(divisor);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            std::size_t const i = std::size_t(r * 3 + c);
            transform.coefficients[i] = qint32(std::clamp<qint64>(truncated(toRec2020(r, c) / divisor * transformScale),
                                                                  std::numeric_limits<qint32>::min(),
                                                                  std::numeric_limits<qint32>::max()));
            transform.inputCoefficients[i] = qint16(quint16(truncated(inputCorrection(r, c) * inputCorrectionScale)));
        }
    }

    // Elements go out row by row: row 1, column 2 is index 5, so its coefficient takes bytes 20 to
    // 23 and its input correction bytes 46 and 47.
    for (std::size_t i = 0; i < transform.coefficients.size(); ++i)
        putBigEndian(m_packetBlock, transformOffset + 4 * i, quint32(transform.coefficients[i]), 4);
    for (std::size_t i = 0; i < transform.inputCoefficients.size(); ++i)
        putBigEndian(m_packetBlock, inputCorrectionOffset + 2 * i, quint16(transform.inputCoefficients[i]), 2);
    m_packetBlock[divisorOffset] = transform.divisor;
    m_gamutTransform = transform;
    ++m_gamutTransformComputations;
}

void OutputColorimetry::fillPacket(ToskelProtocol::ColorimetryPacket::SettingsPerType& settings) const
{
    // Must come before the copy, since after a reset the block still holds the bytes of the
    // previous transform.
    cacheGamutTransform();
    settings.bytes[0] = quint8(m_key.manufacturerId >> 8);
    settings.bytes[1] = quint8(m_key.manufacturerId & 0xFF);
    settings.bytes[2] = m_key.familyId;
    settings.bytes[3] = m_key.productId;
    std::copy(m_packetBlock.begin(), m_packetBlock.end(), settings.bytes.begin() + keySize);
}

void* createOutputColorimetry()
{
    return createAs<Archive::ObjectBase, OutputColorimetry>();
}
