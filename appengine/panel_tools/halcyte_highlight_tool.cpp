/*
 * Shows colours, highlights and numbers on discovered panels while the add-online-fixture task
 * state is active. The public calls rebuild a wanted state per node address, then a send function
 * compares it with the earlier state and queues the differences. Queued writes leave through
 * setPanelParameters, at once or, under a Batch, together when the lock is released. The wanted
 * state is kept even while sending is not allowed, so leaving blind mode and the periodic refresh
 * can send it again in full. Hue caches keyed by string or panel id keep colours stable from one
 * call to the next.
 */
#include "halcyte_highlight_tool.h"

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_state.h>
#include <appengine/parts/panel_osd_controller.h>
#include <appengine/topology/panel_parameter_writer.h>
#include <appengine/state_machine.h>

#include <commands/operations/fixture_template_operations.h>

#include <appengine/topology/panel_topology.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/array_change.h>
#include <archive/object_access.h>

#include <gorvik_core/software_version.h>
#include <gorvik_gui/dpi.h>

#include <QAction>
#include <QCoreApplication>
#include <QState>

namespace {

namespace HighlightToolDetail {

// Panels from this firmware on take the newer test-pattern mode.
constexpr SoftwareVersion newerFirmware(2, 1, 0, SoftwareVersion::Beta | 6);
constexpr char patternOff = 0;
constexpr char patternOnOlder = 2;
constexpr char patternOnNewer = 6;
// Used for all three gains, so a highlight is neutral grey at about three quarters of full output
// (192 of 255).
constexpr int highlightGrey = 0xC0;

// One byte per channel in the order red, green, blue; pure red becomes FF 00 00.
QByteArray gainBytes(QColor const& colour)
{
    QByteArray bytes(3, 0);
    bytes[0] = char(colour.red());
    bytes[1] = char(colour.green());
    bytes[2] = char(colour.blue());
    return bytes;
}

// High byte first: 300 is 0x012C and becomes 01 2C. Bits above the lowest 16 are dropped.
QByteArray bigEndian16(unsigned int value)
{
    QByteArray bytes(2, 0);
    bytes[0] = char((value >> 8) & 0xFF);
    bytes[1] = char(value & 0xFF);
    return bytes;
}

// Walks two key-ordered containers together and hands each key that only
// the first holds to `removed`, each that only the second holds to `added`
// and each that both hold with a different value to `changed`, in that
// order of kinds and each kind in key order.
template <class Container, class Key, class Removed, class Added, class Changed>
void splitChanges(Container const& before, Container const& after, Key key, Removed removed, Added added,
                  Changed changed)
{
    // The matches are collected first, because the callbacks must run grouped by kind while the
    // walk meets the kinds mixed. The iterators point into both containers, so a callback must not
    // change either of them.
    std::vector<typename Container::const_iterator> removedItems, addedItems, changedItems;
    auto b = before.begin();
    auto a = after.begin();
    while (b != before.end() || a != after.end()) {
        // With keys 1, 2 before and 2, 3 after, 1 is smaller and counts as removed, 2 is in both
        // and is compared by value, and 3 is left over and counts as added. This relies on both
        // containers being sorted by the same key.
        if (a == after.end() || (b != before.end() && key(*b) < key(*a))) {
            removedItems.push_back(b++);
        } else if (b == before.end() || key(*a) < key(*b)) {
            addedItems.push_back(a++);
        } else {
            if (!(*a == *b))
                changedItems.push_back(a);
            ++a;
            ++b;
        }
    }
    for (auto it : removedItems)
        removed(*it);
    for (auto it : addedItems)
        added(*it);
    for (auto it : changedItems)
        changed(*it);
}

// Key reader for the address-keyed maps; setKey does the same job for address sets, where the
// element is its own key.
template <class Value>
NodeAddress mapKey(std::pair<NodeAddress const, Value> const& entry)
{
    return entry.first;
}

NodeAddress setKey(NodeAddress const& address)
{
    return address;
}

// Hue i of n, at full saturation and value.
QColor nthHue(std::size_t i, std::size_t n)
{
    // The hue stays below 1.0 as long as i is below n, so the last colour does not wrap round to
    // the red of the first. Hue 1 of 4 is 0.25, a quarter of the way round the circle. Callers
    // loop with i below n, so n is not zero here.
    return QColor::fromHsvF(double(i) / double(n), 1.0, 1.0, 1.0);
}

} // namespace HighlightToolDetail

} // namespace

