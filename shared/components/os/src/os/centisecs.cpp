#include "centisecs.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>

namespace Time {

namespace {

constexpr unsigned int CentisecsPerHour = 360000;
constexpr unsigned int CentisecsPerMinute = 6000;
constexpr unsigned int CentisecsPerSecond = 100;

// A count of hours or minutes; anything unreadable (or too long to matter)
// counts as 0, and an overlong count is cut to what the limit allows anyway.
double readCount(QString const& text)
{
    bool ok = false;
    qulonglong const value = text.toULongLong(&ok);
    return ok ? static_cast<double>(std::min<qulonglong>(value, MaxParsedCentisecs)) : 0.0;
}

// A duration split into whole hours, minutes, seconds and the hundredths
// left; a negative duration counts as none.
struct Split {
    unsigned int hours;
    unsigned int minutes;
    unsigned int seconds;
    unsigned int hundredths;
};

Split split(int centisecs)
{
    unsigned int const cs = centisecs < 0 ? 0u : static_cast<unsigned int>(centisecs);
    return {cs / CentisecsPerHour, cs / CentisecsPerMinute % 60, cs / CentisecsPerSecond % 60, cs % CentisecsPerSecond};
}

} // namespace

unsigned int _stringToCentisecs(QString const& text)
{
    // The duration fields hand over their text without the seconds' unit:
    // "s" is appended before the match, so "1h 2m 3" reads as 1h 2m 3s.
    static QRegularExpression const pattern(QStringLiteral(
        "\\A(?:((\\d+)[Hh])?\\s*((\\d+)[Mm])?\\s*(([\\d|\\.]+)[Ss])?)\\z"));
    QRegularExpressionMatch const match = pattern.match(text + QLatin1Char('s'));
    if (!match.hasMatch())
        return 0;
    double const hours = readCount(match.captured(2));
    double const minutes = readCount(match.captured(4));
    // The seconds' character class admits a fraction, which the duration
    // texts write ("1.5s"); read it as a decimal number in the C locale.
    bool ok = false;
    double seconds = match.captured(6).toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0.0)
        seconds = 0.0;
    double const total = hours * CentisecsPerHour + minutes * CentisecsPerMinute
                         + std::round(std::min(seconds, double(MaxParsedCentisecs)) * CentisecsPerSecond);
    return static_cast<unsigned int>(std::min(total, double(MaxParsedCentisecs)));
}

unsigned int _hMSDToCentisecs(unsigned int hours, unsigned int minutes, unsigned int seconds, unsigned int tenths)
{
    return hours * CentisecsPerHour + minutes * CentisecsPerMinute + seconds * CentisecsPerSecond + tenths * 10;
}

void _centisecsToHMSD(int centisecs, unsigned int& hours, unsigned int& minutes, unsigned int& seconds,
                      unsigned int& tenths)
{
    Split const parts = split(centisecs);
    hours = parts.hours;
    minutes = parts.minutes;
    seconds = parts.seconds;
    tenths = parts.hundredths / 10;
}

QString _centisecsToString(int centisecs)
{
    auto const [hours, minutes, seconds, hundredths] = split(centisecs);

    QString text;
    if (hours != 0)
        text += QString::number(hours) + QStringLiteral("h ");
    if (minutes != 0)
        text += QString::number(minutes) + QStringLiteral("m ");
    if (seconds != 0 || text.isEmpty()) {
        text += QString::number(seconds);
        if (hundredths != 0) {
            text += QLatin1Char('.') + QString::number(hundredths / 10);
            if (hundredths % 10 != 0)
                text += QString::number(hundredths % 10);
        }
        text += QLatin1Char('s');
    }
    return text.trimmed();
}

} // namespace Time
