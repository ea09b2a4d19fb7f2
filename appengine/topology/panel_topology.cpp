/*
 * Keeps a graph of the panels in the current database and derives strings, counts, string codes
 * and sub-fixture records from it. Panels become devices, linked through segments that have at
 * most one feeder above and any number of fed devices below. Devices joined by segments with
 * exactly one fed device share a string id, the panel id of the device the run starts at; a branch
 * starts a new string for each device it feeds. Array changes update links and labels directly,
 * while the string values, the sorted id list and the codes are caches that the const queries fill
 * on demand. A full rebuild is clear followed by init.
 */
#include "panel_topology.h"

#include "fixture_template_lookup.h"
#include "fixture_template_lookup_cache.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <fixture_library/fixture_library.h>
#include <fixture_library/models/fixture_pack_headers_model.h>

#include <archive/database_registry.h>
#include <archive/object_change_signal.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// The platform bit that has sub-fixtures behind root nodes recorded.
constexpr quint64 subfixtureCapability = 0x400000;
constexpr quint64 orphanId = 0xFFFFFFFFFFFFFFFFull;
// Masks off the low 16 bits, the sub-address, to leave the address of the root: 0x00050041 becomes
// 0x00050000, with sub-address 0x41.
constexpr NodeAddress deviceBits = ~NodeAddress(0xFFFF);

// Port 0 in a question stands for every port; any other value must match exactly.
bool portMatches(quint8 asked, quint8 port)
{
    return asked == 0 || asked == port;
}

// Decimal digits needed to show the value, at least one: 0 and 9 give 1, 10 gives 2, 999 gives 3.
unsigned int digits(unsigned int value)
{
    unsigned int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

} // namespace

// The shared end of every unlinked device. Its feeder stays null and its fed set empty, so that
// walks can follow a device's downstream without a null check and stop here; linking a device into
// it would join unrelated strings.
PanelTopology::Segment PanelTopology::orphanSegment{orphanId, nullptr, {}};

PanelTopology::PanelTopology(QObject* parent)
    : QObject(parent)
{
}

PanelTopology::~PanelTopology() = default;

void PanelTopology::setFixtureLibrary(FixtureLibrary* library)
{
    // While a project is open the topology follows the library's changes:
    // a new library is followed from now on, not from the next project.
    bool const following = bool(m_endChange);
    // Both connections belong to the old library and must go before m_library is replaced, or its
    // changes would still reach this topology.
    disconnect(m_beginChange);
    disconnect(m_endChange);
    m_library = library;
    if (m_definition)
        setPlatformDefinition(m_definition);
    if (following && m_library)
        m_endChange = connect(m_library, &FixtureLibrary::endChangeFixtures, this, &PanelTopology::refresh);
}

FixtureLibrary* PanelTopology::fixtureLibrary() const
{
    return m_library;
}

// Also called by setFixtureLibrary with m_definition itself, to move the connection to the new
// library; the assignment then changes nothing.
void PanelTopology::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition)
{
    m_definition = definition;
    disconnect(m_beginChange);
    if (m_library) {
        // Notes the number of packs before the library changes, for refresh to compare with the
        // number afterwards.
        m_beginChange = connect(m_library, &FixtureLibrary::beginChangeFixtures, this, [this] {
            FixturePackHeadersModel const* headers = m_library->packHeadersModel();
            m_libraryPackCount = headers ? headers->rowCount() : 0;
        });
    }
}

void PanelTopology::onProjectOpened()
{
    if (Archive::ConstObjectPtr<ProjectProperties> const properties = Archive::get(Halcyte::projectPropertiesTag))
        refreshProjectProperties(*properties);
    init();
    // Dropped before connecting again, so that opening twice does not run refresh twice for each
    // library change. A live m_endChange is also what setFixtureLibrary takes as the sign of an
    // open project.
    disconnect(m_endChange);
    if (m_library)
        m_endChange = connect(m_library, &FixtureLibrary::endChangeFixtures, this, &PanelTopology::refresh);
}

void PanelTopology::onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // A signal without a new object leaves the enabled loops as they were.
    if (Archive::ConstObjectPtr<ProjectProperties> const properties = signal.newObject)
        refreshProjectProperties(*properties);
}

void PanelTopology::refreshProjectProperties(ProjectProperties const& properties)
{
    m_enabledLoops = properties.redundantNetworkLoops;
}

void PanelTopology::onProjectClosed()
{
    // The library is no longer followed from here on, so a later change to it does not rebuild the
    // topology after the close.
    disconnect(m_endChange);
    clear();
    m_enabledLoops = 0;
    emit changed();
}