// Holds the tool's scope lock for one operation, so that its writes leave as one batch.
class HalcyteHighlightTool::Batch
{
public:
    // Writes queued during the Batch's life stay in m_pendingWrites, since setPanelParameters
    // returns early while m_locked is set.
    explicit Batch(HalcyteHighlightTool& tool)
        : m_tool(tool)
    {
        m_tool.lock();
    }
    // Releasing in the destructor also covers the early returns in showStringOrdering and
    // setBlindModeEnabled.
    ~Batch() { m_tool.unlock(); }
    // A copy would release the lock a second time, so copying is ruled out.
    Batch(Batch const&) = delete;
    Batch& operator=(Batch const&) = delete;

private:
    HalcyteHighlightTool& m_tool;
};

// Without an add-online-fixture state to follow, the tool still offers its blind mode action but
// never becomes active, so canSend stays false and nothing is queued.
HalcyteHighlightTool::HalcyteHighlightTool(StateMachine& stateMachine, PanelOsdController& osdController,
                                           PanelTopology& topology, PanelParameterWriter& writer, QObject* parent)
    : QObject(parent)
    , m_stateMachine(stateMachine)
    , m_osdController(osdController)
    , m_topology(topology)
    , m_writer(writer)
{
    m_blindModeAction = new QAction(this);
    m_blindModeAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/blind_mode_22x22.png")}));
    m_blindModeAction->setCheckable(true);
    connect(m_blindModeAction, &QAction::toggled, this, &HalcyteHighlightTool::setBlindModeEnabled);
    HalcyteActions::blindMode = m_blindModeAction;

    if (m_stateMachine.addOnlineFixtureState) {
        // A child of the parallel task state is entered and left with it.
        auto* const follower = new QState(m_stateMachine.addOnlineFixtureState);
        // The follower is owned by the task state, not by this tool. With this tool as the
        // receiver, Qt drops both connections when the tool is destroyed.
        connect(follower, &QState::entered, this, &HalcyteHighlightTool::enteredAddOnlineFixtureState);
        connect(follower, &QState::exited, this, &HalcyteHighlightTool::exitedAddOnlineFixtureState);
    }

    // This sets only the period; the timer runs from entering the task state until leaving it.
    m_refreshTimer.setInterval(refreshIntervalMs);
    connect(&m_refreshTimer, &QTimer::timeout, this, &HalcyteHighlightTool::refresh);
    retranslate();
}

HalcyteHighlightTool::~HalcyteHighlightTool()
{
    // The action is a child of this object and dies with it, so the shared pointer must not
    // outlive it. The comparison leaves the pointer alone if another action has been put there
    // since.
    if (HalcyteActions::blindMode == m_blindModeAction)
        HalcyteActions::blindMode = nullptr;
}

void HalcyteHighlightTool::retranslate()
{
    m_blindModeAction->setText(QCoreApplication::translate("HighlightTool", "Blind mode"));
}

void HalcyteHighlightTool::locked()
{
    m_locked = true;
}

void HalcyteHighlightTool::unlocked()
{
    // The flag must drop first, or setPanelParameters would return at once and the batch would
    // stay queued.
    m_locked = false;
    setPanelParameters();
}

// Guards the queueing of changes, not the flush: writes already queued still leave after the tool
// turns blind. Callers update their stored state whatever this returns.
bool HalcyteHighlightTool::canSend() const
{
    return m_active && !m_blind;
}

// Because emplace does not overwrite, order matters inside a Batch: an off followed by an on for
// the same panel would send the off. Colours and highlights share the test-pattern parameters, so
// for any one panel only one of the two should queue them.
void HalcyteHighlightTool::queueWrite(NodeAddress address, quint16 pidId, QByteArray const& value)
{
    // The first value queued for a parameter wins until the batch leaves.
    m_pendingWrites[address].emplace(PID(pidId, 0), value);
}

// The pattern value depends on the panel's firmware, as recorded by onPanelArrayChange. An address
// not recorded there gets the older value.
void HalcyteHighlightTool::queuePatternOn(NodeAddress address, QColor const& colour)
{
    bool const newer = m_newerFirmwarePanels.count(address) != 0;
    char const pattern = newer ? HighlightToolDetail::patternOnNewer : HighlightToolDetail::patternOnOlder;
    queueWrite(address, ToskelProtocol::PID_TEST_PATTERN, QByteArray(1, pattern));
    queueWrite(address, ToskelProtocol::PID_TEST_PATTERN_GAIN, HighlightToolDetail::gainBytes(colour));
}

