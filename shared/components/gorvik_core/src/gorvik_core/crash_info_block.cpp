#include "crash_info_block.h"

#include "software_version.h"

#include <os/debug.h>

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <algorithm>
#include <cstring>

namespace {

// The longest text a path field takes in characters.
int const MaxPathCharacters = 254;

// The local 8-bit form of the longest start of text that fits in maxBytes,
// never splitting a character.
QByteArray cutLocal8Bit(QString text, int maxBytes)
{
    QByteArray bytes = text.toLocal8Bit();
    while (bytes.size() > maxBytes) {
        text.chop(text.size() >= 2 && text.at(text.size() - 1).isLowSurrogate() ? 2 : 1);
        bytes = text.toLocal8Bit();
    }
    return bytes;
}

} // namespace

CrashInfoBlock::CrashInfoBlock(void* block)
    : m_block(static_cast<unsigned char*>(block))
{
}

void CrashInfoBlock::setFilled()
{
    m_block[FilledOffset] = 1;
}

void CrashInfoBlock::setRunMode(RunMode mode)
{
    m_block[RunModeOffset] = mode;
}

void CrashInfoBlock::setVersion(SoftwareVersion const& version)
{
    QByteArray const bytes = SoftwareVersion::byteArrayFromVersion(version);
    std::memcpy(m_block + VersionOffset, bytes.constData(), 4);
}

void CrashInfoBlock::setBuildRevision(QString const& revision)
{
    writeCutText(BuildRevisionOffset, BuildRevisionSize, revision);
}

void CrashInfoBlock::setApplicationName(QString const& name)
{
    writeCutText(ApplicationNameOffset, ApplicationNameSize, name);
}

void CrashInfoBlock::setExecutablePath(QString const& path)
{
    writeWholeText(ExecutablePathOffset, path.toLocal8Bit(), path.size() <= MaxPathCharacters);
}

void CrashInfoBlock::setCrashDumpFolder(QString const& path)
{
    writeWholeText(CrashDumpFolderOffset, path.toLocal8Bit(), path.size() <= MaxPathCharacters);
}

void CrashInfoBlock::setProject(QString const& path, QString const& workingFolder, QUuid const& id)
{
    std::memset(m_block + ProjectAreaOffset, 0, ProjectAreaSize);
    if (!path.isEmpty()) {
        writeWholeText(ProjectPathOffset, path.toUtf8(), true);
        writeWholeText(WorkingFolderOffset, workingFolder.toUtf8(), true);
    }
    if (!id.isNull()) {
        QByteArray const bytes = id.toRfc4122();
        std::memcpy(m_block + ProjectIdOffset, bytes.constData(), 16);
    }
}

void CrashInfoBlock::setProcessorStatus(void const* record, std::size_t size)
{
    G_LOGIC_ASSERT(size == ProcessorStatusSize);
    std::size_t const copied = std::min<std::size_t>(size, ProcessorStatusSize);
    std::memcpy(m_block + ProcessorStatusOffset, record, copied);
    std::memset(m_block + ProcessorStatusOffset + copied, 0, ProcessorStatusSize - copied);
}

void CrashInfoBlock::setCrashRestartTimeout(quint32 seconds)
{
    std::memcpy(m_block + CrashRestartTimeoutOffset, &seconds, sizeof seconds);
}

void CrashInfoBlock::setShowCrashDialog(bool show)
{
    m_block[ShowCrashDialogOffset] = show ? 1 : 0;
}

void CrashInfoBlock::writeCutText(int offset, int fieldSize, QString const& text)
{
    QByteArray const bytes = cutLocal8Bit(text, fieldSize - 1);
    std::memset(m_block + offset, 0, static_cast<std::size_t>(fieldSize));
    std::memcpy(m_block + offset, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void CrashInfoBlock::writeWholeText(int offset, QByteArray const& bytes, bool fits)
{
    std::memset(m_block + offset, 0, PathSize);
    // A cut path would name another file: one that does not fit is left out.
    if (fits && bytes.size() < PathSize)
        std::memcpy(m_block + offset, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
