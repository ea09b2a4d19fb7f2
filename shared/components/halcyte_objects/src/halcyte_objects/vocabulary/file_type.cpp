/*
 * Describes the file kinds by suffix and label from one table whose row number is the FileType
 * value. The text functions go through a bounds-checked lookup, while parsing scans the labels. A
 * new kind needs its row at the position of its number.
 */
#include "file_type.h"

#include <QCoreApplication>
#include <QString>

#include <iterator>

namespace {

struct FileKind {
    char const* suffix;
    char const* label;
};

// Indexed by the FileType value.
FileKind const fileKinds[] = {
    {"hfb", "Quorvel Project"},
    {"fw", "Processor Firmware"},
    {"qfc", "Fixture Config"},
    {"qfd", "Fixture Definition"},
    {"hft", "Quorvel Project (Text)"},
    {"qfp", "Fixture Pack Archive"},
    {"xml", "Manifest"},
    {"xml", "Manufacturer List"},
    {"fpga", "FPGA Image"},
    {"efpga", "???"},
    {"nios", "NIOS Image"},
    {"ivra", "???"},
    {"svp", "Solvenor Profiles"},
    {"zip", "Processor Status"},
    {"qfpz", "Fixture Pack Archive"},
    {"iiv2", "???"},
};

FileKind const* findKind(FileType type)
{
    // The type may hold any int, such as the -1 of strToFileType; -1 and 16 both give null here.
    int const index = int(type);
    if (index < 0 || index >= int(std::size(fileKinds)))
        return nullptr;
    return &fileKinds[index];
}

} // namespace

namespace Halcyte {

QString fileSuffix(FileType type)
{
    FileKind const* kind = findKind(type);
    return QString::fromLatin1(kind ? kind->suffix : "???");
}

QString fileTypeToStr(FileType type)
{
    FileKind const* kind = findKind(type);
    return QString::fromLatin1(kind ? kind->label : "???");
}

FileType strToFileType(QString const& label)
{
    for (int i = 0; i < int(std::size(fileKinds)); ++i) {
        if (label.compare(QLatin1String(fileKinds[i].label), Qt::CaseInsensitive) == 0)
            return FileType(i);
    }
    return FileType(-1);
}

QString fileFilter(FileType type)
{
    // Either pack kind yields the same filter, covering *.qfp and *.qfpz.
    if (type == FileType::FixturePack || type == FileType::CompressedFixturePack) {
        return QCoreApplication::translate("FixturePackFilter", "Fixture Pack (*.%1 *.%2)")
            .arg(fileSuffix(FileType::FixturePack), fileSuffix(FileType::CompressedFixturePack));
    }
    return QStringLiteral("*.") + fileSuffix(type);
}

} // namespace Halcyte
