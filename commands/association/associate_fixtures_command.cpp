/*
 * Turns a list of existing and new fixtures into one undoable edit of addresses, fixtures, groups,
 * links, templates and canvas. The constructor only collects: m_entries holds the elements,
 * m_nodeAddresses the planned addresses of existing fixtures and m_strings the wanted chains.
 * prepare checks capacity and completes the address map and canvas data, so it has to come before
 * the first redo. That first run creates the fixtures and, once they have ids, turns m_strings
 * into m_linkEdits. Later runs restore or remove the kept objects and swap the same maps back and
 * forth.
 */
#include <commands/association/associate_fixtures_command.h>

#include <commands/operations/canvas_geometry_operations.h>
#include <commands/operations/capacity_operations.h>
#include <commands/operations/fixture_copy_operations.h>
#include <commands/operations/fixture_geometry_operations.h>
#include <commands/operations/fixture_removal_operations.h>
#include <commands/operations/fixture_template_operations.h>
#include <commands/operations/fixture_topology_access.h>
#include <commands/operations/fixture_z_values.h>
#include <commands/operations/group_operations.h>
#include <commands/object_removed_event.h>
#include <commands/operations/operation_access_p.h>
#include <commands/association/sub_fixture_chains.h>

#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <appengine/topology/fixture_topology.h>

#include <archive/object_bitvector_map.h>

#include <QCoreApplication>
#include <QObject>
#include <QRectF>

#include <algorithm>
#include <cstdint>

namespace {

// The port on which one fixture in a chain links to the next. Loops over a root node's ports stop
// below it.
constexpr quint8 associateOrdinaryPort = 255;
// Sizes of the bit vectors indexed by object id. An id at or above the size is skipped before its
// bit is set.
constexpr std::size_t associateFixtureBits = 2200;
constexpr std::size_t associateGroupBits = 200;
constexpr std::size_t associateTemplateBits = 128;

// Replaces the low 16 bits and keeps the rest: address 0xABCD0001 with sub-address 7 becomes
// 0xABCD0007.
NodeAddress associateWithSubAddress(NodeAddress address, unsigned int subAddress)
{
    return (address & ~NodeAddress(0xFFFF)) | NodeAddress(subAddress & 0xFFFF);
}

Archive::ConstObjectPtr<FixtureTemplate> associateCommittedTemplateOf(Fixture const& fixture)
{
    return HalcyteOperations::detail::read<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture.templateId());
}

} // namespace

// All elements go into one list string in the order given, which is used only with linkAsString.
// Strings found behind existing root nodes are added to m_strings in either case. A later element
// overrides an address that an earlier root node's walk planned for the same fixture.
AssociateFixturesCommand::AssociateFixturesCommand(std::vector<Element> const& elements, bool linkAsString,
                                                   QUndoCommand* parent)
    : ArchiveCommand([] { return QObject::tr("Associate Fixtures"); }, parent)
{
    FixtureString listString;
    for (Element const& element : elements) {
        if (auto const* existing = boost::get<ExistingFixture>(&element)) {
            addExistingFixtureAssociation(existing->fixtureId, existing->address, listString);
            addSubfixtureAssociation(existing->fixtureId, existing->address);
        } else {
            addNewFixtureAssociation(boost::get<NewFixture>(element), listString);
        }
    }
    if (!linkAsString || listString.members.empty())
        return;
    // A string whose first panel is the first sub-device on a root node's
    // port hangs on that port.
    Entry const& first = m_entries[listString.members.front()];
    NodeAddress address = first.newFixture.address;
    if (!first.isNew) {
        // The planned address counts, not the stored one, because the string has to hang where its
        // first member will be after the edit.
        auto const found = m_nodeAddresses.find(first.fixtureId);
        address = found == m_nodeAddresses.end() ? 0 : found->second;
    }
    SubDeviceLocation const location = HalcyteOperations::findSubDeviceLocation(address);
    if (location.found() && location.port != associateOrdinaryPort && location.index == 0) {
        listString.rootId = location.fixtureId;
        listString.rootPort = location.port;
    }
    m_strings.push_back(listString);
}

AssociateFixturesCommand::~AssociateFixturesCommand() = default;

