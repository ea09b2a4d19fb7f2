#pragma once

#include <halcyte_objects/fixture_template/dimensions.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes a fixture type's "Dimensions" element. Every read value
// must be above 0, and after the children both pixel counts and both sizes
// must be present, else the read fails with "Invalid dimensions". Nothing is
// written for a value whose pixel counts or sizes are unset.
class DimensionsXmlStreamer : public HalcyteXmlStreamer<Dimensions>
{
public:
    using type = Dimensions;

    explicit DimensionsXmlStreamer(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, Dimensions& dimensions) override;
    void write(QXmlStreamWriter& writer, Dimensions const& dimensions) override;

    void parseHorizontalPixels(QXmlStreamReader& reader, Dimensions& dimensions);
    void parseVerticalPixels(QXmlStreamReader& reader, Dimensions& dimensions);
    void parseWidth(QXmlStreamReader& reader, Dimensions& dimensions);
    void parseHeight(QXmlStreamReader& reader, Dimensions& dimensions);
    // The low 16 bits of a count that is not 0.
    void parseHorizontalLDMs(QXmlStreamReader& reader, Dimensions& dimensions);
    void parseVerticalLDMs(QXmlStreamReader& reader, Dimensions& dimensions);
    // Read and dropped: the pitch follows from the sizes and pixel counts.
    void parsePixelPitch(QXmlStreamReader& reader, Dimensions& dimensions);
};