// Adds to the tables without emptying them, so it counts on starting from empty ones. Without a
// current database they simply stay empty.
void PanelTopology::init()
{
    if (Archive::getCurrentDatabase() == Archive::NoId)
        return;
    // One cache serves the whole pass, so that panels of the same type can share a lookup.
    FixtureTemplateLookupCache templates(m_library);
    // Each panel is a device with a downstream segment, and a few more
    // segments head strings: tables sized once for the panels.
    auto const panels = std::size_t(std::max(0, Archive::getArrayObjectCount(Halcyte::PANEL_ARRAY_ID,
                                                                              Archive::CurrentDatabase)));
    m_devicesById.reserve(panels);
    m_devicesByAddress.reserve(panels);
    m_segments.reserve(panels);
    Archive::TypedObjectIterator<Panel> it = Archive::getIterator(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next())
        addDevice(*it, templates);
}

// Drops every device and segment together with all the tables and caches that point at them or
// were derived from them. It emits nothing; refresh and onProjectClosed announce the change
// afterwards.
void PanelTopology::clear()
{
    m_devicesByAddress.clear();
    m_devicesById.clear();
    m_segments.clear();
    m_deviceSlots.clear();
    m_segmentSlots.clear();
    m_subfixtures.clear();
    m_strings.clear();
    m_codes = StringCodes();
    m_stringUsage.clear();
    m_stringIds.clear();
    // The usage table and the id list are both empty now, so the list is up to date.
    m_stringIdsDirty = false;
    m_typeUsage.clear();
    m_quibUsage.clear();
    m_codesDirty = false;
}

// Rebuilds from the database. Unless forced, it does so only when the library's pack count differs
// from the one noted as the change began: 3 packs before and 3 after return early, 3 and then 4
// rebuild. A missing library or headers model counts as 0 packs.
void PanelTopology::refresh(bool force)
{
    if (!force) {
        FixturePackHeadersModel const* headers = m_library ? m_library->packHeadersModel() : nullptr;
        if ((headers ? headers->rowCount() : 0) == m_libraryPackCount)
            return;
    }
    clear();
    init();
    emit changed();
}

// Applies a batch of panel changes and emits changed at most once, after the last of them, so that
// its listeners see the graph with the whole batch applied. Added and removed panels always count
// as a change, changed ones only if updateDevice says so.
void PanelTopology::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    bool changedAnything = !change.added.empty() || !change.removed.empty();
    FixtureTemplateLookupCache templates(m_library);
    for (auto const& panel : change.added)
        addDevice(*panel, templates);
    for (auto const& panel : change.removed)
        removeDevice(*panel);
    for (auto const& pair : change.changed) {
        if (updateDevice(*pair.first, *pair.second, templates))
            changedAnything = true;
    }
    if (changedAnything)
        emit changed();
}

// A key without a template counts as an ordinary Fixture, so such a device gets no sub-fixture
// record of either kind.
FixtureClass PanelTopology::fixtureClassOf(FixTemplateKey const& key, FixtureTemplateLookupCache& templates)
{
    std::optional<FixtureTemplateFacts> const& facts = templates.lookUp(key);
    return facts ? facts->fixtureClass : FixtureClass::Fixture;
}

// Indexes the panel, gives it a string id and links it to its two segments. Quibs never become
// devices; they only count towards the ports in use on their output.
void PanelTopology::addDevice(Panel const& panel, FixtureTemplateLookupCache& templates)
{
    if (panel.templateKey() == FixTemplateKey::quibKey) {
        updateQuibUsage(panel.interface(), true);
        return;
    }
    unsigned int const panelId = panel.getObjectId();
    // The database keeps ids unique; a repeated id would leave two devices
    // linked under one index entry.
    Device*& slot = *m_devicesById.tryEmplace(panelId).first;
    if (slot)
        return;
    slot = m_deviceSlots.acquire();
    Device& device = *slot;
    device.panelId = panelId;
    device.address = panel.address();
    device.output = panel.interface().output;
    device.port = panel.interface().quibIndex;
    device.viaBackup = panel.onBackupPath();
    device.flags = panel.flags();
    device.key = panel.templateKey();
    device.fixtureClass = fixtureClassOf(device.key, templates);
    // Both ends must point at a real segment before any linking, as the label walks and the
    // unlinking code follow them unchecked.
    device.upstream = &orphanSegment;
    device.downstream = &orphanSegment;

    quint64 const downstream = panel.downstreamSegmentId();
    quint64 const upstream = panel.upstreamSegmentId();
    // A panel whose two segment ids are equal is not linked at all and forms a string of its own,
    // named by its panel id.
    device.stringId = downstream != upstream ? arrivalString(panelId, upstream, downstream) : panelId;
    // Counted before linking: labelString takes one off the old label whenever it changes a
    // device's string, and that one must have been added first.
    incrementStringUsage(device.stringId);
    if (downstream != upstream) {
        // Downstream goes first, so that the relabelling done by the upstream link runs on through
        // the devices below this one.
        addDeviceToDownstreamSegment(device, downstream);
        addDeviceToUpstreamSegment(device, upstream);
    }
    // Addresses are unique on one network; should two panels report the
    // same one, the first keeps it.
    Device*& byAddress = *m_devicesByAddress.tryEmplace(device.address).first;
    if (!byAddress)
        byAddress = &device;
    if (device.fixtureClass == FixtureClass::Subdevice)
        addSubfixture(device.address);
    // Comes last, so that listeners to the signal it may emit find this device already indexed and
    // linked.
    incrementTypeUsage(device.key);
}

