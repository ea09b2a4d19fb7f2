#pragma once

#include "processor_comms_packet.h"

#include <QVariant>

#include <map>
#include <vector>

// One edit of a list the processor shares with its clients (its project
// list or its firmware list): rows inserted, rows removed, or all rows
// replaced. A row is its columns, each column its item data by role.
class SharedItemModelEditPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 148;

    enum Model : quint8 { ProjectList = 0, FirmwareList = 1 };
    enum Edit : quint8 { InsertRows = 0, RemoveRows = 1, ResetRows = 2 };

    using Column = std::map<quint32, QVariant>;
    using Row = std::vector<Column>;

    Type packetType() const override { return TypeCode; }
    // The fields the edit code calls for; an unknown edit code ends the
    // payload after it. False when a row, column or role count announces more
    // than the payload can hold.
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    quint8 model = 0;
    quint8 edit = 0;
    qint32 row = 0;
    quint32 count = 0;
    std::vector<Row> rows;
};
