/*
 * Mirrors the device selection into cached property values for the properties panel and turns
 * edits back into commands. Change and selection handlers call refresh(), which walks the selected
 * ids, folds each device's data into one value or a mixed marker, then stores and signals just
 * what differs from the cache. value() and flags() read that cache alone, so they are as fresh as
 * the last refresh(). The same walk gathers the quib positions that the quib setters act on.
 * Screen brightness is held in a gated editor first and reaches its command later through
 * commitPendingEdit().
 */
#include "panel_property_model.h"

#include <models/platform/platform_context.h>

#include <appengine/halcyte_selection_manager.h>

#include <commands/archive_command.h>
#include <commands/operations/fixture_template_operations.h>
#include <commands/live_controls/set_quib_blackout_timeout_command.h>
#include <commands/live_controls/set_quib_link_led_blackout_command.h>
#include <commands/live_controls/set_quib_name_command.h>
#include <commands/live_controls/set_quib_screen_brightness_command.h>
#include <commands/live_controls/set_quib_show_id_timeout_command.h>

#include <appengine/topology/panel_topology.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/quib/quib_configuration.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/array_change.h>
#include <archive/object_access.h>

#include <memory>

namespace {

constexpr unsigned int panelPropertyFixtureArray = Halcyte::FIXTURE_ARRAY_ID;
constexpr unsigned int panelPropertyPanelArray = Halcyte::PANEL_ARRAY_ID;
// Stands for "no single device": it is the reported id when the selection is empty, holds several
// ids, or is one fixture without an associated panel.
constexpr unsigned int panelPropertyNoId = 0xFFFFFFFF;
// Kept apart from 0, because 0 is a real outcome of the walk: a device or fixture without an
// address. value() turns just this marker into an empty variant.
constexpr NodeAddress panelPropertyMixedAddress = 0xFFFFFFFFFFFFFFFFull;
// The low 16 bits are zero in a root node's own address and non-zero for what hangs from it.
// Clearing them yields the root: 0x20003 and 0x20005 both lead to 0x20000.
constexpr NodeAddress panelPropertySubAddressMask = 0xFFFF;
constexpr unsigned int panelPropertyNoNumber = 0xFFFFFFFF;

// Panel status flags.
constexpr quint32 panelPropertyFirmwareOlder = 0x1;
// Older and newer are separate bits so that refresh() can fold each direction by itself as well as
// their union, the plain mismatch.
constexpr quint32 panelPropertyFirmwareNewer = 0x2;
constexpr quint32 panelPropertyWrongProtocol = 0x4;
constexpr quint32 panelPropertyConfigOlder = 0x100;
constexpr quint32 panelPropertyConfigNewer = 0x200;

// A three-state flag over the walked devices: 0 none, 1 all, 2 some.
void panelPropertyFold(int& flag, bool first, bool holds)
{
    // The first device sets the flag outright; later ones can only confirm it or turn it into 2.
    // Holding, holding gives 1, 1; holding, not holding gives 1, 2. Once at 2 neither confirming
    // test matches, so it stays 2 for the rest of the walk.
    if (first)
        flag = holds ? 1 : 0;
    else if (!((flag == 1 && holds) || (flag == 0 && !holds)))
        flag = 2;
}

// A value over the walked devices; `none` when they differ.
template <typename T>
void panelPropertyFoldValue(T& value, bool first, T const& next, T const& none)
{
    // For 80, 80, 60 the value goes 80, 80, `none`. It then stays at `none`, since a further 80
    // differs from it again. The marker should therefore be a value that can be told apart from
    // real data wherever that difference matters.
    if (first)
        value = next;
    else if (!(value == next))
        value = none;
}

QVariant panelPropertyThreeState(int flag)
{
    // An empty variant means the devices disagree, which a view can tell from a plain false.
    return flag == 2 ? QVariant() : QVariant(flag == 1);
}

} // namespace