// Takes back what addDevice did. Unlinking relabels the neighbours that stay behind, and the
// device's own count is given up afterwards.
void PanelTopology::removeDevice(Panel const& panel)
{
    if (panel.templateKey() == FixTemplateKey::quibKey) {
        updateQuibUsage(panel.interface(), false);
        return;
    }
    Device* const* const found = m_devicesById.find(panel.getObjectId());
    if (!found)
        return;
    Device& device = **found;
    // Needs the address index still in place, as the sub-fixture's bit is found through its root's
    // address. A root node takes its whole set of records with it.
    if (device.fixtureClass == FixtureClass::Subdevice)
        removeSubfixture(device.address);
    else if (device.fixtureClass == FixtureClass::RootNode)
        m_subfixtures.erase(device.panelId);
    removeDeviceFromUpstreamSegment(device);
    removeDeviceFromDownstreamSegment(device);
    decrementStringUsage(device.stringId);
    decrementTypeUsage(device.key);
    Device* const* const byAddress = m_devicesByAddress.find(device.address);
    // Only the device that holds the index entry may erase it; another one that reported the same
    // address must leave the holder's entry alone.
    if (byAddress && *byAddress == &device)
        m_devicesByAddress.erase(device.address);
    m_devicesById.erase(device.panelId);
    // The reference and the pointers to the device are dead after this, so nothing may use them
    // below.
    m_deviceSlots.release(&device);
}

// Brings a known device in line with its panel and returns whether anything the topology reports
// on has changed. Cached strings hold copies of the key, backup path, interface and support, so a
// change to one of these erases the device's string from the cache for findString to build again.
bool PanelTopology::updateDevice(Panel const& before, Panel const& after, FixtureTemplateLookupCache& templates)
{
    if (after.templateKey() == FixTemplateKey::quibKey) {
        if (before.interface() != after.interface()) {
            updateQuibUsage(before.interface(), false);
            updateQuibUsage(after.interface(), true);
        }
        return false;
    }
    Device* const* const found = m_devicesById.find(after.getObjectId());
    if (!found)
        return false;
    Device& device = **found;
    bool changedAnything = false;
    if (after.templateKey() != device.key) {
        // Given up under the old key before the key is overwritten; the new key is counted right
        // after.
        decrementTypeUsage(device.key);
        device.key = after.templateKey();
        incrementTypeUsage(device.key);
        FixtureClass const previousClass = device.fixtureClass;
        device.fixtureClass = fixtureClassOf(device.key, templates);
        // The sub-fixture records follow the class, as they would had the
        // device been removed and added again: a record left behind would
        // count a sub-fixture that is none, and outlive the device.
        if (previousClass != device.fixtureClass) {
            if (previousClass == FixtureClass::Subdevice)
                removeSubfixture(device.address);
            else if (previousClass == FixtureClass::RootNode)
                m_subfixtures.erase(device.panelId);
            if (device.fixtureClass == FixtureClass::Subdevice)
                addSubfixture(device.address);
        }
        m_strings.erase(device.stringId);
        changedAnything = true;
    }
    if (after.onBackupPath() != device.viaBackup) {
        device.viaBackup = after.onBackupPath();
        m_strings.erase(device.stringId);
        changedAnything = true;
    }
    if (after.flags() != device.flags) {
        if ((after.flags() ^ device.flags) & PanelStringItem::unsupportedFlags)
            m_strings.erase(device.stringId);
        device.flags = after.flags();
        changedAnything = true;
    }
    if (after.interface().output != device.output || after.interface().quibIndex != device.port) {
        device.output = after.interface().output;
        device.port = after.interface().quibIndex;
        m_strings.erase(device.stringId);
        changedAnything = true;
    }
    quint64 const upstream = after.upstreamSegmentId();
    quint64 const downstream = after.downstreamSegmentId();
    if (upstream == downstream)
        return changedAnything;
    bool const upstreamMoved = upstream != device.upstream->id;
    bool const downstreamMoved = downstream != device.downstream->id;
    // The old upstream link goes first and the new one comes last. While the downstream side is
    // relinked the device may still carry its old string id, and the final upstream link then
    // relabels the device and the run below it in one walk.
    if (upstreamMoved)
        removeDeviceFromUpstreamSegment(device);
    if (downstreamMoved) {
        removeDeviceFromDownstreamSegment(device);
        addDeviceToDownstreamSegment(device, downstream);
    }
    if (upstreamMoved)
        addDeviceToUpstreamSegment(device, upstream);
    return changedAnything || upstreamMoved || downstreamMoved;
}

