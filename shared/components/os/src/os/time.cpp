#include "time.h"

#include <QString>

#include <ctime>

#include <sys/time.h>

namespace {

constexpr qint64 kMicrosecondsPerSecond = 1000000;
constexpr qint64 kNanosecondsPerSecond = 1000000000;

// The machine's boot instant as a time of day, in seconds and microseconds.
struct BootTime
{
    bool valid = false;
    qint64 seconds = 0;
    qint64 microseconds = 0;
};

// The time since boot (CLOCK_BOOTTIME, which also counts suspended time)
// read against the time of day gives the boot instant on the wall clock.
BootTime readBootTime()
{
    timespec wall{};
    timespec sinceBoot{};
    BootTime boot;
    if (clock_gettime(CLOCK_REALTIME, &wall) != 0 || clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0)
        return boot;
    qint64 const nanoseconds = (qint64(wall.tv_sec) - sinceBoot.tv_sec) * kNanosecondsPerSecond
                               + (qint64(wall.tv_nsec) - sinceBoot.tv_nsec);
    boot.valid = true;
    boot.seconds = nanoseconds / kNanosecondsPerSecond;
    boot.microseconds = nanoseconds % kNanosecondsPerSecond / 1000;
    return boot;
}

// Read once, like a boot time kept by the system: later readings of the time
// of day are measured against it, so the clock follows the wall clock.
BootTime const& bootTime()
{
    static BootTime const boot = readBootTime();
    return boot;
}

QString fraction(qint64 value, int width)
{
    return QStringLiteral(".%1").arg(value, width, 10, QLatin1Char('0'));
}

} // namespace

namespace Time {

qint64 millisecsSinceBoot()
{
    BootTime const& boot = bootTime();
    if (!boot.valid)
        return 0;
    timeval now{};
    gettimeofday(&now, nullptr);
    return (now.tv_sec - boot.seconds) * 1000 + now.tv_usec / 1000 - boot.microseconds / 1000;
}

qint64 microsecsSinceBoot()
{
    BootTime const& boot = bootTime();
    if (!boot.valid)
        return 0;
    timeval now{};
    gettimeofday(&now, nullptr);
    return (now.tv_sec - boot.seconds) * kMicrosecondsPerSecond + now.tv_usec - boot.microseconds;
}

qint64 getCurrent()
{
    static qint64 const origin = millisecsSinceBoot();
    return millisecsSinceBoot() - origin;
}

QString millisecsToText(qint64 milliseconds, unsigned int digits, bool asFrames, bool compact)
{
    qint64 const seconds = milliseconds / 1000;
    qint64 const hours = seconds / 3600;
    qint64 const minutes = seconds / 60 % 60;
    QString text;

    bool const hoursWritten = seconds >= 3600 || !compact;
    if (hoursWritten) {
        if (!compact && seconds <= 35999)
            text += QLatin1Char('0');
        text += QString::number(hours) + QLatin1Char(':');
    }
    bool const minutesWritten = seconds >= 3600 || minutes != 0 || !compact;
    if (minutesWritten) {
        if (minutes < 10 && hoursWritten)
            text += QLatin1Char('0');
        text += QString::number(minutes) + QLatin1Char(':');
    }
    qint64 const wholeSeconds = seconds % 60;
    if (wholeSeconds <= 9 && (hoursWritten || minutesWritten || !compact))
        text += QLatin1Char('0');
    text += QString::number(wholeSeconds);

    qint64 const remainder = milliseconds - seconds * 1000;
    if (asFrames) {
        text += fraction((remainder * digits + 500) / 1000, 2);
    } else {
        switch (digits) {
        case 1: text += fraction(remainder / 100, 1); break;
        case 2: text += fraction(remainder / 10, 2); break;
        case 3: text += fraction(remainder, 3); break;
        default: break;
        }
    }
    return text;
}

QString millisecsToExactText(qint64 milliseconds, unsigned int digits, bool showZero)
{
    // Round to the shown precision first, so that 59.96 s at one decimal reads 1m.
    switch (digits) {
    case 0: milliseconds += 500; break;
    case 1: milliseconds += 50; break;
    case 2: milliseconds += 5; break;
    default: break;
    }
    qint64 const days = milliseconds / 86400000;
    qint64 const hours = milliseconds / 3600000 % 24;
    qint64 const minutes = milliseconds / 60000 % 60;
    qint64 const seconds = milliseconds / 1000 % 60;
    qint64 remainder = milliseconds % 1000;
    switch (digits) {
    case 1: remainder = remainder / 100 * 100; break;
    case 2: remainder = remainder / 10 * 10; break;
    case 3: break;
    default:
        if (!showZero)
            remainder = 0;
        break;
    }

    QString text;
    if (days != 0)
        text += QString::number(days) + QLatin1String("d ");
    if (hours != 0)
        text += QString::number(hours) + QLatin1String("h ");
    if (minutes != 0)
        text += QString::number(minutes) + QLatin1String("m ");
    if (seconds != 0 || remainder != 0 || showZero) {
        text += QString::number(seconds);
        if (digits != 0) {
            if (remainder != 0) {
                qint64 const tenths = remainder / 100;
                qint64 const hundredths = remainder / 10 % 10;
                qint64 const thousandths = remainder % 10;
                text += QLatin1Char('.') + QString::number(tenths);
                if ((hundredths != 0 || thousandths != 0) && digits > 1)
                    text += QString::number(hundredths);
                if (thousandths != 0 && digits > 2)
                    text += QString::number(thousandths);
            } else {
                text += QLatin1Char('.') + QString(int(digits), QLatin1Char('0'));
            }
        }
        text += QLatin1Char('s');
    }
    return text.trimmed();
}

} // namespace Time
