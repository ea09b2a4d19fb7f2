/*
 * Turns a four-byte version into text, a pattern layout or raw bytes, and reads plain text and raw
 * bytes back. Both readers build their result through the four-argument constructor, so its rule
 * for the build byte of a release also holds for values read from outside. The short and long text
 * share one builder. The program's own version and revision come in as macros, and the build stops
 * without them.
 */
#include "software_version.h"

#include <qv_build_revision.h>

#include <QByteArray>
#include <QRegularExpression>
#include <QRegularExpressionMatch>

#ifndef QV_VERSION_MAJOR
#error "QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_PATCH and QV_VERSION_BUILD come from the build"
#endif
#ifndef QV_BUILD_REVISION
#error "QV_BUILD_REVISION comes from the build's qv_build_revision.h"
#endif

// Constant-initialised, so other static initialisers may read it.
SoftwareVersion const SoftwareVersion::currentVersion{QV_VERSION_MAJOR, QV_VERSION_MINOR, QV_VERSION_PATCH,
                                                      QV_VERSION_BUILD};

namespace {

// Versions cross queued connections and are looked up by name in QVariants.
[[maybe_unused]] int const registeredMetaType = qRegisterMetaType<SoftwareVersion>("SoftwareVersion");

// The low 8 bits of a decimal number of any length.
unsigned char lowByteOfDecimal(QStringRef digits)
{
    // Cutting to 8 bits at each digit gives the same result as cutting once at the end, and the
    // value cannot overflow: "300" runs 3, 30, 300 and ends as 44. No digits give 0, which is how
    // fromString() reads a patch that is not there.
    unsigned int value = 0;
    for (QChar c : digits)
        value = (value * 10 + static_cast<unsigned int>(c.unicode() - '0')) & 0xFFu;
    return static_cast<unsigned char>(value);
}

// The value of a decimal number, or limit + 1 for any larger one (however long).
unsigned int boundedDecimal(QStringRef digits, unsigned int limit)
{
    unsigned int value = 0;
    for (QChar c : digits) {
        value = value * 10 + static_cast<unsigned int>(c.unicode() - '0');
        // Checked after each digit, so with a limit of 63 the value never passes 639, however long
        // the text is. Leading zeros do no harm: "0063" is 63.
        if (value > limit)
            return limit + 1;
    }
    return value;
}

// The pattern in fromString() is case-sensitive and lets only these three words through, so the
// final return does not come into play there.
SoftwareVersion::BuildType buildTypeOfWord(QStringRef word)
{
    if (word == QLatin1String("RC"))
        return SoftwareVersion::RC;
    if (word == QLatin1String("BETA"))
        return SoftwareVersion::Beta;
    if (word == QLatin1String("DEBUG"))
        return SoftwareVersion::Debug;
    return SoftwareVersion::Release;
}

} // namespace

SoftwareVersion SoftwareVersion::fromString(QString const& text)
{
    // \d is ASCII-only here, so every captured character is '0' to '9'.
    QRegularExpression const pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(\\d+)\\.(\\d+)(?:\\.(\\d+))?(?:[ \\.](RC|BETA|DEBUG)(\\d+))?")));
    QRegularExpressionMatch const match = pattern.match(text);
    if (!match.hasMatch())
        return {};

    unsigned char build = Release;
    // The start is -1 when the optional build part did not match; the version is then a release.
    if (match.capturedStart(4) >= 0) {
        // A number that does not fit in six bits would spill into the type
        // bits and name a different build, so such a text is no version.
        unsigned int const number = boundedDecimal(match.capturedRef(5), BuildNumberMask);
        if (number > BuildNumberMask)
            return {};
        // The type fills the top two bits and the number the low six, so the two never overlap:
        // "BETA4" gives 128 | 4 = 132.
        build = static_cast<unsigned char>(buildTypeOfWord(match.capturedRef(4)) | number);
    }
    return {lowByteOfDecimal(match.capturedRef(1)), lowByteOfDecimal(match.capturedRef(2)),
            lowByteOfDecimal(match.capturedRef(3)), build};
}

