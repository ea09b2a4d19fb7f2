#pragma once

#include "notification_condition.h"

#include <QString>

#include <map>

// One e-mail recipient of the processor's notifications: the SMTP server to
// send through, the address, and which conditions are mailed there.
class EmailSettings
{
public:
    // Exact comparison of server and address and of the condition entries.
    bool operator==(EmailSettings const& other) const;
    bool operator!=(EmailSettings const& other) const { return !(*this == other); }
    // Same server and address, whatever the conditions.
    bool isDuplicateOf(EmailSettings const& other) const;

    // False for a condition without an entry.
    bool isEnabledForCondition(Condition condition) const;
    void setEnabledForCondition(Condition condition, bool enabled);

    // A server that is not blank and a valid address.
    bool isValid() const;
    // The trimmed address matches the e-mail pattern as a whole. An address
    // longer than a mail path allows (254 bytes) is invalid unmatched.
    bool isAddressValid() const;
    // The text, as it is (untrimmed), matches the e-mail pattern as a whole;
    // the same length limit applies.
    static bool matchesAddressPattern(QString const& address);

    QString smtpServer;
    QString emailAddress;
    std::map<Condition, bool> enabledForConditions;
};

// Server, address, then the condition flags in map form; no class tag.
OutStream& operator<<(OutStream& out, EmailSettings const& settings);
InStream& operator>>(InStream& in, EmailSettings& settings);
