#include "processor_status_texts.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <bitset>
#include <iterator>

namespace Hardware {
namespace {

// Indexed by bit number.
char const* const initResultTexts[] = {
    QT_TRANSLATE_NOOP("Hardware::InitResult", "PIC"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "Persistent Storage"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "Main FPGA"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "DVI IO Card"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "SDI IO Card"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "DMX IO Card"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "Ethernet IO Card"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "User Storage Missing"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "User Storage Read Only"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "Switch"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "Local User Interface"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "Fans"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "Incorrect Hardware Type"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "LEDs"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "Unprogrammed Crypto Chip"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "SSD Storage"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "Coprocessor"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "HDMI Coprocessor"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "Internals"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "DDR Calibration"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "SFP+ Identity"),
    QT_TRANSLATE_NOOP("Hardware::InitResult", "DIP"),
};

char const* const bootSourceTexts[] = {
    QT_TRANSLATE_NOOP("Hardware::BootSource", "SD Card"),
    QT_TRANSLATE_NOOP("Hardware::BootSource", "Network"),
    QT_TRANSLATE_NOOP("Hardware::BootSource", "Flash 1"),
    QT_TRANSLATE_NOOP("Hardware::BootSource", "Flash 2"),
    QT_TRANSLATE_NOOP("Hardware::BootSource", "USB"),
    QT_TRANSLATE_NOOP("Hardware::BootSource", "SSD"),
};

char const* const statusUnknownText = "Unknown";

// Indexed by reason; the unused 7 to 9 read as unknown.
char const* const bootReasonTexts[] = {
    QT_TRANSLATE_NOOP("Hardware::BootReason", "Power Up"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "MCU Watchdog"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "MCU Reset"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "Front Panel Reset"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "Front Panel Reset Hard"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "Brownout"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "Front Panel Reset Held"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "Unknown"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "Unknown"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "Unknown"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "CPU Reset"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "MCU Power Error"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "Overtemp"),
    QT_TRANSLATE_NOOP("Hardware::BootReason", "CPU Watchdog"),
};

template <std::size_t N>
QString tableText(char const* context, char const* const (&texts)[N], int index)
{
    char const* text = index >= 0 && index < int(N) ? texts[index] : statusUnknownText;
    return QCoreApplication::translate(context, text);
}

QString initResultBitText(unsigned int bit)
{
    if (bit >= std::size(initResultTexts))
        return QString();
    return QCoreApplication::translate("Hardware::InitResult", initResultTexts[bit]);
}

} // namespace

QString toString(InitResult result)
{
    std::bitset<32> const bits{quint32(result)};
    if (bits.none())
        return QString();
    if (bits.count() == 1) {
        unsigned int bit = 0;
        while (!bits.test(bit))
            ++bit;
        return initResultBitText(bit);
    }
    return toStringList(result).join(QStringLiteral(", "));
}

QStringList toStringList(InitResult result)
{
    QStringList texts;
    for (unsigned int bit = 0; bit < 32; ++bit) {
        if (quint32(result) & (1u << bit))
            texts.append(initResultBitText(bit));
    }
    return texts;
}

QString toString(BootSource source)
{
    return tableText("Hardware::BootSource", bootSourceTexts, int(source));
}

QString toString(BootReason reason)
{
    return tableText("Hardware::BootReason", bootReasonTexts, int(reason));
}

QString overtempStateToQString(OvertempState const& state)
{
    switch (state.state) {
    case 0: return QStringLiteral("Safe");
    case 1: return QStringLiteral("Hot");
    case 2: return QStringLiteral("Very Hot");
    case 3: return QStringLiteral("Overtemp");
    default: return QStringLiteral("Invalid");
    }
}

QString dipSwitchString(unsigned int switches)
{
    QStringList entries;
    for (unsigned int bit = 0; bit < 4; ++bit) {
        bool const on = switches & (1u << bit);
        entries.append(on ? QCoreApplication::translate("QObject", "On") : QCoreApplication::translate("QObject", "Off"));
    }
    return entries.join(QStringLiteral(", "));
}

QString kilobytesToString(unsigned int kilobytes)
{
    constexpr unsigned int kilobytesPerGigabyte = 1024 * 1024;
    if (kilobytes < kilobytesPerGigabyte)
        return QStringLiteral("%1 MB").arg(kilobytes / 1024);
    return QStringLiteral("%1 GB").arg(double(kilobytes) / kilobytesPerGigabyte, 0, 'f', 1);
}

} // namespace Hardware
