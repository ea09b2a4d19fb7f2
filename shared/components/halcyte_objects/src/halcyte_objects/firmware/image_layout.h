#pragma once

#include "image_types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Firmware {
namespace ImageInfoV2 {

// The items of one image (header, section list, sections and every block
// of verification data) where they lie for one field, to tell whether two
// of them share bytes. A builder never lays two items over each other; an
// image that does would let a few bytes stand for many sections, each copied
// out whole. A plain value used by one thread.
class ImageLayout
{
public:
    // An item of len bytes at (location, offset); an empty item lies nowhere.
    void add(std::string name, Location location, std::uint64_t offset, std::uint32_t len);

    // Two items that share at least one byte, as "first overlaps second" with
    // their names; empty when none do.
    std::string firstOverlap() const;

private:
    struct Item {
        std::string name;
        Location location;
        std::uint64_t offset;
        std::uint64_t end;
    };
    std::vector<Item> m_items;
};

} // namespace ImageInfoV2
} // namespace Firmware
