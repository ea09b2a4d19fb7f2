#pragma once

#include <gorvik_core/software_version.h>

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <string>

class QByteArray;

// The version of the configuration a panel runs: a software version and a
// 16-bit build number, 0xFFFF when the build is unknown. A plain value.
struct PanelConfigVersion {
    static constexpr quint16 unknownBuild = 0xFFFF;

    SoftwareVersion version;
    quint16 build = unknownBuild;

    // The first four bytes as a version and bytes 4 and 5 as the big-endian
    // build; fewer than six bytes give the default (0.0.0, unknown build).
    static PanelConfigVersion fromBytes(QByteArray const& bytes);

    // Whether major, minor and patch are set and the build is known.
    bool isComplete() const;

    // The short version text, " r" and the build number in decimal:
    // "1.2 r345". The build is written as it is, 65535 included.
    static std::string toStringWithBuild(PanelConfigVersion const& version);
    static QString toQStringWithBuild(PanelConfigVersion const& version);
};

bool operator==(PanelConfigVersion const& a, PanelConfigVersion const& b);
bool operator!=(PanelConfigVersion const& a, PanelConfigVersion const& b);

// The firmware and configuration versions that a panel reports, as
// Panel::imageVersion works them out from its cached parameters. A plain value.
struct PanelImageVersion {
    SoftwareVersion firmware;
    PanelConfigVersion config;

    // Works the pair out from the raw bytes of the "Firmware Version" and
    // "Panel Config Version" parameters (empty when absent). Older firmware
    // report their configuration inside the firmware parameter, so for them an
    // incomplete configuration version is taken from the firmware bytes.
    static PanelImageVersion fromParameters(QByteArray const& firmwareBytes, QByteArray const& configBytes);

    // Whether the firmware reports its configuration version inside its own
    // version parameter (the firmware that came before the separate parameter).
    static bool isLegacyFirmware(SoftwareVersion const& firmware);

    // Whether some part is still unknown, so that the pair is to be worked out again.
    bool isIncomplete() const;
};

bool operator==(PanelImageVersion const& a, PanelImageVersion const& b);
bool operator!=(PanelImageVersion const& a, PanelImageVersion const& b);

Q_DECLARE_METATYPE(PanelConfigVersion)
