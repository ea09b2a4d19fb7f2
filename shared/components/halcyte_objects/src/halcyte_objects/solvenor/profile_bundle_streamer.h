#pragma once

#include "profile_bundle.h"

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

namespace Solvenor {
namespace MetaDataStreamer {

// The stream version of the profile description document.
constexpr unsigned int currentXmlVersion()
{
    return 1;
}

// Reads and writes the profile description document, "metadata.xml": a
// "ProfileMetaData" root holding one "CommonData" element. Only the
// description of the bundle is read or written, never its curve data; the
// root's name is not checked when reading.
class ProfileBundle : public HalcyteXmlStreamer<::Solvenor::ProfileBundle>
{
public:
    using type = ::Solvenor::ProfileBundle;

    explicit ProfileBundle(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, type& bundle) override;
    void write(QXmlStreamWriter& writer, type const& bundle) override;
};

} // namespace MetaDataStreamer
} // namespace Solvenor
