#include "fixture_pack.h"

#include <halcyte_objects/vocabulary/file_type.h>

#include <QFileInfo>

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
