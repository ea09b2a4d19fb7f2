#pragma once

#include <halcyte_objects/firmware/section_header_types.h>

#include <QString>
#include <QtGlobal>

#include <map>

// One part of the device image of a fixture type (an FPGA image, a
// soft-processor firmware, a configuration...), known to the rest of the
// system as FixturePack::FirmwarePart: its section type and, by receiver-card
// type, the file in the pack folder that holds it. A negative card type names
// the file for every card type without an entry of its own.
struct FixturePackFirmwarePart {
    Firmware::SectionHeader::Types type = Firmware::SectionHeader::Types(0);
    std::map<qint32, QString> files;

    bool operator==(FixturePackFirmwarePart const& other) const { return type == other.type && files == other.files; }
    bool operator!=(FixturePackFirmwarePart const& other) const { return !(*this == other); }
};
