#pragma once

#include <halcyte_objects/xml/halcyte_xml_streamer.h>
#include <os/debug.h>

#include <utility>

// Reads and writes a pair of values as two sibling elements, each through
// its own streamer. Reading takes the two elements in any order and more
// than once, the last one read counting; other children are skipped.
template <typename First, typename Second>
class PairStreamer : public HalcyteXmlStreamer<std::pair<typename First::type, typename Second::type>>
{
public:
    using type = std::pair<typename First::type, typename Second::type>;
    using Base = HalcyteXmlStreamer<type>;

    PairStreamer(First first, Second second, QString firstName, QString secondName)
        : Base(first.getStreamVersion())
        , m_first(std::move(first))
        , m_second(std::move(second))
        , m_firstName(std::move(firstName))
        , m_secondName(std::move(secondName))
    {
        G_LOGIC_ASSERT(m_first.getStreamVersion() == m_second.getStreamVersion());
    }
    PairStreamer(PairStreamer const&) = default;
    PairStreamer& operator=(PairStreamer const&) = default;
    virtual ~PairStreamer() = default;

    void parse(QXmlStreamReader& reader, type& target) override
    {
        typename Base::ElementParserMap const parsers{
            {m_firstName, [this](QXmlStreamReader& r, type& t) { m_first.parse(r, t.first); }},
            {m_secondName, [this](QXmlStreamReader& r, type& t) { m_second.parse(r, t.second); }},
        };
        this->parseElements(reader, target, parsers);
    }

    // The value streamers name their own elements.
    void write(QXmlStreamWriter& writer, type const& source) override
    {
        m_first.write(writer, source.first);
        m_second.write(writer, source.second);
    }

private:
    First m_first;
    Second m_second;
    QString m_firstName;
    QString m_secondName;
};
