/*
 * Matches each fixture's output against the monitor's bad connections and sets or clears that
 * fixture's error accordingly. Fixtures absent from the map passed in are left as they are.
 */
#include "fixture_redundancy_error_helper.h"

#include "redundancy_error_monitor.h"

#include <halcyte_objects/platform/platform_definition.h>

#include <QObject>
#include <QString>

FixtureRedundancyErrorHelper::FixtureRedundancyErrorHelper(RedundancyErrorMonitor const& monitor)
    : FixtureErrorUpdater(FixtureErrorType::IncorrectRedundancyCabling)
    , m_monitor(monitor)
{
}

void FixtureRedundancyErrorHelper::updateFixtureRedundancyErrors(
    std::map<quint32, ConfiguredFixtures::FixtureData> const& fixtures)
{
    RedundancyConnections const& bad = m_monitor.badRedundancyConnections();
    PlatformDefinition const* definition = m_monitor.platformDefinition().get();
    for (auto const& [fixtureId, data] : fixtures) {
        unsigned int const output = data.interface.output;
        auto const found = bad.find(output);
        // Without a platform definition the output cannot be classified, so the error is cleared
        // even if the connection is bad. The branches below can therefore use the pointer.
        if (found == bad.end() || !definition) {
            clearError(fixtureId);
        } else if (definition->isVQOutput(output)) {
            // On a VQ output the message names the trunk and replaces the connection's own error
            // text.
            QString const trunk = definition->getTrunkName(definition->getTrunkIndexForOutputIndex(output));
            addError(fixtureId,
                     QStringLiteral("Trunk %1: VQ panels currently do not support cable redundancy").arg(trunk));
        } else {
            addError(fixtureId, errorText(output, found->second));
        }
    }
}

QString FixtureRedundancyErrorHelper::errorText(unsigned int output, RedundancyConnection const& connection) const
{
    PlatformDefinition const* definition = m_monitor.platformDefinition().get();
    // The copy adds the terminating null that tr() relies on.
    QByteArray const text(connection.errorText().data(), connection.errorText().size());
    // Outputs count from 0 but are shown from 1; widening first keeps the largest value from
    // wrapping to 0.
    QString const outputName = definition ? definition->getOutputName(output) : QString::number(quint64(output) + 1);
    QString const receivers = definition ? connection.rxNames(*definition) : QString();
    return QStringLiteral("%1: %2=>%3").arg(QObject::tr(text.constData()), outputName, receivers);
}