// Besides switching the pattern off, this puts the three gains back to FF, so no tint from a
// colour or highlight stays behind.
void HalcyteHighlightTool::queuePatternOff(NodeAddress address)
{
    queueWrite(address, ToskelProtocol::PID_TEST_PATTERN, QByteArray(1, HighlightToolDetail::patternOff));
    queueWrite(address, ToskelProtocol::PID_TEST_PATTERN_GAIN, QByteArray(3, char(0xFF)));
}

void HalcyteHighlightTool::setPanelParameters()
{
    // Under a lock the writes simply wait; unlocked() calls this again.
    if (m_locked || m_pendingWrites.empty())
        return;
    PanelParameterWriter::ParameterWritesByPanel writes;
    for (auto const& panel : m_pendingWrites) {
        PanelParameterWriter::ParameterWrites& list = writes[panel.first];
        for (auto const& write : panel.second)
            list.emplace_back(write.first, write.second);
    }
    // The queue is emptied before the writer is called, so the next queued value for a parameter
    // starts a new batch instead of losing to one already handed over.
    m_pendingWrites.clear();
    m_writer.setPanelParameters(writes, true);
}

// An empty `before` makes every colour count as added, which resends it in full; an empty `after`
// switches the colours off. m_highlightedPanels must already be up to date, as it decides which
// panels are skipped.
void HalcyteHighlightTool::sendColourChanges(ColourMap const& before, ColourMap const& after)
{
    if (!canSend())
        return;
    // A highlight shows on top of the colour, so highlighted panels keep it.
    auto const visible = [this](NodeAddress address) { return m_highlightedPanels.count(address) == 0; };
    HighlightToolDetail::splitChanges(
        before, after, HighlightToolDetail::mapKey<QColor>,
        [&](auto const& entry) {
            if (visible(entry.first))
                queuePatternOff(entry.first);
        },
        [&](auto const& entry) {
            if (visible(entry.first))
                queuePatternOn(entry.first, entry.second);
        },
        [&](auto const& entry) {
            // The pattern is already on for a panel that had a colour before, so new gains are
            // enough.
            if (visible(entry.first))
                queueWrite(entry.first, ToskelProtocol::PID_TEST_PATTERN_GAIN,
                           HighlightToolDetail::gainBytes(entry.second));
        });
    setPanelParameters();
}

// Uses the current m_panelColours as what lies beneath, so colours have to be updated before
// highlights are removed.
void HalcyteHighlightTool::sendHighlightChanges(AddressSet const& before, AddressSet const& after)
{
    sendHighlightChangesOver(before, after, m_panelColours);
}

// `colours` is what a panel falls back to when its highlight ends. Passing an empty map turns such
// panels off whatever colour is stored for them.
void HalcyteHighlightTool::sendHighlightChangesOver(AddressSet const& before, AddressSet const& after,
                                                   ColourMap const& colours)
{
    if (!canSend())
        return;
    HighlightToolDetail::splitChanges(
        before, after, HighlightToolDetail::setKey,
        [&](NodeAddress address) {
            // The highlight left the pattern on, so a panel with a colour only needs its gains
            // back: FF 00 00 for a red one. This also brings out a colour that changed while the
            // highlight covered it.
            auto const colour = colours.find(address);
            if (colour != colours.end())
                queueWrite(address, ToskelProtocol::PID_TEST_PATTERN_GAIN,
                           HighlightToolDetail::gainBytes(colour->second));
            else
                queuePatternOff(address);
        },
        [&](NodeAddress address) {
            // A highlight switches the pattern on itself, since the panel may have had no colour.
            // The third callback below stays empty because two equal addresses have no other value
            // that could differ.
            int const grey = HighlightToolDetail::highlightGrey;
            queuePatternOn(address, QColor(grey, grey, grey));
        },
        [](NodeAddress) {});
    setPanelParameters();
}

