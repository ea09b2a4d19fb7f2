/*
 * Compares, validates and streams one mail recipient and its condition flags. Validity covers the
 * server and address but not the flags, so a recipient with no condition enabled can still be
 * valid.
 */
#include "email_settings.h"

#include <gorvik_core/io/stream_containers.h>

#include <regex>

namespace {

// The longest forward path a mail server accepts, less its angle brackets.
constexpr int maximumAddressBytes = 254;

std::regex const& emailPattern()
{
    static std::regex const pattern(R"((\w+)(\.?)(\w*)?@(\w+)(\.(\w+)))", std::regex::ECMAScript);
    return pattern;
}

} // namespace

bool EmailSettings::operator==(EmailSettings const& other) const
{
    return smtpServer == other.smtpServer && emailAddress == other.emailAddress
           && enabledForConditions == other.enabledForConditions;
}

bool EmailSettings::isDuplicateOf(EmailSettings const& other) const
{
    return smtpServer == other.smtpServer && emailAddress == other.emailAddress;
}

bool EmailSettings::isEnabledForCondition(Condition condition) const
{
    // Uses find, since operator[] would add an entry and so change what operator== sees.
    auto const it = enabledForConditions.find(condition);
    return it != enabledForConditions.end() && it->second;
}

void EmailSettings::setEnabledForCondition(Condition condition, bool enabled)
{
    // Disabling stores false rather than erasing, so the result differs under operator== from
    // settings that have no entry.
    enabledForConditions[condition] = enabled;
}

bool EmailSettings::isValid() const
{
    return !smtpServer.trimmed().isEmpty() && isAddressValid();
}

bool EmailSettings::isAddressValid() const
{
    // Trims a copy; the stored address keeps its blanks.
    return matchesAddressPattern(emailAddress.trimmed());
}

bool EmailSettings::matchesAddressPattern(QString const& text)
{
    // The standard matcher recurses per character and would exhaust the
    // stack on a long text from a processor or a file.
    QByteArray const address = text.toUtf8();
    // Counts UTF-8 bytes, not characters: 254 pass on to the pattern, 255 do not.
    if (address.size() > maximumAddressBytes)
        return false;
    return std::regex_match(address.constData(), address.constData() + address.size(), emailPattern());
}

OutStream& operator<<(OutStream& out, EmailSettings const& settings)
{
    return out << settings.smtpServer << settings.emailAddress << settings.enabledForConditions;
}

InStream& operator>>(InStream& in, EmailSettings& settings)
{
    return in >> settings.smtpServer >> settings.emailAddress >> settings.enabledForConditions;
}
