#include "c_file_random_access_data_interface.h"

#include <os/debug.h>

#include <QFile>

#include <cstdint>
#include <limits>

#include <sys/types.h>

namespace Firmware {
namespace ImageInfoV2 {

namespace {

// The file position of an offset, in 64 bits so that offsets past 4 GiB
// reach the right byte; false when it does not fit a file offset.
bool filePosition(std::uint32_t start, std::uint64_t offset, off_t& position)
{
    auto const limit = std::uint64_t(std::numeric_limits<off_t>::max());
    if (offset > limit - start)
        return false;
    position = off_t(start + offset);
    return true;
}

} // namespace

CFileRandomAccessDataInterface::CFileRandomAccessDataInterface(std::map<Location, QString> const& paths,
                                                               ReadWrite mode)
    : AbstractRandomAccessDataInterface(mode)
{
    for (auto const& [location, path] : paths)
        m_files[location].path = path;
}

CFileRandomAccessDataInterface::CFileRandomAccessDataInterface(QString const& path, ReadWrite mode)
    : CFileRandomAccessDataInterface(std::map<Location, QString>{{ImageLocation, path}}, mode)
{
}

CFileRandomAccessDataInterface::~CFileRandomAccessDataInterface()
{
    finish();
}

bool CFileRandomAccessDataInterface::init()
{
    if (m_mode == ReadWrite::ReadWrite) {
        _gDebugTrace(0, "CFileRandomAccessDataInterface::init() - ReadWrite not supported\n");
        return false;
    }
    bool const writing = m_mode == ReadWrite::Write;
    for (auto& [location, file] : m_files) {
        if (file.file)
            continue;
        QByteArray const path = QFile::encodeName(file.path);
        // Close-on-exec ('e'): no program started meanwhile holds the file.
        file.file = std::fopen(path.constData(), writing ? "wbe" : "rbe");
        if (!file.file) {
            _gDebugTrace(0, "CFileRandomAccessDataInterface::init() - failed to open %s for %s\n", path.constData(),
                         writing ? "writing" : "reading");
            finish();
            return false;
        }
    }
    return true;
}

bool CFileRandomAccessDataInterface::finish()
{
    bool ok = true;
    for (auto& [location, file] : m_files) {
        if (!file.file)
            continue;
        int const result = std::fclose(file.file);
        file.file = nullptr;
        if (result != 0) {
            _gDebugTrace(0, "CFileRandomAccessDataInterface::finished() - fclose() returned %d\n", result);
            ok = false;
        }
    }
    return ok;
}

bool CFileRandomAccessDataInterface::setStartOffset(std::uint32_t offset, Location location)
{
    auto const it = m_files.find(location);
    if (it == m_files.end()) {
        _gDebugTrace(0, "CFileRandomAccessDataInterface::setStartOffset() - file not found for location %u\n",
                     location);
        return false;
    }
    it->second.startOffset = offset;
    return true;
}

bool CFileRandomAccessDataInterface::readInternal(void* buffer, std::uint32_t len, std::uint64_t offset,
                                                  Location location) const
{
    auto const it = m_files.find(location);
    if (it == m_files.end()) {
        _gDebugTrace(0, "CFileRandomAccessDataInterface::readInternal() - file not found for location %u\n",
                     location);
        return false;
    }
    File const& file = it->second;
    if (!file.file) {
        _gDebugTrace(0, "CFileRandomAccessDataInterface::readInternal() - file not opened for location %u\n",
                     location);
        return false;
    }
    off_t position = 0;
    if (!filePosition(file.startOffset, offset, position) || fseeko(file.file, position, SEEK_SET) != 0) {
        _gDebugTrace(0, "CFileRandomAccessDataInterface::readInternal() - failed to seek to offset 0x%lx\n",
                     static_cast<unsigned long>(offset));
        return false;
    }
    std::size_t const got = std::fread(buffer, 1, len, file.file);
    if (got != len) {
        _gDebugTrace(0, "CFileRandomAccessDataInterface::readInternal() - fread() returned %d expected %u\n",
                     int(got), len);
        return false;
    }
    return true;
}

bool CFileRandomAccessDataInterface::writeInternal(void const* data, std::uint32_t len, std::uint64_t offset,
                                                   Location location)
{
    auto const it = m_files.find(location);
    if (it == m_files.end()) {
        _gDebugTrace(0, "CFileRandomAccessDataInterface::writeInternal() - file not found for location %u\n",
                     location);
        return false;
    }
    File const& file = it->second;
    if (!file.file) {
        _gDebugTrace(0, "CFileRandomAccessDataInterface::writeInternal() - file not opened for location %u\n",
                     location);
        return false;
    }
    off_t position = 0;
    if (!filePosition(file.startOffset, offset, position) || fseeko(file.file, position, SEEK_SET) != 0) {
        _gDebugTrace(0, "CFileRandomAccessDataInterface::writeInternal() - fseek failed for offset 0x%lX\n",
                     static_cast<unsigned long>(offset));
        return false;
    }
    std::size_t const written = std::fwrite(data, 1, len, file.file);
    if (written != len) {
        _gDebugTrace(0, "CFileRandomAccessDataInterface::writeInternal() - fwrite() returned %d expected %u\n",
                     int(written), len);
        return false;
    }
    return true;
}

} // namespace ImageInfoV2
} // namespace Firmware
