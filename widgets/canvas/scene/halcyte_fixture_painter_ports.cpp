// The fixture painter's root nodes: the current root node and port, whether
// a port is full, stepping between ports, the sub-device type and the filter
// of the add-fixture list, and adding sub-fixtures to an existing root node.

#include "halcyte_fixture_painter.h"

#include "canvas_archive_lookup.h"
#include "array_tool.h"
#include "canvas_fixture.h"

#include <appengine/halcyte_actions.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <commands/operations/fixture_template_operations.h>
#include <appengine/topology/fixture_topology.h>

#include <fixture_library/fixture_library.h>
#include <fixture_library/models/fixture_library_model.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>

#include <algorithm>
#include <set>

namespace {

// Returns noId both for noId itself and for a fixture that cannot be found, so callers can compare
// the result without a separate check.
unsigned int portsTemplateIdOf(unsigned int fixtureId)
{
    if (fixtureId == HalcyteFixturePainter::noId)
        return HalcyteFixturePainter::noId;
    Archive::ConstObjectPtr<Fixture> const fixture = CanvasArchiveLookup::fixture(fixtureId);
    return fixture ? fixture->templateId() : HalcyteFixturePainter::noId;
}

QString portsText(char const* text)
{
    return QCoreApplication::translate("QObject", text);
}

// Shows and enables the two port-stepping actions together. An action that has not been created
// yet is skipped.
void portsSetPortActions(bool shown)
{
    for (QAction* action : {HalcyteActions::selectPreviousRootNodePort, HalcyteActions::selectNextRootNodePort}) {
        if (!action)
            continue;
        action->setVisible(shown);
        action->setEnabled(shown);
    }
}

} // namespace

// A check function, if set, replaces the library lookup entirely. Otherwise the key counts as
// present when the model returns an index with a row, a column and an internal pointer; without a
// library or model the answer is false.
bool HalcyteFixturePainter::libraryHas(FixTemplateKey const& key) const
{
    if (m_libraryCheck)
        return m_libraryCheck(key);
    FixtureLibrary const* const library = FixtureLibrary::pInstance.get();
    FixtureLibraryModel const* const model = library ? library->model() : nullptr;
    if (!model)
        return false;
    QModelIndex const index = model->indexForKey(key, 0);
    return index.row() >= 0 && index.column() >= 0 && index.internalPointer();
}

// True if at least one supported type is in the library. An empty map gives false, which also
// keeps the port actions hidden for a root node without sub-devices.
bool HalcyteFixturePainter::validSubdeviceAvailable(std::map<FixTemplateKey, quint32> const& subDevices) const
{
    return std::any_of(subDevices.begin(), subDevices.end(),
                       [this](auto const& entry) { return libraryHas(entry.first); });
}

// Changes the root node and returns to no port, since a port number belongs to the old root node.
// The cached limits and sub-device types are left to the online and offline variants.
void HalcyteFixturePainter::setCurrentRootNodeId(unsigned int id)
{
    if (id == m_currentRootNode)
        return;
    m_currentRootNode = id;
    m_currentPort = noPort;
    m_chosenClass = id != noId ? static_cast<quint32>(FixtureClass::RootNode) : 0;
}

void HalcyteFixturePainter::setCurrentRootNodeIdOffline(unsigned int id)
{
    if (id == m_currentRootNode)
        return;
    setCurrentRootNodeId(id);
    // The cache fills m_supportedSubDevices, which the next line reads, so the order matters.
    cacheSupportedSubDevices(id);
    portsSetPortActions(id != noId && validSubdeviceAvailable(m_supportedSubDevices));
    refreshGhostLink();
}

// Stores the template id directly, without loading the port limits and sub-device types that the
// offline variant caches.
void HalcyteFixturePainter::setCurrentRootNodeIdOnline(unsigned int id)
{
    setCurrentRootNodeId(id);
    m_currentRootNodeTemplate = portsTemplateIdOf(id);
}

// States 1 and 2 go through the offline setter, so the cached types, actions and filter follow.
// During association just the root node fields are reset.
void HalcyteFixturePainter::dropCurrentRootNode()
{
    if (m_state == 1 || m_state == 2) {
        setCurrentRootNodeIdOffline(noId);
        return;
    }
    if (m_state == 3) {
        if (m_currentRootNode != noId) {
            m_currentRootNode = noId;
            m_currentPort = noPort;
            m_chosenClass = 0;
        }
        m_currentRootNodeTemplate = noId;
    }
}

