#include "shared_lists_fixture.h"

#include "fuzz_feeders.h"
#include "shared_list_edit_samples.h"

#include <processor_comms/models/processor_firmware_library.h>
#include <processor_comms/models/project_library.h>
#include <processor_comms/packet_builder.h>
#include <processor_comms/shared_item_model_edit_packet.h>

#include <gorvik_core/smart_ptr.h>

#include <qt_printers.h>

#include <gtest/gtest.h>

#include <QDateTime>

namespace {

using namespace SharedLists;

// An edit as the processor sends it, read back through the packet reader.
smart_ptr<SharedItemModelEditPacket> received(SharedItemModelEditPacket const& edit)
{
    QByteArray const bytes = edit.serialise();
    return smart_ptr<SharedItemModelEditPacket>(static_cast<SharedItemModelEditPacket*>(
        PacketBuilder::decode(SharedItemModelEditPacket::TypeCode, bytes.mid(ProcessorCommsPacket::HeaderSize))));
}

SharedItemModelEditPacket edit(quint8 code, qint32 row = 0, quint32 count = 0, Rows rows = {})
{
    SharedItemModelEditPacket packet;
    packet.model = SharedItemModelEditPacket::FirmwareList;
    packet.edit = code;
    packet.row = row;
    packet.count = count;
    packet.rows = std::move(rows);
    return packet;
}

TEST(SharedListEdits, ReceivedEditsReplayOnTheList)
{
    ProcessorFirmwareLibrary library;
    Announcements heard(library);
    struct Step
    {
        char const* name;
        SharedItemModelEditPacket packet;
        QStringList rows;
        QStringList heard;
    } const steps[] = {
        {"reset", edit(SharedItemModelEditPacket::ResetRows, 0, 0, firmwareRows({"a", "b", "c"})), {"a", "b", "c"},
         {"reset"}},
        {"insert", edit(SharedItemModelEditPacket::InsertRows, 1, 0, firmwareRows({"x"})), {"a", "x", "b", "c"},
         {"+1,1"}},
        {"remove", edit(SharedItemModelEditPacket::RemoveRows, 0, 2), {"b", "c"}, {"-0,1"}},
        {"remove with a count past the int range", edit(SharedItemModelEditPacket::RemoveRows, 1, 0xffffffffu), {"b"},
         {"-1,1"}},
        {"unknown edit", edit(7, 0, 1, firmwareRows({"q"})), {"b"}, {}},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        auto const packet = received(step.packet);
        ASSERT_TRUE(packet);
        library.applyEdit(*packet);
        EXPECT_EQ(texts(library), step.rows);
        EXPECT_EQ(heard.take(), step.heard);
    }
}

// The packet fuzz feeder replays every list edit on both lists and checks
// what they announce; hostile edits must pass through it cleanly, read at
// once or a few bytes at a time.
TEST(SharedListEdits, HostileEditsPassThePacketFeeder)
{
    for (char perRead : {'\0', '\3'}) {
        QByteArray const stream = QByteArray(1, perRead) + sharedListEditStream();
        EXPECT_TRUE(feedProcessorPackets(reinterpret_cast<std::uint8_t const*>(stream.constData()),
                                         std::size_t(stream.size())));
    }
}

// The same stream, each edit applied to the list it names.
TEST(SharedListEdits, HostileEditsLeaveTheListsSound)
{
    ProcessorFirmwareLibrary firmware;
    ProjectLibrary projects;
    Announcements firmwareHeard(firmware);
    Announcements projectsHeard(projects);
    QByteArray const stream = sharedListEditStream();
    int position = 0;
    while (position < stream.size()) {
        int const length = ProcessorCommsPacket::HeaderSize
            + int((quint8(stream[position + 6]) << 8) | quint8(stream[position + 7]));
        smart_ptr<ProcessorCommsPacket> const packet(PacketBuilder::decode(
            SharedItemModelEditPacket::TypeCode, stream.mid(position + ProcessorCommsPacket::HeaderSize,
                                                            length - ProcessorCommsPacket::HeaderSize)));
        ASSERT_TRUE(packet);
        auto const& edit = static_cast<SharedItemModelEditPacket const&>(*packet);
        if (edit.model == SharedItemModelEditPacket::FirmwareList)
            firmware.applyEdit(edit);
        else
            projects.applyEdit(edit);
        position += length;
    }
    // Firmware: reset to a and an empty name; c and the row of numbers
    // inserted at 1; all but a removed; three rows of one empty name (one
    // kept) inserted at 0; then everything removed.
    EXPECT_EQ(firmware.rowCount(), 0);
    EXPECT_EQ(firmwareHeard.take(), QStringList({"reset", "+1,2", "-1,3", "+0,0", "-0,1"}));
    // Projects: Arena and Hall, then arena and Arena inserted at 1, then
    // those two removed again.
    EXPECT_EQ(texts(projects), QStringList({"Arena", "Hall"}));
    EXPECT_EQ(projectsHeard.take(), QStringList({"reset", "+1,2", "-1,2"}));
}

} // namespace
