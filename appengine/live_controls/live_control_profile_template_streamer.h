#pragma once

#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_profile_template.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

#include <QCoreApplication>

#include <bitset>

// Reads a live-control profile template file: a root of any name holding a
// "Name" and "LiveControls" containers of "LiveControl" channels, global or
// inside "Group" and "VideoInput" blocks that an "instances" attribute
// repeats. The format is only ever read; the writer does nothing. A failure
// becomes the reader's error and ends the reading; its text is the message
// shown to the user. One streamer reads one file, on one thread.
class LiveControlProfileTemplateStreamer : public HalcyteXmlStreamer<LiveControlProfileTemplate>
{
    Q_DECLARE_TR_FUNCTIONS(LiveControlProfileTemplateStreamer)

public:
    using type = LiveControlProfileTemplate;

    // The most channels a template may take.
    static constexpr unsigned int maximumFootprint = 512;

    explicit LiveControlProfileTemplateStreamer(unsigned int version);
    LiveControlProfileTemplateStreamer(LiveControlProfileTemplateStreamer const&) = default;
    virtual ~LiveControlProfileTemplateStreamer() = default;

    void parse(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate) override;
    void write(QXmlStreamWriter& writer, LiveControlProfileTemplate const& profileTemplate) override;

    void parseName(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate);
    void parseLiveControls(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate);
    void parseGroup(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate);
    void parseVideoInput(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate);
    void parseLiveControl(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate);
    void parseType(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate);
    void parseSize(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate);
    void parseByteOrder(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate);
    void parseMin(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate);
    void parseMax(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate);

    // Appends count copies of the controls first to end - 1, each copy under
    // the next subset number. Copying stops before the channels would pass
    // maximumFootprint (the subset numbers of the copies left out are still
    // taken); the template then fails the channel-count check.
    void duplicateControlSet(LiveControlProfileTemplate& profileTemplate, unsigned int first, unsigned int end,
                             unsigned long long count);

private:
    // A "Group" or "VideoInput" block of the given target.
    void parseBlock(QXmlStreamReader& reader, LiveControlProfileTemplate& profileTemplate,
                    Controllable::Target target);
    // The element's text; the reader's error when it holds an element.
    static bool readText(QXmlStreamReader& reader, QString& text);
    void append(LiveControlProfileTemplate& profileTemplate, LiveControlDef const& control);

    // The next subset number of this file.
    unsigned long long m_subsetCounter = 0;
    quint8 m_currentSubset = 255;
    Controllable::Target m_currentTarget = Controllable::Global;
    LiveControlDef m_control;
    LiveControlProfileTemplate::PropertySet m_globalProperties;
    LiveControlProfileTemplate::PropertySet m_blockProperties;
    // The channels of the controls read so far, and whether copies were
    // left out because they would have passed the limit.
    unsigned long long m_channels = 0;
    bool m_tooManyChannels = false;
};
