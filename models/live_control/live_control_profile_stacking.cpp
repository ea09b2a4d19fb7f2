// The stacking share of the live-control property model: properties 20 to
// 26, the stack's count and summary, and the notifications of its errors.

#include "live_control_profile_property_model.h"

#include "live_control_template_access.h"

#include <models/stages/stacking_meta_types.h>

#include <halcyte_objects/stacking/stacking_communication_state.h>
#include <halcyte_objects/stacking/stacking_label.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <archive/object_change_signal.h>

#include <QCoreApplication>
#include <QStringList>
#include <QUuid>

#include <map>

namespace {

struct LiveControlStackingErrorNotice {
    StackingError error;
    char const* text;
};

LiveControlStackingErrorNotice const liveControlStackingErrorNotices[] = {
    {StackingError::MalformedPackets,
     QT_TRANSLATE_NOOP("LiveControlProfilePropertyModel", "Member receiving malformed stacking data packets")},
    {StackingError::ProtocolMismatch,
     QT_TRANSLATE_NOOP("LiveControlProfilePropertyModel", "Leader and member have different stacking protocol")},
    {StackingError::PlatformMismatch,
     QT_TRANSLATE_NOOP("LiveControlProfilePropertyModel", "Stacking leader and member have incompatible platform type")},
    {StackingError::MultipleLeaders, QT_TRANSLATE_NOOP("LiveControlProfilePropertyModel", "Multiple Leaders detected")},
};

// One lasting id per error bit, made once for the whole run, so that a
// notification of an error replaces the earlier one of the same error.
std::map<int, QUuid> const& stackingErrorNotificationIds()
{
    static std::map<int, QUuid> const ids = [] {
        std::map<int, QUuid> made;
        for (LiveControlStackingErrorNotice const& notice : liveControlStackingErrorNotices)
            made[int(notice.error)] = NotificationController::createNotificationId();
        return made;
    }();
    return ids;
}

template <typename T>
T const* liveControlStackingChangedObject(Archive::ObjectChangeSignal const& signal)
{
    return dynamic_cast<T const*>(signal.newObject.object());
}

} // namespace

QVariant LiveControlProfilePropertyModel::stackingValue(int propertyId) const
{
    switch (propertyId) {
    case StackingModeProperty:
        return QVariant::fromValue(m_stackingMode);
    case StackIdProperty:
        return int(m_stackId);
    case StackNameProperty:
        if (m_stackingMode == StackingMode::Member)
            return m_memberStackName;
        if (m_stackingMode == StackingMode::Leader)
            return m_stackName;
        return QVariant();
    case MemberConnectedProperty:
        return m_memberConnected;
    case StackCountProperty:
        return uint(m_stackCount);
    case StackSummaryProperty:
        return m_stackSummary;
    case StackingErrorsProperty:
        return QVariant::fromValue(m_stackingErrors);
    default:
        return QVariant();
    }
}

AbstractPropertyModel::Flags LiveControlProfilePropertyModel::stackingFlags(int propertyId) const
{
    Flags const hidden(Editable);
    Flags const normal(Editable | Visible);
    Flags const readOnlyHidden(QFlag(int(Editable) | int(ReadOnlyFlag)));
    Flags const readOnlyShown(QFlag(int(Editable) | int(Visible) | int(ReadOnlyFlag)));
    bool const disabled = m_stackingMode == StackingMode::Disabled;
    switch (propertyId) {
    case StackNameProperty:
        if (m_offline)
            return m_stackingMode == StackingMode::Leader ? hidden : readOnlyHidden;
        if (disabled)
            return readOnlyHidden;
        if (m_stackingMode == StackingMode::Member)
            return readOnlyShown;
        return normal;
    case StackSummaryProperty:
        return m_offline || disabled ? hidden : normal;
    case StackingErrorsProperty:
        return m_offline || disabled || !m_stackingErrors ? hidden : normal;
    default:
        return normal;
    }
}

void LiveControlProfilePropertyModel::onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* properties = liveControlStackingChangedObject<StackingProperties>(signal))
        refreshStacking(*properties);
}

void LiveControlProfilePropertyModel::onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* state = liveControlStackingChangedObject<StackingMemberState>(signal))
        refreshStackingMemberState(*state);
}

void LiveControlProfilePropertyModel::onStackingCommsStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto const* state = liveControlStackingChangedObject<StackingCommunicationState>(signal))
        refreshStackingCommsState(*state);
}

