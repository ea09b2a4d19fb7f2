#include "panel_property_model.h"

#include "parameter_model.h"

#include <models/platform/platform_context.h>
#include <models/prompts/user_prompts.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/panel_operations.h>

#include <commands/operations/fixture_template_operations.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <archive/array_change.h>
#include <archive/object_access.h>

#include <os/logging.h>

#include <QAction>

#include <utility>

namespace {

constexpr unsigned int panelActionsPanelArray = Halcyte::PANEL_ARRAY_ID;
// A warning that also enters the user-visible log.
constexpr unsigned int panelActionsWarningLevel = 132;

constexpr quint32 panelActionsFirmwareMismatch = 0x3;
constexpr quint32 panelActionsNotGenuine = 0x20;
constexpr quint32 panelActionsIncompatibleFirmware = 0x40;
constexpr quint32 panelActionsUnsupported = 0x80;
constexpr quint32 panelActionsConfigMismatch = 0x300;

constexpr PID panelActionsTestPattern(7, 0);
constexpr PID panelActionsSourceNonGenuine(11, 0);

// The five process-wide device actions owned by the topology panels.
std::array<QAction*, 5> panelActionsProcessWide()
{
    return {HalcyteActions::reloadIncorrectPanelFirmware, HalcyteActions::getPanelProvenance,
            HalcyteActions::configureRootNode, HalcyteActions::copyRootNodeConfiguration,
            HalcyteActions::pasteRootNodeConfiguration};
}

void panelActionsSetEnabled(QAction* action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

} // namespace

QUuid const PanelPropertyModel::unsupportedCardsNotificationId = NotificationController::createNotificationId();
QUuid const PanelPropertyModel::unsupportedPanelsNotificationId = NotificationController::createNotificationId();
QUuid const PanelPropertyModel::inauthenticPanelsNotificationId = NotificationController::createNotificationId();
QUuid const PanelPropertyModel::inauthenticSourceNotificationId = NotificationController::createNotificationId();
QUuid const PanelPropertyModel::incorrectPanelFirmwareNotificationId = NotificationController::createNotificationId();
QUuid const PanelPropertyModel::invalidCryptoNotificationId = NotificationController::createNotificationId();

void PanelPropertyModel::createActions()
{
    auto* const reload = new QAction(this);
    connect(reload, &QAction::triggered, this, &PanelPropertyModel::reloadSelectedPanelFirmware);
    HalcyteActions::reloadSelectedPanelFirmware = reload;
    m_reloadAction = reload;

    m_resetAction = new QAction(this);
    connect(m_resetAction, &QAction::triggered, this, &PanelPropertyModel::resetSelectedPanels);

    auto* const beacon = new QAction(this);
    beacon->setCheckable(true);
    connect(beacon, &QAction::toggled, this, &PanelPropertyModel::beaconSelectedPanels);
    HalcyteActions::beaconPanel = beacon;
    m_beaconAction = beacon;

    // The process-wide pointers go with the actions.
    for (QAction* own : {reload, beacon}) {
        connect(own, &QObject::destroyed, [own] {
            if (HalcyteActions::reloadSelectedPanelFirmware == own)
                HalcyteActions::reloadSelectedPanelFirmware = nullptr;
            if (HalcyteActions::beaconPanel == own)
                HalcyteActions::beaconPanel = nullptr;
        });
    }
}

void PanelPropertyModel::retranslate()
{
    std::pair<QAction*, QString> const texts[] = {
        {m_reloadAction, tr("Reload Firmware")},
        {m_resetAction, tr("Reset")},
        {m_beaconAction, tr("Beacon")},
    };
    for (auto const& [action, text] : texts) {
        action->setText(text);
        action->setToolTip(text);
    }
}

QAction* PanelPropertyModel::action(int index) const
{
    switch (index) {
    case 0:
        return m_resetAction;
    case 1:
        return m_beaconAction;
    case 2:
        return m_reloadAction;
    case 3:
        return HalcyteActions::configureRootNode;
    case 4:
        return HalcyteActions::copyRootNodeConfiguration;
    case 5:
        return HalcyteActions::pasteRootNodeConfiguration;
    default:
        return nullptr;
    }
}

void PanelPropertyModel::connectProcessWideActions()
{
    void (PanelPropertyModel::*const handlers[])() = {
        &PanelPropertyModel::reloadIncorrectPanelFirmware, &PanelPropertyModel::getSelectedPanelsProvenance,
        &PanelPropertyModel::configureRootNode, &PanelPropertyModel::copyRootNodeConfiguration,
        &PanelPropertyModel::pasteRootNodeConfiguration};
    disconnectProcessWideActions();
    std::array<QAction*, 5> const actions = panelActionsProcessWide();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i])
            m_processWideConnections.push_back(connect(actions[i], &QAction::triggered, this, handlers[i]));
    }
}

