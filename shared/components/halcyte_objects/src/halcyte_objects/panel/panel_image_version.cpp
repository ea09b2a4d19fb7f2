/*
 * Turns raw parameter bytes into firmware and configuration versions and decides when they are
 * complete. fromParameters decodes both and, for firmware that isLegacyFirmware accepts, falls
 * back to the firmware bytes for the configuration. A result that isIncomplete reports as partly
 * unknown is worked out again by Panel::imageVersion.
 */
#include "panel_image_version.h"

#include <QByteArray>

namespace {

bool hasNumbers(SoftwareVersion const& version)
{
    return version.majorVersion() != 0 || version.minorVersion() != 0 || version.patchVersion() != 0;
}

// The variable exists only so that its initialiser registers the type name with Qt before main
// runs.
[[maybe_unused]] int const s_configMetaType = qRegisterMetaType<PanelConfigVersion>("PanelConfigVersion");

} // namespace

PanelConfigVersion PanelConfigVersion::fromBytes(QByteArray const& bytes)
{
    PanelConfigVersion config;
    if (bytes.size() < 6)
        return config;
    config.version = SoftwareVersion::versionFromByteArray(bytes);
    // Bytes 0x01 and 0x59 give 1 * 256 + 89 = 345. The quint8 casts keep bytes from 0x80 up from
    // being sign-extended into the other half.
    config.build = quint16((quint16(quint8(bytes.at(4))) << 8) | quint8(bytes.at(5)));
    return config;
}

bool PanelConfigVersion::isComplete() const
{
    return hasNumbers(version) && build != unknownBuild;
}

std::string PanelConfigVersion::toStringWithBuild(PanelConfigVersion const& version)
{
    return version.version.toStdString(false) + " r" + std::to_string(version.build);
}

QString PanelConfigVersion::toQStringWithBuild(PanelConfigVersion const& version)
{
    return QString::fromStdString(toStringWithBuild(version));
}

bool operator==(PanelConfigVersion const& a, PanelConfigVersion const& b)
{
    return a.version == b.version && a.build == b.build;
}

bool operator!=(PanelConfigVersion const& a, PanelConfigVersion const& b)
{
    return !(a == b);
}

PanelImageVersion PanelImageVersion::fromParameters(QByteArray const& firmwareBytes, QByteArray const& configBytes)
{
    PanelImageVersion result;
    // The version constructor already reads a release's build number as 0.
    if (firmwareBytes.size() >= 4)
        result.firmware = SoftwareVersion::versionFromByteArray(firmwareBytes);
    result.config = PanelConfigVersion::fromBytes(configBytes);
    // Fewer than six firmware bytes make this fallback give the default again, so the result stays
    // incomplete.
    if (!result.config.isComplete() && isLegacyFirmware(result.firmware))
        result.config = PanelConfigVersion::fromBytes(firmwareBytes);
    return result;
}

bool PanelImageVersion::isLegacyFirmware(SoftwareVersion const& firmware)
{
    unsigned int const major = firmware.majorVersion();
    unsigned int const minor = firmware.minorVersion();
    unsigned int const patch = firmware.patchVersion();
    SoftwareVersion::BuildType const type = firmware.buildType();
    unsigned int const number = firmware.buildNumber();
    // Version 0.0.0 means that nothing was read, so it must not count as legacy firmware.
    if (major == 0)
        return minor != 0 || patch != 0;
    if (major == 1 || major == 2)
        return true;
    if (major != 3)
        return false;
    if (minor <= 4)
        return true;
    if (minor == 5) {
        if (patch == 0)
            return true;
        // The cut lies inside 3.5.1: Beta 2 is legacy, Beta 3 is not, and a Debug build is
        // whatever its number.
        if (patch == 1)
            return type == SoftwareVersion::Debug || (type == SoftwareVersion::Beta && number <= 2);
        return false;
    }
    // Of 3.6.0 only Debug builds 1 to 19 are legacy; Debug 20 is not.
    if (minor == 6 && patch == 0)
        return type == SoftwareVersion::Debug && number >= 1 && number <= 19;
    return false;
}

bool PanelImageVersion::isIncomplete() const
{
    return !hasNumbers(firmware) || !hasNumbers(config.version) || config.build == PanelConfigVersion::unknownBuild;
}

bool operator==(PanelImageVersion const& a, PanelImageVersion const& b)
{
    return a.firmware == b.firmware && a.config == b.config;
}

bool operator!=(PanelImageVersion const& a, PanelImageVersion const& b)
{
    return !(a == b);
}