void LiveControlProfilePropertyModel::refreshStacking(StackingProperties const& properties)
{
    if (properties.stackingMode != m_stackingMode) {
        m_stackingMode = properties.stackingMode;
        emitValueChanged(StackingModeProperty);
        emitFlagsChanged(StackSummaryProperty);
        emitFlagsChanged(StackingErrorsProperty);
        emitFlagsChanged(StackNameProperty);
        emitValueChanged(StackNameProperty);
        updateStackGroupState();
    }
    if (properties.stackId != m_stackId) {
        m_stackId = properties.stackId;
        emitValueChanged(StackIdProperty);
    }
    if (properties.stackingName != m_stackName) {
        m_stackName = properties.stackingName;
        emitValueChanged(StackNameProperty);
    }
}

void LiveControlProfilePropertyModel::refreshStackingMemberState(StackingMemberState const& state)
{
    bool changed = false;
    if (state.leaderPresent != m_memberConnected) {
        m_memberConnected = state.leaderPresent;
        emitValueChanged(MemberConnectedProperty);
        changed = true;
    }
    if (state.leaderName != m_leaderName) {
        m_leaderName = state.leaderName;
        changed = true;
    }
    if (state.leaderIdentifier != m_leaderIdentifier) {
        m_leaderIdentifier = state.leaderIdentifier;
        changed = true;
    }
    if (changed)
        updateStackGroupState();
    if (state.stackName != m_memberStackName) {
        m_memberStackName = state.stackName;
        emitValueChanged(StackNameProperty);
    }
}

void LiveControlProfilePropertyModel::refreshStackingCommsState(StackingCommunicationState const& state)
{
    if (state.members != m_stackMembers) {
        m_stackMembers = state.members;
        updateStackGroupState();
    }
    if (state.errors != m_stackingErrors) {
        m_stackingErrors = state.errors;
        emitValueChanged(StackingErrorsProperty);
        emitFlagsChanged(StackingErrorsProperty);
        updateNotification();
    }
}

void LiveControlProfilePropertyModel::updateStackGroupState()
{
    quint32 count = 0;
    quint32 const members = quint32(m_stackMembers.size());
    if (m_stackingMode == StackingMode::Member)
        count = (m_memberConnected ? 1 : 0) + members;
    else if (m_stackingMode == StackingMode::Leader)
        count = members + 1;
    if (count != m_stackCount) {
        m_stackCount = count;
        emitValueChanged(StackCountProperty);
    }
    refreshStackGroupSummary();
}

void LiveControlProfilePropertyModel::refreshStackGroupSummary()
{
    QString summary;
    if (!m_offline) {
        QStringList lines;
        bool const leaderLine = m_stackingMode == StackingMode::Leader
                                || (m_stackingMode == StackingMode::Member && m_memberConnected);
        if (leaderLine)
            lines << Stacking::processorLabel(m_leaderName, m_leaderIdentifier) + QStringLiteral(" - ")
                         + toString(StackingMode::Leader);
        for (auto const& [identifier, name] : m_stackMembers)
            lines << Stacking::processorLabel(name, identifier);
        summary = lines.join(QLatin1Char('\n'));
    }
    if (summary == m_stackSummary)
        return;
    m_stackSummary = summary;
    emitValueChanged(StackSummaryProperty);
}

void LiveControlProfilePropertyModel::updateNotification()
{
    std::map<int, QUuid> const& ids = stackingErrorNotificationIds();
    if (!m_stackingErrors) {
        for (auto const& [bit, id] : ids) {
            Q_UNUSED(bit)
            NotificationController::clear(id);
        }
        return;
    }
    for (LiveControlStackingErrorNotice const& notice : liveControlStackingErrorNotices) {
        if (!m_stackingErrors.testFlag(notice.error))
            continue;
        Notification notification;
        notification.type = Notification::Error;
        char const* const text = notice.text;
        notification.text = [text] { return QCoreApplication::translate("LiveControlProfilePropertyModel", text); };
        if (notice.error == StackingError::MultipleLeaders) {
            if (LiveControlTemplateAccess const* const access = LiveControlTemplateAccess::get())
                notification.action = access->showLiveControlPropertiesAction();
        }
        NotificationController::notify(notification, ids.at(int(notice.error)));
    }
}
