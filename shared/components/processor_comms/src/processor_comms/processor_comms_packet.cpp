/*
 * Turns a packet object into its wire bytes and answers questions about type codes: the name, the
 * trace level and whether the type may interleave with a file transfer. Serialising takes the code
 * from the concrete class through packetType(), lets that class append its payload through
 * write(), and fills in the length last, once the payload's size is known. The code questions are
 * static, so they can be asked without a packet, as the file sender does when it traces a chunk.
 * The name table is the shared state here; it is built on first use and constant afterwards.
 */
#include "processor_comms_packet.h"

#include <gorvik_core/io/binary_out_stream.h>

#include <QBuffer>
#include <QtEndian>

#include <array>
#include <stdexcept>

namespace {

// The names by code; null entries are the codes without a name.
std::array<char const*, ProcessorCommsPacket::LastNamedType + 1> const& typeNames()
{
    // Built by the lambda on the first call. C++ makes the initialisation of a local static
    // thread-safe, so threads that trace at the same moment need no lock here.
    static std::array<char const*, ProcessorCommsPacket::LastNamedType + 1> const names = [] {
        // The empty braces set each entry to null, so the codes 20 to 127, which neither list
        // below covers, stay null and typeStr() has something to test for.
        std::array<char const*, ProcessorCommsPacket::LastNamedType + 1> n{};
        // Position is the code, counted from 0: FILE_CHUNK is the sixth entry and so code 5,
        // CANCEL_SHUTDOWN is 19. An entry inserted in the middle would shift the names of all
        // codes after it; a new name belongs at the end.
        char const* const low[] = {"INVALID",
                                   "CONNECT_REQUEST",
                                   "CONNECT_RESPONSE",
                                   "DISCONNECT",
                                   "FILE_HEADER",
                                   "FILE_CHUNK",
                                   "CANCEL_FILE_TRANSFER",
                                   "FIRMWARE_IMPORTED",
                                   "ALERT_MESSAGE",
                                   "RESTORE_FACTORY_SETTINGS",
                                   "FORMAT_INTERNAL_STORAGE",
                                   "BEACON",
                                   "SHUTDOWN",
                                   "RESTORE_FACTORY_SETTINGS_RESPONSE",
                                   "FORMAT_INTERNAL_STORAGE_RESPONSE",
                                   "HEARTBEAT_REQUEST",
                                   "HEARTBEAT_RESPONSE",
                                   "REBOOT",
                                   "CANCEL_REBOOT",
                                   "CANCEL_SHUTDOWN"};
        for (std::size_t i = 0; i < sizeof low / sizeof low[0]; ++i)
            n[i] = low[i];
        // Position plus 128 is the code: VIDEO_THUMBNAIL at index 9 is 137, LOG_MESSAGE at index
        // 12 is 140. The null entries hold the places of 192, 204 and 209; dropping one would
        // shift the names behind it.
        char const* const high[] = {"NEW_PROJECT",
                                    "OPEN_PROJECT",
                                    "PROJECT_OPENED",
                                    "PROJECT_REQUEST",
                                    "PROJECT_SYNCED",
                                    "SAVE_PROJECT_AS",
                                    "PROJECT_SAVED",
                                    "PROJECT_CLOSED",
                                    "PROJECT_IMPORTED",
                                    "VIDEO_THUMBNAIL",
                                    "PROCESSOR_PROPERTIES",
                                    "SET_PROCESSOR_AUTH",
                                    "LOG_MESSAGE",
                                    "COMM_MESSAGE",
                                    "DELETE_PROJECTS",
                                    "RELOAD_PANEL_FIRMWARE",
                                    "SET_PANEL_PARAMETER",
                                    "OBSOLETE_VIDEO_DATA",
                                    "FIRMWARE_RELOAD",
                                    "DELETE_FIRMWARE",
                                    "SHARED_ITEM_MODEL_EDIT",
                                    "CHECK_AUTH_REQUEST",
                                    "CHECK_AUTH_RESPONSE",
                                    "DATE_TIME",
                                    "PROCESSOR_STATUS_REQUEST",
                                    "PROCESSOR_STATUS_RESPONSE",
                                    "PROJECT_CLOSED_ACK",
                                    "HISTOGRAM_DATA",
                                    "REMOTE_TAKE_CONTROL_REQUEST",
                                    "REMOTE_TAKE_CONTROL_RESPONSE",
                                    "CANCEL_REMOTE_TAKE_CONTROL",
                                    "OBSOLETE_CRYPTO_MESSAGE",
                                    "RESET_PANELS",
                                    "OBSOLETE_GATING",
                                    "CONFIGURE_ROOT_NODE",
                                    "OBSOLETE_FIXTURE_LIBRARY",
                                    "SET_PANEL_FIRMWARE_REQUEST",
                                    "SET_PANEL_FIRMWARE_RESPONSE",
                                    "PANEL_FIRMWARE_VERSIONS",
                                    "SET_PANEL_PARAMETER2",
                                    "FAN_STATUS",
                                    "OBSOLETE_FIXTURE_LIB_CONTENTS",
                                    "FIXTURE_LIB_DELETE_PACKS",
                                    "FIXTURE_LIB_DELETE_ALL_PACKS",
                                    "FIXTURE_LIB_REORDER_PACKS",
                                    "FIXTURE_LIB_RESTORE_DEFS",
                                    "FIXTURE_LIB_SET_PACK_PREF",
                                    "FIXTURE_LIB_OP_PROGRESS",
                                    "FIXTURE_LIB_PACK_ORDER",
                                    "FIXTURE_LIB_PACK_PREFS",
                                    "OBSOLETE_FIXTURE_LIB_FIX_TEMPLATE",
                                    "DELETE_FIXTURE_TEMPLATE",
                                    "DELETE_FIXTURE_TEMPLATE_ACK",
                                    "IVRA_REDRAW",
                                    "IVRA_SEAM_ADJUSTMENT",
                                    "IVRA_MODULE_ADJUSTMENT",
                                    "IVRA_FINALISE_ADJUSTMENT",
                                    "IVRA_RESET_ADJUSTMENT",
                                    "IVRA_RESET",
                                    "IVRA_INTERRUPT",
                                    "IVRA_COPY_REQUEST",
                                    "IVRA_COPY_DATA",
                                    "IVRA_PASTE_REQUEST",
                                    "IVRA_PASTE_RESPONSE",
                                    nullptr,
                                    "OBSOLETE_GET_VIDEO_FRAME",
                                    "OBSOLETE_VIDEO_FRAME_RESPONSE",
                                    "PROMPT_MESSAGE",
                                    "PROMPT_MESSAGE_RESPONSE",
                                    "NOTIFICATION",
                                    "FIXTURE_LIB_ADD_PACK_REPLY",
                                    "REBOOT_SHUTDOWN_RESPONSE",
                                    "REBOOT_PASSWORD",
                                    "SHUTDOWN_PASSWORD",
                                    "FAILOVER_REQUEST",
                                    "PENDING_FILE_TRANSFER",
                                    nullptr,
                                    "REMOTE_ID",
                                    "SOLVENOR_PROFILE_REMOVE",
                                    "SOLVENOR_PROFILE_UPLOAD",
                                    "SOLVENOR_PROFILE_ADD_RESPONSE",
                                    nullptr,
                                    "LOG_SYNC",
                                    "PROCESSOR_ATTRIBUTES_REQUEST",
                                    "PROCESSOR_ATTRIBUTES_RESPONSE",
                                    "HEARTBEAT_COMMS_ID",
                                    "PROCESSOR_PROPERTIES_REQUEST",
                                    "DATE_TIME_REQUEST",
                                    "PROJECT_LIBRARY_REQUEST",
                                    "PROJECT_LIBRARY_SENT",
                                    "PROCESSOR_FIRMWARE_LIBRARY_REQUEST",
                                    "PROCESSOR_FIRMWARE_LIBRARY_SENT",
                                    "SESSION_DATA_INFO",
                                    "SESSION_DATA_REQUEST",
                                    "FIXTURE_LIB_OP_INFO",
                                    "TEST_NOTIFICATION_EVENT_REQUEST",
                                    "FIXTURE_LIB_EXPORT_PACK",
                                    "TEST_NOTIFICATION_EVENT_RESPONSE"};
        // With LastNamedType 225 the list must have 225 - 128 + 1 = 98 entries. A name added
        // without raising LastNamedType, or the reverse, stops the build here instead of writing
        // past the array or leaving a code unnamed. Two swapped names are not noticed.
        static_assert(sizeof high / sizeof high[0] == ProcessorCommsPacket::LastNamedType - 128 + 1,
                      "one entry per code from 128");
        for (std::size_t i = 0; i < sizeof high / sizeof high[0]; ++i)
            n[128 + i] = high[i];
        return n;
    }();
    return names;
}

} // namespace

