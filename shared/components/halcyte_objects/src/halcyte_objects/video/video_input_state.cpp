/*
 * Holds the reported state of one input and derives its gamut from two sources, the HDR metadata
 * and the Gravisk properties. The setters for these store a changed value and then call
 * updateGamut, which reads both stored values. Loading bypasses the setters and takes the gamut
 * from the stream as sent. The lock and HDMI setters together keep the unstable flag.
 */
#include "video_input_state.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <halcyte_objects/vocabulary/colour_space_primaries.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <QCoreApplication>
#include <QString>

namespace {

// Streams of this format version and below carry a 16-bit value after the
// base-object block.
constexpr quint16 legacyPrefixVersion = 49;

TagFactoryRegistrar const s_videoInputStateFactory(VideoInputState::_getClassTag(), &createAs<Archive::ObjectBase,
                                                   VideoInputState>,
                                                   &typeid(Archive::ObjectBase));

// Marks a coordinate pair as not given. Both parts must be exactly zero, so (0, 0.33) counts as
// given.
bool isZero(QPointF const& p)
{
    return p.x() == 0.0 && p.y() == 0.0;
}

} // namespace

bool fuzzyEqual(HdrProperties const& a, HdrProperties const& b)
{
    return a.hdrFormat == b.hdrFormat && a.minDisplayMasteringLuminance == b.minDisplayMasteringLuminance
        && a.maxDisplayMasteringLuminance == b.maxDisplayMasteringLuminance
        && a.maxContentLightLevel == b.maxContentLightLevel
        && a.maxFrameAverageLightLevel == b.maxFrameAverageLightLevel
        // QPointF's comparison is the fuzzy one, with an absolute bound of
        // 1e-12 where a coordinate is zero.
        && a.redPrimary == b.redPrimary && a.greenPrimary == b.greenPrimary && a.bluePrimary == b.bluePrimary
        && a.whitePoint == b.whitePoint;
}

void VideoInputState::load(InStream& in)
{
    if (in.version() < Halcyte::untaggedObjectBaseVersion) {
        Halcyte::skipLegacyObjectBaseBlock(in);
        if (in.version() <= legacyPrefixVersion) {
            quint16 discarded = 0;
            in >> discarded;
        }
    }
    // The key is read field by field because its own stream operator would skip another 16-bit
    // value at version 49 and below.
    quint32 type = 0;
    in >> type >> key.index;
    key.type = VideoInputType(type);
    in >> resolution >> rasterSize >> scanMode >> m_locked >> dualLinkStatus >> sdiProperties >> m_hdmiProperties
        >> m_hdrProperties;
    readTaggedValue(in, m_graviskProperties);
    readTaggedValue(in, m_gamut);
    in >> signalLevelA >> signalLevelB;
}

void VideoInputState::save(OutStream& out) const
{
    // Field order and widths must match load. Neither the base-object block nor the old 16-bit
    // value is written.
    out << quint32(key.type) << key.index << resolution << rasterSize << scanMode << m_locked << dualLinkStatus
        << sdiProperties << m_hdmiProperties << m_hdrProperties;
    writeTaggedValue(out, m_graviskProperties);
    writeTaggedValue(out, m_gamut);
    out << signalLevelA << signalLevelB;
}

VideoInputState* VideoInputState::clone() const
{
    return new VideoInputState(*this);
}

void VideoInputState::setLocked(bool locked)
{
    m_locked = locked;
    // Locking leaves the flag alone, so an unstable report made before the lock survives it.
    if (!locked && key.type == VideoInputType::Hdmi)
        m_hdmiProperties.unstable = false;
}

void VideoInputState::setHdmiProperties(HdmiProperties const& properties)
{
    // The old flag has to be combined before the assignment overwrites it: a stored true with a
    // reported false stays true.
    bool const unstable = m_hdmiProperties.unstable || properties.unstable;
    m_hdmiProperties = properties;
    m_hdmiProperties.unstable = unstable;
}

void VideoInputState::setHdrProperties(HdrProperties const& properties)
{
    // The comparison is with the stored value, not the last report, so a slow drift is taken over
    // once its sum exceeds the fuzzy bound.
    if (fuzzyEqual(properties, m_hdrProperties))
        return;
    m_hdrProperties = properties;
    updateGamut();
}

void VideoInputState::setGraviskProperties(Gravisk::InputProperties const& properties)
{
    if (properties == m_graviskProperties)
        return;
    m_graviskProperties = properties;
    updateGamut();
}

void VideoInputState::updateGamut()
{
    // Without the override the targets replace the gamut's as a whole, and the HDR metadata plays
    // no part.
    if (!m_graviskProperties.inputOverridesTargets) {
        m_gamut.setTargets(m_graviskProperties.targets);
        return;
    }
    // Red stands for all three primaries. Parts that are not given keep what the gamut already
    // held: with red at (0.64, 0.33) and white at (0, 0), the primaries change and the white
    // target stays.
    if (!isZero(m_hdrProperties.redPrimary))
        m_gamut.setPrimaries(
            ColourSpacePrimaries{m_hdrProperties.redPrimary, m_hdrProperties.greenPrimary, m_hdrProperties.bluePrimary});
    if (!isZero(m_hdrProperties.whitePoint))
        m_gamut.setWhiteTarget(m_hdrProperties.whitePoint);
}

QString VideoInputState::resolutionString(VideoInputState const& state)
{
    // Before a size is known, the default resolution reads "-1x-1". Scan mode 0 and values above 2
    // add no suffix.
    QString text = QStringLiteral("%1x%2").arg(state.resolution.width()).arg(state.resolution.height());
    if (state.scanMode == 1)
        text += QLatin1Char('i');
    else if (state.scanMode == 2)
        text += QLatin1String("PsF");
    return text;
}

QString VideoInputState::dualLinkStatusString(quint16 status)
{
    // The initial status 0 is no enumerator and shares the default with NoSignal.
    switch (status) {
    case MissingOtherChannel:
        return QCoreApplication::translate("VideoInputState", "Missing other dual link channel");
    case DuplicatedChannel:
        return QCoreApplication::translate("VideoInputState", "Duplicated dual link channel");
    case DualLink:
        return QCoreApplication::translate("VideoInputState", "Dual link");
    default:
        return QCoreApplication::translate("VideoInputState", "No signal");
    }
}
