/*
 * Describes a loop error and its clearing through one base that holds the texts, and two final
 * classes that add the name and clearing flag. A clearing pairs with an error only when all three
 * texts are equal.
 */
#pragma once

#include "abstract_notification_event_payload.h"

#include <QString>

// A cable-redundancy loop broke between two points, or was mended.
class AbstractCableRedundantLoopErrorEventPayload : public AbstractNotificationEventPayload
{
public:
    Condition condition() const override { return Condition::CableRedundantLoopError; }
    // Reversible: the cleared payload undoes the error with the same texts.
    int behaviour() const override { return 3; }
    QStringList contents() const override;
    bool matchesInternal(AbstractNotificationEventPayload const& other) const override;

    // These texts are the event's identity as well as its display, so rewording one on just one
    // side stops the clearing from matching its error.
    QString subject;
    QString fromText;
    QString toText;
};

class CableRedundantLoopErrorEventPayload final : public AbstractCableRedundantLoopErrorEventPayload
{
public:
    char const* name() const override { return "Cable Redundant Loop Error"; }
    bool isClearEvent() const override { return false; }
};

class CableRedundantLoopErrorEventClearedPayload final : public AbstractCableRedundantLoopErrorEventPayload
{
public:
    char const* name() const override { return "Cable Redundant Loop Error Cleared"; }
    // The sole difference from the error payload besides the name.
    bool isClearEvent() const override { return true; }
};

// The three texts.
OutStream& operator<<(OutStream& out, AbstractCableRedundantLoopErrorEventPayload const& payload);
InStream& operator>>(InStream& in, AbstractCableRedundantLoopErrorEventPayload& payload);
