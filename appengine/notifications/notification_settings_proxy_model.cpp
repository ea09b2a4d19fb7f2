/*
 * Filters the condition rows by two questions: whether the row is the test condition, and whether
 * the platform's capability flags allow the condition. It takes the condition from the source row
 * number through the settings, so the source model has to keep its rows in condition order.
 */
#include "notification_settings_proxy_model.h"

#include "notifications_settings.h"

#include <halcyte_objects/platform/platform_definition.h>
#include <models/platform/platform_context.h>

NotificationSettingsProxyModel::NotificationSettingsProxyModel(NotificationsSettings const& settings,
                                                               QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_settings(settings)
{
}

NotificationSettingsProxyModel::~NotificationSettingsProxyModel() = default;

void NotificationSettingsProxyModel::setPlatformConfiguration(std::shared_ptr<PlatformContext> configuration)
{
    m_platformConfiguration = std::move(configuration);
    // The source model gives no sign when the configuration changes, so rows already accepted or
    // hidden have to be judged again here.
    invalidateFilter();
}

bool NotificationSettingsProxyModel::platformSupportsCondition(Condition condition) const
{
    if (!m_platformConfiguration)
        return true;
    quint64 needed = 0;
    switch (condition) {
    case Condition::ActiveTimingSource:
        needed = 0x100000;
        break;
    case Condition::CableRedundantLoopError:
        needed = 0x200000;
        break;
    case Condition::RedundantPartnerLoss:
    case Condition::Failover:
        needed = 0x800000;
        break;
    default:
        // A condition with no flag of its own is supported on every platform.
        return true;
    }
    PlatformContext const* const context = m_platformConfiguration.get();
    std::shared_ptr<PlatformDefinition> const& definition = context->getPlatformDefinition();
    // With flags 0x900000, ActiveTimingSource passes, as do RedundantPartnerLoss and Failover, but
    // CableRedundantLoopError (0x200000) gives zero and is hidden. A configuration without a
    // definition hides all four.
    return definition && (definition->capabilityFlags() & needed) != 0;
}

bool NotificationSettingsProxyModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    // The index call comes back invalid for a row outside the source model, so such a row is never
    // looked up in the settings.
    if (!sourceModel() || !sourceModel()->index(sourceRow, 0, sourceParent).isValid())
        return false;
    std::optional<Condition> const condition = m_settings.getCondition(sourceRow);
    return condition && *condition != Condition::TestNotification && platformSupportsCondition(*condition);
}
