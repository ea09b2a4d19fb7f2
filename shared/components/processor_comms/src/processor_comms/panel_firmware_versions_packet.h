#pragma once

#include "processor_comms_packet.h"

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <gorvik_core/software_version.h>

#include <map>
#include <set>

// The panel firmware versions available per fixture type, in ascending key
// order. This client only decodes it.
class PanelFirmwareVersionsPacket : public ProcessorCommsPacket
{
public:
    static constexpr Type TypeCode = 166;

    struct Versions
    {
        std::set<SoftwareVersion> available;
        // The one further version stored beside the set.
        SoftwareVersion current;
    };

    Type packetType() const override { return TypeCode; }
    // A repeated key keeps its last entry; false when a count announces more
    // than the payload holds.
    bool read(InStream& in) override;
    bool write(OutStream& out) const override;
    static ProcessorCommsPacket* create();

    // Adds the type's entry, or replaces the one it has.
    void insert(FixTemplateKey const& key, std::set<SoftwareVersion> const& available, SoftwareVersion const& current);

    // The key travels as one raw number: manufacturer in bits 31-16, family
    // in 15-8, product in 7-0, which sorts as the keys do.
    static quint32 packKey(FixTemplateKey const& key);
    static FixTemplateKey unpackKey(quint32 packed);

    std::map<FixTemplateKey, Versions> types;
};
