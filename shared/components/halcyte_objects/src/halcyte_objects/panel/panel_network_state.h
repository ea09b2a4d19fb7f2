#pragma once

#include "channel_loop_state.h"
#include "panel_interface.h"

#include <archive/object_base.h>

#include <QtGlobal>

#include <map>
#include <optional>

// The state of the processor's panel network as the processor reports it:
// which interfaces have link, the link and data-distribution mode of each
// output trunk, and the channel loop state from which loop redundancy is
// judged. A live singleton (Halcyte::panelNetworkStateTag), replicated from
// the processor and never saved; read and edited on the thread that owns the
// project database. No lock of its own.
class PanelNetworkState : public Archive::ObjectBase
{
public:
    // How the panels behind a trunk are fed; 32-bit in memory, 8-bit in streams.
    enum class TrunkDistributionMode : quint32 {
        // Through YX data-distribution units.
        Yx = 0,
        // The trunk carries VQ panels.
        Vq = 1,
    };

    // One output trunk. A value streamed inside its owner under its own tag.
    struct TrunkDetails {
        static unsigned int _getClassTag() { return 341; }
        unsigned int getInstanceTag() const { return _getClassTag(); }

        // Note the order: link, automatic detection, then the mode (8-bit).
        void load(InStream& in);
        void save(OutStream& out) const;

        bool hasLink = false;
        TrunkDistributionMode distributionMode = TrunkDistributionMode::Yx;
        // The mode follows the traffic seen on the trunk instead of a forced choice.
        bool automaticDetection = true;
    };

    using LinkMap = std::map<PanelInterface, bool>;
    using TrunkMap = std::map<quint32, TrunkDetails>;

    // No trunks: the factory's form, filled by load.
    PanelNetworkState() = default;
    // Trunks 0 to trunkCount - 1 with default details (none for 0 or less).
    explicit PanelNetworkState(int trunkCount);

    // Streams of format version 403 and earlier start with an empty
    // base-object record; save writes the later form. Maps are emptied first
    // and a key read twice keeps the value read last.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 126; }

    LinkMap const& links() const { return m_links; }
    TrunkMap const& trunks() const { return m_trunks; }
    ChannelLoopState const& channelLoopState() const { return m_channelLoopState; }

    // False for an interface without entry.
    bool hasLink(PanelInterface const& interface) const;
    // Whether some interface of the output, behind any distribution unit, has link.
    bool hasLink(unsigned int output) const;
    void setHasLink(PanelInterface const& interface, bool hasLink);
    // True when an entry was removed.
    bool clearLink(PanelInterface const& interface);

    // Queries of a trunk that is not there give false or nothing.
    bool trunkHasLink(unsigned int trunk) const;
    std::optional<TrunkDistributionMode> getTrunkDistributionMode(unsigned int trunk) const;
    bool isAutomaticTrunkDistributionModeDetectionEnabled(unsigned int trunk) const;
    // Setters change a trunk that is there and never add one.
    void setTrunkDistributionMode(unsigned int trunk, TrunkDistributionMode mode);
    void setAutomaticTrunkDistributionModeDetection(unsigned int trunk, bool enabled);
    void setTrunkHasLink(unsigned int trunk, bool hasLink);

    void setChannelLoopState(ChannelLoopState const& state) { m_channelLoopState = state; }

private:
    TrunkDetails* findTrunk(unsigned int trunk);
    TrunkDetails const* findTrunk(unsigned int trunk) const;

    LinkMap m_links;
    TrunkMap m_trunks;
    ChannelLoopState m_channelLoopState;
};

bool operator==(PanelNetworkState::TrunkDetails const& a, PanelNetworkState::TrunkDetails const& b);

// The type registry's factories: a stored object without trunks, and a
// trunk's default details owned by the caller.
void* createPanelNetworkState();
void* createPanelNetworkState_TrunkDetails();