// Predicts the string a new device will end up in, so that linking it need not create a string and
// drop it again. If panel 20 is the last of string 10 and panel 30 arrives on the segment it
// feeds, 30 gets string 10 straight away.
unsigned int PanelTopology::arrivalString(unsigned int panelId, quint64 upstream, quint64 downstream) const
{
    // A device that heads a run already, or feeds a branch, starts a string.
    Segment* const* const below = m_segments.find(downstream);
    if (below && !(*below)->fed.empty())
        return panelId;
    // Linking then relabels nothing behind the device, and a segment it is
    // the only one fed by puts it in its feeder's string: it joins that
    // string at once instead of getting one of its own that the link takes
    // away again.
    Segment* const* const above = m_segments.find(upstream);
    if (above && (*above)->feeder && (*above)->fed.empty())
        return (*above)->feeder->stringId;
    return panelId;
}

// Gives the label to the start device and to those after it, up to the end of the run or the next
// branch. Each walk stamps devices with a fresh number, so a cycle ends at the first device
// already stamped and no marks need clearing.
void PanelTopology::labelString(unsigned int label, Device* start)
{
    quint64 const walk = ++m_walk;
    Device* device = start;
    while (device && device->visit != walk) {
        device->visit = walk;
        // A device that has the label already keeps its count, but the walk goes on, as devices
        // further down may still differ.
        if (device->stringId != label) {
            decrementStringUsage(device->stringId);
            device->stringId = label;
            incrementStringUsage(label);
        }
        Segment const* next = device->downstream;
        device = next->fed.size() == 1 ? *next->fed.begin() : nullptr;
    }
}

// Counts one more device in the string. The id list changes only when the string is new, but the
// codes are marked stale each time, since a known string may just have gained its first supported
// panel.
void PanelTopology::incrementStringUsage(unsigned int stringId)
{
    auto const [count, added] = m_stringUsage.tryEmplace(stringId);
    ++*count;
    if (added)
        m_stringIdsDirty = true;
    m_codesDirty = true;
    m_strings.erase(stringId);
}

// Counts one device less; the last one takes the string and its code with it. Both code maps are
// erased together, as each must mirror the other. An unknown string is ignored.
void PanelTopology::decrementStringUsage(unsigned int stringId)
{
    unsigned int* const found = m_stringUsage.find(stringId);
    if (!found)
        return;
    if (*found == 1) {
        m_stringUsage.erase(stringId);
        m_stringIdsDirty = true;
        auto const code = m_codes.codeByString.find(stringId);
        if (code != m_codes.codeByString.end()) {
            m_codes.stringByCode.erase(code->second);
            m_codes.codeByString.erase(code);
        }
        m_codesDirty = true;
    } else {
        --*found;
    }
    m_strings.erase(stringId);
}

// The new slot must be filled and given its id at once, because dropSegment erases by that id.
PanelTopology::Segment& PanelTopology::findOrAddSegment(quint64 id)
{
    auto const [slot, added] = m_segments.tryEmplace(id);
    if (added) {
        *slot = m_segmentSlots.acquire();
        (*slot)->id = id;
    }
    return **slot;
}

// Called when a segment has neither feeder nor fed devices left, so no device still points at it.
void PanelTopology::dropSegment(Segment* segment)
{
    m_segments.erase(segment->id);
    m_segmentSlots.release(segment);
}

// Makes the device the segment's only feeder. A single fed device, with the run behind it, joins
// the feeder's string; two or more are a branch and keep their own.
void PanelTopology::addDeviceToDownstreamSegment(Device& device, quint64 segmentId)
{
    Segment* const* const existing = m_segments.find(segmentId);
    // Unlinking the earlier feeder may drop a segment that feeds nothing, so the segment is looked
    // up again below and `existing` must not be used after this.
    if (existing && (*existing)->feeder)
        removeDeviceFromDownstreamSegment(*(*existing)->feeder);
    Segment& segment = findOrAddSegment(segmentId);
    device.downstream = &segment;
    segment.feeder = &device;
    if (segment.fed.size() == 1)
        labelString(device.stringId, *segment.fed.begin());
}

