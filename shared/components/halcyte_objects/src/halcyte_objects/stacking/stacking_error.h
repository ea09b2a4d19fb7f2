#pragma once

#include <QFlags>
#include <QMetaType>

#include <vector>

class InStream;
class OutStream;
class QString;

// The stacking faults a processor reports, as flags.
enum class StackingError : qint32 {
    MalformedPackets = 1,
    ProtocolMismatch = 2,
    PlatformMismatch = 4,
    MultipleLeaders = 8,
};

using StackingErrors = QFlags<StackingError>;
Q_DECLARE_OPERATORS_FOR_FLAGS(StackingErrors)

// The four flags in ascending order.
std::vector<StackingError> allStackingErrors();
// The flags set in `errors`, in ascending order; unknown bits are left out.
std::vector<StackingError> stackingErrorList(StackingErrors errors);

// The text of the notification raised for a set flag, and the shorter text
// that lists it in the live-control panel; empty for anything but one flag.
QString stackingErrorNotificationText(StackingError error);
QString stackingErrorPanelText(StackingError error);
// The panel texts of the set flags, one per line.
QString stackingErrorPanelLines(StackingErrors errors);

// One signed 32-bit integer.
InStream& operator>>(InStream& in, StackingErrors& errors);
OutStream& operator<<(OutStream& out, StackingErrors const& errors);

// Registered as "StackingErrorFlags".
Q_DECLARE_METATYPE(StackingErrors)
