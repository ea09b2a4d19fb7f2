#include "c_file_sequential_data_interface.h"

#include <os/debug.h>

#include <QFile>

#include <sys/types.h>

namespace Firmware {
namespace ImageInfoV2 {

CFileSequentialDataInterface::CFileSequentialDataInterface(ReadWrite mode, QString const& path)
    : AbstractSequentialDataInterface(mode)
    , m_path(path)
{
}

CFileSequentialDataInterface::~CFileSequentialDataInterface()
{
    finish();
}

bool CFileSequentialDataInterface::init()
{
    finish();
    bool const reading = m_mode == ReadWrite::Read;
    QByteArray const path = QFile::encodeName(m_path);
    // Close-on-exec ('e'): no program started meanwhile holds the file.
    m_file = std::fopen(path.constData(), reading ? "rbe" : "wbe");
    if (!m_file) {
        _gDebugTrace(0, "CFileSequentialDataInterface::init() - Failed to open file %s for %s\n", path.constData(),
                     reading ? "reading" : "writing");
        return false;
    }
    return true;
}

bool CFileSequentialDataInterface::finish()
{
    if (!m_file)
        return true;
    int const result = std::fclose(m_file);
    m_file = nullptr;
    if (result != 0) {
        _gDebugTrace(0, "CFileSequentialDataInterface::finish() - fclose() return %d\n", result);
        return false;
    }
    return true;
}

std::uint32_t CFileSequentialDataInterface::getSize() const
{
    if (!m_file)
        return 0;
    off_t const position = ftello(m_file);
    if (fseeko(m_file, 0, SEEK_END) != 0)
        return 0;
    off_t const size = ftello(m_file);
    fseeko(m_file, position, SEEK_SET);
    return size < 0 ? 0 : std::uint32_t(size);
}

bool CFileSequentialDataInterface::read(ByteVector& bytes)
{
    if (!m_file) {
        _gDebugTrace(0, "CFileSequentialDataInterface::read() - File not open\n");
        return false;
    }
    if (m_mode != ReadWrite::Read) {
        _gDebugTrace(0, "CFileSequentialDataInterface::read() - In Write mode\n");
        return false;
    }
    std::size_t const got = std::fread(bytes.data(), 1, bytes.size(), m_file);
    bytes.resize(got);
    if (int const error = std::ferror(m_file)) {
        _gDebugTrace(0, "CFileSequentialDataInterface::read() - ferror() returned %d\n", error);
        return false;
    }
    return true;
}

bool CFileSequentialDataInterface::write(void const* data, std::uint32_t len)
{
    if (!m_file) {
        _gDebugTrace(0, "CFileSequentialDataInterface::write() - File not opened\n");
        return false;
    }
    if (m_mode != ReadWrite::Write) {
        _gDebugTrace(0, "CFileSequentialDataInterface::write() - In Read mode\n");
        return false;
    }
    std::size_t const written = std::fwrite(data, 1, len, m_file);
    if (written != len) {
        _gDebugTrace(0, "CFileSequentialDataInterface::write() - fwrite returned %d expected %u\n", int(written), len);
        return false;
    }
    return true;
}

} // namespace ImageInfoV2
} // namespace Firmware