// Adds the device to those the segment feeds and settles the labels from the number fed. Alone, it
// joins the feeder's string, or heads its own without a feeder. As the second, it makes a branch:
// with feeder string 10 already continuing into panel 20, adding 30 leaves 10 to the feeder's side
// and gives strings 20 and 30. From the third on, only the newcomer needs a label.
void PanelTopology::addDeviceToUpstreamSegment(Device& device, quint64 segmentId)
{
    Segment& segment = findOrAddSegment(segmentId);
    device.upstream = &segment;
    std::size_t const before = segment.fed.size();
    segment.fed.insert(&device);
    std::size_t const after = segment.fed.size();
    if (after == 1) {
        labelString(segment.feeder ? segment.feeder->stringId : device.panelId, &device);
    } else if (before <= 1) {
        // The segment has just become a branch: every fed device heads a string.
        std::vector<Device*> const fed(segment.fed.begin(), segment.fed.end());
        for (Device* each : fed)
            labelString(each->panelId, each);
    } else {
        labelString(device.panelId, &device);
    }
}

// Leaves the segment without a feeder. A single fed device loses its connection to the string
// above and heads one named after itself; several fed devices head their own strings already. An
// empty segment is dropped.
void PanelTopology::removeDeviceFromDownstreamSegment(Device& device)
{
    Segment* segment = device.downstream;
    if (segment == &orphanSegment)
        return;
    // Unlinked first, so that a walk round a cycle stops at this device.
    device.downstream = &orphanSegment;
    segment->feeder = nullptr;
    if (segment->fed.size() == 1) {
        Device* head = *segment->fed.begin();
        labelString(head->panelId, head);
    } else if (segment->fed.empty()) {
        dropSegment(segment);
    }
}

// Takes the device out of the segment's fed set but leaves the device's own string id, which the
// caller goes on to replace or give up.
void PanelTopology::removeDeviceFromUpstreamSegment(Device& device)
{
    Segment* segment = device.upstream;
    if (segment == &orphanSegment)
        return;
    device.upstream = &orphanSegment;
    std::size_t const before = segment->fed.size();
    segment->fed.erase(&device);
    std::size_t const after = segment->fed.size();
    if (after == 0 && !segment->feeder)
        dropSegment(segment);
    else if (before >= 2 && after == 1 && segment->feeder)
        labelString(segment->feeder->stringId, *segment->fed.begin());
}

// Signals only when the first device of a type appears; decrementTypeUsage does so when the last
// one goes. Further devices of the same type are silent.
void PanelTopology::incrementTypeUsage(FixTemplateKey const& key)
{
    if (m_typeUsage[key]++ == 0)
        emit onlineTypesChanged();
}

void PanelTopology::decrementTypeUsage(FixTemplateKey const& key)
{
    auto const found = m_typeUsage.find(key);
    if (found == m_typeUsage.end())
        return;
    if (found->second <= 1) {
        m_typeUsage.erase(found);
        emit onlineTypesChanged();
    } else {
        --found->second;
    }
}

// Records the sub-address under the panel id of the root, on platforms with the capability bit
// only. Address 0x00050041 sets bit 65 of the device found at 0x00050000.
void PanelTopology::addSubfixture(NodeAddress const& address)
{
    if (!m_definition || (m_definition->capabilityFlags() & subfixtureCapability) == 0)
        return;
    unsigned int const subAddress = unsigned(address & 0xFFFF);
    if (subAddress > 255)
        return;
    Device* const* const root = m_devicesByAddress.find(address & deviceBits);
    if (!root || (*root)->panelId == none)
        return;
    m_subfixtures[(*root)->panelId].set(subAddress);
}

void PanelTopology::removeSubfixture(NodeAddress const& address)
{
    unsigned int const subAddress = unsigned(address & 0xFFFF);
    if (subAddress > 255)
        return;
    Device* const* const root = m_devicesByAddress.find(address & deviceBits);
    if (!root)
        return;
    auto const set = m_subfixtures.find((*root)->panelId);
    // Clears a single bit and leaves the set in place, so that the root then simply counts fewer
    // sub-fixtures.
    if (set != m_subfixtures.end())
        set->second.reset(subAddress);
}

// Keeps a count per output and port. Index 0 is not counted, and a port goes when its last quib
// does, so that the highest key left is a port still in use.
void PanelTopology::updateQuibUsage(Panel::Interface const& interface, bool add)
{
    if (interface.quibIndex == 0)
        return;
    if (add) {
        ++m_quibUsage[interface.output][interface.quibIndex];
        return;
    }
    auto const output = m_quibUsage.find(interface.output);
    if (output == m_quibUsage.end())
        return;
    auto const port = output->second.find(interface.quibIndex);
    if (port == output->second.end())
        return;
    if (port->second <= 1)
        output->second.erase(port);
    else
        --port->second;
}

// Queries.

unsigned int PanelTopology::panelForNodeAddress(NodeAddress const& address) const
{
    Device* const* const found = m_devicesByAddress.find(address);
    return found ? (*found)->panelId : none;
}

// Sub-fixture strings count here too, unlike in the string counts below.
bool PanelTopology::hasStrings() const
{
    for (unsigned int const stringId : stringIds()) {
        if (findString(stringId).supportedCount() > 0)
            return true;
    }
    return false;
}

