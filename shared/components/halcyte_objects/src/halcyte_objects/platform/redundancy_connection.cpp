/*
 * Turns what the transmitters of a loop report into receiver names and messages, and thins out a
 * set of reports so that one connection seen from two ends counts once. The thinning treats two
 * entries as equal when their states match and the transmitter merged with its receivers gives the
 * same set, so the direction of a cable plays no part. Output names come from the platform passed
 * in, as the indices alone carry no name.
 */
#include "redundancy_connection.h"

#include "platform_definition.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace {

std::set<unsigned int> endsOf(RedundancyConnectionEntry const& entry)
{
    // Output 0 received by {1} and output 1 received by {0} both give {0, 1}.
    std::set<unsigned int> ends = entry.second.rxInterfaces;
    ends.insert(entry.first);
    return ends;
}

} // namespace

QString RedundancyConnection::rxNames(PlatformDefinition const& platform) const
{
    if (rxInterfaces.empty())
        return QCoreApplication::translate("QObject", "No connection");
    QStringList names;
    for (unsigned int rx : rxInterfaces)
        names << platform.getOutputName(rx);
    return names.join(QStringLiteral(", "));
}

QLatin1String RedundancyConnection::errorText() const
{
    switch (state) {
    case CableRedundancyState::Loop:
        return QLatin1String(QT_TRANSLATE_NOOP("QObject", "Loop detected while redundancy disabled"));
    case CableRedundancyState::NoLoop:
        return QLatin1String(QT_TRANSLATE_NOOP("QObject", "No loops detected while redundancy enabled"));
    case CableRedundancyState::IncorrectLoop:
        return QLatin1String(QT_TRANSLATE_NOOP("QObject", "Incorrect loop connection"));
    case CableRedundancyState::OneToMany:
        return QLatin1String(QT_TRANSLATE_NOOP("QObject", "One-to-many connections"));
    }
    // Reached only by a value outside the cases above. Each text is a string literal, so the
    // returned view, which owns nothing, stays valid.
    return QLatin1String("");
}

bool operator==(RedundancyConnection const& a, RedundancyConnection const& b)
{
    return a.state == b.state && a.rxInterfaces == b.rxInterfaces;
}

bool operator!=(RedundancyConnection const& a, RedundancyConnection const& b)
{
    return !(a == b);
}

bool isPermutation(RedundancyConnectionEntry const& a, RedundancyConnectionEntry const& b)
{
    return a.second.state == b.second.state && endsOf(a) == endsOf(b);
}

void removePermutations(RedundancyConnections& connections)
{
    // A map iterates by ascending key, so the first entry met of a group is its smallest index.
    // Erasing a later entry leaves the iterator kept valid.
    for (auto kept = connections.begin(); kept != connections.end(); ++kept) {
        for (auto later = std::next(kept); later != connections.end();) {
            if (isPermutation(*kept, *later))
                later = connections.erase(later);
            else
                ++later;
        }
    }
}