void PanelPropertyModel::disconnectProcessWideActions()
{
    // Through the handles, not the actions: their owner may have deleted
    // them already, which leaves the handles harmlessly disconnected.
    for (QMetaObject::Connection const& connection : m_processWideConnections)
        disconnect(connection);
    m_processWideConnections.clear();
}

void PanelPropertyModel::onProjectOpened()
{
    reset();
    if (m_offline)
        return;
    cachePanelStates();
    connectProcessWideActions();
}

void PanelPropertyModel::onProjectClosed()
{
    // The project is still open here: a brightness waiting for its gate goes
    // to it now, and nothing is left to reach the next project's units.
    if (m_quibEditor.isGateRunning())
        m_quibEditor.commit();
    m_quibEditor.cancel();
    m_gatedQuibs.clear();
    reset();
    if (m_offline)
        return;
    disconnectProcessWideActions();
}

void PanelPropertyModel::reset()
{
    m_singleId = 0xFFFFFFFF;
    m_typeKey = FixTemplateKey();
    m_typeKeyValid = true;
    m_nodeAddress = 0;
    PanelImageVersion const none;
    m_firmwareVersion = none.firmware;
    m_configVersion = none.config;
    m_serialNumber.clear();
    m_rootNodeName.clear();
    m_online = m_displayActive = m_displaySupported = m_rootNodes = m_subFixtures = 0;
    m_firmwareMismatch = m_firmwareOlder = m_firmwareNewer = 0;
    m_configMismatch = m_configOlder = m_configNewer = 0;
    m_copiedKey = FixTemplateKey();
    m_copiedConfiguration.reset();
    m_selectedRootNodes.clear();
    m_selectedQuibs.clear();
    for (bitvector& set : m_panelStates)
        set.reset();

    m_resetAction->setEnabled(false);
    m_beaconAction->setEnabled(false);
    // Unchecking here must not send the beacon's parameter.
    bool const blocked = m_beaconAction->blockSignals(true);
    m_beaconAction->setChecked(false);
    m_beaconAction->blockSignals(blocked);
    if (!m_offline) {
        for (QAction* action : panelActionsProcessWide())
            panelActionsSetEnabled(action, false);
    }
    for (QUuid const& id : {unsupportedCardsNotificationId, unsupportedPanelsNotificationId,
                            inauthenticPanelsNotificationId, inauthenticSourceNotificationId,
                            incorrectPanelFirmwareNotificationId, invalidCryptoNotificationId})
        NotificationController::clear(id);
}

void PanelPropertyModel::cachePanelState(Panel const& panel)
{
    std::size_t const id = panel.getObjectId();
    if (id >= m_panelStates[0].size())
        return;
    bitvector& source = m_panelStates[SourceNotAuthenticSet];
    if (FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(panel.templateKey())) {
        bool const failed = panel.decodeParameter(panelActionsSourceNonGenuine, *type).toUInt() != 0;
        if (failed && !source.test(id))
            Logging::_gLog(panelActionsWarningLevel, QObject::tr("Display (%1) reports source authentication failed")
                                                         .arg(QString::fromStdString(formatNodeAddress(panel.address()))));
        source.set(id, failed);
    } else {
        source.reset(id);
    }
    quint32 const status = panel.flags();
    unsigned int const cardByte = unsigned((panel.address() >> 32) & 0xFF);
    m_panelStates[LegacyCardSet].set(id, cardByte >= 0x11 && cardByte <= 0x13);
    m_panelStates[UnsupportedSet].set(id, status & panelActionsUnsupported);
    m_panelStates[NotAuthenticSet].set(id, status & panelActionsNotGenuine);
    m_panelStates[FirmwareMismatchSet].set(id, status & panelActionsFirmwareMismatch);
    m_panelStates[ConfigMismatchSet].set(id, status & panelActionsConfigMismatch);
    m_panelStates[IncompatibleFirmwareSet].set(id, status & panelActionsIncompatibleFirmware);
}

std::array<unsigned long, 6> PanelPropertyModel::notificationCounts() const
{
    return {m_panelStates[LegacyCardSet].count(),
            m_panelStates[UnsupportedSet].count(),
            m_panelStates[NotAuthenticSet].count(),
            m_panelStates[SourceNotAuthenticSet].count(),
            (m_panelStates[FirmwareMismatchSet] | m_panelStates[ConfigMismatchSet]).count(),
            m_panelStates[IncompatibleFirmwareSet].count()};
}

