/*
 * Keeps the units, which are the panels whose template key is quibKey, and the project in step in
 * both directions. An added unit panel leads to a fixture, and once that fixture is reported as
 * configured the unit gets an entry with its position and its first parameter writes. Later
 * changes only mark an entry and start a single-shot timer, whose handler gathers the marks into
 * one batch for the host. In the other direction, settings and link states reported by units are
 * queued and stored in the project by edits of their own.
 */
#include "quib_manager.h"

#include "../network_load_calculator.h"
#include "../panel_topology.h"

#include <commands/operations/fixture_removal_operations.h>
#include <commands/operations/fixture_template_operations.h>

#include <fixture_library/fixture_library.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/quib_fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/quib/quib_configuration.h>

#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <QFileInfo>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <optional>
#include <set>

namespace {

// Stands both for a fixture without a panel and for a template that could not be found or added.
constexpr unsigned int noId = 0xFFFFFFFF;
// Panel ids run below this; the pending-write set covers them all.
constexpr unsigned long panelIdLimit = 2048;
// Load changes are gathered for this long before they are sent; the other timers use an interval
// of 0 and fire on the next turn of the event loop.
constexpr int loadWriteDelayMs = 1000;

// Parameters of a unit.
constexpr quint16 nameId = 1100;
constexpr quint16 screenBrightnessId = 1101;
constexpr quint16 showIdTimeoutId = 1102;
constexpr quint16 blackoutTimeoutId = 1103;
constexpr quint16 ledBlackoutLinkedId = 1104;
constexpr quint16 projectNameId = 1105;
constexpr quint16 trunkIndexId = 1106;
// Two bytes: the unit's index on its output, then the number of units on that output.
constexpr quint16 portAndCountId = 1107;
// The PID's index is the output's place within the trunk, counted from 0, not the output number of
// the whole system.
constexpr quint16 outputLoadId = 1108;
// Indexed like the load, but it travels the other way: the manager reads it from the unit and does
// not write it.
constexpr quint16 portLinkId = 1109;

// Lies outside the 0 to 100 of a normal load, so the two cannot be confused.
constexpr quint8 overloaded = 255;

QTimer* makeTimer(QObject* parent, int interval)
{
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setInterval(interval);
    return timer;
}

// Starting a running timer would push its time-out back.
void startUnlessRunning(QTimer* timer)
{
    if (!timer->isActive())
        timer->start();
}

// Decides by template key alone, so it needs neither the library nor the platform definition.
bool isUnit(Panel const& panel)
{
    return panel.templateKey() == FixTemplateKey::quibKey;
}

// The terminator is part of the array's size: "AB" becomes three bytes. Characters that Latin-1
// lacks do not survive the conversion.
QByteArray latin1WithTerminator(QString const& text)
{
    QByteArray bytes = text.toLatin1();
    bytes.append('\0');
    return bytes;
}

// Keeps the low eight bits only, so 255 stays 255 but 256 would become 0; callers have to pass
// values that fit.
QByteArray oneByte(unsigned int value)
{
    return QByteArray(1, char(quint8(value)));
}

Archive::ConstObjectPtr<Panel> storedPanel(unsigned int panelId)
{
    return Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase);
}

// Falls back to default properties when the project has no configuration or holds none for this
// position, so callers have a full set to send or to alter.
QuibProperties configuredProperties(QuibPosition const& position)
{
    Archive::ConstObjectPtr<QuibConfiguration> const configuration = Archive::get(Halcyte::quibConfigurationTag);
    if (configuration) {
        if (std::optional<QuibProperties> const properties = configuration->getQuibProperties(position))
            return *properties;
    }
    return QuibProperties();
}

} // namespace

