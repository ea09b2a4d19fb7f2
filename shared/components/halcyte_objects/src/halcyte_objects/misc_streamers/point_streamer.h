#pragma once

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

#include <QPointF>

// Reads and writes a point as the "x" and "y" attributes of an element that
// the caller opens and closes. A coordinate that is no number reads as 0.
class PointStreamer : public HalcyteXmlStreamer<QPointF>
{
public:
    using type = QPointF;

    explicit PointStreamer(unsigned int streamVersion);

    // Reads the attributes and skips the rest of the element.
    void parse(QXmlStreamReader& reader, QPointF& point) override;
    // Only the two attributes, onto the element the caller has started.
    void write(QXmlStreamWriter& writer, QPointF const& point) override;
};
