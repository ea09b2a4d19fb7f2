/*
 * Pairs outputs 2k and 2k+1 into loop k by integer division and leaves the judging of a loop's
 * cabling to LoopbackCableRedundancy. The base class's redundancy checks reach these rules through
 * the virtual calls.
 */
#include "borealix_platform_definition.h"

#include "loopback_cable_redundancy.h"

BorealixPlatformDefinition::BorealixPlatformDefinition()
{
    // This bit counts in isDisabledInLowLatency() only if the platform also has the SourceScaling
    // capability.
    setCapabilityFlags2(quint64(1) << SourceScaling);
}

unsigned int BorealixPlatformDefinition::getOutputCount() const
{
    return 8;
}

unsigned int BorealixPlatformDefinition::getRedundantLoopCount() const
{
    return 4;
}

unsigned int BorealixPlatformDefinition::getRedundantLoopIndex(unsigned int output) const
{
    return output / 2;
}

// With mask 0b100, output 5 lies in enabled loop 2 and gives 4; with that bit clear it gives 5.
// The bound on loop keeps the shift within the mask's 32 bits.
unsigned int BorealixPlatformDefinition::getPrimaryOutputIndex(unsigned int output, unsigned int redundancyMask) const
{
    unsigned int const loop = output / 2;
    if (loop < 32 && (redundancyMask >> loop) & 1u)
        return 2 * loop;
    return output;
}

unsigned int BorealixPlatformDefinition::getBackupOutputIndex(unsigned int output) const
{
    return 2 * (output / 2) + 1;
}

CableRedundancyState BorealixPlatformDefinition::getCableRedundancyState(PanelInterface const& tx,
                                                                         ChannelLoopState const& loopState) const
{
    return LoopbackCableRedundancy::getLoopbackCableRedundancyState(tx, loopState);
}

CableRedundancyState BorealixPlatformDefinition::getCableRedundancyState(PanelInterface const& tx,
                                                                         InterfaceSet const& rx) const
{
    return LoopbackCableRedundancy::getLoopbackCableRedundancyState(tx, rx);
}
