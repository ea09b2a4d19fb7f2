/*
 * Registers DroppedPackets with Qt's meta-type system during static initialisation, before main()
 * runs.
 */
#include "dropped_packets.h"

namespace {
[[maybe_unused]] int const s_metaTypeId = qRegisterMetaType<DroppedPackets>("DroppedPackets");
} // namespace
