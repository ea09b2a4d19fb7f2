#pragma once

#include "single_value_packet.h"

#include <gorvik_core/bitvector.h>

// The panels, by object number in the panel array, whose firmware the
// processor reloads.
using ReloadPanelFirmwarePacket = SingleValuePacket<143, bitvector>;
