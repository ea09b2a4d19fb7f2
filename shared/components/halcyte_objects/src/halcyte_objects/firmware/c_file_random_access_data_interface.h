#pragma once

#include "abstract_random_access_data_interface.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <map>

namespace Firmware {
namespace ImageInfoV2 {

// A random-access interface over one C file per location, each opened "rb"
// in Read mode or "wb" in Write mode by init(); ReadWrite is not supported.
// Files are closed by finish() or the destructor.
class CFileRandomAccessDataInterface : public AbstractRandomAccessDataInterface
{
public:
    CFileRandomAccessDataInterface(std::map<Location, QString> const& paths, ReadWrite mode);
    // One file, served as location 0.
    CFileRandomAccessDataInterface(QString const& path, ReadWrite mode);
    ~CFileRandomAccessDataInterface() override;
    CFileRandomAccessDataInterface(CFileRandomAccessDataInterface const&) = delete;
    CFileRandomAccessDataInterface& operator=(CFileRandomAccessDataInterface const&) = delete;

    bool init() override;
    bool finish() override;
    // Where offset 0 of the location lies in its file.
    bool setStartOffset(std::uint32_t offset, Location location);

protected:
    bool readInternal(void* buffer, std::uint32_t len, std::uint64_t offset, Location location) const override;
    bool writeInternal(void const* data, std::uint32_t len, std::uint64_t offset, Location location) override;

private:
    struct File {
        QString path;
        std::FILE* file = nullptr;
        std::uint32_t startOffset = 0;
    };

    std::map<Location, File> m_files;
};

} // namespace ImageInfoV2
} // namespace Firmware
