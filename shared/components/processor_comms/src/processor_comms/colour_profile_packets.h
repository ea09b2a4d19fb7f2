#pragma once

#include "single_value_packet.h"

// The id of the cached colour-uniformity profile the processor removes.
using SolvenorProfileRemovePacket = SingleValuePacket<206, quint32>;
// False: the profile bundle the client sent could not be loaded or was invalid.
using SolvenorProfileAddResponsePacket = SingleValuePacket<208, bool>;