// Loads the port limits and supported types of a root node. The work is keyed by template, so
// moving between two root nodes of the same template reuses what is cached.
void HalcyteFixturePainter::cacheSupportedSubDevices(unsigned int rootNodeId)
{
    unsigned int const templateId = portsTemplateIdOf(rootNodeId);
    if (templateId == m_currentRootNodeTemplate)
        return;
    m_currentRootNodeTemplate = templateId;
    m_supportedSubDevices.clear();
    Archive::ConstObjectPtr<FixtureTemplate> const rootTemplate =
        templateId != noId ? CanvasArchiveLookup::fixtureTemplate(templateId)
                           : Archive::ConstObjectPtr<FixtureTemplate>();
    // Without a root node template the map stays empty, while the limits keep their last values.
    if (rootTemplate && rootTemplate->fixtureClass() == FixtureClass::RootNode) {
        m_maxDevicesPerPort = rootTemplate->maximumDevicesPerPort();
        m_maxPixelsPerPort = rootTemplate->maximumPixelsPerPort();
        m_supportedSubDevices = rootTemplate->supportedSubDevices();
        // A sub-device chosen for the previous root node may not fit this one. It is then cleared
        // together with its pixel count, so port calculations do not use the size of a type that
        // is no longer selected.
        bool const unsupported = isValidKey(m_subDeviceKey) && !m_supportedSubDevices.count(m_subDeviceKey);
        if ((m_supportedSubDevices.empty() || unsupported) && isValidKey(m_subDeviceKey)) {
            m_subDeviceKey = FixTemplateKey();
            m_subDevicePixelCount = 0;
            // The active type follows the sub-device only while a port is selected; without a port
            // the active type is left alone.
            if (m_currentPort != noPort)
                setActiveFixtureTemplateKey(m_subDeviceKey);
            refreshGhostLink();
        }
    }
    updateSubDeviceFilter();
}

// Remembers the sub-device type and its pixel count, the figure that isPortFull and maxArraySize
// use to measure a port.
void HalcyteFixturePainter::setSubDeviceTemplate(FixtureTemplate const& fixtureTemplate)
{
    if (fixtureTemplate.key() == m_subDeviceKey)
        return;
    m_subDeviceKey = fixtureTemplate.key();
    m_subDevicePixelCount = fixtureTemplate.horizontalPixels() * fixtureTemplate.verticalPixels();
    if (m_currentPort != noPort)
        setActiveFixtureTemplateKey(m_subDeviceKey);
    refreshGhostLink();
}

// Tells whether the port has no room for one more fixture of the current sub-device type. Callers
// may set m_subDevicePixelCount first to ask about another type. A root node without a record
// counts as having room.
bool HalcyteFixturePainter::isPortFull(unsigned int rootNodeId, quint8 port) const
{
    AddedFixture const* const record = m_added.find(rootNodeId);
    if (!record)
        return false;
    // A port the root node does not have takes nothing.
    if (port >= record->portCount)
        return true;
    quint32 const pixels = record->pixelsPerPort[port];
    // Three limits apply: 255 sub-fixtures on the whole root node, the device limit of the port
    // and its pixel limit. Exactly reaching the pixel limit is allowed: with a limit of 1000 and
    // 900 used, a fixture of 100 fits and one of 101 does not. The 64-bit sum cannot wrap.
    if (record->subFixtureCount >= 255 || record->subFixturesPerPort[port] >= m_maxDevicesPerPort ||
        quint64(pixels) + m_subDevicePixelCount > m_maxPixelsPerPort)
        return true;
    // The array being drawn on the current port counts too, until it is
    // created and its fixtures are recorded one by one.
    if (m_arrayTool && !m_creatingArray && port == m_currentPort)
        return quint64(pixels) + m_subDevicePixelCount +
                   quint64(m_arrayTool->getCountInTopology()) * m_subDevicePixelCount >
               m_maxPixelsPerPort;
    return false;
}