// A code goes out as three bytes, the 16-bit code and then the code length: code 5 with length 3
// is 00 05 03. A panel that loses its code gets code 0 with the current length.
void HalcyteHighlightTool::sendStringCodeChanges(NumberMap const& before, NumberMap const& after)
{
    if (!canSend())
        return;
    char const length = char(m_topology.stringCodeLength() & 0xFF);
    auto const code = [length](quint16 value) {
        QByteArray bytes = HighlightToolDetail::bigEndian16(value);
        bytes.append(length);
        return bytes;
    };
    auto const write = [&](auto const& entry) {
        queueWrite(entry.first, ToskelProtocol::PID_ACCELERATED_ASSOCIATION_CHAIN, code(entry.second));
    };
    HighlightToolDetail::splitChanges(
        before, after, HighlightToolDetail::mapKey<quint16>,
        [&](auto const& entry) { queueWrite(entry.first, ToskelProtocol::PID_ACCELERATED_ASSOCIATION_CHAIN, code(0)); },
        write, write);
    setPanelParameters();
}

// The stored index counts from 0 but is sent plus one, because 0 on the wire means no index. The
// first panel is sent as 00 01 and a removed one as 00 00.
void HalcyteHighlightTool::sendPanelIndexChanges(NumberMap const& before, NumberMap const& after)
{
    if (!canSend())
        return;
    auto const write = [&](auto const& entry) {
        queueWrite(entry.first, ToskelProtocol::PID_ACCELERATED_ASSOCIATION_PANEL,
                   HighlightToolDetail::bigEndian16(entry.second + 1u));
    };
    HighlightToolDetail::splitChanges(
        before, after, HighlightToolDetail::mapKey<quint16>,
        [&](auto const& entry) {
            queueWrite(entry.first, ToskelProtocol::PID_ACCELERATED_ASSOCIATION_PANEL,
                       HighlightToolDetail::bigEndian16(0));
        },
        write, write);
    setPanelParameters();
}

// Only updates m_panelColours; the caller sends the difference. With `gradient` the brightness
// falls along the string so that its direction can be seen, while hue and saturation stay those of
// `colour`.
void HalcyteHighlightTool::colourisePanels(QList<PanelStringItem> const& items, QColor const& colour, bool gradient)
{
    int const count = items.size();
    // Brightness runs from 1.0 down to 0.1: ten panels give a step of 0.1. A single panel gets
    // step 0, which avoids dividing by zero. Skipped panels are in the count but use no step, so
    // with two of ten skipped the last one ends at 0.3.
    double const step = count > 1 ? 0.9 / double(count - 1) : 0.0;
    double value = 1.0;
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker = Archive::get(Halcyte::fixtureUsageTag);
    for (PanelStringItem const& item : items) {
        if (!item.supported())
            continue;
        if (tracker) {
            unsigned int const fixtureId = tracker->fixtureIdForNodeAddress(item.address());
            if (fixtureId != none) {
                Archive::ConstObjectPtr<Fixture> const fixture =
                    Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase);
                Archive::ConstObjectPtr<FixtureTemplate> fixtureTemplate;
                if (fixture)
                    fixtureTemplate = Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId(),
                                                   Archive::CurrentDatabase);
                // A panel whose address belongs to a fixture with a matching template is left
                // uncoloured. If the fixture or its template can't be found, or the keys differ,
                // the panel is coloured like an unused one.
                if (fixtureTemplate && fixtureTemplate->key() == item.key())
                    continue;
            }
        }
        if (gradient) {
            m_panelColours[item.address()] = QColor::fromHsvF(colour.hueF(), colour.saturationF(), value, 1.0);
            value -= step;
        } else {
            m_panelColours[item.address()] = colour;
        }
    }
}

void HalcyteHighlightTool::colourisePanel(unsigned int panelId, QColor const& colour)
{
    Archive::ConstObjectPtr<Panel> const panel =
        Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase);
    // The id may come from a cache and its panel may be gone from the database by now.
    if (panel)
        m_panelColours[panel->address()] = colour;
}

void HalcyteHighlightTool::colouriseOutputs(std::map<PanelInterface, QColor> const& colours)
{
    m_outputColours = colours;
    // Starting from an empty map makes panels that are no longer reached show up as removed, so
    // sendColourChanges switches them off.
    ColourMap const before = std::exchange(m_panelColours, {});
    for (auto const& output : m_outputColours) {
        for (PanelString const& string : m_topology.discoveredStrings(output.first, true))
            colourisePanels(string.panels(), output.second, false);
    }
    sendColourChanges(before, m_panelColours);
}

