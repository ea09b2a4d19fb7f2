#pragma once

#include "pid.h"

#include <QString>

#include <functional>
#include <map>
#include <utility>

// The names of device parameters: for each PID a display text, translated
// when asked for so that a language change applies at once, and a stored
// name that files carry and that never changes with the language.
namespace ParameterStrings {

struct StringEntry {
    std::function<QString()> displayText;
    QString storedName;
};

using StringTable = std::map<PID, StringEntry>;

// Builds the whole table: the single rows and the generated families.
StringTable makeStringTable();

// The table of the process, built on first use (thread-safe) and only read
// afterwards.
StringTable const& stringTable();

} // namespace ParameterStrings

// The display text (true) or stored name (false) of the PID, falling back to
// the id's instance 0 when the instance has no row of its own; "Invalid" and
// false when neither has one. Error texts keep their "%1" for the caller to
// fill. Any thread may call it.
std::pair<QString, bool> pidToStr(PID const& pid, bool displayText);
