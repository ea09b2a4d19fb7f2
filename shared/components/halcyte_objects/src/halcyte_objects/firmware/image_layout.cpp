#include "image_layout.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace Firmware {
namespace ImageInfoV2 {

void ImageLayout::add(std::string name, Location location, std::uint64_t offset, std::uint32_t len)
{
    if (len == 0)
        return;
    // Offsets are at most 48 bits, so the end never wraps.
    m_items.push_back({std::move(name), location, offset, offset + len});
}

std::string ImageLayout::firstOverlap() const
{
    std::vector<Item const*> sorted;
    sorted.reserve(m_items.size());
    for (Item const& item : m_items)
        sorted.push_back(&item);
    std::sort(sorted.begin(), sorted.end(), [](Item const* a, Item const* b) {
        return std::tie(a->location, a->offset) < std::tie(b->location, b->offset);
    });
    // Sorted by start, an item shares bytes with an earlier one exactly when
    // it starts before the furthest end reached so far at its location.
    Item const* furthest = nullptr;
    for (Item const* item : sorted) {
        if (furthest && furthest->location == item->location && item->offset < furthest->end)
            return furthest->name + " overlaps " + item->name;
        if (!furthest || furthest->location != item->location || item->end > furthest->end)
            furthest = item;
    }
    return std::string();
}

} // namespace ImageInfoV2
} // namespace Firmware
