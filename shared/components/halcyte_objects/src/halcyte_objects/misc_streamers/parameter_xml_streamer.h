#pragma once

#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/xml/halcyte_xml_streamer.h>

#include <map>

// Reads one "Parameter" element of a fixture template into a Parameter and
// checks it, and writes a Parameter back as one such element. On reading, a
// parameter that names no PID, or whose scope does not match the streamer's
// scope filter, comes back with the PID id 0xFFFF so that the template leaves
// it out; the scope mismatch is no error. On writing, the "instance"
// attribute is left out for the only instance 0 of an id, as the occurrence
// counts of the whole document say.
class ParameterXmlStreamer : public HalcyteXmlStreamer<Parameter>
{
public:
    using type = Parameter;
    using OccurrenceCounts = std::map<quint16, qint32>;

    ParameterXmlStreamer(unsigned int streamVersion, ScopeType scopeFilter, OccurrenceCounts const& occurrences);

    void parse(QXmlStreamReader& reader, Parameter& target) override;
    void write(QXmlStreamWriter& writer, Parameter const& source) override;

    // "????" for a value without a text.
    static QString typeStr(Parameter::Type type);
    static QString unitStr(Parameter::Unit unit);
    static QString accessStr(unsigned int access);

    static void parseName(QXmlStreamReader& reader, Parameter& target);
    static void parseSize(QXmlStreamReader& reader, Parameter& target);
    static void parseType(QXmlStreamReader& reader, Parameter& target);
    static void parseUnit(QXmlStreamReader& reader, Parameter& target);
    static void parseAccess(QXmlStreamReader& reader, Parameter& target);
    static void parseVisible(QXmlStreamReader& reader, Parameter& target);
    static void parseCacheable(QXmlStreamReader& reader, Parameter& target);
    static void parsePersistent(QXmlStreamReader& reader, Parameter& target);
    static void parseCustom(QXmlStreamReader& reader, Parameter& target);
    static void parseScope(QXmlStreamReader& reader, Parameter& target);

private:
    // Converts and checks what was read; the value texts are those of the
    // "Minimum", "Maximum" and "Default" elements (empty when absent).
    void check(QXmlStreamReader& reader, Parameter& target, QString const& minimumText, QString const& maximumText,
        QString const& defaultText) const;

    ScopeType m_scopeFilter;
    OccurrenceCounts m_occurrences;
};
