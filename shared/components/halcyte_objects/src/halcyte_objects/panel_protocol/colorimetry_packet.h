#pragma once

#include <QtGlobal>

#include <array>
#include <cstddef>

class QByteArray;

namespace ToskelProtocol {

// The packet that hands panels their colorimetry: per fixture type the
// colour transform and PQ values that output colorimetry computes, and per
// group the gamma curve and colour-temperature correction. 1422 bytes of
// protocol version 4: the 8-byte header, 16 records of 64 bytes per fixture
// type (bytes 8 to 1031) and 65 group records of 6 bytes (bytes 1032 to
// 1421). A plain value of exactly those bytes.
class ColorimetryPacket
{
public:
    // An 8-bit video format code; 1 and 2 are the HDR formats, the others
    // are not interpreted here.
    enum class Format : quint8 {};

    // One group's record; bytes 2 to 5 hold the gamma and colour-temperature
    // word, most significant byte first: the curve index in bits 21 to 31,
    // the correction word in bits 0 to 20.
    struct GroupSettings {
        std::array<quint8, 6> bytes{};

        void setGammaAndColourTemperature(double gamma, quint16 a, quint16 b, quint16 c);
        quint32 gammaAndColourTemperature() const;
    };

    // One fixture type's record: the key (manufacturer id most significant
    // byte first, family, product) and the 60 bytes of its output colour
    // settings.
    struct SettingsPerType {
        static constexpr std::size_t size = 64;
        std::array<quint8, size> bytes{};
    };

    static constexpr std::size_t length = 1422;
    static constexpr std::size_t typeCount = 16;
    static constexpr std::size_t groupCount = 65;

    // The header 01 4A 05 8E (version 4, 1422 bytes), byte 6 = 1, all else 0.
    ColorimetryPacket();

    std::array<SettingsPerType, typeCount>& typeSettings() { return m_types; }
    std::array<SettingsPerType, typeCount> const& typeSettings() const { return m_types; }
    std::array<GroupSettings, groupCount>& groupSettings() { return m_groups; }
    std::array<GroupSettings, groupCount> const& groupSettings() const { return m_groups; }

    QByteArray toByteArray() const;

    // The 11-bit index of the panels' gamma curve nearest to the gamma: 64
    // steps per eighth power of 2.35, 1024 for gamma 1. A gamma beyond the
    // curves (about 5.5 and above, or not a positive number) gets the
    // nearest end, 2047 or 0.
    static quint16 getCurveIndexFromGamma(double gamma);
    static double getGammaFromCurveIndex(quint16 index);
    // The 21-bit correction of at most two channel gains below full
    // (0xFFFF): a 3-bit channel mask and the top 9 bits of the two gains.
    static quint32 getColourTemperatureCorrection(quint16 a, quint16 b, quint16 c);
    static bool isHdr(Format format);

private:
    std::array<quint8, 8> m_header{};
    std::array<SettingsPerType, typeCount> m_types{};
    std::array<GroupSettings, groupCount> m_groups{};
};

} // namespace ToskelProtocol