void PanelPropertyModel::updateNotification(std::size_t index, unsigned long count)
{
    switch (index) {
    case 0:
        return updateUnsupportedPanelCardNotification(count);
    case 1:
        return updateUnsupportedPanelNotification(count);
    case 2:
        return updateInauthenticPanelNotification(count);
    case 3:
        return updateInauthenticSourceNotification(count);
    case 4:
        return updateWrongFirmwareNotification(count);
    default:
        return updateInvalidCryptoNotification(count);
    }
}

void PanelPropertyModel::cachePanelStates()
{
    Archive::TypedObjectIterator<Panel> it =
        Archive::getIterator(panelActionsPanelArray, Archive::CurrentDatabase);
    while (it.next())
        cachePanelState(*it);
    std::array<unsigned long, 6> const counts = notificationCounts();
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] != 0)
            updateNotification(i, counts[i]);
    }
}

void PanelPropertyModel::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    std::array<unsigned long, 6> const before = notificationCounts();
    for (auto const& panel : change.added) {
        if (panel)
            cachePanelState(*panel);
    }
    for (auto const& panel : change.removed) {
        if (!panel || panel->getObjectId() >= m_panelStates[0].size())
            continue;
        for (bitvector& set : m_panelStates)
            set.reset(panel->getObjectId());
    }
    for (auto const& entry : change.changed) {
        if (entry.second)
            cachePanelState(*entry.second);
    }
    std::array<unsigned long, 6> const after = notificationCounts();
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] != before[i])
            updateNotification(i, after[i]);
    }
    refresh();
    updateActions();
}

void PanelPropertyModel::notifyCount(QUuid const& id, bitvector const& set, unsigned long count, int type,
                                     bool closable, QAction* action, char const* text, bool withClassWord)
{
    if (count == 0) {
        NotificationController::clear(id);
        return;
    }
    int const fixtureClass = HalcyteOperations::getCommonFixtureClassForPanels(set);
    Notification notification;
    notification.type = Notification::Type(type);
    notification.action = action;
    notification.flags = closable ? 0u : std::uint32_t(Notification::NotDismissable);
    notification.text = [text, count, fixtureClass, withClassWord] {
        QString const translated = PanelPropertyModel::tr(text, nullptr, int(count));
        if (!withClassWord)
            return translated;
        return translated.arg(HalcyteOperations::getFixtureClassString(FixtureClass(fixtureClass), count));
    };
    NotificationController::notify(notification, id);
}

void PanelPropertyModel::updateUnsupportedPanelCardNotification(unsigned long count)
{
    notifyCount(unsupportedCardsNotificationId, m_panelStates[LegacyCardSet], count, Notification::Error, false,
                nullptr,
                QT_TR_NOOP("%n panels with legacy controller cards detected. Please downgrade the processor to v2.2 "
                           "or earlier to connect to these panels."),
                false);
}

void PanelPropertyModel::updateUnsupportedPanelNotification(unsigned long count)
{
    notifyCount(unsupportedPanelsNotificationId, m_panelStates[UnsupportedSet], count, Notification::Warning, false,
                HalcyteActions::showOnlinePanels, QT_TR_NOOP("Detected %n %1 which is not supported."), true);
}

void PanelPropertyModel::updateInauthenticPanelNotification(unsigned long count)
{
    notifyCount(inauthenticPanelsNotificationId, m_panelStates[NotAuthenticSet], count, Notification::Warning, true,
                nullptr, QT_TR_NOOP("Detected %n %1 which is not authentic."), true);
}

void PanelPropertyModel::updateInauthenticSourceNotification(unsigned long count)
{
    notifyCount(inauthenticSourceNotificationId, m_panelStates[SourceNotAuthenticSet], count, Notification::Warning,
                true, nullptr, QT_TR_NOOP("Detected %n %1 which report that the processor is not authentic."), true);
}

void PanelPropertyModel::updateWrongFirmwareNotification(unsigned long count)
{
    notifyCount(incorrectPanelFirmwareNotificationId,
                m_panelStates[FirmwareMismatchSet] | m_panelStates[ConfigMismatchSet], count, Notification::Warning,
                true, HalcyteActions::reloadIncorrectPanelFirmware,
                QT_TR_NOOP("%n detected %1 are not running the specified firmware version."), true);
    panelActionsSetEnabled(HalcyteActions::reloadIncorrectPanelFirmware, count != 0);
}

void PanelPropertyModel::updateInvalidCryptoNotification(unsigned long count)
{
    notifyCount(invalidCryptoNotificationId, m_panelStates[IncompatibleFirmwareSet], count, Notification::Warning,
                true, nullptr,
                QT_TR_NOOP("%n detected %1 are running incompatible firmware and cannot be associated."), true);
}