// Returns a copy, as the cached string is erased by the next change that touches it.
PanelString PanelTopology::discoveredString(unsigned int stringId) const
{
    return findString(stringId);
}

QList<PanelString> PanelTopology::discoveredStrings(Panel::Interface const& interface,
                                                     bool includeSubfixtureStrings) const
{
    QList<PanelString> strings;
    for (unsigned int const stringId : stringIds()) {
        PanelString const& string = findString(stringId);
        if (string.supportedCount() == 0 || (!includeSubfixtureStrings && isSubfixtureString(string)))
            continue;
        // Only the output narrows the list, and `none` lets every output through; the port is not
        // compared.
        if (interface.output == none || interface.output == string.output())
            strings.append(string);
    }
    return strings;
}

bool PanelTopology::anyOnline(FixTemplateKey const& key) const
{
    return m_typeUsage.count(key) != 0;
}

// The highest port in use, not the number of quibs: ports 1 and 3 give 3. An output without any
// gives 1.
unsigned int PanelTopology::getQuibCountOnInterface(unsigned int output) const
{
    auto const found = m_quibUsage.find(output);
    if (found == m_quibUsage.end() || found->second.empty())
        return 1;
    return found->second.rbegin()->first;
}

// Builds the string on first use by walking down from the panel whose id names it, and caches the
// result. An id without a device is cached as a string without panels. The reference points into
// the cache and lasts only until the entry is erased.
PanelString const& PanelTopology::findString(unsigned int stringId) const
{
    auto const cached = m_strings.find(stringId);
    if (cached != m_strings.end())
        return cached->second;
    PanelString string(stringId);
    Device* const* const head = m_devicesById.find(stringId);
    if (head) {
        Archive::ConstObjectPtr<FixtureUsageTracker> tracker;
        // Without a database or a tracker the panels are still listed, each with no fixture id.
        if (Archive::getCurrentDatabase() != Archive::NoId)
            tracker = Archive::get(Halcyte::fixtureUsageTag);
        FixtureTemplateLookupCache templates(m_library);
        Device const* device = *head;
        string.setInterface(device->output, device->port, device->viaBackup);
        // A walk of its own: a cycle of segments must not run for ever.
        quint64 const walk = ++m_walk;
        while (device && device->visit != walk) {
            device->visit = walk;
            unsigned int const fixtureId = tracker ? tracker->fixtureIdForNodeAddress(device->address) : none;
            bool const unsupported = (device->flags & PanelStringItem::unsupportedFlags) != 0;
            string.addPanel(PanelStringItem(device->panelId, device->address, device->key, device->fixtureClass,
                                            device->flags, fixtureId,
                                            unsupported ? std::nullopt : templates.lookUp(device->key)));
            Segment const* next = device->downstream;
            device = next->fed.size() == 1 ? *next->fed.begin() : nullptr;
        }
    }
    return m_strings.emplace(stringId, string).first->second;
}

PanelTopology::Device const* PanelTopology::device(unsigned int panelId) const
{
    Device* const* const found = m_devicesById.find(panelId);
    return found ? *found : nullptr;
}

// Rebuilt only when a string appeared or vanished, and sorted, so that callers meet the strings in
// ascending id whatever order the usage table has. Loops over it may call findString, which does
// not touch the usage table.
std::vector<unsigned int> const& PanelTopology::stringIds() const
{
    if (m_stringIdsDirty) {
        m_stringIds.clear();
        m_stringIds.reserve(m_stringUsage.size());
        m_stringUsage.forEach([this](unsigned int stringId, unsigned int) { m_stringIds.push_back(stringId); });
        std::sort(m_stringIds.begin(), m_stringIds.end());
        m_stringIdsDirty = false;
    }
    return m_stringIds;
}

// The first panel decides: a string that starts with a sub-device is a sub-fixture string.
bool PanelTopology::isSubfixtureString(PanelString const& string) const
{
    return !string.panels().isEmpty() && string.panels().front().fixtureClass() == FixtureClass::Subdevice;
}

// Callers must make sure there is a platform definition, as it is used unchecked.
bool PanelTopology::onTrunk(unsigned int output, unsigned int trunk) const
{
    return output != none && m_definition->getTrunkIndexForOutputIndex(output) == trunk;
}

// Counts.

unsigned int PanelTopology::allPanelCount() const
{
    unsigned int count = 0;
    for (unsigned int const stringId : stringIds())
        count += findString(stringId).supportedCount();
    return count;
}

unsigned int PanelTopology::trunkPanelCount(unsigned int trunk) const
{
    if (!m_definition)
        return 0;
    unsigned int count = 0;
    for (unsigned int const stringId : stringIds()) {
        PanelString const& string = findString(stringId);
        if (onTrunk(string.output(), trunk))
            count += string.supportedCount();
    }
    return count;
}

