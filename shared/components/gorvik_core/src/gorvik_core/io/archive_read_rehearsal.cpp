#include "archive_read_rehearsal.h"

#include "file_archive.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <array>

namespace {

struct ArchiveReadRehearsalArchive
{
    FileArchive::Format format;
    QByteArray bytes;
};

// Written once, in the waiting process; each read's process has its copy.
std::array<ArchiveReadRehearsalArchive, 2>& archiveReadRehearsals()
{
    static std::array<ArchiveReadRehearsalArchive, 2> archives{
        {{FileArchive::SevenZip, {}}, {FileArchive::TarGz, {}}}};
    return archives;
}

// Text of the kind archives hold (a description in XML), a few kilobytes.
QByteArray archiveReadRehearsalText(int lines)
{
    QByteArray text("<?xml version=\"1.0\"?>\n<fixtures>\n");
    for (int line = 0; line < lines; ++line)
        text += "  <fixture id=\"" + QByteArray::number(line * 7919 % 1000) + "\" width=\""
                + QByteArray::number(16 + line % 48) + "\"/>\n";
    return text + "</fixtures>\n";
}

} // namespace

void ArchiveReadRehearsal::prepare()
{
    for (ArchiveReadRehearsalArchive& archive : archiveReadRehearsals()) {
        QByteArray written;
        FileArchive::BlockSink sink = [&written](void const* block, unsigned long length) -> unsigned long {
            written.append(static_cast<char const*>(block), int(length));
            return length;
        };
        FileArchive writer;
        bool const made = writer.open(sink, archive.format, FileArchive::DefaultCompression)
                          && writer.addEntry(archiveReadRehearsalText(60), QStringLiteral("pack/manifest.xml"))
                          && writer.addEntry(archiveReadRehearsalText(150), QStringLiteral("pack/types.xml"));
        archive.bytes = writer.close() && made ? written : QByteArray();
    }
}

bool ArchiveReadRehearsal::run()
{
    bool whole = true;
    for (ArchiveReadRehearsalArchive& archive : archiveReadRehearsals()) {
        QBuffer input(&archive.bytes);
        FileArchive reader;
        reader.setReadInThisProcess(true);
        bool const opened = !archive.bytes.isEmpty() && input.open(QIODevice::ReadOnly)
                            && reader.open(FileArchive::Read, input, archive.format, FileArchive::DefaultCompression);
        // No entry has this name: the read goes through every entry's
        // data, extracting none, and ends at the archive's end.
        whole = opened && !reader.readSingleEntry(QStringLiteral("\x01"), QString())
                && reader.errorString().startsWith(QLatin1String("No entry")) && whole;
        reader.close();
    }
    return whole;
}