void HalcyteHighlightTool::colouriseStrings(PanelInterface const& interface, bool includeSubdevices)
{
    // getStringColour falls back on the output colours, so they must go once strings have hues of
    // their own.
    m_outputColours.clear();
    // m_stringColourFlag is 2 for no cache, 1 for a cache with subdevices and 0 for one without. A
    // cache made with subdevices is reused for the same interface and flag, but asking for it
    // without subdevices builds a new one.
    bool const differs = interface != m_stringColourInterface;
    // The cache keeps its hues while it was made for the same strings.
    bool const recompute = (m_stringColourFlag == 2 && differs)
        || (m_stringColourFlag == 1 && includeSubdevices && differs) || (m_stringColourFlag == 1 && !includeSubdevices)
        || (m_stringColourFlag == 0 && includeSubdevices) || (m_stringColourFlag == 0 && !includeSubdevices && differs);
    if (recompute)
        cacheStringColours(interface, includeSubdevices);
    else
        clearAssociatedStringColours();
    ColourMap const before = std::exchange(m_panelColours, {});
    for (auto const& string : m_stringColours)
        colourisePanels(m_topology.discoveredString(string.first).panels(), string.second, true);
    sendColourChanges(before, m_panelColours);
}

void HalcyteHighlightTool::cacheStringColours(PanelInterface const& interface, bool includeSubdevices)
{
    m_stringColours.clear();
    m_stringColourFlag = includeSubdevices ? 1 : 0;
    m_stringColourInterface = interface;
    QList<PanelString> strings = m_topology.discoveredStrings(interface, includeSubdevices);
    // Associated strings are dropped before the hues are dealt out, so the remaining ones spread
    // over the full circle: three strings get 0, 1/3 and 2/3.
    strings.erase(std::remove_if(strings.begin(), strings.end(),
                                 [](PanelString const& string) { return string.isAssociated(); }),
                  strings.end());
    std::size_t const count = std::size_t(strings.size());
    for (std::size_t i = 0; i < count; ++i) {
        PanelString const& string = strings[int(i)];
        QColor const colour = HighlightToolDetail::nthHue(i, count);
        m_stringColours[string.id()] = colour;
        // Strings behind a root node take the colour of the string that holds the node, so they
        // read as one group.
        cacheSubfixtureColours(string.rootNodes(), colour, m_stringColours);
    }
}

// Run when the cache is reused. Erasing the newly associated strings, rather than dealing out hues
// again, keeps the colour of the others unchanged while the user works through them.
void HalcyteHighlightTool::clearAssociatedStringColours()
{
    for (PanelString const& string : m_topology.discoveredStrings(m_stringColourInterface, m_stringColourFlag == 1)) {
        if (string.isAssociated())
            m_stringColours.erase(string.id());
    }
}

void HalcyteHighlightTool::cacheSubfixtureColours(unsigned int rootPanelId, QColor const& colour,
                                                  std::map<unsigned int, QColor>& colours) const
{
    for (unsigned int stringId : m_topology.getSubfixtureStringIds(rootPanelId))
        colours[stringId] = colour;
}

void HalcyteHighlightTool::cacheSubfixtureColours(QList<unsigned int> const& rootPanelIds, QColor const& colour,
                                                  std::map<unsigned int, QColor>& colours) const
{
    for (unsigned int rootPanelId : rootPanelIds)
        cacheSubfixtureColours(rootPanelId, colour, colours);
}

void HalcyteHighlightTool::colouriseRootNodes(unsigned int stringId)
{
    // The hues are dealt out again only for another string or after clearRootNodeColours, but the
    // panel colours are rebuilt on every call.
    if (stringId != m_rootNodeColourString)
        cacheRootNodeColours(stringId);
    ColourMap const before = std::exchange(m_panelColours, {});
    for (auto const& rootNode : m_rootNodeColours)
        colourisePanel(rootNode.first, rootNode.second);
    sendColourChanges(before, m_panelColours);
}

void HalcyteHighlightTool::cacheRootNodeColours(unsigned int stringId)
{
    m_rootNodeColours.clear();
    m_rootNodeColourString = stringId;
    std::vector<unsigned int> rootNodes;
    PanelString const string = m_topology.discoveredString(stringId);
    // Root nodes without subfixtures are filtered out first, so the hues are spread only over
    // those that get one.
    for (unsigned int panelId : string.rootNodes()) {
        if (m_topology.subfixtureCountForRootNode(panelId) != 0)
            rootNodes.push_back(panelId);
    }
    for (std::size_t i = 0; i < rootNodes.size(); ++i)
        m_rootNodeColours[rootNodes[i]] = HighlightToolDetail::nthHue(i, rootNodes.size());
}

