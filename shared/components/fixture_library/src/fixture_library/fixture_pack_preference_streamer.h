#pragma once

#include "pair_streamer.h"

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/fixture_pack/fixture_pack_id_streamer.h>
#include <halcyte_objects/misc_streamers/fix_template_key_streamer.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

#include <map>

// The "PackPreferences" document: one "PackPreference" per fixture key in
// key order, each an "Identity" and the preferred "PackId". Reading keeps the
// first pack of a key met twice; a preference without its "Identity" lands
// under the unset key.
class FixturePackPreferenceStreamer : public HalcyteXmlStreamer<std::map<FixTemplateKey, FixturePackId>>
{
public:
    using type = std::map<FixTemplateKey, FixturePackId>;

    explicit FixturePackPreferenceStreamer(unsigned int streamVersion);
    FixturePackPreferenceStreamer(FixturePackPreferenceStreamer const&) = default;
    virtual ~FixturePackPreferenceStreamer() = default;

    void parse(QXmlStreamReader& reader, std::map<FixTemplateKey, FixturePackId>& prefs) override;
    void write(QXmlStreamWriter& writer, std::map<FixTemplateKey, FixturePackId> const& prefs) override;

private:
    PairStreamer<FixTemplateKeyStreamer, FixturePackIdStreamer> m_pairStreamer;
};
