#pragma once

#include <QString>

namespace PayloadText {

// The placeholder text of a detail line whose value is empty.
inline QString orUnknown(QString const& value)
{
    return value.isEmpty() ? QStringLiteral("???") : value;
}

// A name line's value: the translated "(not set)" for an empty name.
QString orNotSet(QString const& value);

} // namespace PayloadText
