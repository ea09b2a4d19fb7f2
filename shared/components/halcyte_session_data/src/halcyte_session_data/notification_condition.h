#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

class AbstractNotificationEventPayload;
class InStream;
class OutStream;
class QString;
class QVariant;

// The kinds of notification a processor raises, one per kind of event that
// can be raised (and, for most, cleared again). Streamed as one byte; a value
// read from a stream is kept as it is, so values above TestNotification can
// exist: they have no name, no payload class and no classification.
enum class Condition : quint8 {
    ProcessorBoot = 0,
    ActiveVideoSource = 1,
    ActiveTimingSource = 2,
    PanelConnectivity = 3,
    DeviceError = 4,
    OvertempState = 5,
    ProcessorFanFailure = 6,
    CableRedundantLoopError = 7,
    RedundantPartnerLoss = 8,
    Failover = 9,
    TestNotification = 10,
};

constexpr quint8 lastNotificationCondition = quint8(Condition::TestNotification);

OutStream& operator<<(OutStream& out, Condition condition);
// Stores the byte unchecked.
InStream& operator>>(InStream& in, Condition& condition);

// Calls `visit` with a default payload of the condition's raising class and
// returns its result; an invalid QVariant, without calling it, for a value
// that names no condition.
QVariant visitConditionPayload(Condition condition,
                               std::function<QVariant(AbstractNotificationEventPayload const&)> const& visit);

// The name of the condition's raising event ("Panel Offline"); empty for a
// value that names no condition.
QString notificationConditionString(Condition condition);
// The name translated in the context "NotificationEvents".
QString notificationConditionTranslatedString(Condition condition);
// The condition whose untranslated name is exactly `name`; none otherwise.
std::optional<Condition> conditionFromString(QString const& name);

// All false for a value that names no condition.
bool isNotificationConditionAggregable(Condition condition);
bool isNotificationConditionReversible(Condition condition);
bool isNotificationConditionTimeBased(Condition condition);