void AssociateFixturesCommand::addExistingFixtureAssociation(quint32 fixtureId, NodeAddress address,
                                                             FixtureString& string)
{
    Entry entry;
    entry.fixtureId = fixtureId;
    m_entries.push_back(entry);
    // Strings store positions in m_entries and not fixture ids, since a new fixture has no id
    // before the first run.
    string.members.push_back(m_entries.size() - 1);
    m_nodeAddresses[fixtureId] = address;
    clearExistingNodeAddressUsage(fixtureId, address);
}

// Takes an address away from its present holder by planning 0 for it, so that two fixtures do not
// end up sharing it. A holder with a plan of its own is left alone. If fixture 5 takes the address
// of 9, the map gets 9 with 0; should 9 follow later in the list, its own new address replaces the
// 0, and had it come earlier, its entry stays. Exchanging two addresses thus works in either
// order.
void AssociateFixturesCommand::clearExistingNodeAddressUsage(quint32 fixtureId, NodeAddress address)
{
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker(Archive::get(Halcyte::fixtureUsageTag));
    if (!tracker)
        return;
    quint32 const holder = tracker->fixtureIdForNodeAddress(address);
    if (holder != fixtureId && holder != HalcyteOperations::detail::noId && m_nodeAddresses.count(holder) == 0)
        m_nodeAddresses[holder] = 0;
}

void AssociateFixturesCommand::addNewFixtureAssociation(NewFixture const& newFixture, FixtureString& string)
{
    unsigned int templateId = HalcyteOperations::detail::noId;
    // A key without a template adds no entry. If this happens to every element, m_entries stays
    // empty and prepare refuses the command.
    FixtureTemplate const* fixtureTemplate = HalcyteOperations::getFixtureTemplate(newFixture.key, &templateId);
    if (!fixtureTemplate)
        return;
    FixtureClass const fixtureClass = fixtureTemplate->fixtureClass();
    // No id means that the project does not hold this template yet. Keys are collected in a set,
    // so ten new fixtures of one new type ask for room for one template.
    if (templateId == HalcyteOperations::detail::noId) {
        m_newTypes.insert(newFixture.key);
        // A type without pixels has no pitch to offer the canvas.
        if (fixtureClass == FixtureClass::Fixture || fixtureClass == FixtureClass::Subdevice) {
            for (double pitch : {fixtureTemplate->horizontalPixelPitch(), fixtureTemplate->verticalPixelPitch()}) {
                // Zero pitches are passed over, as they would otherwise win the minimum.
                if (pitch > 0)
                    m_smallestPitch = std::min(m_smallestPitch, pitch);
            }
        }
    }
    Entry entry;
    entry.isNew = true;
    entry.newFixture = newFixture;
    entry.fixtureClass = fixtureClass;
    m_entries.push_back(entry);
    // The count is the highest index plus one: indexes 0 and 3 give four slots, of which 1 and 2
    // stay empty and make no group.
    if (newFixture.groupIndex != HalcyteOperations::detail::noId)
        m_groupCount = std::max(m_groupCount, newFixture.groupIndex + 1);
    string.members.push_back(m_entries.size() - 1);
    // Counted apart because the capacity check takes root nodes and other fixtures as separate
    // numbers.
    if (fixtureClass == FixtureClass::RootNode)
        ++m_newRootNodeCount;
    else
        ++m_newFixtureCount;
    // The new fixture has no id yet, so noId is passed as its own; any fixture holding the address
    // loses it unless it has a plan.
    clearExistingNodeAddressUsage(HalcyteOperations::detail::noId, newFixture.address);
}

