/*
 * Keeps two maps, configured fixtures and online root nodes, together with data derived from them:
 * a panel-to-fixture index, a count of panel fixtures and two cached frame rates. Each edit
 * updates its map and the index in the same call; edits to the fixtures also adjust the count and
 * empty the caches, which the rate getters refill on demand. Loading reads the maps, count and
 * rates in the order that saving writes them, then rebuilds the index, which is not streamed.
 */
#include "configured_fixtures.h"

#include "object_base_block.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

#include <algorithm>

namespace {

// The panel interface's class tag frames the panel's place in the network.

TagFactoryRegistrar const s_configuredFixturesFactory(ConfiguredFixtures::_getClassTag(), &createConfiguredFixtures,
                                                      &typeid(Archive::ObjectBase));
TagFactoryRegistrar const s_configuredFixturesDataFactory(ConfiguredFixtures::FixtureData::_getClassTag(),
                                                          &createConfiguredFixtures_FixtureData,
                                                          &typeid(ConfiguredFixtures::FixtureData));

// Fixtures and sub-devices are played by panels of their own.
bool countsAsPanel(FixtureClass fixtureClass)
{
    return fixtureClass == FixtureClass::Fixture || fixtureClass == FixtureClass::Subdevice;
}

void readFixtureMap(InStream& in, ConfiguredFixtures::FixtureMap& map)
{
    map.clear();
    in.readStartTag(_TAG_map);
    quint32 count = 0;
    in >> count;
    // Entries are a bare id followed by tagged data, and the count alone tells the loop where to
    // stop before the end tag.
    for (quint32 i = 0; i < count; ++i) {
        quint32 fixtureId = 0;
        in >> fixtureId;
        ConfiguredFixtures::FixtureData data;
        readTaggedValue(in, data);
        map.insert_or_assign(fixtureId, data);
    }
    in.readEndTag(_TAG_map);
}

void writeFixtureMap(OutStream& out, ConfiguredFixtures::FixtureMap const& map)
{
    out.writeStartTag(_TAG_map, true);
    out << quint32(map.size());
    for (auto const& [fixtureId, data] : map) {
        out << fixtureId;
        writeTaggedValue(out, data);
    }
    out.writeEndTag(_TAG_map);
}

// Reads one cached rate in either stream form. An absent value empties the optional, so the getter
// computes the rate later.
void readOptionalRate(InStream& in, std::optional<double>& rate)
{
    if (in.version() >= Halcyte::untaggedObjectBaseVersion) {
        in >> rate;
        return;
    }
    // Older streams carry the presence flag and the value without a frame.
    bool present = false;
    in >> present;
    if (!present) {
        rate.reset();
        return;
    }
    double value = 0;
    in >> value;
    rate = value;
}

} // namespace

void ConfiguredFixtures::FixtureData::load(InStream& in)
{
    quint8 storedClass = 0;
    in >> storedClass >> panelId;
    // noClass is -1, which the 8-bit cast in save() writes as 0xFF. Mapping that byte back
    // explicitly makes the loaded value compare equal to noClass.
    fixtureClass = storedClass == 0xFF ? noClass : FixtureClass(storedClass);
    readTaggedValue(in, interface);
    in >> maxFrameRate;
}

void ConfiguredFixtures::FixtureData::save(OutStream& out) const
{
    out << quint8(int(fixtureClass)) << panelId;
    writeTaggedValue(out, interface);
    out << maxFrameRate;
}

// The frame rates are compared exactly, without a tolerance.
bool operator==(ConfiguredFixtures::FixtureData const& a, ConfiguredFixtures::FixtureData const& b)
{
    return a.fixtureClass == b.fixtureClass && a.panelId == b.panelId && a.interface == b.interface &&
           a.maxFrameRate == b.maxFrameRate;
}

bool operator!=(ConfiguredFixtures::FixtureData const& a, ConfiguredFixtures::FixtureData const& b)
{
    return !(a == b);
}

void ConfiguredFixtures::load(InStream& in)
{
    // Must come first, because older streams place the base-object block ahead of the maps.
    Halcyte::skipLegacyObjectBaseBlock(in);
    readFixtureMap(in, m_fixtures);
    readFixtureMap(in, m_onlineRootNodes);
    in >> m_panelFixtureCount;
    readOptionalRate(in, m_maxFrameRate);
    readOptionalRate(in, m_commonMaxFrameRate);
    // Needs both maps complete, so it runs last. The panel count, by contrast, is taken from the
    // stream and not recounted.
    rebuildIndex();
}

void ConfiguredFixtures::save(OutStream& out) const
{
    writeFixtureMap(out, m_fixtures);
    writeFixtureMap(out, m_onlineRootNodes);
    // The rates are written as they stand: a cache that is empty is streamed as empty and not
    // computed first.
    out << m_panelFixtureCount << m_maxFrameRate << m_commonMaxFrameRate;
}

ConfiguredFixtures* ConfiguredFixtures::clone() const
{
    return new ConfiguredFixtures(*this);
}

void ConfiguredFixtures::rebuildIndex()
{
    m_configuredPanels.clear();
    // The first entry that names a panel keeps it: fixtures before root nodes.
    for (FixtureMap const* map : {&m_fixtures, &m_onlineRootNodes}) {
        for (auto const& [fixtureId, data] : *map) {
            // emplace leaves an existing key alone, which is what lets the first entry win.
            // Entries without a panel stay out of the index.
            if (data.panelId != noId)
                m_configuredPanels.emplace(data.panelId, fixtureId);
        }
    }
}

void ConfiguredFixtures::clearFrameRateCaches()
{
    m_maxFrameRate.reset();
    m_commonMaxFrameRate.reset();
}

