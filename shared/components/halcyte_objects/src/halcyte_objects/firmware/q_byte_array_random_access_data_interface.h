#pragma once

#include "abstract_random_access_data_interface.h"

#include <QByteArray>

#include <cstdint>

namespace Firmware {
namespace ImageInfoV2 {

// A read-only random-access interface over a shared copy of one byte array,
// served as location 0.
class QByteArrayRandomAccessDataInterface : public AbstractRandomAccessDataInterface
{
public:
    explicit QByteArrayRandomAccessDataInterface(QByteArray const& data);

    bool init() override;
    bool finish() override;

protected:
    bool readInternal(void* buffer, std::uint32_t len, std::uint64_t offset, Location location) const override;
    bool writeInternal(void const* data, std::uint32_t len, std::uint64_t offset, Location location) override;

private:
    QByteArray m_data;
};

} // namespace ImageInfoV2
} // namespace Firmware