// Returns how many more fixtures of the current sub-device type the current port takes, which is
// the smallest of what pixels, devices and the root node total leave. With 1000 pixels allowed,
// 400 used and 50 per fixture, pixels allow 12; if devices allow 15 and the total 245, the answer
// is 12.
unsigned int HalcyteFixturePainter::maxArraySize() const
{
    AddedFixture const* const record =
        m_currentRootNode != noId && m_currentPort != noPort ? m_added.find(m_currentRootNode) : nullptr;
    // Without a recorded root node and a valid port there is no limit to apply, and the largest
    // 32-bit value says so.
    if (!record || m_currentPort >= record->portCount)
        return 0xFFFFFFFFu;
    // Usage above a limit would give a negative remainder; it becomes 0 here and does not turn
    // into a huge unsigned count.
    auto clamp = [](qint64 value) { return quint64(std::max<qint64>(value, 0)); };
    // A sub-device without pixels sets no pixel limit.
    quint64 const byPixels =
        m_subDevicePixelCount == 0
            ? 0xFFFFFFFFu
            : clamp(qint64(m_maxPixelsPerPort) - qint64(record->pixelsPerPort[m_currentPort])) / m_subDevicePixelCount;
    quint64 const byDevices = clamp(qint64(m_maxDevicesPerPort) - qint64(record->subFixturesPerPort[m_currentPort]));
    quint64 const byTotal = clamp(255 - qint64(record->subFixtureCount));
    return static_cast<unsigned int>(std::min({byPixels, byDevices, byTotal, quint64(0xFFFFFFFFu)}));
}

// Moves port to the next or previous one that can be used. With stopAtEnd, running off the end
// gives noPort, otherwise the search wraps. Going forward with 3 ports, port 2 is followed by
// noPort or by port 0; from noPort it goes to port 0 forward and to port 2 backward.
void HalcyteFixturePainter::findAvailablePort(quint8& port, quint8 portCount, bool previous, bool stopAtEnd) const
{
    if (portCount == 0) {
        port = noPort;
        return;
    }
    quint8 const start = port;
    // Every port is visited at most once, so a search with every port full
    // ends where it began instead of going round for ever.
    for (unsigned int steps = 0; steps <= portCount; ++steps) {
        if (previous) {
            if (port == noPort) {
                port = quint8(portCount - 1);
            } else if (port == 0) {
                port = stopAtEnd ? noPort : quint8(portCount - 1);
                return;
            } else {
                --port;
            }
        } else if (port == noPort) {
            port = 0;
        } else if (unsigned(port) + 1 >= portCount) {
            port = stopAtEnd ? noPort : 0;
        } else {
            ++port;
        }
        // noPort is a valid result, and the current port is accepted even when full, so a step can
        // end where the painter already is.
        if (port == noPort || port == m_currentPort || !isPortFull(m_currentRootNode, port))
            return;
        if (steps > 0 && port == start)
            return;
    }
}

// Steps to another port of the current root node and switches the active type to match. Returns
// true only if the port changed. A held array tool blocks stepping, because the array belongs to
// the current port, except while its fixtures are being created.
bool HalcyteFixturePainter::selectPortOffline(bool previous)
{
    if ((m_arrayTool && !m_creatingArray) || m_currentRootNode == noId)
        return false;
    m_arrayLinkPoint = QPointF(0, 0);
    AddedFixture* const record = m_added.find(m_currentRootNode);
    if (!record)
        return false;
    bool const wrap = m_state == 2 || m_addingSubFixtures;
    // The search writes straight into the record, so each root node remembers its own selected
    // port. When wrapping, it does not stop at noPort after the last port; otherwise that stop
    // leads back to the type chosen before.
    findAvailablePort(record->selectedPort, quint8(std::min<quint32>(record->portCount, 255)), previous, !wrap);
    quint8 const result = record->selectedPort;
    if (result == m_currentPort)
        return false;
    m_currentPort = result;
    // The filter may pick another sub-device type for the new port, so it is updated before
    // m_subDeviceKey is made active below.
    updateSubDeviceFilter();
    // The record is looked up again because the filter update emits a signal and can change the
    // active type, so the earlier pointer is not relied on.
    AddedFixture const* const again = m_added.find(m_currentRootNode);
    setActiveFixtureTemplateKey(again && again->selectedPort != noPort ? m_subDeviceKey : m_chosenKey);
    // Joining is offered only when no port is selected, as a port already determines what the new
    // fixture links to.
    if (HalcyteActions::joinFixtures)
        HalcyteActions::joinFixtures->setVisible(m_currentPort == noPort);
    refreshGhostLink();
    return true;
}