// Gives the devices chained behind an existing root node sub-addresses that follow the node's new
// address. Each port owns a block of 256 / portCount ids, and device k of a port, counted from 0,
// gets port * idsPerPort + k + 1. With 4 ports a block is 64 ids, so the third device on port 1
// gets 64 + 2 + 1 = 67. A chain is followed until a device does not fit; that device and those
// after it get no address from this walk.
void AssociateFixturesCommand::addSubfixtureAssociation(quint32 rootId, NodeAddress address)
{
    Archive::ConstObjectPtr<Fixture> const root = HalcyteOperations::detail::read<Fixture>(Halcyte::FIXTURE_ARRAY_ID, rootId);
    if (!root)
        return;
    Archive::ConstObjectPtr<FixtureTemplate> const rootTemplate = associateCommittedTemplateOf(*root);
    if (!rootTemplate || rootTemplate->fixtureClass() != FixtureClass::RootNode || rootTemplate->autoDetect())
        return;
    // Only links on the node's own ports lead to sub-devices; a lone link on the ordinary port
    // leaves nothing to number.
    auto const& links = root->links();
    if (links.empty() || (links.size() == 1 && links.count(associateOrdinaryPort) == 1))
        return;
    // Without ports, or with more ports than sub-display ids, there is no
    // share of ids per port to hand out.
    unsigned int const portCount = rootTemplate->portCount();
    if (portCount == 0 || portCount > 256)
        return;
    unsigned int const idsPerPort = 256 / portCount;
    unsigned int const devicesPerPort = std::min<unsigned int>(rootTemplate->maximumDevicesPerPort(), idsPerPort);
    std::uint64_t const pixelLimit = rootTemplate->maximumPixelsPerPort();

    std::map<quint8, FixtureString> madeStrings;
    // Shared by all ports: a chain that runs back into a fixture walked
    // already (a damaged project) ends there.
    std::set<quint32> visited{rootId};
    unsigned int const ports = std::min(portCount, 255u);
    for (unsigned int port = 0; port < ports; ++port) {
        quint32 fixtureId = root->nextId(quint8(port));
        unsigned int const base = port * idsPerPort;
        // The last sub-display id is 255; checked before every hand-out, so
        // that no id beyond the port's share is given even to the first.
        unsigned int const limit = std::min(255 - std::min(base, 255u), devicesPerPort);
        unsigned int k = 0;
        std::uint64_t pixels = 0;
        quint32 group = HalcyteOperations::detail::noId;
        // The insert comes last, so a fixture is marked as visited only when it is really going to
        // be looked at.
        while (fixtureId != HalcyteOperations::detail::noId && k < limit && visited.insert(fixtureId).second) {
            Archive::ConstObjectPtr<Fixture> const fixture = HalcyteOperations::detail::read<Fixture>(Halcyte::FIXTURE_ARRAY_ID,
                                                                                    fixtureId);
            if (!fixture)
                break;
            Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate = associateCommittedTemplateOf(*fixture);
            if (!fixtureTemplate)
                break;
            // The first device decides the group of the port; a device of another group ends the
            // chain there.
            quint32 const fixtureGroup = rootTemplate->subDeviceGroup(fixtureTemplate->key());
            if (k == 0)
                group = fixtureGroup;
            else if (fixtureGroup != group)
                break;
            // Widened before the multiplication so that the product cannot wrap at 32 bits. With a
            // limit of 10,000 and devices of 64 x 32 = 2,048 pixels, four fit with 8,192 and the
            // fifth would reach 10,240.
            std::uint64_t const total = pixels + std::uint64_t(fixtureTemplate->horizontalPixels())
                    * fixtureTemplate->verticalPixels();
            if (total > pixelLimit)
                break;
            unsigned int const subDisplayId = base + k + 1;
            // The template decides which port an id belongs to, and the string is filed under that
            // port, not under the one being walked. The narrowing cast loses nothing because the
            // limit keeps ids at 255 or below.
            quint8 const subPort = rootTemplate->portForSubDisplayId(quint8(subDisplayId));
            FixtureString& string = madeStrings[subPort];
            string.rootId = rootId;
            string.rootPort = subPort;
            // Also takes the new address away from a fixture that holds it now and has no plan.
            addExistingFixtureAssociation(fixtureId, associateWithSubAddress(address, subDisplayId), string);
            ++k;
            pixels = total;
            if (total == pixelLimit)
                break;
            fixtureId = fixture->nextId(associateOrdinaryPort);
        }
    }
    for (auto const& made : madeStrings)
        m_strings.push_back(made.second);
}

