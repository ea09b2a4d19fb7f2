#include "fixture_pack.h"

#include "manifest_values_p.h"

#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/file_type.h>

#include <QFileInfo>
#include <QObject>

#include <algorithm>

QString const FixturePack::issueString = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");

QString FixturePack::fileName2Str(GeneratedFile file)
{
    switch (file) {
    case GeneratedFile::Manifest:
        return QStringLiteral("manifest.xml");
    case GeneratedFile::Manufacturers:
        return QStringLiteral("manufacturers.xml");
    case GeneratedFile::RevisionLog:
        return QStringLiteral("revision_log.xml");
    case GeneratedFile::ReleaseReport:
        return QStringLiteral("release_report.txt");
    case GeneratedFile::Changes:
        return QStringLiteral("changes.txt");
    }
    return QStringLiteral("???");
}

QString FixturePack::typeStr(Type type)
{
    switch (type) {
    case Golden:
        return QStringLiteral("Golden");
    case Testing:
        return QStringLiteral("Testing");
    }
    return QStringLiteral("N/A");
}

FixturePack::Type FixturePack::strToType(QString const& text)
{
    if (text == QLatin1String("Golden"))
        return Golden;
    if (text == QLatin1String("Testing"))
        return Testing;
    return Type(-1);
}

QString FixturePack::firmwarePartToString(Firmware::SectionHeader::Types type)
{
    return QString::fromLatin1(Firmware::SectionHeader::typeToString(type));
}

FixturePack::BundleFormat FixturePack::getFileFormatFromFileInfo(QFileInfo const& info)
{
    return info.suffix() == Halcyte::fileSuffix(FileType::CompressedFixturePack) ? Qfpz : Qfp;
}

FileType FixturePack::getFileTypeFromFileInfo(QFileInfo const& info)
{
    return getFileFormatFromFileInfo(info) == Qfpz ? FileType::CompressedFixturePack : FileType::FixturePack;
}

QString FixturePack::getFixtureName(FixTemplateKey const& key) const
{
    auto const found = fixtures.find(key);
    if (found != fixtures.end())
        return found->second.name;
    quint32 const value
        = (quint32(key.manufacturerId) << 16) | (quint32(key.familyId) << 8) | quint32(key.productId);
    return QObject::tr("Fixture 0x%1 not found").arg(value, 8, 16, QLatin1Char('0'));
}

FixtureClass FixturePack::getFixtureClass(FixTemplateKey const& key) const
{
    auto const found = fixtures.find(key);
    return found != fixtures.end() ? found->second.fixtureClass : FixtureClass(-1);
}

bool FixturePack::isFixtureConfigGolden(FixTemplateKey const& key) const
{
    return fixtures.count(key) != 0;
}

std::tuple<SoftwareVersion, SoftwareVersion, quint16> FixturePack::getPanelImageVersion(
    FixTemplateKey const& key) const
{
    auto const found = fixtures.find(key);
    if (found == fixtures.end())
        return {id.getFirmwareVersion(), SoftwareVersion(), quint16(0xFFFF)};
    return {id.getFirmwareVersion(), found->second.tilesmithVersion, found->second.revision};
}

QString FixturePack::getManufacturerName(quint16 manufacturerId) const
{
    auto const found = manufacturers.left.find(manufacturerId);
    if (found != manufacturers.left.end())
        return found->second;
    return QObject::tr("Unknown (0x%1)").arg(manufacturerId, 4, 16, QLatin1Char('0'));
}

namespace {

// The pack's name as part of a file name: spaces become "_", and so do path
// separators, so that a name from a manifest cannot place a bundle elsewhere.
QString fileNameStem(QString name)
{
    for (QChar& c : name) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            c = QLatin1Char('_');
    }
    return name;
}

QString bundleSuffix(FixturePack::BundleFormat format)
{
    return Halcyte::fileSuffix(format == FixturePack::Qfpz ? FileType::CompressedFixturePack : FileType::FixturePack);
}

} // namespace

QString FixturePack::getZipFileName(bool withFolder, BundleFormat format) const
{
    QString const fileName = fileNameStem(name) + QLatin1Char('.') + bundleSuffix(format);
    return withFolder ? folder.path() + QLatin1Char('/') + fileName : fileName;
}

QString FixturePack::getFullZipFileName(bool withFolder, BundleFormat format) const
{
    QString fileName = fileNameStem(name) + QLatin1Char('_')
        + id.getFirmwareVersion().toString(false).replace(QLatin1Char(' '), QLatin1Char('.'));
    if (type == Golden)
        fileName += QStringLiteral("_Issue") + id.getIssueLetter();
    else
        fileName += QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
    fileName += QLatin1Char('.') + bundleSuffix(format);
    return withFolder ? QFileInfo(folder.path()).path() + QLatin1Char('/') + fileName : fileName;
}

void FixturePack::setIssueNumber(unsigned int issue)
{
    id.issue = quint8(issue & 0xFF);
}

void FixturePack::checkIncrementIssueNumber(SoftwareVersion const& version, bool increment)
{
    if (id.firmwareVersion != ManifestValues::versionWord(version))
        id.issue = 0;
    else if (increment)
        id.issue = quint8(id.issue + 1);
}

void FixturePack::compareEntries(FixturePack& other, std::list<FixtureEntry>& onlyHere,
    std::list<FixtureEntry>& onlyThere, std::list<FixtureEntry>& changed) const
{
    other.manufacturers = manufacturers;
    auto here = fixtures.begin();
    auto there = other.fixtures.begin();
    while (here != fixtures.end() || there != other.fixtures.end()) {
        if (there == other.fixtures.end() || (here != fixtures.end() && here->first < there->first)) {
            onlyHere.push_back(here->second);
            ++here;
        } else if (here == fixtures.end() || there->first < here->first) {
            onlyThere.push_back(there->second);
            ++there;
        } else {
            if (here->second.tilesmithVersion != there->second.tilesmithVersion
                || here->second.revision != there->second.revision)
                changed.push_back(here->second);
            ++here;
            ++there;
        }
    }
}

bool FixturePack::hasSameContents(FixturePack const& other) const
{
    if (formatVersion != other.formatVersion || id != other.id || name != other.name || type != other.type)
        return false;
    // File entries compare in every field.
    if (files != other.files)
        return false;
    auto const sameFixture = [](auto const& a, auto const& b) {
        FixtureEntry const& x = a.second;
        FixtureEntry const& y = b.second;
        return x.key == y.key && x.fixtureClass == y.fixtureClass && x.name == y.name
            && x.firmwareParts == y.firmwareParts && x.tilesmithVersion == y.tilesmithVersion
            && x.revision == y.revision;
    };
    return fixtures.size() == other.fixtures.size()
        && std::equal(fixtures.begin(), fixtures.end(), other.fixtures.begin(), sameFixture);
}
