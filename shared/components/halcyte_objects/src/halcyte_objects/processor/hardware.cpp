#include "hardware.h"

#include "processor_status_texts.h"

#include <gorvik_core/progress_handler.h>
#include <os/debug.h>

#include <QDateTime>
#include <QString>

namespace Hardware {
namespace {

// Nothing on the desktop sets the switches.
unsigned int const dipSwitchWord = 0;

constexpr quint32 unknownStorageSize = 0xFFFFFFFF;

} // namespace

QString const& userDataPath()
{
    static QString const path = QStringLiteral("/mnt");
    return path;
}

QString const& systemDataPath()
{
    static QString const path = QStringLiteral("/data");
    return path;
}

bool mountUSB(QString const& path)
{
    _gDebugPrint("Mounting %s %s\n", path.toLocal8Bit().constData(), "succeeded");
    return true;
}

bool unmountUSB()
{
    _gDebugPrint("Unmounting %s\n", "succeeded");
    return true;
}

void setDefaultWatchdogTimeout(unsigned int timeout)
{
    _gDebugPrint("Setting default watchdog timeout to %u\n", timeout);
}

void setWatchdogEnabled(bool) {}
void overrideWatchdogTimeout(unsigned int) {}
void clearWatchdogTimeoutOverride() {}
void tickleWatchdog() {}
void reboot() {}
void shutdown() {}
void setDateTime(QDateTime const&) {}
void cleanupDipSwitches() {}

unsigned int getBoardType()
{
    return 0;
}

bool initialiseDipSwitches()
{
    return true;
}

unsigned int dipSwitches()
{
    return dipSwitchWord;
}

OvertempState getOvertempState()
{
    return OvertempState();
}

ProgressHandler& formatUserPartitionProgressHandler()
{
    static ProgressHandler handler;
    return handler;
}

quint32 getStorageCapacity(QString const&)
{
    return unknownStorageSize;
}

quint32 getStorageAvailable(QString const&)
{
    return unknownStorageSize;
}

} // namespace Hardware