// Plans address 0 for the devices behind a root node that loses its own address. Devices already
// at 0 are left out, as there is nothing to swap for them.
void AssociateFixturesCommand::clearSubfixtureAssociation(quint32 rootId)
{
    Archive::ConstObjectPtr<Fixture> const root = HalcyteOperations::detail::read<Fixture>(Halcyte::FIXTURE_ARRAY_ID, rootId);
    if (!root)
        return;
    Archive::ConstObjectPtr<FixtureTemplate> const rootTemplate = associateCommittedTemplateOf(*root);
    if (!rootTemplate || rootTemplate->fixtureClass() != FixtureClass::RootNode)
        return;
    HalcyteOperations::forEachFixtureBehindRootNode(*root, *rootTemplate, [&](Fixture const& subFixture) {
        if (subFixture.address() != 0)
            m_nodeAddresses[subFixture.getObjectId()] = 0;
    });
}

// Refuses an empty command without a message and a lack of capacity with the message of the failed
// check. The checks come before the address map is extended, so a refusal for capacity leaves the
// map as the constructor built it.
bool AssociateFixturesCommand::prepare()
{
    if (m_entries.empty())
        return false;
    // Returns true when the command must be refused, and keeps the reason for the caller.
    auto const refuse = [this](HalcyteOperations::Result const& result) {
        if (result)
            return false;
        setErrorMessage(result.assume_error());
        return true;
    };
    if (!m_newTypes.empty() && refuse(HalcyteOperations::hasCapacityForFixtureTemplates(m_newTypes.size())))
        return false;
    if ((m_newFixtureCount > 0 || m_newRootNodeCount > 0)
        && refuse(HalcyteOperations::hasCapacityForFixtures(m_newFixtureCount, m_newRootNodeCount)))
        return false;
    if (m_groupCount > 0 && refuse(HalcyteOperations::hasCapacityForGroups(m_groupCount)))
        return false;

    // The ids are copied out first because clearSubfixtureAssociation writes to the map that this
    // loop reads.
    std::vector<quint32> losing;
    for (auto const& [fixtureId, address] : m_nodeAddresses) {
        if (address == 0)
            losing.push_back(fixtureId);
    }
    for (quint32 fixtureId : losing) {
        Archive::ConstObjectPtr<Fixture> const fixture = HalcyteOperations::detail::read<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
        if (!fixture)
            continue;
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate = associateCommittedTemplateOf(*fixture);
        if (fixtureTemplate && fixtureTemplate->fixtureClass() == FixtureClass::RootNode)
            clearSubfixtureAssociation(fixtureId);
    }
    // Only types with pixels offer a pitch; root nodes alone leave the
    // canvas as it is.
    if (!m_newTypes.empty() && m_smallestPitch < std::numeric_limits<double>::max())
        HalcyteOperations::getNewCanvasPixelPitch(m_smallestPitch, m_canvasUndoData);
    return true;
}

// Compares each wanted string with the present links and records only the differences. Take R
// linked to A, A to C and C to B, with the string A, B on R. R to A already fits. A leads to C
// instead of B, so C's link to B is cut and A is linked to B. After B the end marker adds a cut
// only if something follows B. The result is R, A, B, with C hanging loose behind nothing.
void AssociateFixturesCommand::initialiseTopologyEdits()
{
    FixtureTopology const* topology = HalcyteOperations::fixtureTopology();
    for (FixtureString const& string : m_strings) {
        if (!topology)
            break;
        std::vector<quint32> members;
        // New fixtures must have been created by now, or their entries would supply no valid ids.
        for (std::size_t index : string.members)
            members.push_back(m_entries[index].fixtureId);
        std::set<quint32> inSequence(members.begin(), members.end());
        inSequence.insert(string.rootId);
        // The end marker cuts the link after the last member.
        members.push_back(HalcyteOperations::detail::noId);
        quint32 previous = string.rootId;
        quint8 port = string.rootPort;
        for (quint32 fixtureId : members) {
            quint32 const linked = previous == HalcyteOperations::detail::noId ? HalcyteOperations::detail::noId
                                                             : topology->getNextFixture(previous, port);
            if (linked != fixtureId) {
                if (fixtureId != HalcyteOperations::detail::noId) {
                    auto const [source, sourcePort] = topology->getPreviousFixture(fixtureId);
                    // A source inside the string on the ordinary port needs no cut here, because
                    // its own turn as previous gives it its new link. Reversing A, B to B, A
                    // records B to A and then A to nothing. A source outside the string, or one
                    // linked through another port, gets no such turn.
                    if (source != HalcyteOperations::detail::noId
                        && (inSequence.count(source) == 0 || sourcePort != associateOrdinaryPort))
                        m_linkEdits.emplace(std::make_pair(source, sourcePort), HalcyteOperations::detail::noId);
                }
                if (previous != HalcyteOperations::detail::noId)
                    m_linkEdits.emplace(std::make_pair(previous, port), fixtureId);
            }
            previous = fixtureId;
            port = associateOrdinaryPort;
        }
    }
    // The link edits carry everything from here on; each run swaps them, so they must not be
    // worked out again.
    m_strings.clear();
}

