#pragma once

#include <QMetaType>
#include <QtGlobal>

class QString;
class QStringList;

// The texts of a processor's status values: the parts that failed to
// initialise, where it booted from and why, its over-temperature state, DIP
// switches and storage sizes. Reentrant; any thread.
namespace Hardware {

// Flags of the parts that failed during processor initialisation. Bits 22
// to 31 have no text.
enum class InitResult : quint32 {
    Pic = 0x1,
    PersistentStorage = 0x2,
    MainFpga = 0x4,
    DviIoCard = 0x8,
    SdiIoCard = 0x10,
    DmxIoCard = 0x20,
    EthernetIoCard = 0x40,
    UserStorageMissing = 0x80,
    UserStorageReadOnly = 0x100,
    Switch = 0x200,
    LocalUserInterface = 0x400,
    Fans = 0x800,
    IncorrectHardwareType = 0x1000,
    Leds = 0x2000,
    UnprogrammedCryptoChip = 0x4000,
    SsdStorage = 0x8000,
    Coprocessor = 0x10000,
    HdmiCoprocessor = 0x20000,
    Internals = 0x40000,
    DdrCalibration = 0x80000,
    SfpIdentity = 0x100000,
    Dip = 0x200000,
};

enum class BootSource : int {
    SdCard = 0,
    Network = 1,
    Flash1 = 2,
    Flash2 = 3,
    Usb = 4,
    Ssd = 5,
};

// Values 7 to 9 are unused.
enum class BootReason : int {
    PowerUp = 0,
    McuWatchdog = 1,
    McuReset = 2,
    FrontPanelReset = 3,
    FrontPanelResetHard = 4,
    Brownout = 5,
    FrontPanelResetHeld = 6,
    CpuReset = 10,
    McuPowerError = 11,
    Overtemp = 12,
    CpuWatchdog = 13,
};

// The processor's over-temperature state: 0 safe, 1 hot, 2 very hot, 3 overtemp.
struct OvertempState {
    quint32 state = 0;
};

// Empty for no flag, the flag's translated text (context
// "Hardware::InitResult") for one, else the texts of toStringList joined
// with ", ".
QString toString(InitResult result);
// The text of every set bit from bit 0 up; a bit without a text adds an empty entry.
QStringList toStringList(InitResult result);

// Translated (context "Hardware::BootSource"); "Unknown" for a value without a text.
QString toString(BootSource source);
// Translated (context "Hardware::BootReason"); "Unknown" for a value without a text.
QString toString(BootReason reason);
// "Safe", "Hot", "Very Hot", "Overtemp", or "Invalid"; untranslated.
QString overtempStateToQString(OvertempState const& state);

// Switches 1 to 4 (bits 0 to 3) as "On" or "Off" (translated, context
// "QObject"), joined with ", ".
QString dipSwitchString(unsigned int switches);
// "<kb / 1024> MB" below 1,048,576 KB, else "<kb / 1,048,576> GB" with one decimal.
QString kilobytesToString(unsigned int kilobytes);

} // namespace Hardware

Q_DECLARE_METATYPE(Hardware::OvertempState)
