#pragma once

#include "payloadless_packet.h"

// Restores the processor's default fixture packs.
using FixtureLibRestoreDefsPacket = PayloadlessPacket<173>;
