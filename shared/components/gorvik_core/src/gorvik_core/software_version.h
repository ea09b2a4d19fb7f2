#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <string>

class QByteArray;

// A four-byte software version: major, minor, patch and a build byte whose
// top two bits give the build type and whose low six bits give the build
// number. Used for this program's own version, for firmware and fixture-pack
// versions and in processor packets. A plain value, usable on any thread; the
// all-zero value stands for no version.
class SoftwareVersion
{
public:
    enum BuildType : unsigned char {
        Release = 0,
        RC = 64,
        Beta = 128,
        Debug = 192,
    };

    static constexpr unsigned char BuildTypeMask = 0xC0;
    static constexpr unsigned char BuildNumberMask = 0x3F;

    constexpr SoftwareVersion() = default;
    // A release carries no build number: a build byte of 1 to 63 is kept as 0.
    constexpr SoftwareVersion(unsigned char major, unsigned char minor, unsigned char patch, unsigned char build)
        : m_major(major)
        , m_minor(minor)
        , m_patch(patch)
        , m_build((build & BuildTypeMask) ? build : 0)
    {
    }

    // This program's own version, fixed at build time.
    static SoftwareVersion const currentVersion;

    constexpr unsigned char majorVersion() const { return m_major; }
    constexpr unsigned char minorVersion() const { return m_minor; }
    constexpr unsigned char patchVersion() const { return m_patch; }
    // The whole build byte: build type and build number.
    constexpr unsigned char buildByte() const { return m_build; }
    constexpr BuildType buildType() const { return static_cast<BuildType>(m_build & BuildTypeMask); }
    constexpr unsigned char buildNumber() const { return m_build & BuildNumberMask; }

    // Parses "1.2", "1.2.3", "1.2.3 BETA4" or "1.2.3.BETA4" (the whole text must
    // match); anything else, including a build number above 63, gives the
    // all-zero version. Each number is kept to its low 8 bits.
    static SoftwareVersion fromString(QString const& text);

    // "1.2 RC3" (short) or "1.2.0.RC3" (long); the patch shows in the short
    // form only when it is not 0.
    std::string toStdString(bool longForm) const;
    QString toString(bool longForm) const;

    // "RC", "BETA"/"B" or "DEBUG"/"D"; empty for a release.
    static QString buildTypeString(BuildType type, bool longForm);

    // Lays the version out by a pattern: M, m, p, n give the major, minor,
    // patch and build number; T and t the long and short type text; B and b
    // the type text followed by the build number; % copies the next character;
    // the text between < and > appears only when a field inside it is not 0
    // (or is the type of a non-release build). Other characters are copied.
    QString toString(QString const& format) const;

    // The four bytes major, minor, patch, build.
    static QByteArray byteArrayFromVersion(SoftwareVersion const& version);
    // Reads the first four bytes in that order; missing bytes read as 0.
    static SoftwareVersion versionFromByteArray(QByteArray const& bytes);

    // The seven-character source revision of this build, "unknown" when the
    // build was made outside version control.
    static QString getBuildRevision();

    // Ordered by major, minor and patch, then by build type with a release
    // newest and then RC, BETA and DEBUG, then by build number.
    friend bool operator<(SoftwareVersion const& a, SoftwareVersion const& b) { return a.orderKey() < b.orderKey(); }
    friend bool operator>(SoftwareVersion const& a, SoftwareVersion const& b) { return b < a; }
    friend bool operator<=(SoftwareVersion const& a, SoftwareVersion const& b) { return !(b < a); }
    friend bool operator>=(SoftwareVersion const& a, SoftwareVersion const& b) { return !(a < b); }
    friend bool operator==(SoftwareVersion const& a, SoftwareVersion const& b) { return a.orderKey() == b.orderKey(); }
    friend bool operator!=(SoftwareVersion const& a, SoftwareVersion const& b) { return !(a == b); }

private:
    // Major, minor and patch, then the build type turned so that a release
    // ranks highest, then the build number.
    constexpr std::uint32_t orderKey() const
    {
        std::uint32_t const typeRank = 3u - (m_build >> 6);
        return (std::uint32_t(m_major) << 24) | (std::uint32_t(m_minor) << 16) | (std::uint32_t(m_patch) << 8)
            | (typeRank << 6) | (m_build & BuildNumberMask);
    }

    unsigned char m_major = 0;
    unsigned char m_minor = 0;
    unsigned char m_patch = 0;
    unsigned char m_build = 0;
};

Q_DECLARE_METATYPE(SoftwareVersion)