// Virtual, so a concrete packet with fields such as strings or byte arrays can be deleted through
// a base pointer.
ProcessorCommsPacket::~ProcessorCommsPacket() = default;

// The length counts the payload alone: 12 payload bytes make a 20-byte packet with 12 in the
// length field. A packet without payload gives 8 bytes, so an empty result always means failure.
// layOutChunkHeader() in the file sender writes the same layout by hand; a change to the header
// has to be made in both places.
QByteArray ProcessorCommsPacket::serialise() const
{
    // Room for the usual packet (a replication fragment is at most about
    // 1 KB): its fields are then written without growing the array.
    QByteArray bytes;
    bytes.reserve(HeaderSize + 1100);
    // Sets the size to 8 as well as the content; the header writes below need these bytes to
    // exist.
    bytes.fill('\0', HeaderSize);
    // The magic is little-endian while type and length are big-endian: on the wire a packet starts
    // 23 05 25 11, followed by 00 05 for a file chunk.
    qToLittleEndian<quint32>(Magic, bytes.data());
    qToBigEndian<quint16>(packetType(), bytes.data() + 4);
    try {
        QBuffer buffer(&bytes);
        // Append starts writing behind the 8 header bytes; from position 0 the payload would
        // overwrite them.
        buffer.open(QIODevice::WriteOnly | QIODevice::Append);
        BinaryOutStream out(0xFFFF);
        out.setBuffer(buffer);
        // The result is kept rather than returned at once, so that the stream is closed on failure
        // too and before the size is taken below.
        bool const written = write(out);
        out.close();
        if (!written)
            return QByteArray();
    } catch (std::runtime_error const&) {
        // A fresh empty array, not the partly filled one, so that no half-written packet reaches a
        // caller. Exceptions not derived from std::runtime_error pass through.
        return QByteArray();
    }
    int const payload = bytes.size() - HeaderSize;
    // The length field cannot describe a longer payload; sent with its low
    // 16 bits it would desynchronise the peer's reader.
    if (payload > MaxPayloadSize)
        return QByteArray();
    // The check above makes the cast lossless: 65535 is the largest payload that gets here and
    // fills the 16 bits exactly.
    qToBigEndian<quint16>(quint16(payload), bytes.data() + 6);
    return bytes;
}