// The references are kept, not copied, and the offline flag is read once here, so a later change
// of it in the configuration does not reach m_offline.
PanelPropertyModel::PanelPropertyModel(PlatformContext const& configuration, PanelTopology& topology,
                                       QObject* parent)
    : AbstractPropertyModel(parent)
    , m_configuration(configuration)
    , m_quibEditor(nullptr)
    , m_offline(configuration.isOffline())
    , m_topology(topology)
{
    // The editor hands a value back through this callback when it commits. It captures this, which
    // is why the destructor has to detach it.
    m_quibEditor.setCommitCallback(
        [this](QuibField const& field, unsigned int const& value, unsigned int sequence) {
            commitPendingEdit(field, value, sequence);
        });
    // The state sets get their size up front, leaving 0 to 2047 as the valid bit positions until a
    // set is resized again.
    for (bitvector& set : m_panelStates)
        set.resize(2048);
    createActions();
    retranslate();
}

PanelPropertyModel::~PanelPropertyModel()
{
    // The commit reads the units kept with the pending value, so it is made
    // here, while they exist; the editor then has nothing left to commit.
    if (m_quibEditor.isGateRunning())
        m_quibEditor.commit();
    // The editor is declared before m_gatedQuibs and so outlives it during destruction. Without
    // the callback it cannot reach commitPendingEdit() once that set is gone.
    m_quibEditor.setCommitCallback({});
    disconnectProcessWideActions();
}

QString PanelPropertyModel::name() const
{
    return tr("Device");
}

// Mixed numbers, keys and flags come back as empty variants, while mixed names come back as empty
// strings. The single id is returned raw, including its "none" marker.
QVariant PanelPropertyModel::value(int propertyId) const
{
    // Just the state "all online" counts. With some devices offline (2), the serial number and
    // versions are withheld although the cache may hold values for them.
    bool const online = m_online == 1;
    switch (propertyId) {
    case PanelIdProperty:
        return m_singleId;
    case TypeKeyProperty:
        return m_typeKeyValid ? QVariant::fromValue(m_typeKey) : QVariant();
    case NodeAddressProperty:
        return m_nodeAddress == panelPropertyMixedAddress ? QVariant() : QVariant(quint64(m_nodeAddress));
    case SerialNumberProperty:
        return online ? QVariant(m_serialNumber) : QVariant();
    case FirmwareVersionProperty:
        return online ? QVariant::fromValue(m_firmwareVersion) : QVariant();
    case ConfigVersionProperty:
        return online ? QVariant::fromValue(m_configVersion) : QVariant();
    case RootNodeNameProperty:
        return m_rootNodeName;
    case QuibNameProperty:
        return m_quibName;
    case QuibScreenBrightnessProperty:
        return m_screenBrightness == panelPropertyNoNumber ? QVariant() : QVariant(m_screenBrightness);
    case QuibShowIdTimeoutProperty:
        return m_showIdTimeout == panelPropertyNoNumber ? QVariant() : QVariant(m_showIdTimeout);
    case QuibBlackoutTimeoutProperty:
        return m_blackoutTimeout == panelPropertyNoNumber ? QVariant() : QVariant(m_blackoutTimeout);
    case QuibLinkLedBlackoutProperty:
        return panelPropertyThreeState(m_linkLedBlackout);
    case OnlineProperty:
        return panelPropertyThreeState(m_online);
    case DisplayActiveProperty:
        return panelPropertyThreeState(m_displayActive);
    case DisplaySupportedProperty:
        // A plain yes or no: refresh() sets it to 1 as soon as one selected panel qualifies, so
        // there is no mixed state to report.
        return m_displaySupported == 1;
    default:
        return QVariant();
    }
}

