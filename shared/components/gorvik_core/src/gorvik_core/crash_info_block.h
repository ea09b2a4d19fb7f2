#pragma once

#include <QtGlobal>

#include <cstddef>

class QByteArray;
class QString;
class QUuid;
class SoftwareVersion;

// Writes the fields of the crash-information block (the shared memory of
// CrashMemoryInterface) at their fixed offsets, for a crash reporter in
// another process to read. Texts end with a zero byte within their field;
// numbers are in the machine's byte order. Does not own the block; written by
// the client's main thread.
class CrashInfoBlock
{
public:
    static constexpr int Size = 1920;

    static constexpr int FilledOffset = 0;
    static constexpr int RunModeOffset = 1;
    static constexpr int VersionOffset = 2;
    static constexpr int BuildRevisionOffset = 6;
    static constexpr int BuildRevisionSize = 23;
    static constexpr int ApplicationNameOffset = 29;
    static constexpr int ApplicationNameSize = 64;
    static constexpr int ExecutablePathOffset = 93;
    static constexpr int CrashDumpFolderOffset = 349;
    static constexpr int PathSize = 256;
    static constexpr int ProjectAreaOffset = 605;
    static constexpr int ProjectAreaSize = 528;
    static constexpr int ProjectPathOffset = 605;
    static constexpr int WorkingFolderOffset = 861;
    static constexpr int ProjectIdOffset = 1117;
    static constexpr int ProcessorStatusOffset = 1136;
    static constexpr int ProcessorStatusSize = 772;
    static constexpr int CrashRestartTimeoutOffset = 1912;
    static constexpr int ShowCrashDialogOffset = 1916;

    enum RunMode : unsigned char {
        ModeNotChosen = 0,
        OfflineMode = 1,
        RemoteMode = 2,
    };

    // block holds Size bytes.
    explicit CrashInfoBlock(void* block);

    // Marks the block as filled.
    void setFilled();
    void setRunMode(RunMode mode);
    // Major, minor, patch and build byte.
    void setVersion(SoftwareVersion const& version);
    // Local 8-bit; cut to 22 and 63 bytes (whole characters).
    void setBuildRevision(QString const& revision);
    void setApplicationName(QString const& name);
    // Local 8-bit; a path longer than 254 characters, or than its field,
    // leaves the field all zero rather than cut.
    void setExecutablePath(QString const& path);
    void setCrashDumpFolder(QString const& path);
    // Clears the project area, then, when path is not empty, writes the path
    // and the working folder in UTF-8 (each left zero when longer than 255
    // bytes), and the id in RFC 4122 byte order when it is not null.
    void setProject(QString const& path, QString const& workingFolder, QUuid const& id);
    // A byte copy of the processor status record, which is ProcessorStatusSize bytes.
    void setProcessorStatus(void const* record, std::size_t size);
    void setCrashRestartTimeout(quint32 seconds);
    void setShowCrashDialog(bool show);

private:
    void writeCutText(int offset, int fieldSize, QString const& text);
    void writeWholeText(int offset, QByteArray const& bytes, bool fits);

    unsigned char* m_block;
};