// Rebuilt from the entries at each run, so redo and undo see the same sets. It relies on fixture
// ids, and is therefore called only after the new fixtures exist. An index at or past m_groupCount
// has no slot and is skipped.
std::vector<bitvector> AssociateFixturesCommand::groupMembers() const
{
    std::vector<bitvector> members(m_groupCount, bitvector(associateFixtureBits));
    for (Entry const& entry : m_entries) {
        quint32 const index = entry.newFixture.groupIndex;
        if (entry.isNew && index < m_groupCount && entry.fixtureId < associateFixtureBits)
            members[index].set(entry.fixtureId);
    }
    return members;
}

// Used in the first run only. Besides storing the fixture it must enter it in the usage tracker
// and in its layer, the two records that removeNewFixture takes it out of again. An exception here
// ends the whole run, and its context is dropped.
void AssociateFixturesCommand::createNewFixture(Entry& entry)
{
    using namespace HalcyteOperations::detail;
    NewFixture const& values = entry.newFixture;
    unsigned int const templateId = HalcyteOperations::findOrAddFixtureTemplate(values.key);
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
        readInContext<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId);
    if (!fixtureTemplate)
        throw Archive::archive_exception(Archive::FindError, templateId, Halcyte::FIXTURE_TEMPLATE_ARRAY_ID,
                                         Archive::CurrentDatabase);
    Archive::ObjectPtr<Fixture> const fixture(new Fixture(templateId));
    fixture->setPosition(values.position);
    fixture->setRotation(values.rotation);
    fixture->setLayerId(values.layerId);
    fixture->setAddress(values.address);
    // The counter is raised once at the end of doArchiveEdit, so the fixtures made in one run
    // share a value.
    fixture->setZValue(nextFixtureZValue);
    HalcyteOperations::setDefaultPersistentParameterValues(*fixture);
    unsigned int fixtureId = HalcyteOperations::detail::noId;
    Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::ObjectPtr<Archive::ObjectBase>(fixture),
                       Archive::CurrentDatabase);
    // The id given by the database is kept for good: groups, links, undo and later redos find the
    // fixture by it.
    entry.fixtureId = fixtureId;
    modify<FixtureUsageTracker>(Halcyte::fixtureUsageTag)->addFixture(*fixture);
    modify<Layer>(Halcyte::LAYER_ARRAY_ID, values.layerId)->addFixture(fixtureId);
    if (entry.fixtureClass != FixtureClass::RootNode && entry.fixtureClass != FixtureClass::Subdevice) {
        // The items object is stored under the fixture's own id, which is how removeNewFixture
        // finds it.
        unsigned int itemsId = fixtureId;
        Archive::addObject(Halcyte::IVRA_ITEMS_ARRAY_ID, itemsId,
                           Archive::ObjectPtr<Archive::ObjectBase>(new IvraItems(fixtureId, templateId)),
                           Archive::CurrentDatabase);
    }
}