void ConfiguredFixtures::addFixture(quint32 fixtureId, FixtureData const& data)
{
    auto const found = m_fixtures.find(fixtureId);
    if (found != m_fixtures.end()) {
        // Uses the old panel id, so it has to run before the data is overwritten. If fixture 5
        // moves from panel 7 to panel 8, the entry for 7 goes here and the one for 8 is added
        // below.
        removeConfiguredPanel(fixtureId, found->second.panelId);
        // The old entry's share of the count is taken off here and the new one's added below, so
        // replacing a fixture by one of the same class leaves the count unchanged. The test for
        // zero keeps the unsigned count from wrapping.
        if (countsAsPanel(found->second.fixtureClass) && m_panelFixtureCount > 0)
            --m_panelFixtureCount;
        found->second = data;
    } else {
        m_fixtures.emplace(fixtureId, data);
    }
    if (countsAsPanel(data.fixtureClass))
        ++m_panelFixtureCount;
    if (data.panelId != noId)
        m_configuredPanels[data.panelId] = fixtureId;
    clearFrameRateCaches();
}

void ConfiguredFixtures::removeFixture(quint32 fixtureId)
{
    auto const found = m_fixtures.find(fixtureId);
    if (found == m_fixtures.end())
        return;
    if (countsAsPanel(found->second.fixtureClass) && m_panelFixtureCount > 0)
        --m_panelFixtureCount;
    // Passes a reference into the map, so the index is updated before the entry is erased.
    removeConfiguredPanel(*found);
    m_fixtures.erase(found);
    clearFrameRateCaches();
}

// Works like addFixture, but touches neither the panel count nor the rate caches, since both cover
// the configured fixtures only.
void ConfiguredFixtures::addOnlineRootNode(quint32 fixtureId, FixtureData const& data)
{
    auto const found = m_onlineRootNodes.find(fixtureId);
    if (found != m_onlineRootNodes.end()) {
        removeConfiguredPanel(*found);
        found->second = data;
    } else {
        m_onlineRootNodes.emplace(fixtureId, data);
    }
    if (data.panelId != noId)
        m_configuredPanels[data.panelId] = fixtureId;
}

void ConfiguredFixtures::removeOnlineRootNode(quint32 fixtureId)
{
    auto const found = m_onlineRootNodes.find(fixtureId);
    if (found == m_onlineRootNodes.end())
        return;
    removeConfiguredPanel(*found);
    m_onlineRootNodes.erase(found);
}

void ConfiguredFixtures::removeConfiguredPanel(quint32 fixtureId, quint32 panelId)
{
    auto const found = m_configuredPanels.find(panelId);
    // Another fixture may have taken the panel over in the meantime. If fixture 5 held panel 7 and
    // fixture 6 was then added with panel 7, the index leads from 7 to 6, and removing fixture 5
    // must leave that entry in place.
    if (found != m_configuredPanels.end() && found->second == fixtureId)
        m_configuredPanels.erase(found);
}

void ConfiguredFixtures::removeConfiguredPanel(std::pair<quint32 const, FixtureData> const& entry)
{
    removeConfiguredPanel(entry.first, entry.second.panelId);
}

bool ConfiguredFixtures::isPanelConfigured(quint32 panelId) const
{
    return m_configuredPanels.count(panelId) != 0;
}

quint32 ConfiguredFixtures::getConfiguredFixture(quint32 panelId) const
{
    auto const found = m_configuredPanels.find(panelId);
    return found == m_configuredPanels.end() ? noId : found->second;
}

quint32 ConfiguredFixtures::getConfiguredPanel(quint32 fixtureId) const
{
    for (FixtureMap const* map : {&m_fixtures, &m_onlineRootNodes}) {
        auto const found = map->find(fixtureId);
        // The first map that holds the id decides, even if the panel id found there is noId.
        if (found != map->end())
            return found->second.panelId;
    }
    return noId;
}

double ConfiguredFixtures::getMaxFrameRate() const
{
    if (!m_maxFrameRate)
        cacheFrameRates();
    // cacheFrameRates() sets both optionals on every path, so the dereference is valid after it.
    return *m_maxFrameRate;
}

double ConfiguredFixtures::getCommonMaxFrameRate() const
{
    if (!m_commonMaxFrameRate)
        cacheFrameRates();
    return *m_commonMaxFrameRate;
}

void ConfiguredFixtures::cacheFrameRates() const
{
    // Root nodes play no video, so only the configured fixtures count.
    if (m_fixtures.empty()) {
        m_maxFrameRate = 0.0;
        m_commonMaxFrameRate = 0.0;
        return;
    }
    // Starting from the first entry rather than from 0 keeps the minimum right: rates of 60, 120
    // and 50 give 120 as the highest and 50 as the lowest. A fixture whose rate is still 0 brings
    // the common rate down to 0.
    double highest = m_fixtures.begin()->second.maxFrameRate;
    double lowest = highest;
    for (auto const& entry : m_fixtures) {
        highest = std::max(highest, entry.second.maxFrameRate);
        lowest = std::min(lowest, entry.second.maxFrameRate);
    }
    m_maxFrameRate = highest;
    m_commonMaxFrameRate = lowest;
}

void* createConfiguredFixtures()
{
    // The class is registered with the type of Archive::ObjectBase, so the pointer is converted to
    // that base before its type is lost in void*.
    return static_cast<Archive::ObjectBase*>(new ConfiguredFixtures);
}

void* createConfiguredFixtures_FixtureData()
{
    return new ConfiguredFixtures::FixtureData;
}
