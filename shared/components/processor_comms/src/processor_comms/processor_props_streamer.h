#pragma once

#include "processor_props.h"

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

namespace ProcessorProps {
namespace Streaming {

// The XML streamer of a processor's settings record: one text element per
// field, then the password digest in Base64. Values that do not parse leave
// their field unchanged; unknown elements are skipped with their children.
class PropertiesStreamer : public HalcyteXmlStreamer<DataV2>
{
public:
    PropertiesStreamer();

    void parse(QXmlStreamReader& reader, DataV2& target) override;
    void write(QXmlStreamWriter& writer, DataV2 const& source) override;

    QByteArray const& authDigest() const { return m_authDigest; }
    void setAuthDigest(QByteArray const& digest) { m_authDigest = digest; }

private:
    QByteArray m_authDigest;
};

} // namespace Streaming
} // namespace ProcessorProps
