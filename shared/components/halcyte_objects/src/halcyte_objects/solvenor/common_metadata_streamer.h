#pragma once

#include "common_metadata.h"

#include <halcyte_objects/xml/halcyte_xml_streamer.h>

namespace Solvenor {
namespace MetaDataStreamer {

// Reads and writes the "CommonData" element of a profile's description:
// "Name", "Id", "Identity", "Version", "Note", "Timestamp" and
// "OperatingModes", in that order when written and in any order (and letter
// case) when read.
class Common : public HalcyteXmlStreamer<CommonMetadata>
{
public:
    using type = CommonMetadata;

    // "CommonData".
    static QString const elementName;

    explicit Common(unsigned int streamVersion);

    void parse(QXmlStreamReader& reader, CommonMetadata& metadata) override;
    void write(QXmlStreamWriter& writer, CommonMetadata const& metadata) override;

    // The "Version" text: first version, a blank, second version, " r" and
    // the revision, each version in its short form.
    static QString versionText(FirmwareVersionRecord const& record);
    // The inverse, lenient: with no blank or one, both versions take the
    // version of the whole text; with more, the first version is the text
    // before the first blank. A part that does not split into a version and
    // " r" and a number gives the zero version and revision 65535; a revision
    // that is no number gives 0.
    static FirmwareVersionRecord parseVersionText(QString const& text);
};

} // namespace MetaDataStreamer
} // namespace Solvenor