AbstractPropertyModel::Flags PanelPropertyModel::flags(int propertyId) const
{
    Flags result(3);
    switch (propertyId) {
    case FirmwareVersionProperty:
        // A direction is flagged when it holds for all folded devices. With one older and one
        // newer device the mismatch folds to 1, but older and newer both fold to 2, so neither
        // version flag is set.
        if (m_firmwareMismatch == 1) {
            if (m_firmwareOlder == 1)
                result |= Flags(int(olderVersionFlag));
            if (m_firmwareNewer == 1)
                result |= Flags(int(newerVersionFlag));
        }
        return result;
    case ConfigVersionProperty:
        if (m_configMismatch == 1) {
            if (m_configOlder == 1)
                result |= Flags(int(olderVersionFlag));
            if (m_configNewer == 1)
                result |= Flags(int(newerVersionFlag));
        }
        // Applied last so that bit 0x2 is removed whatever the mismatch tests added; the version
        // flags themselves survive the mask.
        if (m_allQuibs == 1)
            result = Flags(int(result) & ~0x2);
        return result;
    case RootNodeNameProperty:
        // With neither root nodes nor sub-fixtures in the selection the name drops to flag 1
        // alone. Sub-fixtures show their root's name as read-only text, and a mixed selection (2)
        // keeps the default flags.
        if (m_rootNodes == 0 && m_subFixtures == 0)
            result = Flags(1);
        if (m_subFixtures == 1)
            result |= Flags(int(readOnlyTextFlag));
        return result;
    default:
        return result;
    }
}

// Properties without a case here are derived from the devices and refuse the edit with false.
bool PanelPropertyModel::setValue(int propertyId, QVariant const& value)
{
    switch (propertyId) {
    case RootNodeNameProperty:
        return setRootNodeName(value.toString());
    case QuibNameProperty:
        return setQuibName(value.toString());
    case QuibScreenBrightnessProperty:
        return setQuibScreenBrightness(value.toUInt());
    case QuibShowIdTimeoutProperty:
        return setQuibShowIdTimeout(value.toUInt());
    case QuibBlackoutTimeoutProperty:
        return setQuibBlackoutTimeout(value.toUInt());
    case QuibLinkLedBlackoutProperty:
        return setQuibLinkLedBlackout(value.toBool());
    default:
        return false;
    }
}

// The command gets the units collected by the last refresh(), so the edit applies to all selected
// quibs at once.
bool PanelPropertyModel::setQuibName(QString const& name)
{
    return ArchiveCommand::execute(std::make_unique<SetQuibNameCommand>(m_selectedQuibs, name));
}

bool PanelPropertyModel::setQuibScreenBrightness(unsigned int value)
{
    // A value for other units first commits the one waiting for the
    // earlier units, so that neither goes to the wrong units.
    if (m_quibEditor.isGateRunning() && m_gatedQuibs != m_selectedQuibs)
        m_quibEditor.commit();
    // The target units are stored before the value is handed over, because commitPendingEdit()
    // takes them from here and not from the selection at commit time. If the user picks other
    // units while the gate runs, the waiting value still goes to the earlier ones.
    m_gatedQuibs = m_selectedQuibs;
    m_quibEditor.setValue(screenBrightnessField, value);
    // True means the editor took the value; the command runs at the commit, and its result is not
    // reported back here.
    return true;
}

bool PanelPropertyModel::setQuibShowIdTimeout(unsigned int value)
{
    return ArchiveCommand::execute(std::make_unique<SetQuibShowIdTimeoutCommand>(m_selectedQuibs, value));
}

bool PanelPropertyModel::setQuibBlackoutTimeout(unsigned int value)
{
    return ArchiveCommand::execute(std::make_unique<SetQuibBlackoutTimeoutCommand>(m_selectedQuibs, value));
}

bool PanelPropertyModel::setQuibLinkLedBlackout(bool value)
{
    return ArchiveCommand::execute(std::make_unique<SetQuibLinkLedBlackoutCommand>(m_selectedQuibs, value));
}

void PanelPropertyModel::commitPendingEdit(QuibField const& field, unsigned int const& value, unsigned int)
{
    // The editor is keyed by field, so a value for another field must not end up in the brightness
    // command.
    if (field != screenBrightnessField)
        return;
    ArchiveCommand::execute(std::make_unique<SetQuibScreenBrightnessCommand>(m_gatedQuibs, value));
}

