#pragma once

#include <halcyte_objects/platform/welk_platform_definition.h>

#include <map>
#include <optional>
#include <vector>

// The KV70 processor: 40 video outputs in four trunks of ten (A to D), each
// trunk with its own trunk interface (40 to 43) and VQ interface (44 to 47).
// Trunks A and B form redundant loop 0, C and D loop 1; the output at a
// position of A or C is the primary and the one at the same position of B or
// D its backup. A loop is cabled correctly when what an output sends comes
// back on its partner alone, on the same port. Otherwise the Welk rules, with
// failover. Built in the constructor, immutable afterwards.
//
// Indices the processor does not have (48 and up) answer as harmlessly as
// possible: trunk 0, themselves as primary and backup, no type, no name.
class KV70PlatformDefinition : public WelkPlatformDefinition
{
public:
    KV70PlatformDefinition();

    Platform getPlatform() const override;
    // The interface form asks the index form.
    using WelkPlatformDefinition::getInterfaceType;
    std::optional<InterfaceType> getInterfaceType(unsigned int interfaceIndex) const override;
    unsigned int getOutputCount() const override;
    unsigned int getTrunkCount() const override;
    unsigned int getOutputsPerTrunk() const override;
    bool hasTrunks() const override;
    bool isVQOutput(unsigned int output) const override;
    // Of an existing trunk: its ten outputs, its VQ interface or its trunk
    // interface; nothing for plain video outputs or another trunk.
    std::optional<std::vector<unsigned int>> getInterfaceIndices(InterfaceType type,
                                                                 unsigned int trunk) const override;
    unsigned int getTrunkIndexForOutputIndex(unsigned int output) const override;
    // The trunk letter and the position counted from 1: "A1", "D10". The
    // trunk and VQ interfaces read like the first output of their trunk.
    QString getOutputName(unsigned int output) const override;
    // "A" to "D"; empty for a trunk the processor does not have.
    QString getTrunkName(unsigned int trunk) const override;
    unsigned int getRedundantLoopCount() const override;
    // The loop of a trunk.
    unsigned int getLoopOutputIndex(unsigned int trunk) const override;
    unsigned int getRedundantLoopIndex(unsigned int output) const override;
    // The primary and the backup joined by "&": "A4&B4".
    QString getRedundantLoopName(unsigned int output) const override;
    unsigned int getPrimaryOutputIndex(unsigned int output, unsigned int redundancyMask) const override;
    unsigned int getPrimaryTrunkIndex(unsigned int trunk, unsigned int redundancyMask) const override;
    unsigned int getBackupOutputIndex(unsigned int output) const override;
    unsigned int getBackupTrunkIndex(unsigned int trunk) const override;
    CableRedundancyState getCableRedundancyState(PanelInterface const& tx,
                                                 ChannelLoopState const& loopState) const override;
    // The outputs of each trunk followed by its VQ interface, trunk by trunk.
    std::vector<unsigned int> getVideoOutputInterfaceIndices() const override;
    CableRedundancyState getCableRedundancyState(PanelInterface const& tx, InterfaceSet const& rx) const override;

    // The position of an interface on its trunk, counted from 0.
    std::optional<unsigned int> getOutputIndexOnTrunk(unsigned int interfaceIndex) const;

private:
    struct Trunk {
        std::vector<unsigned int> outputs;
        unsigned int trunkInterface = 0;
        unsigned int vqInterface = 0;
    };

    struct LookupEntry {
        InterfaceType type = InterfaceType::TrunkOutput;
        unsigned int trunk = 0;
        unsigned int position = 0;
        unsigned int primary = 0;
        unsigned int backup = 0;
    };

    void buildTrunkOutputs();
    void buildOutputLookup();
    LookupEntry const* lookup(unsigned int interfaceIndex) const;

    std::vector<unsigned int> m_videoOutputInterfaces;
    std::map<unsigned int, Trunk> m_trunks;
    std::map<unsigned int, LookupEntry> m_lookup;
};