// The topology, the loads and the host are held by reference and have to outlive the manager. The
// timers are created in the initializer list because the connections in the body need them; as
// children of the manager they are deleted with it.
QuibManager::QuibManager(PanelTopology const& topology, NetworkLoadCalculator const& loads, QuibManagerHost& host,
                         QObject* parent)
    : QObject(parent)
    , m_topology(topology)
    , m_loads(loads)
    , m_host(host)
    , m_pendingWrites(panelIdLimit)
    , m_addRemoveTimer(makeTimer(this, 0))
    , m_parameterTimer(makeTimer(this, 0))
    , m_loadTimer(makeTimer(this, loadWriteDelayMs))
    , m_configurationTimer(makeTimer(this, 0))
{
    connect(m_addRemoveTimer, &QTimer::timeout, this, &QuibManager::addRemovePendingFixtures);
    connect(m_parameterTimer, &QTimer::timeout, this, &QuibManager::sendPendingParameterWrites);
    connect(m_loadTimer, &QTimer::timeout, this, &QuibManager::sendPendingLoadsWrites);
    connect(m_configurationTimer, &QTimer::timeout, this, &QuibManager::commitPendingQuibConfiguration);
    connect(&m_loads, &NetworkLoadCalculator::loadsChanged, this, &QuibManager::onNetworkLoadChange);
}

QuibManager::~QuibManager() = default;

void QuibManager::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> definition)
{
    m_definition = std::move(definition);
}

void QuibManager::setFixtureLibrary(FixtureLibrary const* library)
{
    m_library = library;
}

// Null while no library is set. Unit parameters cannot be decoded without the template, so the
// checks that take it return early on null.
FixtureTemplate const* QuibManager::unitTemplate() const
{
    return m_library ? m_library->getFixtureTemplate(FixTemplateKey::quibKey) : nullptr;
}

// Returns 0 without a platform definition, which turns the loops over a trunk's outputs into
// no-ops.
unsigned int QuibManager::outputsPerTrunk() const
{
    return m_definition ? m_definition->getOutputsPerTrunk() : 0;
}

// Without a platform definition, every output counts as belonging to trunk 0.
unsigned int QuibManager::trunkOf(unsigned int output) const
{
    return m_definition ? m_definition->getTrunkIndexForOutputIndex(output) : 0;
}

// Records the mark twice: the entry's flags say what to send, the bit set says which panels to
// visit. sendPendingParameterWrites starts from the bit set, so flags set without the bit would
// not go out. The flags add up until they are sent. No timer is started here; that is left to the
// caller.
void QuibManager::markPending(unsigned int panelId, Entry& entry, quint8 flags)
{
    entry.pending |= flags;
    Gorvik::safeBitvectorSet(m_pendingWrites, panelId, true);
}

// Added units are queued for a fixture, changed ones are checked for values they report, and
// removed ones lose their entry and their links. Recounting comes last, when the removed entries
// are gone and only the remaining units can be marked.
void QuibManager::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    FixtureTemplate const* const unit = unitTemplate();
    bool added = false;
    for (Archive::ConstObjectPtr<Panel> const& panel : change.added) {
        if (!isUnit(*panel))
            continue;
        // No entry is made at this point: the unit gets its position and first writes when
        // onConfiguredFixturesChange hears of the fixture created for this address.
        m_unitsToAdd.push_back(panel->address());
        added = true;
        // A new panel has no earlier state, so it is passed as both sides and the last argument
        // turns the comparison off.
        checkLinkStates(*panel, *panel, unit, true);
    }
    for (auto const& [before, after] : change.changed) {
        if (!isUnit(*after))
            continue;
        Entry& entry = m_entries[after->getObjectId()];
        checkLinkStates(*before, *after, unit, false);
        checkQuibConfiguration(entry.position, *before, *after, unit);
    }
    std::set<quint32> trunksLeft;
    for (Archive::ConstObjectPtr<Panel> const& panel : change.removed) {
        unsigned int const panelId = panel->getObjectId();
        if (isUnit(*panel)) {
            auto const found = m_entries.find(panelId);
            if (found != m_entries.end()) {
                // The trunk has to be noted before the erase, which destroys the entry that holds
                // it.
                trunksLeft.insert(found->second.position.trunk);
                m_entries.erase(found);
            }
            m_pendingLinkClears.push_back(panel->interface());
        }
        // Done for units and other panels alike, so that a later panel with the same id does not
        // inherit a waiting write.
        Gorvik::safeBitvectorReset(m_pendingWrites, panelId);
    }
    // The units left on a trunk count one fewer on their output.
    bool recount = false;
    for (auto& [panelId, entry] : m_entries) {
        if (trunksLeft.count(entry.position.trunk) == 0)
            continue;
        markPending(panelId, entry, PortAndCount);
        recount = true;
    }
    if (recount)
        startUnlessRunning(m_parameterTimer);
    if (added)
        startUnlessRunning(m_addRemoveTimer);
    if (!m_pendingLinkClears.empty())
        clearLinkStates();
}

