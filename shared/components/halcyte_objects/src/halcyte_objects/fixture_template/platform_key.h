#pragma once

#include <halcyte_objects/hardware/card_type.h>
#include <halcyte_objects/hardware/fpga_type.h>

// The hardware platform a fixture type is built for: the kind of FPGA image,
// the receiver card and the physical layer of its panel interface. A field
// holding -1 (all bits set) is unset, and a new key has all three unset.
struct PlatformKey {
    FpgaType fpgaType = FpgaType(-1);
    CardType cardType = CardType(-1);
    PhysicalLayerType physicalLayer = PhysicalLayerType(-1);
};

constexpr bool operator==(PlatformKey const& a, PlatformKey const& b)
{
    return a.fpgaType == b.fpgaType && a.cardType == b.cardType && a.physicalLayer == b.physicalLayer;
}

constexpr bool operator!=(PlatformKey const& a, PlatformKey const& b)
{
    return !(a == b);
}
