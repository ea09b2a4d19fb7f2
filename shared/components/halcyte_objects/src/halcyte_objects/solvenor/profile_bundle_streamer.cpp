/*
 * Maps the profile description's XML to and from a bundle's metadata, handing the single child
 * element in both directions to a Common streamer built with the same stream version.
 */
#include "profile_bundle_streamer.h"

#include "common_metadata_streamer.h"

namespace Solvenor {
namespace MetaDataStreamer {

namespace {

QString const rootTag = QStringLiteral("ProfileMetaData");

} // namespace

ProfileBundle::ProfileBundle(unsigned int streamVersion)
    : HalcyteXmlStreamer<type>(streamVersion)
{
}

void ProfileBundle::parse(QXmlStreamReader& reader, type& bundle)
{
    // The lambda returns a reference into the bundle, so the child element is parsed straight into
    // bundle.metadata.
    ElementParserMap const elements{
        {Common::elementName,
            makeSubstreamer<Common>(Common(getStreamVersion()),
                [](type& target) -> CommonMetadata& { return target.metadata; })},
    };
    parseElements(reader, bundle, elements);
}

void ProfileBundle::write(QXmlStreamWriter& writer, type const& bundle)
{
    writer.writeStartElement(rootTag);
    Common(getStreamVersion()).write(writer, bundle.metadata);
    writer.writeEndElement();
}

} // namespace MetaDataStreamer
} // namespace Solvenor