// Entry point for stepping on request. It does nothing without a supported sub-device in the
// library, or outside states 1 and 2.
bool HalcyteFixturePainter::selectNeighbouringPort(bool previous)
{
    if (m_currentRootNode == noId || !validSubdeviceAvailable(m_supportedSubDevices))
        return false;
    if (m_state == 1 || m_state == 2)
        return selectPortOffline(previous);
    return false;
}

// An empty filter means no restriction, so any key passes.
bool HalcyteFixturePainter::filterAcceptsKey(FixTemplateKey const& key) const
{
    return m_subDeviceFilter.empty() || m_subDeviceFilter.count(key);
}

// Works out which sub-device types the add-fixture list offers for the current port, tells
// listeners if the set changed, and then makes sure that the selected sub-device type is one of
// them.
void HalcyteFixturePainter::updateSubDeviceFilter()
{
    // Kept for comparison, so that an unchanged filter sends no signal and leaves the selected
    // type alone.
    std::set<FixTemplateKey> const old = m_subDeviceFilter;
    if (m_currentRootNode == noId || m_currentPort == noPort) {
        if (m_subDeviceFilter.empty())
            return;
        m_subDeviceFilter.clear();
    } else {
        AddedFixture const* const record = m_added.find(m_currentRootNode);
        // The group of the selected port. With noId any group is accepted; otherwise a type must
        // belong to the same group.
        quint32 const group =
            record && record->selectedPort < record->portCount ? record->groupPerPort[record->selectedPort] : noId;
        auto const rootTemplate = CanvasArchiveLookup::fixtureTemplate(m_currentRootNodeTemplate);
        unsigned int const portCount = rootTemplate ? rootTemplate->portCount() : 0;
        m_subDeviceFilter.clear();
        bool const wrap = m_state == 2 && !m_addingSubFixtures;
        // isPortFull reads both members, so they are changed for the trial below and must be
        // restored before the signal is sent or anything else uses them.
        quint8 const savedPort = m_currentPort;
        quint32 const savedPixels = m_subDevicePixelCount;
        if (!wrap)
            m_currentPort = noPort;
        for (auto const& [key, keyGroup] : m_supportedSubDevices) {
            FixtureTemplate const* const subTemplate = HalcyteOperations::getFixtureTemplate(key);
            if (!subTemplate)
                continue;
            // Each type is tried with its own pixel count, since a port that is full for a large
            // type may still have room for a smaller one.
            m_subDevicePixelCount = subTemplate->horizontalPixels() * subTemplate->verticalPixels();
            bool found = false;
            for (unsigned int port = 0; port < portCount; ++port) {
                if (port == m_currentPort || !isPortFull(m_currentRootNode, quint8(port))) {
                    found = true;
                    break;
                }
            }
            // Wrapping past the last port comes back to the current one,
            // which always takes the search.
            if (!found && wrap && m_currentPort != noPort)
                found = true;
            // A type is offered when some port has room for it and its group matches. For a port
            // in group 3, a type in group 4 is left out even if it would fit.
            if (found && (group == noId || group == keyGroup))
                m_subDeviceFilter.insert(key);
        }
        m_currentPort = savedPort;
        m_subDevicePixelCount = savedPixels;
        if (m_subDeviceFilter == old)
            return;
    }
    emit fixtureTemplateFilterChanged();
    // With the root node gone, the type chosen before it becomes active again.
    if (m_currentRootNode == noId) {
        setActiveFixtureTemplateKey(m_chosenKey);
        return;
    }
    if (m_subDeviceFilter.empty())
        return;
    // The current type while the port takes it, else the active one when it
    // is a sub-device the port takes, else the first the port takes.
    FixTemplateKey candidate = *m_subDeviceFilter.begin();
    if (m_subDeviceFilter.count(m_subDeviceKey))
        candidate = m_subDeviceKey;
    else if (m_activeClass == static_cast<quint32>(FixtureClass::Subdevice) && m_subDeviceFilter.count(m_activeKey))
        candidate = m_activeKey;
    FixtureTemplate const* const candidateTemplate = HalcyteOperations::getFixtureTemplate(candidate);
    // If the selected sub-device is already the candidate there is nothing to switch, and a key
    // without a template is not taken.
    if (!isValidKey(candidate) || !candidateTemplate || candidate == m_subDeviceKey)
        return;
    m_subDeviceKey = candidate;
    m_subDevicePixelCount = candidateTemplate->horizontalPixels() * candidateTemplate->verticalPixels();
    if (m_currentPort != noPort)
        setActiveFixtureTemplateKey(m_subDeviceKey);
    refreshGhostLink();
}

