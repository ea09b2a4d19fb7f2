#pragma once

#include "manufacturer_map.h"

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

#include <optional>

// Reads and writes "manufacturers.xml", a pack's table of manufacturer ids
// and names: a "Manufacturers" root with one "Manufacturer" per pair, its id
// in the "Id" attribute ("0x" and at least four lower-case hex digits) and
// its name in a "Name" child. On reading, the first pair for an id or a name
// wins, and an element lacking its id or name is dropped.
class ManufacturersXmlStreamer : public HalcyteXmlStreamer<ManufacturerMap>
{
public:
    using type = ManufacturerMap;

    explicit ManufacturersXmlStreamer(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, ManufacturerMap& table) override;
    void write(QXmlStreamWriter& writer, ManufacturerMap const& table) override;

    void parseManufacturer(QXmlStreamReader& reader, ManufacturerMap& table);
    // The id with C-style prefixes: "0x" hexadecimal, a leading "0" octal,
    // decimal otherwise; text that is no number reads as 0.
    void parseId(QXmlStreamAttribute const& attribute, ManufacturerMap& table);
    void parseName(QXmlStreamReader& reader, ManufacturerMap& table);

private:
    // What the element being read has given so far.
    std::optional<quint32> m_id;
    std::optional<QString> m_name;
};
