#pragma once

#include <QtGlobal>

class Parameter;

namespace PanelErrorTable {

// The parameter that describes the value of a panel error code (the PID's
// id), or null for a code the table does not know. The table is built on
// first use, safely when several threads ask at once, and never changes.
Parameter const* parameter(quint16 errorId);

// Whether the code's text takes the error's instance for its "%1".
bool textTakesInstance(quint16 errorId);

} // namespace PanelErrorTable
