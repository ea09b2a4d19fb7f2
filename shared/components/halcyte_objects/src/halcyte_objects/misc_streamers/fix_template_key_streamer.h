#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes a fixture template key as the attributes of one empty
// element ("Identity" unless the caller names another). Reading does not
// reset the key: an absent attribute leaves the caller's preset.
class FixTemplateKeyStreamer : public HalcyteXmlStreamer<FixTemplateKey>
{
public:
    using type = FixTemplateKey;

    explicit FixTemplateKeyStreamer(unsigned int streamVersion);

    // Reads the attributes and skips the rest of the element, children included.
    void parse(QXmlStreamReader& reader, FixTemplateKey& key) override;
    void write(QXmlStreamWriter& writer, FixTemplateKey const& key) override;
    void write(QXmlStreamWriter& writer, QString const& elementName, FixTemplateKey const& key);
};