bool ProcessorCommsPacket::canInterleaveWithFileTransfer() const
{
    return canInterleaveWithFileTransfer(packetType());
}

char const* ProcessorCommsPacket::typeStr(Type type)
{
    // Must come before the lookup: the table ends at 225, while a 16-bit code can be as high as
    // 65535.
    if (type > LastNamedType)
        return "Unknown";
    char const* name = typeNames()[type];
    return name ? name : "Unknown";
}

int ProcessorCommsPacket::packetTypeTraceLevel(Type type)
{
    // 5 is FILE_CHUNK, 15 and 16 are the heartbeat request and response. sendFile() traces a chunk
    // when the trace setting is at least this value, so a setting of 2 shows the other packets
    // without a line for each chunk.
    switch (type) {
    case 5:
    case 15:
    case 16:
        return 3;
    default:
        return 2;
    }
}

bool ProcessorCommsPacket::canInterleaveWithFileTransfer(Type type)
{
    // By the name table these are the heartbeat request and response (15, 16), VIDEO_THUMBNAIL
    // (137), LOG_MESSAGE (140) and FAN_STATUS (168); 204 has no name there. A new type gets false
    // until it is listed.
    switch (type) {
    case 15:
    case 16:
    case 137:
    case 140:
    case 168:
    case 204:
        return true;
    default:
        return false;
    }
}
