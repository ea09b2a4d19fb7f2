#pragma once

#include "xml_streamer.h"

#include <chrono>
#include <optional>

// The base of this system's concrete streamers: the XML streamer base with
// the element parser for optional counts of seconds.
template <typename T> class HalcyteXmlStreamer : public XmlStreamer<T>
{
public:
    using typename XmlStreamer<T>::ElementParser;
    using XmlStreamer<T>::XmlStreamer;
    using XmlStreamer<T>::makeElementParser;

    // The text as a signed decimal number of seconds; the optional is set
    // whenever the element is present, to 0 when the text is no number.
    ElementParser makeElementParser(std::optional<std::chrono::seconds>& value)
    {
        return [&value](QXmlStreamReader& reader, T&) {
            QString const text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            bool ok = false;
            qlonglong const count = text.toLongLong(&ok, 10);
            value = std::chrono::seconds(ok ? count : 0);
        };
    }

protected:
    ~HalcyteXmlStreamer() = default;
    HalcyteXmlStreamer(HalcyteXmlStreamer const&) = default;
    HalcyteXmlStreamer& operator=(HalcyteXmlStreamer const&) = default;
};
