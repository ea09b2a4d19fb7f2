#pragma once

#include <QtGlobal>

class ProgressHandler;
class QDateTime;
class QString;

namespace Hardware {
struct OvertempState;
}

// The operations of a processor board. This desktop program has no such
// board: every operation is a stand-in with a fixed result, so that code
// shared with the processor runs unchanged. Any thread.
namespace Hardware {

// "/mnt" and "/data": process-wide, made on first use.
QString const& userDataPath();
QString const& systemDataPath();

// Report the mount on the debug output and succeed.
bool mountUSB(QString const& path);
bool unmountUSB();

// Reports the timeout on the debug output.
void setDefaultWatchdogTimeout(unsigned int timeout);
// These do nothing.
void setWatchdogEnabled(bool enabled);
void overrideWatchdogTimeout(unsigned int timeout);
void clearWatchdogTimeoutOverride();
void tickleWatchdog();
void reboot();
void shutdown();
void setDateTime(QDateTime const& dateTime);
void cleanupDipSwitches();

// 0.
unsigned int getBoardType();
// True.
bool initialiseDipSwitches();
// The DIP switch word; nothing sets it, so 0.
unsigned int dipSwitches();
// Safe (0).
OvertempState getOvertempState();
// One process-wide handler without callbacks, made on first use.
ProgressHandler& formatUserPartitionProgressHandler();
// 0xFFFFFFFF: the size is not known.
quint32 getStorageCapacity(QString const& path);
quint32 getStorageAvailable(QString const& path);

} // namespace Hardware