// Brings back the very objects that the last undo removed, under their old ids, so the link and
// address maps that name those ids remain valid.
void AssociateFixturesCommand::restoreNewFixture(Entry& entry)
{
    using namespace HalcyteOperations::detail;
    // Nothing kept: an earlier run failed in the database; this one fails too.
    if (!entry.keptFixture)
        throw Archive::archive_exception(Archive::FindError, entry.fixtureId, Halcyte::FIXTURE_ARRAY_ID,
                                         Archive::CurrentDatabase);
    Archive::restoreObject(Halcyte::FIXTURE_ARRAY_ID, entry.keptFixture, Archive::CurrentDatabase);
    modify<FixtureUsageTracker>(Halcyte::fixtureUsageTag)->addFixture(*entry.keptFixture);
    modify<Layer>(Halcyte::LAYER_ARRAY_ID, entry.keptFixture->layerId())->addFixture(entry.fixtureId);
    if (entry.keptItems)
        Archive::restoreObject(Halcyte::IVRA_ITEMS_ARRAY_ID, entry.keptItems, Archive::CurrentDatabase);
    // Let go after use; the next undo stores the then current objects.
    entry.keptFixture = Archive::ConstObjectPtr<Fixture>();
    entry.keptItems = Archive::ConstObjectPtr<IvraItems>();
}

// Takes the fixture out of the database, the tracker and its layer, and keeps the objects for
// redo. A missing fixture fails the run before anything is changed for this entry.
void AssociateFixturesCommand::removeNewFixture(Entry& entry, bitvector& unusedTemplates)
{
    using namespace HalcyteOperations::detail;
    Archive::ConstObjectPtr<Fixture> const fixture = readInContext<Fixture>(Halcyte::FIXTURE_ARRAY_ID,
                                                                            entry.fixtureId);
    if (!fixture)
        throw Archive::archive_exception(Archive::FindError, entry.fixtureId, Halcyte::FIXTURE_ARRAY_ID,
                                         Archive::CurrentDatabase);
    entry.keptFixture = fixture;
    Archive::removeObject(Halcyte::FIXTURE_ARRAY_ID, fixture, Archive::CurrentDatabase);
    Archive::ObjectPtr<FixtureUsageTracker> const tracker = modify<FixtureUsageTracker>(Halcyte::fixtureUsageTag);
    tracker->removeFixture(*fixture);
    modify<Layer>(Halcyte::LAYER_ARRAY_ID, fixture->layerId())->removeFixture(entry.fixtureId);
    if (Archive::ConstObjectPtr<IvraItems> const items =
            readInContext<IvraItems>(Halcyte::IVRA_ITEMS_ARRAY_ID, entry.fixtureId)) {
        entry.keptItems = items;
        Archive::removeObject(Halcyte::IVRA_ITEMS_ARRAY_ID, items, Archive::CurrentDatabase);
    }
    unsigned int const templateId = fixture->templateId();
    // Asked after the tracker has dropped the fixture, otherwise the fixture itself would still
    // count as a user. With three new fixtures of template 7, bit 7 is set only when the third
    // goes, provided no other fixture uses it.
    if (templateId < unusedTemplates.size() && !tracker->isFixtureTemplateUsed(templateId))
        unusedTemplates.set(templateId);
    HalcyteOperations::clearFixtureErrors(entry.fixtureId);
}

void AssociateFixturesCommand::doArchiveEdit()
{
    // The state still describes the previous run, so 0 means that nothing has been created yet.
    bool const firstRun = state() == 0;
    // Templates come back before the fixtures that refer to them by id.
    if (!firstRun)
        HalcyteOperations::restoreFixtureTemplates(m_templateUndoData);
    // Sized once; later runs need the group ids and kept objects from earlier ones.
    if (m_groupIds.empty() && m_groupCount > 0) {
        m_groupIds.assign(m_groupCount, HalcyteOperations::detail::noId);
        m_groupObjects.resize(m_groupCount);
        m_groupTransformations.resize(m_groupCount);
    }
    std::vector<QRectF> bounds(m_groupCount);
    for (Entry& entry : m_entries) {
        if (!entry.isNew)
            continue;
        if (firstRun) {
            createNewFixture(entry);
            quint32 const index = entry.newFixture.groupIndex;
            if (index < m_groupCount) {
                Archive::ConstObjectPtr<Fixture> const fixture = HalcyteOperations::detail::readInContext<Fixture>(
                    Halcyte::FIXTURE_ARRAY_ID, entry.fixtureId);
                Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
                    HalcyteOperations::detail::readInContext<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID,
                                                                              fixture->templateId());
                // Starts from a null rectangle, which QRectF's union ignores, and grows to enclose
                // every member of the group. Only createGroup uses it, so a redo leaves the bounds
                // empty.
                bounds[index] |= HalcyteOperations::calculateFixtureBoundaryRect(
                    entry.newFixture.position, entry.newFixture.rotation, *fixtureTemplate);
            }
        } else {
            restoreNewFixture(entry);
        }
    }
    // Entries of one index form one group wherever they stand; an index
    // without entries makes none. Undo walks the same sets.
    std::vector<bitvector> const members = groupMembers();
    for (quint32 index = 0; index < m_groupCount; ++index) {
        if (members[index].none())
            continue;
        QPointF const origin = firstRun
            ? HalcyteOperations::createGroup(members[index], m_groupIds[index], bounds[index])
            : HalcyteOperations::restoreGroup(m_groupIds[index], m_groupObjects[index],
                                              m_groupTransformations[index]);
        HalcyteOperations::setGroupIdInFixtures(members[index], m_groupIds[index]);
        // Moves the members by minus the group's origin: with the origin at (100, 50), a fixture
        // at (120, 80) ends at (20, 30).
        HalcyteOperations::offsetFixtureGeometry(members[index], -origin);
    }
    // Has to follow the creation loop, which supplies the ids, and come before the swap of the
    // link edits it fills.
    if (firstRun)
        initialiseTopologyEdits();
    HalcyteOperations::swapFixtureNodeAddresses(m_nodeAddresses);
    HalcyteOperations::swapFixtureLinks(m_linkEdits);
    HalcyteOperations::updateCanvasProperties(m_canvasUndoData);
    ++nextFixtureZValue;
}

