#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/data_model/new_project_data.h>

// Asks the processor to create a project with the settings of the
// create-project form, carried as one class-tagged record.
class NewProjectPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 128;

    Type packetType() const override { return TypeCode; }
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    NewProjectData data;
};
