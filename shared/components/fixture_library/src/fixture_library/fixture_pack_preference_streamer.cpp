#include "fixture_pack_preference_streamer.h"

#include <halcyte_objects/xml/halcyte_xml.h>

FixturePackPreferenceStreamer::FixturePackPreferenceStreamer(unsigned int streamVersion)
    : HalcyteXmlStreamer<std::map<FixTemplateKey, FixturePackId>>(streamVersion)
    , m_pairStreamer(FixTemplateKeyStreamer(streamVersion), FixturePackIdStreamer(streamVersion),
          HalcyteXml::Tag::Identity, HalcyteXml::Tag::PackId)
{
}

void FixturePackPreferenceStreamer::parse(QXmlStreamReader& reader, std::map<FixTemplateKey, FixturePackId>& prefs)
{
    ElementParserMap const parsers{
        {HalcyteXml::Tag::PackPreference,
            [this](QXmlStreamReader& r, std::map<FixTemplateKey, FixturePackId>& target) {
                // Both halves start unset: the key 0xFFFF/255/255 and the invalid id.
                std::pair<FixTemplateKey, FixturePackId> entry;
                m_pairStreamer.parse(r, entry);
                target.insert(entry);
            }},
    };
    parseElements(reader, prefs, parsers);
}

void FixturePackPreferenceStreamer::write(
    QXmlStreamWriter& writer, std::map<FixTemplateKey, FixturePackId> const& prefs)
{
    writer.writeStartElement(HalcyteXml::Tag::PackPreferences);
    for (auto const& entry : prefs) {
        writer.writeStartElement(HalcyteXml::Tag::PackPreference);
        m_pairStreamer.write(writer, entry);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}
