#pragma once

#include <halcyte_objects/vocabulary/col_cal_entry.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

// Reads and writes one colour calibration of a fixture type as the
// attributes of an empty "ColourCalibration" element. An entry whose scope
// does not match the streamer's scope filter comes back with the id
// 0xFFFFFFFF, whatever "id" says, so that the template drops it silently.
class ColCalEntryXmlStreamer : public HalcyteXmlStreamer<ColCalEntry>
{
public:
    using type = ColCalEntry;

    ColCalEntryXmlStreamer(unsigned int streamVersion, ScopeType scopeFilter);

    void parse(QXmlStreamReader& reader, ColCalEntry& entry) override;
    void write(QXmlStreamWriter& writer, ColCalEntry const& entry) override;

    // Each throws its error text; parseAttributes raises it and goes on.
    void parseId(QXmlStreamAttribute const& attribute, ColCalEntry& entry);
    void parseName(QXmlStreamAttribute const& attribute, ColCalEntry& entry);
    void parseFormat(QXmlStreamAttribute const& attribute, ColCalEntry& entry);
    void parseScope(QXmlStreamAttribute const& attribute, ColCalEntry& entry);
    void parseHasMlcData(QXmlStreamAttribute const& attribute, ColCalEntry& entry);

private:
    // Set once the entry is known to be out of scope.
    bool m_skip = false;
    ScopeType m_scopeFilter;
};
