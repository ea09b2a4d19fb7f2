#include "fan_health.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace Hardware {

bool operator==(SingleFanHealth const& a, SingleFanHealth const& b)
{
    return a.statusError == b.statusError && a.speedError == b.speedError;
}

bool hasError(SingleFanHealth fan)
{
    return fan.statusError || fan.speedError;
}

bool hasError(std::vector<SingleFanHealth> const& fans)
{
    return std::any_of(fans.begin(), fans.end(), [](SingleFanHealth fan) { return hasError(fan); });
}

std::vector<SingleFanHealth> getNewFanErrors(std::vector<SingleFanHealth> const& previous,
                                             std::vector<SingleFanHealth> const& current)
{
    if (previous.size() != current.size())
        return current;
    std::vector<SingleFanHealth> errors(current.size());
    for (std::size_t i = 0; i < current.size(); ++i) {
        errors[i].statusError = !previous[i].statusError && current[i].statusError;
        errors[i].speedError = !previous[i].speedError && current[i].speedError;
    }
    return errors;
}

std::vector<SingleFanHealth> getClearedFanErrors(std::vector<SingleFanHealth> const& previous,
                                                 std::vector<SingleFanHealth> const& current)
{
    if (previous.size() != current.size())
        return current;
    std::vector<SingleFanHealth> errors(current.size());
    for (std::size_t i = 0; i < current.size(); ++i) {
        errors[i].statusError = !(previous[i].statusError && !current[i].statusError);
        errors[i].speedError = !(previous[i].speedError && !current[i].speedError);
    }
    return errors;
}

QStringList toStringList(std::vector<SingleFanHealth> const& fans, bool cleared)
{
    QString const suffix = cleared ? QCoreApplication::translate("QObject", " cleared") : QString();
    QStringList entries;
    for (std::size_t i = 0; i < fans.size(); ++i) {
        bool const status = fans[i].statusError != cleared;
        bool const speed = fans[i].speedError != cleared;
        if (!status && !speed)
            continue;
        char const* errors = status && speed ? QT_TRANSLATE_NOOP("Hardware::FanHealth", "Status and speed errors%1")
                             : status      ? QT_TRANSLATE_NOOP("Hardware::FanHealth", "Status error%1")
                                           : QT_TRANSLATE_NOOP("Hardware::FanHealth", "Speed error%1");
        entries.append(QCoreApplication::translate("QObject", "Fan %1: %2")
                           .arg(i + 1)
                           .arg(QCoreApplication::translate("Hardware::FanHealth", errors).arg(suffix)));
    }
    return entries;
}

QString toString(std::vector<SingleFanHealth> const& fans, bool cleared)
{
    QStringList const entries = toStringList(fans, cleared);
    if (entries.isEmpty())
        return cleared ? QString() : QCoreApplication::translate("Hardware::FanHealth", "No errors");
    return entries.join(QStringLiteral(", "));
}

} // namespace Hardware
