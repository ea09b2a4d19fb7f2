/*
 * Keeps running counts and lookup maps over the project's fixtures and fixture templates, so that
 * use, remaining capacity and address owners can be answered without a walk through the fixtures.
 * Templates are entered by key; addFixture and removeFixture then find a fixture's template in the
 * database and adjust its use count, the fixture or root node total and the address map. A
 * template has to be entered before its fixtures, since a fixture of an unlisted template changes
 * the total but no use count.
 */
#include "fixture_usage_tracker.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/fixture_template_state.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include <archive/archive_types.h>
#include <archive/object_access.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

TagFactoryRegistrar const s_fixtureUsageTrackerFactory(FixtureUsageTracker::_getClassTag(),
                                                       &createAs<Archive::ObjectBase, FixtureUsageTracker>,
                                                       &typeid(Archive::ObjectBase));
TagFactoryRegistrar const s_fixtureUsageTrackerDataFactory(FixtureUsageTracker::FixtureTemplateData::_getClassTag(),
                                                           &createFixtureUsageTracker_FixtureTemplateData,
                                                           &typeid(FixtureUsageTracker::FixtureTemplateData));

// Stands for having no address. swapNodeAddressForFixture and load both keep it out of the address
// map.
constexpr NodeAddress emptyAddress = 0;

// The key framed by its class tag, as the maps of the tracker carry it.
void readKey(InStream& in, FixTemplateKey& key)
{
    readTaggedValue(in, key);
}

void writeKey(OutStream& out, FixTemplateKey const& key)
{
    writeTaggedValue(out, key);
}

// A map keyed by template key: each key framed by its class tag, then the
// value as `readValue` reads it. A key that repeats keeps its last value.
template <typename V, typename ReadValue>
void readKeyMap(InStream& in, std::map<FixTemplateKey, V>& map, ReadValue readValue)
{
    // Loading into a tracker already filled must replace its entries, not merge with them.
    map.clear();
    in.readStartTag(_TAG_map);
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count; ++i) {
        FixTemplateKey key;
        V value{};
        readKey(in, key);
        readValue(in, value);
        map.insert_or_assign(key, value);
    }
    in.readEndTag(_TAG_map);
}

// The mirror of readKeyMap: start tag, 32-bit count, the pairs in key order, end tag. A change on
// one side needs the same change on the other.
template <typename V, typename WriteValue>
void writeKeyMap(OutStream& out, std::map<FixTemplateKey, V> const& map, WriteValue writeValue)
{
    out.writeStartTag(_TAG_map, true);
    out << quint32(map.size());
    for (auto const& [key, value] : map) {
        writeKey(out, key);
        writeValue(out, value);
    }
    out.writeEndTag(_TAG_map);
}

Archive::ConstObjectPtr<FixtureTemplate> templateFromContext(unsigned int templateId)
{
    return Archive::getFromContext(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase);
}

// Tells which templates have their pitches recorded by addFixtureTemplate; for the two classes
// named here the record keeps its default pitches.
bool hasPitch(FixtureClass fixtureClass)
{
    return fixtureClass != FixtureClass::RootNode && fixtureClass != FixtureClass::DistributionUnit;
}

// A pitch of 0 is left out, and equal pitches merge in the set: 2.5 by 2.5 adds one entry, 2.5 by
// 5 adds two.
void insertPitches(std::set<double>& pitches, double horizontal, double vertical)
{
    if (horizontal != 0)
        pitches.insert(horizontal);
    if (vertical != 0)
        pitches.insert(vertical);
}

// Compares before subtracting because unsigned values wrap: a capacity of 100 with 120 used gives
// 0, not a huge number.
unsigned int remaining(unsigned int capacity, unsigned int used)
{
    return used >= capacity ? 0 : capacity - used;
}

} // namespace

void FixtureUsageTracker::FixtureTemplateData::load(InStream& in)
{
    in >> templateId >> useCount >> horizontalPixelPitch >> verticalPixelPitch;
}

void FixtureUsageTracker::FixtureTemplateData::save(OutStream& out) const
{
    out << templateId << useCount << horizontalPixelPitch << verticalPixelPitch;
}

FixtureUsageTracker::FixtureUsageTracker()
    : m_rootNodeTemplates(templateCapacity)
{
}