// Collects the link state of each port of a unit that changed, or of all its ports when the unit
// is new, and stores the batch in the project's network state. Does nothing without a template or
// a platform definition.
void QuibManager::checkLinkStates(Panel const& before, Panel const& after, FixtureTemplate const* unit, bool isNew)
{
    if (!unit || !m_definition)
        return;
    unsigned int const n = outputsPerTrunk();
    unsigned int const trunk = trunkOf(after.interface().output);
    for (unsigned int i = 0; i < n; ++i) {
        PID const pid(portLinkId, quint16(i));
        // The raw bytes are compared first, so unchanged ports are neither decoded nor written to
        // the project again.
        if (!isNew && before.getRawParameterData(pid, false) == after.getRawParameterData(pid, false))
            continue;
        QVariant const value = after.decodeParameter(pid, *unit);
        if (!value.isValid())
            continue;
        // Turns the port within the trunk into an output number. With four outputs per trunk, port
        // 2 of a unit on trunk 1 is output 1 * 4 + 2 = 6. The unit's own index stays the same for
        // all its ports.
        m_pendingLinkStates[PanelInterface(trunk * n + i, after.interface().quibIndex)] = value.toUInt() != 0;
    }
    if (m_pendingLinkStates.empty())
        return;
    // The edit runs from the event loop, after the handling of the array change has returned. The
    // lambda takes the batch with it and leaves an empty map, so the next call starts afresh and
    // no link is stored twice.
    QTimer::singleShot(0, this, [links = std::exchange(m_pendingLinkStates, {})] {
        Archive::doEdit(
            [&links] {
                Archive::ObjectPtr<PanelNetworkState> const state = Archive::getMod(Halcyte::panelNetworkStateTag);
                if (!state)
                    return false;
                for (auto const& [interface, hasLink] : links)
                    state->setHasLink(interface, hasLink);
                return true;
            },
            {}, {}, Archive::CurrentDatabase);
    });
}

// Takes over settings that changed on the unit itself. Only the four parameters listed in the loop
// are compared; the name goes from the project to the unit and is not read back.
void QuibManager::checkQuibConfiguration(QuibPosition const& position, Panel const& before, Panel const& after,
                                         FixtureTemplate const* unit)
{
    if (!unit)
        return;
    // Filled at the first real change only. Starting from the configured properties keeps the name
    // and the settings that did not change, since the whole set is stored later. Still empty after
    // the loop, it means there is nothing to commit.
    std::optional<QuibProperties> working;
    for (quint16 const id : {screenBrightnessId, showIdTimeoutId, blackoutTimeoutId, ledBlackoutLinkedId}) {
        PID const pid(id, 0);
        if (before.getRawParameterData(pid, false) == after.getRawParameterData(pid, false))
            continue;
        QVariant const value = after.decodeParameter(pid, *unit);
        if (!value.isValid())
            continue;
        if (!working)
            working = configuredProperties(position);
        quint8 const byte = quint8(value.toUInt());
        switch (id) {
        case screenBrightnessId:
            working->screenBrightness = byte;
            break;
        case showIdTimeoutId:
            working->showIdTimeout = byte;
            break;
        case blackoutTimeoutId:
            working->blackoutTimeout = byte;
            break;
        default:
            working->ledBlackoutLinked = value.toUInt() != 0;
            break;
        }
    }
    if (!working)
        return;
    m_pendingConfiguration[position] = *working;
    startUnlessRunning(m_configurationTimer);
}

