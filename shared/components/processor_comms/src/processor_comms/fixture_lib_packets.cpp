/*
 * Gathers the registrations of the fixture-library packets in one place, as macro lines at
 * namespace scope, so no function here has to be called. A new packet of this group needs its
 * header included and its own line below.
 */
#include "fixture_lib_add_pack_reply_packet.h"
#include "fixture_lib_delete_packs_packet.h"
#include "fixture_lib_export_pack_packet.h"
#include "fixture_lib_op_info_packet.h"
#include "fixture_lib_op_progress_packet.h"
#include "fixture_lib_pack_order_packet.h"
#include "fixture_lib_pack_prefs_packet.h"
#include "fixture_lib_reorder_packs_packet.h"
#include "fixture_lib_restore_defs_packet.h"
#include "fixture_lib_set_pref_packet.h"
#include "packet_factory.h"

// The packets of the processor's fixture library.
QV_REGISTER_PACKET(FixtureLibAddPackReplyPacket);
QV_REGISTER_PACKET(FixtureLibPackOrderPacket);
QV_REGISTER_PACKET(FixtureLibPackPrefsPacket);
QV_REGISTER_PACKET(FixtureLibDeletePacksPacket);
QV_REGISTER_PACKET(FixtureLibSetPrefPacket);
QV_REGISTER_PACKET(FixtureLibOpProgressPacket);
QV_REGISTER_PACKET(FixtureLibOpInfoPacket);
QV_REGISTER_PACKET(FixtureLibExportPackPacket);
QV_REGISTER_PACKET(FixtureLibReorderPacksPacket);
// This name is an alias of PayloadlessPacket<173>, not a class of its own.
QV_REGISTER_PACKET(FixtureLibRestoreDefsPacket);
