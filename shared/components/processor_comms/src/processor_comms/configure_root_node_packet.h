#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/vocabulary/node_address.h>

#include <gorvik_core/bitvector.h>

#include <QByteArray>

#include <set>

// Configures root nodes in one of two ways. By selection: the processor
// takes the configuration of the selected root-node panels (by object number
// in the panel array) from the project. Otherwise: the listed root nodes,
// ascending, all get the one configuration block (see RootNodeConfiguration).
class ConfigureRootNodePacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 162;

    Type packetType() const override { return TypeCode; }
    // Reads only the fields of the layout the first field picks; false when
    // the address count announces more than the payload holds.
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    bool bySelection = false;
    bitvector selection;
    std::set<NodeAddress> devices;
    QByteArray configuration;
};
