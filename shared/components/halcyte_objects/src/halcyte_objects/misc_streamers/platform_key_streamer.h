#pragma once

#include <halcyte_objects/fixture_template/platform_key.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes a fixture type's platform as the attributes of an empty
// "Platform" element. Documents before stream version 3 hold the values as
// numbers, later ones as key texts; an unknown text reads as -1 and nothing
// here is an error.
class PlatformKeyStreamer : public HalcyteXmlStreamer<PlatformKey>
{
public:
    using type = PlatformKey;

    explicit PlatformKeyStreamer(unsigned int streamVersion);

    // Reads the attributes and skips the rest of the element.
    void parse(QXmlStreamReader& reader, PlatformKey& key) override;
    void write(QXmlStreamWriter& writer, PlatformKey const& key) override;

    void parsePhysicalLayer(QXmlStreamAttribute const& attribute, PlatformKey& key);
    // "FPGAType" and "LEDDriverType" alike; the later attribute wins.
    void parseFpga(QXmlStreamAttribute const& attribute, PlatformKey& key);
    void parseBoard(QXmlStreamAttribute const& attribute, PlatformKey& key);

private:
    // The number of a document before version 3 (0 for text that is none).
    bool readsNumbers() const;
};