std::string SoftwareVersion::toStdString(bool longForm) const
{
    std::string text = std::to_string(m_major) + '.' + std::to_string(m_minor);
    if (longForm || m_patch != 0)
        text += '.' + std::to_string(m_patch);
    // The type is spelled in full in the short form too, since fromString() accepts "BETA" and
    // "DEBUG" but not "B" and "D". It takes a space or a dot before the word, so both forms read
    // back as the same version.
    if (buildType() != Release) {
        text += longForm ? '.' : ' ';
        text += buildTypeString(buildType(), true).toStdString();
        text += std::to_string(buildNumber());
    }
    return text;
}

QString SoftwareVersion::toString(bool longForm) const
{
    return QString::fromStdString(toStdString(longForm));
}

QString SoftwareVersion::buildTypeString(BuildType type, bool longForm)
{
    switch (type) {
    case Release:
        return QString();
    case RC:
        return QStringLiteral("RC");
    case Beta:
        return longForm ? QStringLiteral("BETA") : QStringLiteral("B");
    case Debug:
        return longForm ? QStringLiteral("DEBUG") : QStringLiteral("D");
    }
    // Reached only with a value outside the enum; buildType() gives none, as its mask leaves just
    // the four cases above.
    return QString();
}

QString SoftwareVersion::toString(QString const& format) const
{
    QString result;
    QString group;
    bool inGroup = false;
    bool groupShows = false;
    bool const release = buildType() == Release;

    // Adds text to the open group or, outside one, to the result. nonZero marks a field worth
    // showing; a mark set outside a group has no effect, because '<' clears it.
    auto put = [&](QString const& text, bool nonZero) {
        (inGroup ? group : result) += text;
        groupShows = groupShows || nonZero;
    };
    auto putNumber = [&](unsigned int value) { put(QString::number(value), value != 0); };

    // With "M.m<.p>< b>", version 1.2.0 RC3 gives "1.2 RC3": the first group holds ".0" and is
    // dropped, the second holds " RC3" and stays.
    for (int i = 0; i < format.size(); ++i) {
        QChar const c = format.at(i);
        switch (c.unicode()) {
        case 'M':
            putNumber(m_major);
            break;
        case 'm':
            putNumber(m_minor);
            break;
        case 'p':
            putNumber(m_patch);
            break;
        case 'n':
            putNumber(buildNumber());
            break;
        case 'T':
        case 't':
            put(buildTypeString(buildType(), c == QLatin1Char('T')), !release);
            break;
        case 'B':
        case 'b':
            put(release ? QString() : buildTypeString(buildType(), c == QLatin1Char('B')) + QString::number(buildNumber()),
                !release);
            break;
        case '%':
            // The copied character does not make its group show. A % that ends the format adds
            // nothing.
            if (++i < format.size())
                put(format.at(i), false);
            break;
        case '<':
            // Groups do not nest: a '<' inside one is plain text, as is a '>' outside one.
            if (inGroup) {
                put(c, false);
            } else {
                inGroup = true;
                groupShows = false;
                group.clear();
            }
            break;
        case '>':
            if (inGroup) {
                if (groupShows)
                    result += group;
                inGroup = false;
            } else {
                put(c, false);
            }
            break;
        default:
            put(c, false);
            break;
        }
    }
    // A group still open here is left out, since only '>' adds it to the result.
    return result;
}

QByteArray SoftwareVersion::byteArrayFromVersion(SoftwareVersion const& version)
{
    // Version 1.2.3 BETA4 gives the bytes 1, 2, 3, 132.
    char const bytes[4] = {static_cast<char>(version.m_major), static_cast<char>(version.m_minor),
                           static_cast<char>(version.m_patch), static_cast<char>(version.m_build)};
    return QByteArray(bytes, 4);
}

SoftwareVersion SoftwareVersion::versionFromByteArray(QByteArray const& bytes)
{
    // The cast undoes the one in byteArrayFromVersion(): where char is signed, a byte such as 132
    // is stored as a negative value.
    auto byteAt = [&](int i) -> unsigned char { return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0; };
    return {byteAt(0), byteAt(1), byteAt(2), byteAt(3)};
}

QString SoftwareVersion::getBuildRevision()
{
    return QStringLiteral(QV_BUILD_REVISION);
}