void PanelPropertyModel::updateActions()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    bitvector const& panels = selection->getSelection(panelActionsPanelArray);
    bool const any = panels.any();
    bool known = true;
    bool allSubFixtures = true;
    for (std::size_t id = panels.find_first(); id != bitvector::npos; id = panels.find_next(id)) {
        Archive::ConstObjectPtr<Panel> const panel(
            Archive::get(panelActionsPanelArray, unsigned(id), Archive::CurrentDatabase));
        if (!panel)
            continue;
        FixtureTemplate const* const type = HalcyteOperations::getFixtureTemplate(panel->templateKey());
        if (!type) {
            known = false;
            allSubFixtures = false;
        } else {
            allSubFixtures = allSubFixtures && type->fixtureClass() == FixtureClass::Subdevice;
        }
        if (!allSubFixtures)
            break;
    }
    bool rootNode = false;
    bool paste = false;
    if (any) {
        FixtureTemplate const* const common = selection->getSelectedFixtureTemplate();
        rootNode = common && common->fixtureClass() == FixtureClass::RootNode && !common->autoDetect();
        paste = common && common->key() == m_copiedKey && m_copiedConfiguration;
    }
    m_resetAction->setEnabled(any && known && !allSubFixtures);
    m_reloadAction->setEnabled(any && known && !allSubFixtures);
    m_beaconAction->setEnabled(any && known);
    if (!m_offline) {
        panelActionsSetEnabled(HalcyteActions::getPanelProvenance, any);
        panelActionsSetEnabled(HalcyteActions::configureRootNode, rootNode);
        panelActionsSetEnabled(HalcyteActions::copyRootNodeConfiguration, rootNode);
        panelActionsSetEnabled(HalcyteActions::pasteRootNodeConfiguration, rootNode && paste);
    }
    bool const blocked = m_beaconAction->blockSignals(true);
    m_beaconAction->setChecked(any && known && m_beacon == 1);
    m_beaconAction->blockSignals(blocked);
}

void PanelPropertyModel::reloadSelectedPanelFirmware()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    PanelOperations* const operations = PanelOperations::get();
    if (!selection || !operations)
        return;
    bitvector const panels = selection->getSelection(panelActionsPanelArray);
    if (panels.any())
        operations->reloadPanelFirmware(panels);
}

void PanelPropertyModel::reloadIncorrectPanelFirmware()
{
    PanelOperations* const operations = PanelOperations::get();
    bitvector const panels = m_panelStates[FirmwareMismatchSet] | m_panelStates[ConfigMismatchSet];
    if (!operations || !panels.any())
        return;
    if (operations->reloadPanelFirmware(panels))
        NotificationController::clear(incorrectPanelFirmwareNotificationId);
}

void PanelPropertyModel::resetSelectedPanels()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection || selection->selectedNodeAddresses().empty())
        return;
    bool ask = false;
    if (selection->selectedArrayId() == panelActionsPanelArray) {
        bitvector const& panels = selection->getSelection(panelActionsPanelArray);
        for (std::size_t id = panels.find_first(); id != bitvector::npos && !ask; id = panels.find_next(id)) {
            Archive::ConstObjectPtr<Panel> const panel(
                Archive::get(panelActionsPanelArray, unsigned(id), Archive::CurrentDatabase));
            ask = panel && panel->templateKey() == FixTemplateKey::quibKey;
        }
    }
    if (!ask) {
        ParameterModel const* const parameters = m_configuration.parameterModel();
        ask = parameters && parameters->fixturesConfigured();
    }
    if (ask) {
        UserPrompts::Prompt prompt;
        prompt.title = tr("Reset");
        prompt.text = tr("Reset the selected devices");
        prompt.informativeText = tr("This will cause configured devices to stop displaying video. Are you sure?");
        prompt.buttons = UserPrompts::Yes | UserPrompts::Cancel;
        if (UserPrompts::current().ask(prompt) != UserPrompts::Yes)
            return;
    }
    if (PanelOperations* const operations = PanelOperations::get())
        operations->resetPanels(selection->selectedNodeAddresses());
}

void PanelPropertyModel::beaconSelectedPanels(bool on)
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    PanelOperations* const operations = PanelOperations::get();
    if (!selection || !operations)
        return;
    operations->setPanelParameter(selection->selectedNodeAddresses(), panelActionsTestPattern,
                                  QByteArray(1, on ? char(1) : char(0)), true);
}

void PanelPropertyModel::getSelectedPanelsProvenance()
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    PanelOperations* const operations = PanelOperations::get();
    if (!selection || !operations)
        return;
    for (NodeAddress const address : selection->selectedNodeAddresses()) {
        for (quint16 const id : {quint16(15), quint16(16), quint16(18)})
            operations->requestPanelParameter(address, PID(id, 0), false);
    }
}