// Prepares adding to a root node that already exists: records it and what hangs on it, looks for a
// supported type that still fits on some port, selects that type and a port, and enters the add
// mode.
void HalcyteFixturePainter::addSubFixturesToRootNode(unsigned int rootNodeId)
{
    Archive::ConstObjectPtr<Fixture> const root = CanvasArchiveLookup::fixture(rootNodeId);
    Archive::ConstObjectPtr<FixtureTemplate> const rootTemplate =
        root ? CanvasArchiveLookup::fixtureTemplate(root->templateId()) : Archive::ConstObjectPtr<FixtureTemplate>();
    if (!rootTemplate || rootTemplate->fixtureClass() != FixtureClass::RootNode)
        return;
    // The template's own map is used here because the cached one is not filled until the root node
    // is made current below.
    if (!validSubdeviceAvailable(rootTemplate->supportedSubDevices())) {
        QMessageBox::StandardButton const answer = QMessageBox::question(
            QApplication::activeWindow(), portsText("No Valid Sub-Fixtures"),
            portsText("There are no sub-fixtures present in the Fixture Library for this root node. Would you like to "
                      "import packs?"),
            QMessageBox::Ok | QMessageBox::Cancel);
        if (answer == QMessageBox::Ok && HalcyteActions::showFixtureLibrary)
            HalcyteActions::showFixtureLibrary->trigger();
        return;
    }
    // The root node needs a record before the port tests, since isPortFull reports room on any
    // port of a root node it has no record for.
    addFixture(*root);
    setCurrentRootNodeIdOffline(rootNodeId);
    // What already hangs on each port. A link map that runs in a circle is
    // followed only once round: a fixture already met ends the chain.
    std::set<unsigned int> visited{rootNodeId};
    for (unsigned int port = 0; port < rootTemplate->portCount() && port < noPort; ++port) {
        // Without a topology the chain is empty, so the loop body, which uses m_topology
        // unchecked, is not entered.
        unsigned int next = m_topology ? m_topology->getNextFixture(rootNodeId, quint8(port)) : noId;
        while (next != noId && visited.insert(next).second) {
            if (Archive::ConstObjectPtr<Fixture> const fixture = CanvasArchiveLookup::fixture(next))
                addFixture(*fixture);
            // The root node is asked by port, while a sub-fixture further along the chain is asked
            // with noPort.
            next = m_topology->getNextFixture(next, noPort);
        }
    }
    unsigned int const portCount = rootTemplate->portCount();
    for (auto const& entry : rootTemplate->supportedSubDevices()) {
        FixtureTemplate const* const subTemplate =
            isValidKey(entry.first) ? HalcyteOperations::getFixtureTemplate(entry.first) : nullptr;
        if (!subTemplate)
            continue;
        // Sets the size that isPortFull measures with, so the test below is about this type. If
        // the type is already the selected one, setSubDeviceTemplate returns early and this value
        // is the right one to keep.
        m_subDevicePixelCount = subTemplate->horizontalPixels() * subTemplate->verticalPixels();
        bool found = false;
        for (unsigned int port = 0; port < portCount && !found; ++port)
            found = port == m_currentPort || !isPortFull(rootNodeId, quint8(port));
        if (!found && m_state == 2 && m_currentPort != noPort)
            found = true;
        if (!found)
            continue;
        // The first type with room wins, in the order of the map. The type is set before the port
        // is chosen, because the port search judges fullness by its pixel count.
        setSubDeviceTemplate(*subTemplate);
        selectPortOffline(false);
        m_addingSubFixtures = true;
        if (m_stateMachine)
            m_stateMachine->postEvent(new QEvent(EnterAddOfflineFixtureModeEventType));
        return;
    }
    // Reached when no type fits on any port. The records gathered above are of no further use, so
    // the user is told and cleanup runs.
    QMessageBox::information(QApplication::activeWindow(), portsText("No space for sub-fixtures"),
                             portsText("All ports on the selected root node are full."), QMessageBox::Ok);
    cleanup();
}