void FixtureUsageTracker::load(InStream& in)
{
    in >> m_fixtureCount >> m_rootNodeCount;
    readKeyMap(in, m_templates, &readTaggedValue<FixtureTemplateData>);
    readKeyMap(in, m_templateStates, [](InStream& i, quint32& id) { i >> id; });
    in >> m_rootNodeTemplates;
    // Bits of ids beyond the template array name no template; the set keeps
    // its fixed width so that every reader may index it.
    m_rootNodeTemplates.resize(templateCapacity);
    in >> m_nodeAddressFixtures;
    // Upholds the rule of swapNodeAddressForFixture for streamed data too, so that looking up the
    // empty address finds no fixture.
    m_nodeAddressFixtures.erase(emptyAddress);
    in >> m_pixelPitches;
}

void FixtureUsageTracker::save(OutStream& out) const
{
    out << m_fixtureCount << m_rootNodeCount;
    writeKeyMap(out, m_templates, &writeTaggedValue<FixtureTemplateData>);
    writeKeyMap(out, m_templateStates, [](OutStream& o, quint32 id) { o << id; });
    out << m_rootNodeTemplates << m_nodeAddressFixtures << m_pixelPitches;
}

unsigned int FixtureUsageTracker::getInstanceTag() const
{
    return _getClassTag();
}

Archive::ObjectBase* FixtureUsageTracker::clone() const
{
    return new FixtureUsageTracker(*this);
}

void FixtureUsageTracker::setRootNodeTemplate(quint32 templateId, bool rootNode)
{
    // The set holds templateCapacity bits, so an id equal to the capacity is already out of range
    // and is ignored.
    if (templateId < templateCapacity)
        m_rootNodeTemplates.set(templateId, rootNode);
}

void FixtureUsageTracker::addFixtureTemplate(FixtureTemplate const& fixtureTemplate)
{
    FixtureClass const fixtureClass = fixtureTemplate.fixtureClass();
    FixtureTemplateData data;
    data.templateId = fixtureTemplate.getObjectId();
    if (hasPitch(fixtureClass)) {
        data.horizontalPixelPitch = fixtureTemplate.horizontalPixelPitch();
        data.verticalPixelPitch = fixtureTemplate.verticalPixelPitch();
    }
    // Replaces the whole record, use count included, so this has to run before the template's
    // fixtures are counted.
    m_templates[fixtureTemplate.key()] = data;

    // A distribution unit is only listed by its key: it sets no root node bit and adds no pitch.
    if (fixtureClass == FixtureClass::DistributionUnit)
        return;
    if (fixtureClass == FixtureClass::RootNode)
        setRootNodeTemplate(data.templateId, true);
    else
        insertPitches(m_pixelPitches, data.horizontalPixelPitch, data.verticalPixelPitch);
}

void FixtureUsageTracker::removeFixtureTemplate(FixtureTemplate const& fixtureTemplate)
{
    m_templates.erase(fixtureTemplate.key());
    if (fixtureTemplate.fixtureClass() == FixtureClass::DistributionUnit)
        return;
    setRootNodeTemplate(fixtureTemplate.getObjectId(), false);
    // The pitch set does not count its users, so a pitch cannot simply be erased: when two
    // templates have 2.5 and one goes, 2.5 must stay. The set is rebuilt from the remaining
    // records, which is why the template's own record is erased first.
    recacheCommonProperties();
}

void FixtureUsageTracker::recacheCommonProperties()
{
    m_pixelPitches.clear();
    for (auto const& entry : m_templates)
        insertPitches(m_pixelPitches, entry.second.horizontalPixelPitch, entry.second.verticalPixelPitch);
}

quint32 FixtureUsageTracker::getFixtureTemplateId(FixTemplateKey const& key) const
{
    auto const it = m_templates.find(key);
    return it == m_templates.end() ? Archive::NoId : it->second.templateId;
}

bool FixtureUsageTracker::isFixtureTemplateUsed(FixTemplateKey const& key) const
{
    auto const it = m_templates.find(key);
    return it != m_templates.end() && it->second.useCount != 0;
}

// An id with no template in the database counts as unused. For a root node template the supported
// sub-devices are asked first, and one in use is enough even if the root node's own use count is
// 0.
bool FixtureUsageTracker::isFixtureTemplateUsed(unsigned int templateId) const
{
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate = templateFromContext(templateId);
    if (!fixtureTemplate)
        return false;
    if (fixtureTemplate->fixtureClass() == FixtureClass::RootNode) {
        for (auto const& subDevice : fixtureTemplate->supportedSubDevices()) {
            if (isFixtureTemplateUsed(subDevice.first))
                return true;
        }
    }
    return isFixtureTemplateUsed(fixtureTemplate->key());
}