// Counts the supported panels at one end of a redundant loop. If the platform gives output 1 as
// the primary of output 5, asking for 5 counts the strings at output 1 that come via the backup,
// and asking for 1 counts those that do not. With redundancy ignored, both kinds at the output
// asked for are added up.
unsigned int PanelTopology::interfacePanelCount(Panel::Interface const& interface, bool ignoreRedundancy) const
{
    // Without a platform there is no redundant loop to tell the ends apart.
    bool const ignore = ignoreRedundancy || !m_definition;
    unsigned int output = interface.output;
    bool backupEnd = false;
    if (!ignore) {
        unsigned int const primary = m_definition->getPrimaryOutputIndex(interface.output, m_enabledLoops);
        if (primary != interface.output) {
            output = primary;
            backupEnd = true;
        }
    }
    unsigned int count = 0;
    for (unsigned int const stringId : stringIds()) {
        PanelString const& string = findString(stringId);
        if (string.output() != output || !portMatches(interface.quibIndex, string.port()))
            continue;
        if (ignore || string.viaBackup() == backupEnd)
            count += string.supportedCount();
    }
    return count;
}

unsigned int PanelTopology::allStringCount() const
{
    unsigned int count = 0;
    for (unsigned int const stringId : stringIds()) {
        PanelString const& string = findString(stringId);
        if (string.supportedCount() > 0 && !isSubfixtureString(string))
            ++count;
    }
    return count;
}

unsigned int PanelTopology::trunkStringCount(unsigned int trunk) const
{
    if (!m_definition)
        return 0;
    unsigned int count = 0;
    for (unsigned int const stringId : stringIds()) {
        PanelString const& string = findString(stringId);
        if (string.supportedCount() > 0 && !isSubfixtureString(string) && onTrunk(string.output(), trunk))
            ++count;
    }
    return count;
}

unsigned int PanelTopology::interfaceStringCount(Panel::Interface const& interface) const
{
    unsigned int count = 0;
    for (unsigned int const stringId : stringIds()) {
        PanelString const& string = findString(stringId);
        if (string.supportedCount() > 0 && !isSubfixtureString(string) && string.output() == interface.output
            && portMatches(interface.quibIndex, string.port()))
            ++count;
    }
    return count;
}

// Strings count here even if none of their panels is supported, as a trunk with unsupported panels
// is still in use.
bitvector PanelTopology::usedTrunks() const
{
    bitvector bits;
    if (!m_definition)
        return bits;
    for (unsigned int const stringId : stringIds()) {
        unsigned int const output = findString(stringId).output();
        // An output the platform does not have would grow the set without bound.
        if (output == none || output >= m_definition->getOutputCount())
            continue;
        Gorvik::safeBitvectorSet(bits, m_definition->getTrunkIndexForOutputIndex(output), true);
    }
    return bits;
}

// Bits are indexes over the whole platform, not within the trunk. 0xFFFFFFFF asks for every trunk,
// and without a platform the trunk is not looked at.
bitvector PanelTopology::usedOutputs(unsigned long trunk) const
{
    bitvector bits;
    bool const everyTrunk = trunk == 0xFFFFFFFFul || !m_definition;
    for (unsigned int const stringId : stringIds()) {
        unsigned int const output = findString(stringId).output();
        if (output == none || (m_definition && output >= m_definition->getOutputCount()))
            continue;
        if (everyTrunk || m_definition->getTrunkIndexForOutputIndex(output) == trunk)
            Gorvik::safeBitvectorSet(bits, output, true);
    }
    return bits;
}

// Sub-fixtures.

unsigned int PanelTopology::subfixtureCountForRootNode(unsigned int rootPanelId) const
{
    auto const found = m_subfixtures.find(rootPanelId);
    return found == m_subfixtures.end() ? 0 : unsigned(found->second.count());
}

// Adds up the sub-fixtures behind the root nodes in the string; its other panels contribute
// nothing.
unsigned int PanelTopology::subfixtureCountForString(unsigned int stringId) const
{
    unsigned int count = 0;
    for (PanelStringItem const& item : findString(stringId).panels()) {
        if (item.fixtureClass() == FixtureClass::RootNode)
            count += subfixtureCountForRootNode(item.panelId());
    }
    return count;
}

