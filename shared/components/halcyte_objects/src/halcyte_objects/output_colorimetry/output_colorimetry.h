#pragma once

#include <halcyte_objects/data_model/hdr_properties.h>
#include <halcyte_objects/data_model/pq_settings.h>
#include <halcyte_objects/gravisk/gamut_transform.h>
#include <halcyte_objects/gravisk/gravisk_gamut.h>
#include <halcyte_objects/panel_protocol/colorimetry_packet.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <archive/object_base.h>

#include <QPointF>
#include <QtGlobal>

#include <array>
#include <optional>
#include <set>

class FixtureTemplate;

// How the processor's output is rendered on the panels of one fixture type:
// the gamut of the video content, the gamut the panels are to show (or the
// content's own), how far the output primaries move toward the content's
// (the luma-only fraction), the content's HDR metadata, the PQ settings and
// the gamuts measured on the panels. From these it computes the record of
// the type in the panels' colorimetry packet: the output transform to
// Rec. 2020 in fixed point with its divisor, the input correction matrix,
// the luma-only value and the PQ scale and level, and the luminance the
// panels can reach.
//
// One live stored object per fixture template of the project (the
// "output_colorimetry" array), kept in step with the processor and never
// saved. Used on the thread that owns the project database; the achievable
// luminances and the transform are cached from const getters.
class OutputColorimetry : public Archive::ObjectBase
{
public:
    static constexpr std::size_t packetBlockSize = 60;
    using PacketBlock = std::array<quint8, packetBlockSize>;

    OutputColorimetry() = default;
    // The defaults with the template's key and luminance (low 16 bits).
    explicit OutputColorimetry(FixtureTemplate const& fixtureTemplate);

    // The key (tagged), the luminance, the discovered gamuts (a set of
    // tagged gamuts), the two gamuts (tagged), the flag, the fraction, the
    // HDR metadata, the PQ settings (before version 448 an HDR settings
    // value, whose PQ part is taken) and the achievable luminances as an
    // optional set. The transform and the packet block are not streamed:
    // load drops the transform and leaves the block to
    // setLumaOnlyFractionInternal and updatePqValues.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 219; }

    FixTemplateKey const& key() const { return m_key; }
    quint16 luminance() const { return m_luminance; }
    std::set<GraviskGamut> const& discoveredGamuts() const { return m_discoveredGamuts; }
    GraviskGamut const& videoInputGamut() const { return m_videoInputGamut; }
    GraviskGamut const& panelOutputGamut() const { return m_panelOutputGamut; }
    bool outputMatchesInput() const { return m_outputMatchesInput; }
    quint8 lumaOnlyFraction() const { return m_lumaOnlyFraction; }
    HdrProperties const& hdrProperties() const { return m_hdrProperties; }
    PqSettings const& pqSettings() const { return m_pqSettings; }
    std::optional<std::set<double>> const& achievableLuminances() const { return m_achievableLuminances; }
    std::optional<Gravisk::GamutTransform> const& gamutTransform() const { return m_gamutTransform; }
    // Bytes 0 to 35 the transform, 36 to 53 the input correction, 54 the
    // divisor, 55 to 56 the luma-only value, 57 to 58 the PQ scale, 59 the PQ
    // level; numbers most significant byte first.
    PacketBlock const& packetBlock() const { return m_packetBlock; }
    // How often this object has computed its transform.
    quint32 gamutTransformComputations() const { return m_gamutTransformComputations; }

    // Each setter does nothing when the value equals the stored one, and
    // otherwise brings the caches and the packet block up to date. The panel
    // output gamut always takes the valid white of the video input gamut.
    void setVideoInputGamut(GraviskGamut const& gamut);
    void setPanelOutputGamut(GraviskGamut const& gamut);
    void setOutputMatchesInput(bool matches);
    // A percentage; values above 100 act as 100.
    void setLumaOnlyFraction(quint8 fraction);
    void setDiscoveredGamuts(std::set<GraviskGamut> const& gamuts);
    void setHdrProperties(HdrProperties const& properties);
    void setPqSettings(PqSettings const& settings);

    // Recomputes the luma-only value of the block and drops the transform.
    void setLumaOnlyFractionInternal();
    // Recomputes the PQ scale and level of the block.
    void updatePqValues();
    // After a change of a gamut: drops the achievable luminances when the
    // effective white moved away from previousWhite, drops the transform and
    // recomputes the PQ values.
    void resetCachedValues(QPointF const& previousWhite);

    // The valid white of the effective gamut (the video input gamut when the
    // output matches the input, else the panel output gamut).
    QPointF getValidWhiteTarget() const;
    // The lowest luminance, in whole cd/m², that the discovered gamuts reach
    // at the effective white; none without discovered gamuts.
    std::optional<quint16> getAchievableLuminance() const;
    // The achievable luminance, or the fixture type's own.
    quint16 getLuminance() const;
    // Computes the transform and its bytes of the block unless cached.
    void cacheGamutTransform() const;
    // The type's key and the block, computing the transform first if needed.
    void fillPacket(ToskelProtocol::ColorimetryPacket::SettingsPerType& settings) const;

private:
    GraviskGamut const& effectiveGamut() const;
    quint16 lumaOnlyValue() const;

    FixTemplateKey m_key;
    quint16 m_luminance = 0;
    std::set<GraviskGamut> m_discoveredGamuts;
    GraviskGamut m_videoInputGamut;
    GraviskGamut m_panelOutputGamut;
    bool m_outputMatchesInput = false;
    quint8 m_lumaOnlyFraction = 0;
    HdrProperties m_hdrProperties;
    PqSettings m_pqSettings;
    mutable std::optional<std::set<double>> m_achievableLuminances;
    mutable std::optional<Gravisk::GamutTransform> m_gamutTransform;
    mutable PacketBlock m_packetBlock{};
    mutable quint32 m_gamutTransformComputations = 0;
};

// The type registry's factory: a default object, as a stored object.
void* createOutputColorimetry();