bool FixtureUsageTracker::isRootNodeTemplate(unsigned int templateId) const
{
    return Gorvik::safeBitvectorTest(m_rootNodeTemplates, templateId);
}

void FixtureUsageTracker::addFixtureTemplateState(FixtureTemplateState const& state)
{
    // A later state with the same key takes over the entry.
    m_templateStates[state.key()] = state.getObjectId();
}

quint32 FixtureUsageTracker::getFixtureTemplateStateId(FixTemplateKey const& key) const
{
    auto const it = m_templateStates.find(key);
    return it == m_templateStates.end() ? Archive::NoId : it->second;
}

void FixtureUsageTracker::addFixture(Fixture const& fixture)
{
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate = templateFromContext(fixture.templateId());
    // Without a template no count changes, yet the fixture's address is still recorded below.
    if (fixtureTemplate) {
        if (fixtureTemplate->fixtureClass() == FixtureClass::RootNode)
            ++m_rootNodeCount;
        else
            ++m_fixtureCount;
        // Uses find because operator[] would create a record for a template that was never
        // entered, and getFixtureTemplateId would then find it.
        auto const it = m_templates.find(fixtureTemplate->key());
        if (it != m_templates.end())
            ++it->second.useCount;
    }
    swapNodeAddressForFixture(fixture.getObjectId(), emptyAddress, fixture.address());
}

// Reads template id and address from the fixture, so both must still be those it was counted with.
// A change of address in between has to go through swapNodeAddressForFixture.
void FixtureUsageTracker::removeFixture(Fixture const& fixture)
{
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture.templateId(), Archive::CurrentDatabase);
    if (fixtureTemplate) {
        // A removal without its addition must not wrap a count round to a
        // huge number.
        quint16& count =
            fixtureTemplate->fixtureClass() == FixtureClass::RootNode ? m_rootNodeCount : m_fixtureCount;
        if (count > 0)
            --count;
        // Has its own guard because total and use count can differ, as when the template was
        // entered after the fixture had been added.
        auto const it = m_templates.find(fixtureTemplate->key());
        if (it != m_templates.end() && it->second.useCount > 0)
            --it->second.useCount;
    }
    swapNodeAddressForFixture(fixture.getObjectId(), fixture.address(), emptyAddress);
}

void FixtureUsageTracker::swapNodeAddressForFixture(unsigned int fixtureId, NodeAddress const& from,
                                                    NodeAddress const& to)
{
    if (from != emptyAddress) {
        // The old entry goes only if it still belongs to this fixture. If fixture 5 holds an
        // address and fixture 8 then takes it over, a later move of 5 must leave the entry with 8.
        auto const it = m_nodeAddressFixtures.find(from);
        if (it != m_nodeAddressFixtures.end() && it->second == fixtureId)
            m_nodeAddressFixtures.erase(it);
    }
    // The last fixture to claim an address owns it. With an empty target the call only releases
    // the old address, as removeFixture needs; with an empty source it only claims, as addFixture
    // needs.
    if (to != emptyAddress)
        m_nodeAddressFixtures[to] = fixtureId;
}

quint32 FixtureUsageTracker::fixtureIdForNodeAddress(NodeAddress const& address) const
{
    auto const it = m_nodeAddressFixtures.find(address);
    return it == m_nodeAddressFixtures.end() ? Archive::NoId : it->second;
}

unsigned int FixtureUsageTracker::getRemainingFixtureCapacity() const
{
    return remaining(fixtureCapacity, m_fixtureCount);
}

unsigned int FixtureUsageTracker::getRemainingRootNodeCapacity() const
{
    return remaining(rootNodeCapacity, m_rootNodeCount);
}

// A set bit marks a root node template with no use of its own and none among its supported
// sub-devices. If bits 3 and 9 are root nodes and only 9 is in use, the result has bit 3 alone. An
// id whose template is not in the database is marked too, as the lookup reports it unused.
bitvector FixtureUsageTracker::getOrphanedRootNodes() const
{
    bitvector orphans(templateCapacity);
    for (std::size_t id : make_bitvector_range(m_rootNodeTemplates)) {
        // The result has templateCapacity bits, so a larger id must not reach the set call below.
        if (id >= templateCapacity)
            break;
        orphans.set(id, !isFixtureTemplateUsed(unsigned(id)));
    }
    return orphans;
}

void* createFixtureUsageTracker_FixtureTemplateData()
{
    // No cast to a base here, unlike the factories of stored objects: the registrar names
    // FixtureTemplateData itself as the type behind the pointer.
    return new FixtureUsageTracker::FixtureTemplateData;
}