// Looks for a panel at the first sub-address of each port. With 4 ports the step is 64 and the
// sub-addresses are 1, 65, 129 and 193; with 3 it is 85, giving 1, 86 and 171. Ports without a
// panel are left out, so a position in the list need not be the port number.
QList<unsigned int> PanelTopology::getSubfixtureStringIds(unsigned int rootPanelId) const
{
    QList<unsigned int> ids;
    if (Archive::getCurrentDatabase() == Archive::NoId)
        return ids;
    Archive::ConstObjectPtr<Panel> const root =
        Archive::get(Halcyte::PANEL_ARRAY_ID, rootPanelId, Archive::CurrentDatabase);
    if (!root)
        return ids;
    std::optional<FixtureTemplateFacts> const facts = lookUpFixtureTemplate(root->templateKey(), m_library);
    // 256 ports would leave no room for a sub-address per port.
    if (!facts || facts->portCount == 0 || facts->portCount > 255)
        return ids;
    unsigned int const step = 256 / facts->portCount;
    for (unsigned int port = 0; port < facts->portCount; ++port) {
        unsigned int const panelId = panelForNodeAddress((root->address() & deviceBits) | (port * step + 1));
        if (panelId != none)
            ids.append(panelId);
    }
    return ids;
}

unsigned int PanelTopology::getSubfixtureStringId(unsigned int rootPanelId, unsigned char port,
                                                  unsigned char portCount) const
{
    Device const* root = device(rootPanelId);
    return root ? getSubfixtureStringId(root->address, port, portCount) : none;
}

// Uses the same sub-address rule as getSubfixtureStringIds, with ports counted from 0: port 2 of 4
// is 2 * 64 + 1 = 129. A port count of 0 has no answer and would divide by zero.
unsigned int PanelTopology::getSubfixtureStringId(NodeAddress const& root, unsigned char port,
                                                  unsigned char portCount) const
{
    if (portCount == 0)
        return none;
    unsigned int const subAddress = (unsigned(port) * (256u / portCount) + 1) & 0xFFFF;
    return panelForNodeAddress((root & deviceBits) | subAddress);
}

// String codes.

PanelTopology::StringCodes const& PanelTopology::getStringCodes(bool reset) const
{
    if (m_codesDirty || reset)
        computeStringCodes(reset);
    return m_codes;
}

// 0 means that the string has no code, since numbering starts at 1 after a reset.
unsigned int PanelTopology::getCodeForString(unsigned int stringId) const
{
    StringCodes const& codes = getStringCodes(false);
    auto const found = codes.codeByString.find(stringId);
    return found == codes.codeByString.end() ? 0 : found->second;
}

unsigned int PanelTopology::getStringForCode(unsigned short code) const
{
    // Up to date first, as the code asked for is one the user read off a
    // panel or a chip, which show the codes of the strings as they are now.
    StringCodes const& codes = getStringCodes(false);
    auto const found = codes.stringByCode.find(code);
    return found == codes.stringByCode.end() ? none : found->second;
}

// Gives codes to supported strings that lack one, in the order of their places. Codes already
// given stay, even if a new string sorts before theirs, and a code freed by a vanished string is
// not handed out again before a reset.
void PanelTopology::computeStringCodes(bool reset) const
{
    if (reset) {
        m_codes = StringCodes();
        m_nextCode = 1;
    }
    // (trunk, port, output within the trunk, string id); without a platform
    // the trunk is 0 and the output its own index.
    using Place = std::tuple<unsigned int, unsigned int, unsigned int, unsigned int>;
    std::vector<Place> waiting;
    for (unsigned int const stringId : stringIds()) {
        if (m_codes.codeByString.count(stringId) != 0)
            continue;
        PanelString const& string = findString(stringId);
        if (string.supportedCount() == 0)
            continue;
        unsigned int trunk = 0;
        unsigned int output = string.output();
        if (m_definition && output != none) {
            trunk = m_definition->getTrunkIndexForOutputIndex(output);
            // Turns a platform-wide index into one within the trunk: with 8 outputs per trunk,
            // output 11 is output 3 of trunk 1.
            output -= trunk * m_definition->getOutputsPerTrunk();
        }
        waiting.emplace_back(trunk, string.port(), output, stringId);
    }
    // Port sorts before output: places (0, 2, 0), (0, 1, 3) and (0, 1, 0) are numbered in the
    // reverse of that order. The string id settles ties.
    std::sort(waiting.begin(), waiting.end());
    for (Place const& place : waiting) {
        // Codes are 16-bit: strings beyond the last code stay without one.
        if (m_nextCode > 0xFFFF)
            break;
        quint16 const code = quint16(m_nextCode++);
        m_codes.codeByString[std::get<3>(place)] = code;
        m_codes.stringByCode[code] = std::get<3>(place);
    }
    // The last code given is one below m_nextCode: 10 means 9 was the last and one digit is
    // enough, 11 means two digits.
    unsigned int const length = m_nextCode > 1 ? digits(m_nextCode - 1) : 1;
    // Cleared before the signal, so that a listener asking for codes gets the finished ones
    // instead of starting another computation.
    m_codesDirty = false;
    if (length != m_codeLength) {
        m_codeLength = length;
        emit const_cast<PanelTopology*>(this)->stringCodeLengthChanged(length);
    }
}
