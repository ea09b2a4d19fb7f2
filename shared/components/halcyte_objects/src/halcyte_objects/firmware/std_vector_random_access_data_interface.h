#pragma once

#include "abstract_random_access_data_interface.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Firmware {
namespace ImageInfoV2 {

// A random-access interface over shared byte vectors, one per location: in
// Write mode each written location grows as needed (gaps filled with zero
// bytes); in Read mode one given vector is served as location 0.
class StdVectorRandomAccessDataInterface : public AbstractRandomAccessDataInterface
{
public:
    // Write mode, one empty vector for location 0.
    StdVectorRandomAccessDataInterface();
    // Write mode, one empty vector per location listed.
    explicit StdVectorRandomAccessDataInterface(std::vector<Location> const& locations);
    // Read mode, the vector served as location 0.
    explicit StdVectorRandomAccessDataInterface(std::shared_ptr<ByteVector const> data);

    // Empties every write vector.
    bool init() override;
    bool finish() override;

    // The written bytes of a location, null for a location not held.
    std::shared_ptr<ByteVector> getWriteData(Location location) const;

protected:
    bool readInternal(void* buffer, std::uint32_t len, std::uint64_t offset, Location location) const override;
    bool writeInternal(void const* data, std::uint32_t len, std::uint64_t offset, Location location) override;

private:
    std::map<Location, std::shared_ptr<ByteVector>> m_writeData;
    std::map<Location, std::shared_ptr<ByteVector const>> m_readData;
};

} // namespace ImageInfoV2
} // namespace Firmware
