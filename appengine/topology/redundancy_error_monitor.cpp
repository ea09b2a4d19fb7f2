#include "redundancy_error_monitor.h"

#include "fixture_redundancy_error_helper.h"

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/panel/panel_network_state.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/project/project_properties.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <os/logging.h>

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace {

// Warning and critical, both shown in the user-visible log.
constexpr unsigned int noErrorsLevel = Logging::UserLogFlag | 4;
constexpr unsigned int errorLevel = Logging::UserLogFlag | 2;

} // namespace

RedundancyErrorMonitor::RedundancyErrorMonitor(QObject* parent)
    : QObject(parent)
{
}

RedundancyErrorMonitor::~RedundancyErrorMonitor() = default;

void RedundancyErrorMonitor::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition)
{
    m_definition = definition;
    updateBadRedundancyConnections();
}

void RedundancyErrorMonitor::onProjectOpened()
{
    m_errorUpdater = std::make_unique<FixtureRedundancyErrorHelper>(*this);
    if (Archive::ConstObjectPtr<ProjectProperties> const properties = Archive::get(Halcyte::projectPropertiesTag))
        updateEnabledRedundantLoops(properties->redundantNetworkLoops);
    if (Archive::ConstObjectPtr<PanelNetworkState> const state = Archive::get(Halcyte::panelNetworkStateTag))
        updateChannelLoopState(state->channelLoopState());
}

void RedundancyErrorMonitor::onProjectClosed()
{
    clear();
    m_errorUpdater.reset();
}

void RedundancyErrorMonitor::clear()
{
    m_enabledLoops = 0;
    m_channelLoopState = ChannelLoopState();
    m_badConnections.clear();
}

void RedundancyErrorMonitor::onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (Archive::ConstObjectPtr<ProjectProperties> const properties = signal.newObject)
        updateEnabledRedundantLoops(properties->redundantNetworkLoops);
}

void RedundancyErrorMonitor::updateEnabledRedundantLoops(quint32 mask)
{
    if (mask == m_enabledLoops)
        return;
    m_enabledLoops = mask;
    updateBadRedundancyConnections();
}

void RedundancyErrorMonitor::onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (Archive::ConstObjectPtr<PanelNetworkState> const state = signal.newObject)
        updateChannelLoopState(state->channelLoopState());
}

void RedundancyErrorMonitor::updateChannelLoopState(ChannelLoopState const& state)
{
    if (state == m_channelLoopState)
        return;
    m_channelLoopState = state;
    updateBadRedundancyConnections();
}

void RedundancyErrorMonitor::onConfiguredFixturesChange(Archive::ObjectChangeSignal const& signal)
{
    Archive::ConstObjectPtr<ConfiguredFixtures> const fixtures = signal.newObject;
    if (fixtures && m_errorUpdater)
        m_errorUpdater->updateFixtureRedundancyErrors(fixtures->fixtures());
}

bool RedundancyErrorMonitor::hasVQError() const
{
    if (!m_definition)
        return false;
    for (auto const& entry : m_badConnections) {
        if (m_definition->isVQOutput(entry.first))
            return true;
    }
    return false;
}

bool RedundancyErrorMonitor::hasVQError(unsigned int trunk) const
{
    if (!m_definition)
        return false;
    std::optional<std::vector<unsigned int>> const interfaces
        = m_definition->getInterfaceIndices(PlatformDefinition::InterfaceType::VQInterface, trunk);
    if (!interfaces || interfaces->empty())
        return false;
    return m_badConnections.count(interfaces->front()) != 0;
}

void RedundancyErrorMonitor::logRedundancyErrors() const
{
    if (m_badConnections.empty() || !m_definition) {
        Logging::_gLog(noErrorsLevel, "[Redundancy Topology]: No errors detected");
        return;
    }
    for (auto const& [output, connection] : m_badConnections) {
        if (m_definition->isVQOutput(output)) {
            QByteArray const trunk
                = m_definition->getTrunkName(m_definition->getTrunkIndexForOutputIndex(output)).toLocal8Bit();
            Logging::_gLog(errorLevel,
                           "[Redundancy Topology]: Trunk %s: VQ panels currently do "
                           "not support cable redundancy.",
                           trunk.constData());
        } else {
            QByteArray const error(connection.errorText().data(), connection.errorText().size());
            QByteArray const name = m_definition->getOutputName(output).toLocal8Bit();
            QByteArray const receivers = connection.rxNames(*m_definition).toLocal8Bit();
            Logging::_gLog(errorLevel, "[Redundancy Topology]: %s: %s=>%s", error.constData(), name.constData(),
                           receivers.constData());
        }
    }
}

void RedundancyErrorMonitor::updateBadRedundancyConnections()
{
    RedundancyConnections bad;
    if (m_definition)
        bad = m_definition->badRedundancyConnections(m_enabledLoops, m_channelLoopState);
    if (bad == m_badConnections)
        return;
    m_badConnections = std::move(bad);
    emit badRedundancyConnectionsChanged();
    if (m_errorUpdater) {
        if (Archive::ConstObjectPtr<ConfiguredFixtures> const fixtures = Archive::get(Halcyte::configuredFixturesTag))
            m_errorUpdater->updateFixtureRedundancyErrors(fixtures->fixtures());
    }
    logRedundancyErrors();
}