// The change itself is not examined: any fixture change may alter an address and with it the
// associated panel, so the whole selection is read again.
void PanelPropertyModel::onFixtureArrayChange(Archive::ArrayChange<Fixture> const&)
{
    refresh();
    updateActions();
}

void PanelPropertyModel::onQuibConfigurationChange(Archive::ObjectChangeSignal const&)
{
    // m_selectedQuibs comes from the last walk. If it is empty, none of the displayed values came
    // from the quib settings and the walk can be skipped.
    if (!m_selectedQuibs.empty())
        refresh();
}

void PanelPropertyModel::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    // Returning at the first matching array keeps it to one refresh when a change touches both
    // fixtures and panels. The actions are updated after the refresh, once the selected sets and
    // the beacon state are current.
    for (unsigned int array : {panelPropertyFixtureArray, panelPropertyPanelArray}) {
        if (deselected.contains(array) || selected.contains(array)) {
            refresh();
            updateActions();
            return;
        }
    }
}

// Works in two phases: the walk fills local variables, then these are compared with the members
// and differences are signalled. Keeping them apart means no listener is called while the walk is
// half done.
void PanelPropertyModel::refresh()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    unsigned int const kind = selection->selectedArrayId();
    if (kind != panelPropertyFixtureArray && kind != panelPropertyPanelArray)
        return;

    // Cleared after the early returns, so selecting another kind of object leaves the previous
    // sets and values in place instead of blanking them.
    m_selectedRootNodes.clear();
    m_selectedQuibs.clear();
    // The beacon state is folded straight into the member, without a local copy or a property
    // signal; it is read through beaconState().
    m_beacon = 2;
    unsigned int singleId = panelPropertyNoId;
    NodeAddress address = 0;
    NodeAddress rootPart = 0;
    PanelImageVersion const noImage;
    PanelImageVersion image;
    QString serial;
    QString rootName;
    QString quibName;
    // These start at the "no number" marker. If the first selected device is not a quib, a later
    // quib's value differs from the marker and the fold keeps the marker, so the setting shows as
    // mixed.
    unsigned int brightness = panelPropertyNoNumber;
    unsigned int showId = panelPropertyNoNumber;
    unsigned int blackout = panelPropertyNoNumber;
    int led = 2;
    // Starting at 0 matters when the first id has no panel: a later panel then folds 0 with true
    // and gives 2, "some online". An empty selection stays at 0.
    int online = 0;
    int displayActive = 0;
    int displaySupported = 0;
    int rootNodes = 0;
    int subFixtures = 0;
    // Starting at 2 means no version flag appears for an empty selection, or when the first device
    // has no panel.
    int firmwareMismatch = 2;
    int firmwareOlder = 2;
    int firmwareNewer = 2;
    int configMismatch = 2;
    int configOlder = 2;
    int configNewer = 2;
    int allQuibs = 2;

    Archive::ConstObjectPtr<QuibConfiguration> const quibs(Archive::get(Halcyte::quibConfigurationTag));
    PlatformDefinition const* const definition = m_configuration.getPlatformDefinition().get();
    bitvector const& ids = selection->getSelection(kind);
    bool const single = ids.count() == 1;
    bool first = true;
    // `first` refers to the first selected id, not the first one with a panel. It is cleared in
    // the loop header so that the `continue` for a missing panel clears it too.
    for (std::size_t id = ids.find_first(); id != bitvector::npos; id = ids.find_next(id), first = false) {
        Archive::ConstObjectPtr<Panel> panel;
        NodeAddress deviceAddress = 0;
        if (kind == panelPropertyPanelArray) {
            panel = Archive::get(panelPropertyPanelArray, unsigned(id), Archive::CurrentDatabase);
            deviceAddress = panel ? panel->address() : 0;
        } else {
            Archive::ConstObjectPtr<Fixture> const fixture(
                Archive::get(panelPropertyFixtureArray, unsigned(id), Archive::CurrentDatabase));
            deviceAddress = fixture ? fixture->address() : 0;
            if (deviceAddress != 0) {
                // A fixture is tied to its device by address alone. Address 0 is never looked up,
                // and without a match the fixture is handled as having no panel.
                unsigned int const panelId = m_topology.panelForNodeAddress(deviceAddress);
                if (panelId != PanelTopology::none)
                    panel = Archive::get(panelPropertyPanelArray, panelId, Archive::CurrentDatabase);
            }
        }
        // For a fixture the reported id is that of its associated panel, so the property names a
        // panel whichever array is selected.
        if (single)
            singleId = kind == panelPropertyPanelArray ? unsigned(id)
                                                       : (panel ? unsigned(panel->getObjectId()) : panelPropertyNoId);
        // Address 0 takes part like any other, so one addressed and one unaddressed fixture
        // together show as mixed.
        panelPropertyFoldValue(address, first, deviceAddress, panelPropertyMixedAddress);
        if (deviceAddress == 0) {
            rootPart = 0;
        } else if ((deviceAddress & panelPropertySubAddressMask) != 0) {
            NodeAddress const root = deviceAddress & ~panelPropertySubAddressMask;
            // Devices under different roots reduce this to 0, which later suppresses the name
            // lookup: 0x20003 with 0x30001 gives roots 0x20000 and 0x30000, hence 0.
            panelPropertyFoldValue(rootPart, first, root, NodeAddress(0));
        }
        if (!panel) {
            // Without a panel there is nothing to compare. Since 2 cannot be left again in this
            // walk, one such id is enough to keep the mismatch flags and the all-quibs state from
            // applying to the selection.
            m_beacon = 2;
            firmwareMismatch = firmwareOlder = firmwareNewer = 2;
            configMismatch = configOlder = configNewer = 2;
            allQuibs = 2;
            continue;
        }
        quint32 const status = panel->flags();
        panelPropertyFold(online, first, true);
        panelPropertyFold(firmwareMismatch, first, status & (panelPropertyFirmwareOlder | panelPropertyFirmwareNewer));
        panelPropertyFold(firmwareOlder, first, status & panelPropertyFirmwareOlder);
        panelPropertyFold(firmwareNewer, first, status & panelPropertyFirmwareNewer);
        // A serial number belongs to one device, so with several selected it stays empty, as it
        // does for a panel flagged with the wrong protocol.
        if (single && !(status & panelPropertyWrongProtocol))
            serial = panel->serialNumber();
        // Panels that differ in image fold to a default-constructed version, which empties
        // firmware and config together even if just one of the two differs.
        if (panel->hasParameter(PID(2, 0), true))
            panelPropertyFoldValue(image, first, panel->imageVersion(), noImage);
        // Decoding a parameter needs the template, so for a panel whose template is not found the
        // beacon, display, root node and name folds are skipped.
        if (FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(panel->templateKey())) {
            if (panel->hasParameter(PID(7, 0), true))
                panelPropertyFold(m_beacon, first, panel->decodeParameter(PID(7, 0), *type).toUInt() == 1);
            if (panel->hasParameter(PID(25, 0), true))
                panelPropertyFold(displayActive, first, panel->decodeParameter(PID(25, 0), *type).toUInt() != 0);
            // Having one of the three parameters is enough, and the value is set rather than
            // folded, so later panels cannot undo it.
            if (panel->hasParameter(PID(25, 0), true) || panel->hasParameter(PID(27, 0), true)
                || panel->hasParameter(PID(26, 0), true))
                displaySupported = 1;
            panelPropertyFold(rootNodes, first, type->fixtureClass() == FixtureClass::RootNode);
            panelPropertyFold(subFixtures, first, type->fixtureClass() == FixtureClass::Subdevice);
            if (type->fixtureClass() == FixtureClass::RootNode) {
                // An unaddressed root node is left out of the set, as 0 cannot serve as a target
                // address.
                if (deviceAddress != 0)
                    m_selectedRootNodes.insert(deviceAddress);
                if (panel->hasParameter(PID(1050, 0), true))
                    panelPropertyFoldValue(rootName, first, panel->decodeParameter(PID(1050, 0), *type).toString(),
                                           QString());
            }
        }
        bool const isQuib = panel->templateKey() == FixTemplateKey::quibKey;
        panelPropertyFold(allQuibs, first, isQuib);
        if (isQuib) {
            QuibPosition position;
            // Quib settings are stored by trunk and index, while the panel knows its output, so
            // the definition translates one into the other. Without a definition trunk 0 is used.
            position.trunk = definition ? definition->getTrunkIndexForOutputIndex(panel->interface().output) : 0;
            position.index = panel->interface().quibIndex;
            m_selectedQuibs.insert(position);
            std::optional<QuibProperties> const stored =
                quibs ? quibs->getQuibProperties(position) : std::optional<QuibProperties>();
            // A unit without stored settings shows the defaults.
            QuibProperties const properties = stored ? *stored : QuibProperties();
            panelPropertyFoldValue(quibName, first, properties.name, QString());
            panelPropertyFoldValue(brightness, first, unsigned(properties.screenBrightness), panelPropertyNoNumber);
            panelPropertyFoldValue(showId, first, unsigned(properties.showIdTimeout), panelPropertyNoNumber);
            panelPropertyFoldValue(blackout, first, unsigned(properties.blackoutTimeout), panelPropertyNoNumber);
            panelPropertyFold(led, first, properties.ledBlackoutLinked);
            // The config comparison does not apply to quibs. Setting 2 also discards what earlier
            // panels folded, and later ones cannot bring it back, so a selection with a quib in it
            // never shows a config mismatch flag.
            configMismatch = configOlder = configNewer = 2;
        } else {
            panelPropertyFold(configMismatch, first, status & (panelPropertyConfigOlder | panelPropertyConfigNewer));
            panelPropertyFold(configOlder, first, status & panelPropertyConfigOlder);
            panelPropertyFold(configNewer, first, status & panelPropertyConfigNewer);
        }
    }
    // Sub-fixtures show the name of the root node they hang from.
    if (subFixtures == 1 && rootPart != 0) {
        // rootPart is non-zero here just when the walk ended on one common root. The root itself
        // need not be selected; it is looked up through the topology, and its name replaces
        // whatever the walk left in rootName.
        unsigned int const rootId = m_topology.panelForNodeAddress(rootPart);
        Archive::ConstObjectPtr<Panel> root;
        if (rootId != PanelTopology::none)
            root = Archive::get(panelPropertyPanelArray, rootId, Archive::CurrentDatabase);
        if (root) {
            if (FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(root->templateKey()))
                rootName = root->decodeParameter(PID(1050, 0), *type).toString();
        }
    }

    // Report what changed, in the order the view expects.
    if (displayActive != m_displayActive) {
        // Each member is stored before its signal, so a listener that calls value() at once gets
        // the new value. Properties further down still hold their old values at that moment.
        m_displayActive = displayActive;
        emitValueChanged(DisplayActiveProperty);
    }
    if (displaySupported != m_displaySupported) {
        m_displaySupported = displaySupported;
        emitValueChanged(DisplaySupportedProperty);
    }
    if (online != m_online) {
        // value() hides these three properties by online state, so their visible value changes
        // even if the cached one does not. The equality tests avoid a double signal: a cached
        // value that did change is signalled by its own block below.
        m_online = online;
        emitValueChanged(OnlineProperty);
        // Serial number and versions are reported only while online.
        if (serial == m_serialNumber)
            emitValueChanged(SerialNumberProperty);
        if (image.firmware == m_firmwareVersion)
            emitValueChanged(FirmwareVersionProperty);
        if (image.config == m_configVersion)
            emitValueChanged(ConfigVersionProperty);
    }
    if (singleId != m_singleId) {
        m_singleId = singleId;
        emitValueChanged(PanelIdProperty);
    }
    // This key is a placeholder that stays invalid for a selection without a common template,
    // which value() reports as empty.
    FixTemplateKey typeKey(0, 0, 0);
    bool typeKeyValid = false;
    if (FixtureTemplate const* const common = selection->getSelectedFixtureTemplate()) {
        // Distribution units are all reported under the one quib key, whatever the key of their
        // own template.
        typeKey = common->fixtureClass() == FixtureClass::DistributionUnit ? FixTemplateKey::quibKey : common->key();
        typeKeyValid = true;
    } else if (ids.none()) {
        // An empty selection yields a valid default key, which tells "nothing selected" apart from
        // "several types selected".
        typeKey = FixTemplateKey();
        typeKeyValid = true;
    }
    // The keys are compared only while valid, so moving from one mixed selection to another sends
    // no signal.
    if (typeKeyValid != m_typeKeyValid || (typeKeyValid && typeKey != m_typeKey)) {
        m_typeKey = typeKey;
        m_typeKeyValid = typeKeyValid;
        emitValueChanged(TypeKeyProperty);
    }
    if (address != m_nodeAddress) {
        m_nodeAddress = address;
        emitValueChanged(NodeAddressProperty);
    }
    if (serial != m_serialNumber) {
        m_serialNumber = serial;
        emitValueChanged(SerialNumberProperty);
    }
    if (image.firmware != m_firmwareVersion) {
        m_firmwareVersion = image.firmware;
        emitValueChanged(FirmwareVersionProperty);
    }
    if (image.config != m_configVersion) {
        m_configVersion = image.config;
        emitValueChanged(ConfigVersionProperty);
    }
    if (rootName != m_rootNodeName) {
        m_rootNodeName = rootName;
        emitValueChanged(RootNodeNameProperty);
    }
    if (quibName != m_quibName) {
        m_quibName = quibName;
        emitValueChanged(QuibNameProperty);
    }
    if (brightness != m_screenBrightness) {
        m_screenBrightness = brightness;
        emitValueChanged(QuibScreenBrightnessProperty);
    }
    if (showId != m_showIdTimeout) {
        m_showIdTimeout = showId;
        emitValueChanged(QuibShowIdTimeoutProperty);
    }
    if (blackout != m_blackoutTimeout) {
        m_blackoutTimeout = blackout;
        emitValueChanged(QuibBlackoutTimeoutProperty);
    }
    if (led != m_linkLedBlackout) {
        m_linkLedBlackout = led;
        emitValueChanged(QuibLinkLedBlackoutProperty);
    }
    // flags() combines all three states into one result, so a change in one of them is enough and
    // they share a single signal.
    if (firmwareMismatch != m_firmwareMismatch || firmwareOlder != m_firmwareOlder
        || firmwareNewer != m_firmwareNewer) {
        m_firmwareMismatch = firmwareMismatch;
        m_firmwareOlder = firmwareOlder;
        m_firmwareNewer = firmwareNewer;
        emitFlagsChanged(FirmwareVersionProperty);
    }
    if (configMismatch != m_configMismatch || configOlder != m_configOlder || configNewer != m_configNewer) {
        m_configMismatch = configMismatch;
        m_configOlder = configOlder;
        m_configNewer = configNewer;
        emitFlagsChanged(ConfigVersionProperty);
    }
    // Signals the config version again because flags() also reads m_allQuibs for that property;
    // when the mismatch states changed too, listeners get two signals.
    if (allQuibs != m_allQuibs) {
        m_allQuibs = allQuibs;
        emitFlagsChanged(ConfigVersionProperty);
    }
    // Both states decide whether the root node name is editable, read-only text or neither, so
    // they are stored together before the signal.
    if (rootNodes != m_rootNodes || subFixtures != m_subFixtures) {
        m_rootNodes = rootNodes;
        m_subFixtures = subFixtures;
        emitFlagsChanged(RootNodeNameProperty);
    }
}