void QuibManager::commitPendingQuibConfiguration()
{
    if (m_pendingConfiguration.empty())
        return;
    // Tells onQuibConfigurationChange to ignore what is announced while doEdit runs; otherwise the
    // settings just read from the units would be sent back to them.
    m_committing = true;
    Archive::doEdit(
        [this] {
            Archive::ObjectPtr<QuibConfiguration> const configuration = Archive::getMod(Halcyte::quibConfigurationTag);
            if (!configuration)
                return false;
            for (auto const& [position, properties] : m_pendingConfiguration)
                configuration->setQuibProperties(position, properties);
            return true;
        },
        {}, {}, Archive::CurrentDatabase);
    m_committing = false;
    // Cleared only after the edit, because the lambda reads the map through this rather than from
    // a copy.
    m_pendingConfiguration.clear();
}

// Compares the settings position by position and marks only the units whose own settings differ,
// so editing one unit does not rewrite the others.
void QuibManager::onQuibConfigurationChange(Archive::ObjectChangeSignal const& change)
{
    // The manager's own commit reports settings the units have already.
    if (m_committing || m_entries.empty())
        return;
    // Either side is null when there was or is no configuration. propertiesAt then yields nullopt,
    // so a configuration that appears counts as a change just for the positions it has settings
    // for.
    auto const* before = dynamic_cast<QuibConfiguration const*>(change.oldObject.object());
    auto const* after = dynamic_cast<QuibConfiguration const*>(change.newObject.object());
    auto const propertiesAt = [](QuibConfiguration const* configuration, QuibPosition const& position) {
        return configuration ? configuration->getQuibProperties(position) : std::nullopt;
    };
    bool any = false;
    for (auto& [panelId, entry] : m_entries) {
        if (propertiesAt(before, entry.position) == propertiesAt(after, entry.position))
            continue;
        markPending(panelId, entry, Settings);
        any = true;
    }
    if (any)
        startUnlessRunning(m_parameterTimer);
}

