#pragma once

#include "abstract_sequential_data_interface.h"

#include <QString>

#include <cstdint>
#include <cstdio>

namespace Firmware {
namespace ImageInfoV2 {

// A sequential interface over one C file, opened "rb" in Read mode and "wb"
// otherwise by init() and closed by finish() or the destructor.
class CFileSequentialDataInterface : public AbstractSequentialDataInterface
{
public:
    CFileSequentialDataInterface(ReadWrite mode, QString const& path);
    ~CFileSequentialDataInterface() override;
    CFileSequentialDataInterface(CFileSequentialDataInterface const&) = delete;
    CFileSequentialDataInterface& operator=(CFileSequentialDataInterface const&) = delete;

    bool init() override;
    bool finish() override;
    // The file's length; 0 when no file is open.
    std::uint32_t getSize() const override;
    bool read(ByteVector& bytes) override;
    bool write(void const* data, std::uint32_t len) override;

private:
    QString m_path;
    std::FILE* m_file = nullptr;
};

} // namespace ImageInfoV2
} // namespace Firmware
