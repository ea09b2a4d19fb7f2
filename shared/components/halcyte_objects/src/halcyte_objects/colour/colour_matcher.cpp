/*
 * Keeps a device's gamut and capability mask beside the mappings that derived classes implement.
 */
#include "colour_matcher.h"

#include <utility>

namespace ColourApi {

ColourMatcher::ColourMatcher(std::vector<AB> gamut, unsigned int capabilities)
    : m_gamut(std::move(gamut))
    , m_capabilities(capabilities)
{
}

ColourMatcher::~ColourMatcher() = default;

} // namespace ColourApi