// Gives units their entries and positions, and follows them when they move. The trunks touched by
// an added or changed unit are collected first; the loop over the entries then marks the other
// units there too, because their count may have changed.
void QuibManager::onConfiguredFixturesChange(ConfiguredFixtureChanges const& changes)
{
    unsigned int const trunkCount = m_definition ? m_definition->getTrunkCount() : 0;
    bitvector changedTrunks(trunkCount);
    auto const isQuibFixture = [](unsigned int fixtureId) {
        Archive::ConstObjectPtr<Archive::ObjectBase> const fixture =
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase);
        // The cast also fails on a null pointer, so a fixture that is not found counts as not
        // being a unit.
        return dynamic_cast<QuibFixture const*>(fixture.get()) != nullptr;
    };
    bool writes = false;
    for (auto const& [fixtureId, data] : changes.added) {
        if (data.panelId == noId || !isQuibFixture(fixtureId))
            continue;
        Entry& entry = m_entries[data.panelId];
        entry.position = QuibPosition{trunkOf(data.interface.output), data.interface.quibIndex};
        // A unit new to the project gets the full set, including the project name, which the
        // branch for changed fixtures does not repeat.
        markPending(data.panelId, entry, TrunkAndLoads | PortAndCount | ProjectName | Settings);
        Gorvik::safeBitvectorSet(changedTrunks, entry.position.trunk, false);
        writes = true;
    }
    for (auto const& [fixtureId, before, after] : changes.changed) {
        Q_UNUSED(before)
        if (after.panelId == noId || !isQuibFixture(fixtureId))
            continue;
        Entry& entry = m_entries[after.panelId];
        // Has to come before the new position is assigned: it marks the trunk the unit is leaving,
        // and the same call afterwards marks the one it arrives on. A move from trunk 0 to trunk 2
        // thus renews the counts on both.
        Gorvik::safeBitvectorSet(changedTrunks, entry.position.trunk, false);
        entry.position = QuibPosition{trunkOf(after.interface.output), after.interface.quibIndex};
        Gorvik::safeBitvectorSet(changedTrunks, entry.position.trunk, false);
        markPending(after.panelId, entry, TrunkAndLoads | PortAndCount | Settings);
        writes = true;
    }
    bool removals = false;
    for (auto const& [fixtureId, data] : changes.removed) {
        Q_UNUSED(data)
        if (!isQuibFixture(fixtureId))
            continue;
        // Only queued here; the fixture is taken out of the project when the timer fires.
        m_fixturesToRemove.push_back(fixtureId);
        removals = true;
    }
    for (auto& [panelId, entry] : m_entries) {
        if (!Gorvik::safeBitvectorTest(changedTrunks, entry.position.trunk))
            continue;
        markPending(panelId, entry, PortAndCount);
        writes = true;
    }
    if (writes)
        startUnlessRunning(m_parameterTimer);
    if (removals)
        startUnlessRunning(m_addRemoveTimer);
}

// Handles both queues in a single edit, so units that come and go together make one change to the
// project.
void QuibManager::addRemovePendingFixtures()
{
    if (m_unitsToAdd.empty() && m_fixturesToRemove.empty())
        return;
    Archive::doEdit(
        [this] {
            bool changed = false;
            if (!m_unitsToAdd.empty()) {
                // Asked for only when units are waiting, so a removal alone does not add the
                // template to the project.
                unsigned int const templateId = HalcyteOperations::findOrAddFixtureTemplate(FixTemplateKey::quibKey);
                // A fixture of no template would be a broken canvas object.
                if (templateId != noId) {
                    for (NodeAddress const address : m_unitsToAdd) {
                        auto* fixture = new QuibFixture(templateId);
                        fixture->setAddress(address);
                        unsigned int id = noId;
                        Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id,
                                           Archive::ObjectPtr<Archive::ObjectBase>(fixture), Archive::CurrentDatabase);
                        changed = true;
                    }
                }
            }
            for (unsigned int const fixtureId : m_fixturesToRemove) {
                Archive::ConstObjectPtr<Archive::ObjectBase> const fixture =
                    Archive::getFromContext(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase);
                // Time has passed since the id was queued, so it is checked again that a unit's
                // fixture is still stored under it.
                if (!dynamic_cast<QuibFixture const*>(fixture.get()))
                    continue;
                Archive::removeObject(Halcyte::FIXTURE_ARRAY_ID, fixture, Archive::CurrentDatabase);
                HalcyteOperations::clearFixtureErrors(fixtureId);
                changed = true;
            }
            // Stays false when no fixture was added or removed, for example when the template was
            // not available.
            return changed;
        },
        {}, {}, Archive::CurrentDatabase);
    m_unitsToAdd.clear();
    m_fixturesToRemove.clear();
}