void HalcyteHighlightTool::colouriseRootNodePorts(unsigned int rootPanelId)
{
    if (rootPanelId != m_portColourRoot)
        cacheRootNodePortColours(rootPanelId);
    ColourMap const before = std::exchange(m_panelColours, {});
    for (auto const& port : m_portColours)
        colourisePanels(m_topology.discoveredString(port.first).panels(), port.second, false);
    sendColourChanges(before, m_panelColours);
}

void HalcyteHighlightTool::cacheRootNodePortColours(unsigned int rootPanelId)
{
    m_portColours.clear();
    // Set before the early returns, so a root without a panel or template leaves an empty cache
    // that is kept until another root is asked for or the cache is cleared.
    m_portColourRoot = rootPanelId;
    Archive::ConstObjectPtr<Panel> const panel =
        Archive::get(Halcyte::PANEL_ARRAY_ID, rootPanelId, Archive::CurrentDatabase);
    if (!panel)
        return;
    FixtureTemplate const* const fixtureTemplate = HalcyteOperations::getFixtureTemplate(panel->templateKey(), nullptr);
    if (!fixtureTemplate)
        return;
    quint16 const portCount = fixtureTemplate->portCount();
    // The hue follows the port number, not the number of ports in use. Port 2 of 4 gets hue 0.5
    // even when port 1 has no string, so colours don't shift as strings appear.
    for (quint16 port = 0; port < portCount; ++port) {
        unsigned int const stringId =
            m_topology.getSubfixtureStringId(rootPanelId, (unsigned char)port, (unsigned char)portCount);
        if (stringId != none)
            m_portColours[stringId] = HighlightToolDetail::nthHue(port, portCount);
    }
}

void HalcyteHighlightTool::colouriseString(unsigned int stringId, QColor const& colour)
{
    // A copy, not an exchange as elsewhere: this string is coloured on top of what is already
    // shown.
    ColourMap const before = m_panelColours;
    colourisePanels(m_topology.discoveredString(stringId).panels(), colour, true);
    sendColourChanges(before, m_panelColours);
}

// The string's own hue comes first, then the colour of its output, looked up with 0 as the second
// part of the interface. Red is the answer when neither is stored.
QColor HalcyteHighlightTool::getStringColour(unsigned int stringId) const
{
    auto const stringColour = m_stringColours.find(stringId);
    if (stringColour != m_stringColours.end())
        return stringColour->second;
    auto const outputColour = m_outputColours.find(PanelInterface(m_topology.discoveredString(stringId).output(), 0));
    if (outputColour != m_outputColours.end())
        return outputColour->second;
    return QColor(Qt::red);
}

QColor HalcyteHighlightTool::getRootNodeColour(unsigned int rootPanelId) const
{
    auto const found = m_rootNodeColours.find(rootPanelId);
    // An unknown id gives an invalid QColor, which a caller can tell apart with isValid().
    return found != m_rootNodeColours.end() ? found->second : QColor();
}

QColor HalcyteHighlightTool::getRootNodePortColour(unsigned int stringId) const
{
    auto const found = m_portColours.find(stringId);
    return found != m_portColours.end() ? found->second : QColor();
}

void HalcyteHighlightTool::clearOutputColours()
{
    m_outputColours.clear();
}

// Forgets the cache without writing to panels, which keep their colours until the next colourising
// call or clear(). Flag 2 with the no-output interface makes the next call for a real interface
// deal out new hues.
void HalcyteHighlightTool::clearStringColours()
{
    m_stringColours.clear();
    m_stringColourInterface = PanelInterface(PanelInterface::noOutput, 0);
    m_stringColourFlag = 2;
}

void HalcyteHighlightTool::clearRootNodeColours()
{
    m_rootNodeColours.clear();
    m_rootNodeColourString = none;
}

void HalcyteHighlightTool::clearRootNodePortColours()
{
    m_portColours.clear();
    m_portColourRoot = none;
}

void HalcyteHighlightTool::highlightString(unsigned int stringId)
{
    // The new highlight replaces the old one, and `none` just removes it. Panels in both sets are
    // not written again.
    AddressSet const before = std::exchange(m_highlightedPanels, {});
    if (stringId != none) {
        PanelString const string = m_topology.discoveredString(stringId);
        for (PanelStringItem const& item : string.panels())
            m_highlightedPanels.insert(item.address());
    }
    sendHighlightChanges(before, m_highlightedPanels);
}

