/*
 * Finds the partners of an output within its redundancy loop by integer arithmetic, and picks the
 * translated note for a display string; it keeps no state.
 */
#include "drune_model_rules_p.h"

#include <QCoreApplication>
#include <QString>

namespace DruneModelRules {

unsigned int pairedPrimaryOutput(unsigned int output, unsigned int redundancyMask)
{
    unsigned int const loop = output / 2;
    // The range test must come first, since shifting a 32-bit value by 32 or more is undefined.
    // Output 5 lies in loop 2: with mask 4 its primary is 4, with mask 0 it stays 5.
    if (loop < 32 && (redundancyMask >> loop) & 1u)
        return 2 * loop;
    return output;
}

unsigned int pairedBackupOutput(unsigned int output)
{
    // An odd output is its own backup, so the largest index cannot wrap.
    return 2 * (output / 2) + 1;
}

QString nominalCanvasNote(PlatformDefinition::DisplayString which)
{
    switch (which) {
    case PlatformDefinition::DisplayString::NonNominalCanvasEnforcesLowLatency:
        return QCoreApplication::translate("QObject", "Canvas sizes other than 1920x1080 will enforce Low Latency mode.");
    case PlatformDefinition::DisplayString::ScalerUnavailableInLowLatency:
        return QCoreApplication::translate("QObject", "Scaler is not available in Low Latency mode.");
    }
    return QString();
}

} // namespace DruneModelRules