// Builds one list of writes per panel address from the flags of the marked units and passes them
// all to the host in one call. The values are read now rather than when the unit was marked, so
// several marks before the timer fires result in one write with the latest state.
void QuibManager::sendPendingParameterWrites()
{
    if (m_pendingWrites.none())
        return;
    unsigned int const n = outputsPerTrunk();
    // baseName drops the folder and everything from the first dot on, so "tour.final.abc" gives
    // "tour".
    QString const projectName = QFileInfo(m_host.currentProjectPath()).baseName();
    QuibManagerHost::ParameterWritesByPanel writes;
    for (std::size_t const panelId : make_bitvector_range(m_pendingWrites)) {
        auto const found = m_entries.find(unsigned(panelId));
        if (found == m_entries.end())
            continue;
        Archive::ConstObjectPtr<Panel> const panel = storedPanel(unsigned(panelId));
        if (!panel)
            continue;
        Entry& entry = found->second;
        PanelInterface const interface = panel->interface();
        // Trunk and index are taken from the stored panel, not from the position remembered in the
        // entry.
        unsigned int const trunk = trunkOf(interface.output);
        if (entry.pending & TrunkAndLoads) {
            QuibManagerHost::ParameterWrites& list = writes[panel->address()];
            list.emplace_back(PID(trunkIndexId, 0), oneByte(trunk));
            // The first argument is the output in the whole system, the second its place in the
            // trunk: with four outputs per trunk, trunk 2 sends outputs 8 to 11 as indexes 0 to 3.
            for (unsigned int i = 0; i < n; ++i)
                sendLoadWrite(i + trunk * n, i, list);
        }
        if (entry.pending & PortAndCount) {
            QByteArray bytes;
            bytes.append(char(interface.quibIndex));
            bytes.append(char(quint8(m_topology.getQuibCountOnInterface(interface.output))));
            writes[panel->address()].emplace_back(PID(portAndCountId, 0), bytes);
        }
        if (entry.pending & ProjectName)
            writes[panel->address()].emplace_back(PID(projectNameId, 0), latin1WithTerminator(projectName));
        if (entry.pending & Settings)
            sendConfigurationParameters(*panel, configuredProperties(QuibPosition{trunk, interface.quibIndex}), writes);
        entry.pending = 0;
    }
    m_pendingWrites.reset();
    if (!writes.empty())
        m_host.setPanelParameters(writes, false);
}

// Converts a load fraction to whole percent, cutting off decimals: 0.5 is sent as 50, and 1.2 on
// an output not reported as overloaded is held at 100. An overloaded output sends the special
// value instead of a percentage.
void QuibManager::sendLoadWrite(unsigned long output, unsigned long index,
                                QuibManagerHost::ParameterWrites& writes) const
{
    unsigned int const outputIndex = unsigned(output);
    quint8 value = overloaded;
    if (!m_loads.isOutputOverloaded(outputIndex))
        value = quint8(std::clamp(int(m_loads.getOutputLoad(outputIndex) * 100), 0, 100));
    writes.emplace_back(PID(outputLoadId, quint16(index)), oneByte(value));
}

// Sends the whole set of settings even if just one differs, as the Settings flag does not say
// which one changed.
void QuibManager::sendConfigurationParameters(Panel const& panel, QuibProperties const& properties,
                                              QuibManagerHost::ParameterWritesByPanel& writes) const
{
    QuibManagerHost::ParameterWrites& list = writes[panel.address()];
    list.emplace_back(PID(nameId, 0), latin1WithTerminator(properties.name));
    list.emplace_back(PID(screenBrightnessId, 0), oneByte(properties.screenBrightness));
    list.emplace_back(PID(showIdTimeoutId, 0), oneByte(properties.showIdTimeout));
    list.emplace_back(PID(blackoutTimeoutId, 0), oneByte(properties.blackoutTimeout));
    list.emplace_back(PID(ledBlackoutLinkedId, 0), oneByte(properties.ledBlackoutLinked ? 1 : 0));
}

// Notes per unit which outputs of its trunk have a new load. With four outputs per trunk, a unit
// on trunk 2 looks at bits 8 to 11 and remembers them as 0 to 3. Only the places are kept, not the
// loads.
void QuibManager::onNetworkLoadChange(bitvector const& outputs)
{
    unsigned int const n = outputsPerTrunk();
    bool any = false;
    for (auto& [panelId, entry] : m_entries) {
        Q_UNUSED(panelId)
        for (unsigned int i = 0; i < n; ++i) {
            if (!Gorvik::safeBitvectorTest(outputs, i + entry.position.trunk * n))
                continue;
            Gorvik::safeBitvectorSet(entry.changedLoads, i, true);
            any = true;
        }
    }
    // Since a running timer is not restarted, loads that change all the time still go out after
    // the delay instead of being put off again and again.
    if (any)
        startUnlessRunning(m_loadTimer);
}