void HalcyteHighlightTool::highlightRootNode(unsigned int panelId)
{
    AddressSet const before = std::exchange(m_highlightedPanels, {});
    if (panelId != none) {
        Archive::ConstObjectPtr<Panel> const panel =
            Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase);
        if (panel)
            m_highlightedPanels.insert(panel->address());
    }
    sendHighlightChanges(before, m_highlightedPanels);
}

void HalcyteHighlightTool::highlightPanel(NodeAddress const& address)
{
    AddressSet const before = std::exchange(m_highlightedPanels, {});
    // Address 0 stands for no panel, so passing it clears the highlight.
    if (address != 0)
        m_highlightedPanels.insert(address);
    sendHighlightChanges(before, m_highlightedPanels);
}

void HalcyteHighlightTool::numberiseStrings(bool reset)
{
    // Read before getStringCodes, as that call may change the length that is compared afterwards.
    unsigned int const lengthBefore = m_topology.stringCodeLength();
    std::map<unsigned int, quint16> const codes = m_topology.getStringCodes(reset).codeByString;
    // A new code length changes what every panel shows, so every code goes again.
    NumberMap const before =
        m_topology.stringCodeLength() == lengthBefore ? std::exchange(m_stringCodes, {}) : NumberMap();
    // Needed for the case where the length changed, since the old codes were then not moved out
    // above.
    m_stringCodes.clear();
    for (auto const& code : codes) {
        PanelString const string = m_topology.discoveredString(code.first);
        QList<PanelStringItem> const& items = string.panels();
        // The code goes to the first panel that can show it.
        auto const first = std::find_if(items.begin(), items.end(),
                                        [](PanelStringItem const& item) { return item.supported(); });
        if (first != items.end())
            m_stringCodes[first->address()] = code.second;
    }
    sendStringCodeChanges(before, m_stringCodes);
}

// Panels show either string codes or the order within one string, so one is taken down as the
// other goes up. The Batch makes both leave together.
void HalcyteHighlightTool::showStringOrdering(unsigned int stringId)
{
    Batch const batch(*this);
    m_orderedString = stringId;
    if (stringId == none) {
        // Must be sent before m_panelIndices is cleared, or there would be nothing left to compare
        // and the panels would keep their numbers.
        sendPanelIndexChanges(m_panelIndices, {});
        m_panelIndices.clear();
        sendStringCodeChanges({}, m_stringCodes);
        return;
    }
    sendStringCodeChanges(m_stringCodes, {});
    NumberMap const before = std::exchange(m_panelIndices, {});
    quint16 index = 0;
    PanelString const string = m_topology.discoveredString(stringId);
    for (PanelStringItem const& item : string.panels()) {
        // Unsupported panels don't use up a number: with the second of three unsupported, the
        // others get 0 and 1 and are sent as 1 and 2.
        if (item.supported())
            m_panelIndices[item.address()] = index++;
    }
    sendPanelIndexChanges(before, m_panelIndices);
}

void HalcyteHighlightTool::setBlindModeEnabled(bool on)
{
    if (on == m_blind)
        return;
    Batch const batch(*this);
    if (on) {
        // These sends must come before m_blind is set, because canSend would refuse them
        // afterwards. The stored maps are left untouched, which is what allows everything to be
        // restored later.
        sendColourChanges(m_panelColours, {});
        // The colours are going off too, so every highlight goes fully off.
        sendHighlightChangesOver(m_highlightedPanels, {}, {});
        sendStringCodeChanges(m_stringCodes, {});
        sendPanelIndexChanges(m_panelIndices, {});
        m_blind = true;
        return;
    }
    // Cleared first so that canSend lets the following sends through. Comparing with empty maps
    // then sends the full state, as the panels were blanked.
    m_blind = false;
    sendColourChanges({}, m_panelColours);
    sendHighlightChanges({}, m_highlightedPanels);
    // Brings back whichever numbering was in use: the codes normally, the indices while a string's
    // order is shown.
    if (m_orderedString == none)
        sendStringCodeChanges({}, m_stringCodes);
    else
        sendPanelIndexChanges({}, m_panelIndices);
}

