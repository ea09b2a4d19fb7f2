#pragma once

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

#include <QString>
#include <QtGlobal>

#include <utility>

// Reads and writes one empty "OperatingMode" element of a profile's
// description: the mode number in "id" and its name in "Name". An absent
// attribute leaves 0 or an empty name; an "id" that is no number is an error.
class OperatingModeStreamer : public HalcyteXmlStreamer<std::pair<quint8, QString>>
{
public:
    using type = std::pair<quint8, QString>;

    explicit OperatingModeStreamer(unsigned int streamVersion);

    // Reads the attributes and skips the rest of the element.
    void parse(QXmlStreamReader& reader, type& mode) override;
    void write(QXmlStreamWriter& writer, type const& mode) override;
};