// Reads each load at the moment of sending, so an output that changed several times during the
// delay is written once, with its current value.
void QuibManager::sendPendingLoadsWrites()
{
    unsigned int const n = outputsPerTrunk();
    QuibManagerHost::ParameterWritesByPanel writes;
    for (auto& [panelId, entry] : m_entries) {
        if (entry.changedLoads.none())
            continue;
        if (Archive::ConstObjectPtr<Panel> const panel = storedPanel(panelId)) {
            QuibManagerHost::ParameterWrites& list = writes[panel->address()];
            for (std::size_t const i : make_bitvector_range(entry.changedLoads))
                sendLoadWrite(i + entry.position.trunk * n, i, list);
        }
        // Reset even when the panel is no longer stored, so the marks do not linger.
        entry.changedLoads.reset();
    }
    if (!writes.empty())
        m_host.setPanelParameters(writes, false);
}

// Marks the units on the given trunks for a new count but starts no timer. The result tells the
// caller whether any unit was marked.
bool QuibManager::onTrunkChange(bitvector const& trunks)
{
    bool any = false;
    for (auto& [panelId, entry] : m_entries) {
        if (!Gorvik::safeBitvectorTest(trunks, entry.position.trunk))
            continue;
        markPending(panelId, entry, PortAndCount);
        any = true;
    }
    return any;
}

// Removes the stored link states of units that are gone, in an edit that runs from the event loop.
void QuibManager::clearLinkStates()
{
    if (m_pendingLinkClears.empty())
        return;
    QTimer::singleShot(0, this, [this] {
        // Several calls before the event loop turns leave several shots behind. The first one
        // handles the whole list; the others, and one that fires after the project was closed,
        // find it empty.
        if (m_pendingLinkClears.empty())
            return;
        unsigned int const n = outputsPerTrunk();
        Archive::doEdit(
            [this, n] {
                Archive::ObjectPtr<PanelNetworkState> const state = Archive::getMod(Halcyte::panelNetworkStateTag);
                if (!state)
                    return false;
                for (PanelInterface const& unit : m_pendingLinkClears) {
                    unsigned int const trunk = trunkOf(unit.output);
                    // Clears all outputs of the unit's trunk, but only under the unit's own index,
                    // so the links of other units on that trunk stay.
                    for (unsigned int i = 0; i < n; ++i)
                        state->clearLink(PanelInterface(trunk * n + i, unit.quibIndex));
                }
                return true;
            },
            {}, {}, Archive::CurrentDatabase);
        m_pendingLinkClears.clear();
    });
}

// Reports the units as no longer in use, then drops all entries and queues and stops the timers,
// so that nothing collected for this project is sent or stored in the next one.
void QuibManager::onProjectClosed()
{
    // Walks the stored panels rather than the entries, so units that have no entry yet are
    // released as well. The project's database must still be the current one when this runs.
    Archive::TypedObjectIterator<Panel> it = Archive::getIterator(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next()) {
        if (isUnit(*it))
            m_host.setQuibInUse(it->address(), false);
    }
    m_entries.clear();
    m_unitsToAdd.clear();
    m_fixturesToRemove.clear();
    m_pendingLinkStates.clear();
    m_pendingLinkClears.clear();
    m_pendingConfiguration.clear();
    m_pendingWrites.reset();
    m_addRemoveTimer->stop();
    m_parameterTimer->stop();
    m_loadTimer->stop();
    m_configurationTimer->stop();
}
