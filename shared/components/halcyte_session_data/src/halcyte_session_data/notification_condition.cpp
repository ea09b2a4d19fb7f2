#include "notification_condition.h"

#include "notification_event_payload.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

#include <QCoreApplication>
#include <QString>
#include <QVariant>

#include <algorithm>

namespace {

QString internalNotificationConditionString(Condition condition, bool translate)
{
    return visitConditionPayload(condition, [translate](AbstractNotificationEventPayload const& payload) {
               return QVariant(translate ? QCoreApplication::translate("NotificationEvents", payload.name())
                                         : QString::fromLatin1(payload.name()));
           })
        .toString();
}

bool behaviourIs(Condition condition, std::initializer_list<int> codes)
{
    return visitConditionPayload(condition, [codes](AbstractNotificationEventPayload const& payload) {
               return QVariant(std::find(codes.begin(), codes.end(), payload.behaviour()) != codes.end());
           })
        .toBool();
}

} // namespace

OutStream& operator<<(OutStream& out, Condition condition)
{
    return out << quint8(condition);
}

InStream& operator>>(InStream& in, Condition& condition)
{
    quint8 value = 0;
    in >> value;
    condition = Condition(value);
    return in;
}

QVariant visitConditionPayload(Condition condition,
                               std::function<QVariant(AbstractNotificationEventPayload const&)> const& visit)
{
    switch (condition) {
    case Condition::ProcessorBoot:
        return visit(ProcessorBootEventPayload());
    case Condition::ActiveVideoSource:
        return visit(ActiveVideoSourceLostEventPayload());
    case Condition::ActiveTimingSource:
        return visit(ActiveTimingSourceLostEventPayload());
    case Condition::PanelConnectivity:
        return visit(PanelOfflineEventPayload());
    case Condition::DeviceError:
        return visit(DeviceErrorEventPayload());
    case Condition::OvertempState:
        return visit(OvertempStateIncreasedEventPayload());
    case Condition::ProcessorFanFailure:
        return visit(ProcessorFanFailureEventPayload());
    case Condition::CableRedundantLoopError:
        return visit(CableRedundantLoopErrorEventPayload());
    case Condition::RedundantPartnerLoss:
        return visit(RedundantPartnerLossEventPayload());
    case Condition::Failover:
        return visit(FailoverEventPayload());
    case Condition::TestNotification:
        return visit(TestNotificationEventPayload());
    }
    return QVariant();
}

QString notificationConditionString(Condition condition)
{
    return internalNotificationConditionString(condition, false);
}

QString notificationConditionTranslatedString(Condition condition)
{
    return internalNotificationConditionString(condition, true);
}

std::optional<Condition> conditionFromString(QString const& name)
{
    for (quint8 value = 0; value <= lastNotificationCondition; ++value) {
        if (notificationConditionString(Condition(value)) == name)
            return Condition(value);
    }
    return std::nullopt;
}

bool isNotificationConditionAggregable(Condition condition)
{
    return behaviourIs(condition, {1, 3});
}

bool isNotificationConditionReversible(Condition condition)
{
    return behaviourIs(condition, {2, 3});
}

bool isNotificationConditionTimeBased(Condition condition)
{
    return behaviourIs(condition, {3});
}
