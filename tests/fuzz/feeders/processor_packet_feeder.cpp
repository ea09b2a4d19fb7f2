#include "fixed_uptime.h"
#include "fuzz_feeders.h"

#include <processor_comms/configure_root_node_packet.h>
#include <processor_comms/models/processor_firmware_library.h>
#include <processor_comms/models/project_library.h>
#include <processor_comms/packet_builder.h>
#include <processor_comms/processor_status_response_packet.h>
#include <processor_comms/root_node_configuration.h>
#include <processor_comms/shared_item_model_edit_packet.h>

#include <gorvik_core/smart_ptr.h>

#include <QBuffer>
#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>

namespace {

// A packet read from the peer, written again, must read back to a packet
// that writes the same bytes: what the reader accepted is something the
// program can hold and send on.
bool rewritesStably(ProcessorCommsPacket const& packet)
{
    QByteArray const bytes = packet.serialise();
    if (bytes.isEmpty())
        return true;
    smart_ptr<ProcessorCommsPacket> const again(
        PacketBuilder::decode(packet.packetType(), bytes.mid(ProcessorCommsPacket::HeaderSize)));
    return again && again->packetType() == packet.packetType() && again->serialise() == bytes;
}

// A received status record, whatever its port count and texts, dumps as a
// well-formed document without reading past the record.
bool dumpsAsXml(ProcessorCommsPacket const& packet)
{
    auto const* response = dynamic_cast<ProcessorStatusResponsePacket const*>(&packet);
    if (!response)
        return true;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    response->status.exportAsXML(&buffer);
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// A received root-node block of the right size gives entries that write the
// same entry bytes again; the count word is worked out afresh.
bool rootNodeBlockRewrites(ProcessorCommsPacket const& packet)
{
    auto const* configure = dynamic_cast<ConfigureRootNodePacket const*>(&packet);
    RootNodeConfiguration::Entries entries;
    if (!configure || !RootNodeConfiguration::fromBlock(configure->configuration, entries))
        return true;
    return RootNodeConfiguration::toBlock(entries).mid(4) == configure->configuration.mid(4);
}

// Watches a list model while an edit is applied: every row a view is told of
// must be within the list, and after each announcement the row count must be
// what the announcement said. Any other change has to go through a reset.
class ListAnnouncements
{
public:
    explicit ListAnnouncements(QAbstractItemModel& model)
        : m_model(model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, &m_context,
                         [this](QModelIndex const&, int first, int last) {
            m_before = m_model.rowCount();
            m_sound = m_sound && first >= 0 && first <= m_before && last >= first;
        });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context,
                         [this](QModelIndex const&, int first, int last) {
            m_sound = m_sound && m_model.rowCount() == m_before + (last - first + 1);
            m_before = m_model.rowCount();
        });
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, &m_context,
                         [this](QModelIndex const&, int first, int last) {
            m_before = m_model.rowCount();
            m_sound = m_sound && first >= 0 && first <= last && last < m_before;
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context,
                         [this](QModelIndex const&, int first, int last) {
            m_sound = m_sound && m_model.rowCount() == m_before - (last - first + 1);
            m_before = m_model.rowCount();
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context,
                         [this] { m_before = m_model.rowCount(); });
        m_before = model.rowCount();
    }

    // Whether every announcement so far was right, and the list holds the
    // rows the last one left, each of them readable.
    bool sound() const
    {
        if (!m_sound || m_model.rowCount() != m_before)
            return false;
        for (int row = 0; row < m_model.rowCount(); ++row)
            for (int column = 0; column < m_model.columnCount(); ++column)
                for (int role : {int(Qt::DisplayRole), Qt::UserRole + 1, Qt::UserRole + 2})
                    m_model.index(row, column).data(role);
        return true;
    }

private:
    QObject m_context;
    QAbstractItemModel& m_model;
    int m_before = 0;
    bool m_sound = true;
};

// Both mirrored lists, each given every list edit the peer sends, whichever
// list it names.
struct SharedLists
{
    ProcessorFirmwareLibrary firmware;
    ProjectLibrary projects;
    ListAnnouncements firmwareAnnouncements{firmware};
    ListAnnouncements projectAnnouncements{projects};

    bool apply(ProcessorCommsPacket const& packet)
    {
        auto const* edit = dynamic_cast<SharedItemModelEditPacket const*>(&packet);
        if (!edit)
            return true;
        firmware.applyEdit(*edit);
        projects.applyEdit(*edit);
        return firmwareAnnouncements.sound() && projectAnnouncements.sound() && namesAreUnique();
    }

    bool namesAreUnique() const
    {
        for (int row = 0; row < firmware.rowCount(); ++row) {
            auto const& entry = firmware.entries()[std::size_t(row)];
            if (firmware.indexOfName(entry.name) != row || firmware.indexOfPath(entry.path) != row)
                return false;
        }
        return true;
    }
};

} // namespace

bool feedProcessorPackets(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return true;
    std::size_t const perRead = data[0] == 0 ? size : data[0];
    std::size_t position = 1;
    PacketBuilder::Receive const receive = [&](unsigned char* into, unsigned long length, bool* wouldBlock) -> long {
        std::size_t const n = std::min({std::size_t(length), perRead, size - position});
        // The peer closes once its bytes are used up.
        *wouldBlock = false;
        std::memcpy(into, data + position, n);
        position += n;
        return long(n);
    };
    // A status record writes the uptime of the moment it is sent; a fixed
    // clock keeps a packet written twice the same bytes.
    FixedUptime const clock;
    SharedLists lists;
    PacketBuilder builder;
    // Every call that goes on takes at least one byte, so this ends.
    for (;;) {
        smart_ptr<ProcessorCommsPacket> packet;
        std::size_t const before = position;
        if (!builder.readPacket(receive, packet))
            return true;
        if (packet
            && (!rewritesStably(*packet) || !dumpsAsXml(*packet) || !rootNodeBlockRewrites(*packet)
                || !lists.apply(*packet)))
            return false;
        if (position == before && !packet)
            return false;
    }
}