// Addresses, links and groups are put back before the fixtures are removed. The objects kept for
// redo are therefore in the state before those steps, and doArchiveEdit can apply the steps to
// them again. It also means that the swaps still find the new fixtures they name.
void AssociateFixturesCommand::undoArchiveEdit()
{
    HalcyteOperations::swapFixtureNodeAddresses(m_nodeAddresses);
    HalcyteOperations::swapFixtureLinks(m_linkEdits);
    std::vector<bitvector> const members = groupMembers();
    for (quint32 index = 0; index < m_groupCount; ++index) {
        // A group without an id was never created, so there is nothing to delete.
        if (members[index].none() || m_groupIds[index] == HalcyteOperations::detail::noId)
            continue;
        // Fills the kept object and transformation from which restoreGroup rebuilds this group on
        // redo.
        HalcyteOperations::deleteGroup(members[index], m_groupIds[index], m_groupObjects[index],
                                       m_groupTransformations[index]);
    }
    // Collected over all entries and removed together at the end, since a template may serve
    // several of the fixtures.
    bitvector unusedTemplates(associateTemplateBits);
    for (Entry& entry : m_entries) {
        if (entry.isNew)
            removeNewFixture(entry, unusedTemplates);
    }
    if (unusedTemplates.any())
        m_templateUndoData = HalcyteOperations::removeFixtureTemplates(unusedTemplates);
    HalcyteOperations::updateCanvasProperties(m_canvasUndoData);
}

// Announces the fixtures and groups that the coming undo will remove.
void AssociateFixturesCommand::aboutToCreateContext()
{
    // Only before an undo: the last run was a redo.
    if (state() != 1 || !QCoreApplication::instance())
        return;
    ObjectRemovedEvent event(Halcyte::FIXTURE_ARRAY_ID, HalcyteOperations::detail::noId);
    event.modObjectIds() = newFixtureIds();
    bitvector groups(associateGroupBits);
    for (quint32 groupId : m_groupIds) {
        // Slots that never became a group hold noId, which must not be announced.
        if (groupId < associateGroupBits)
            groups.set(groupId);
    }
    event.setPayload(QVariant::fromValue(Archive::ObjectBitvectorMap{{Halcyte::GROUP_ARRAY_ID, groups}}));
    // sendEvent delivers before it returns, so receivers handle the event while the objects still
    // exist and before the edit context opens.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

// Existing fixtures in the list are left out, because undo gives them back their addresses and
// links but does not remove them.
bitvector AssociateFixturesCommand::newFixtureIds() const
{
    bitvector ids(associateFixtureBits);
    for (Entry const& entry : m_entries) {
        if (entry.isNew && entry.fixtureId < associateFixtureBits)
            ids.set(entry.fixtureId);
    }
    return ids;
}
