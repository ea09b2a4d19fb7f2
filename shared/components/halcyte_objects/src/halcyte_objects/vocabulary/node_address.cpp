#include "node_address.h"

#include <cstdio>

std::string formatNodeAddress(NodeAddress const& address)
{
    char subDevice[8] = "";
    unsigned int const number = unsigned(address & 0xFFFF);
    if (number != 0)
        std::snprintf(subDevice, sizeof subDevice, ",%u", number);

    auto byte = [address](int shift) { return unsigned((address >> shift) & 0xFF); };
    char text[32];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x%s", byte(56), byte(48), byte(40), byte(32),
                  byte(24), byte(16), subDevice);
    return text;
}