// Called by the timer. Each comparison starts from an empty map, so the whole state is sent again
// and not just what changed.
void HalcyteHighlightTool::refresh()
{
    if (m_blind)
        return;
    Batch const batch(*this);
    sendColourChanges({}, m_panelColours);
    sendHighlightChanges({}, m_highlightedPanels);
    if (m_orderedString == none)
        sendStringCodeChanges({}, m_stringCodes);
    else
        sendPanelIndexChanges({}, m_panelIndices);
}

// The caches go first, then each kind of state is sent as removed and only then emptied. In blind
// mode, or outside the task state, the sends do nothing and just the stored state is dropped.
void HalcyteHighlightTool::clear()
{
    Batch const batch(*this);
    m_outputColours.clear();
    m_stringColours.clear();
    m_rootNodeColours.clear();
    m_portColours.clear();
    m_stringColourInterface = PanelInterface(PanelInterface::noOutput, 0);
    m_stringColourFlag = 2;
    m_rootNodeColourString = none;
    m_portColourRoot = none;
    m_orderedString = none;
    // Colours go before highlights: highlighted panels are skipped here, and as m_panelColours is
    // empty by the time the highlights are removed, those panels are switched off instead of
    // returning to a colour.
    sendColourChanges(m_panelColours, {});
    m_panelColours.clear();
    sendHighlightChanges(m_highlightedPanels, {});
    m_highlightedPanels.clear();
    sendStringCodeChanges(m_stringCodes, {});
    m_stringCodes.clear();
    sendPanelIndexChanges(m_panelIndices, {});
    m_panelIndices.clear();
}

void HalcyteHighlightTool::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    // Keeps the address set that queuePatternOn consults. Erasing matters as well, since a panel
    // may come back with older firmware.
    auto const updateFirmware = [this](Panel const& panel) {
        if (panel.imageVersion().firmware >= HighlightToolDetail::newerFirmware)
            m_newerFirmwarePanels.insert(panel.address());
        else
            m_newerFirmwarePanels.erase(panel.address());
    };
    for (Archive::ConstObjectPtr<Panel> const& panel : change.added) {
        if (panel)
            updateFirmware(*panel);
    }
    for (Archive::ConstObjectPtr<Panel> const& panel : change.removed) {
        if (!panel)
            continue;
        // A removed panel is gone from the network: nothing is written to it again.
        forgetPanelAddress(panel->address());
        unsigned int const id = panel->getObjectId();
        // The string caches are keyed by string; the panel's string is known
        // while the topology still holds the panel.
        if (PanelTopology::Device const* const device = m_topology.device(id)) {
            m_stringColours.erase(device->stringId);
            m_portColours.erase(device->stringId);
        }
        m_rootNodeColours.erase(id);
    }
    for (auto const& panel : change.changed) {
        if (!panel.first || !panel.second)
            continue;
        // State is stored by address, so after a move the old address is dropped. Colours and
        // numbers are not carried over to the new one; they return when the state is next rebuilt.
        if (panel.first->address() != panel.second->address())
            forgetPanelAddress(panel.first->address());
        updateFirmware(*panel.second);
    }
}

// Only forgets and writes nothing. Dropping the pending writes matters when a lock is held, as the
// batch would otherwise still carry values for this address.
void HalcyteHighlightTool::forgetPanelAddress(NodeAddress address)
{
    m_newerFirmwarePanels.erase(address);
    m_panelColours.erase(address);
    m_highlightedPanels.erase(address);
    m_stringCodes.erase(address);
    m_panelIndices.erase(address);
    m_pendingWrites.erase(address);
}

void HalcyteHighlightTool::enteredAddOnlineFixtureState()
{
    // Must be set before numberiseStrings below, which could not send its codes otherwise.
    m_active = true;
    // Entering again without leaving keeps one connection.
    disconnect(m_topologyConnection);
    // Renumber once the topology has finished its own update.
    m_topologyConnection = connect(&m_topology, &PanelTopology::changed, this, [this] { numberiseStrings(false); },
                                   Qt::QueuedConnection);
    if (!m_blind)
        m_osdController.setOsdDisabledOnAllPanels();
    numberiseStrings(true);
    m_refreshTimer.start();
}

void HalcyteHighlightTool::exitedAddOnlineFixtureState()
{
    m_refreshTimer.stop();
    // Has to run while m_active is still true, or canSend would refuse the writes that switch the
    // panels off. The timer is stopped first and the topology connection is dropped before the
    // tool becomes inactive.
    clear();
    disconnect(m_topologyConnection);
    m_active = false;
}
