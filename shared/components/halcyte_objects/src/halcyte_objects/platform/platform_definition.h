#pragma once

#include "cable_redundancy_state.h"
#include "redundancy_connection.h"

#include <halcyte_objects/data_model/canvas_capacity_definition.h>
#include <halcyte_objects/panel/panel_interface.h>
#include <halcyte_objects/video/test_pattern_type.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <QtGlobal>

#include <optional>
#include <set>
#include <vector>

class CanvasProperties;
class ChannelLoopState;
class QString;

// What one processor platform can do: its outputs and how they pair into
// redundant loops, its video inputs and genlock sources, its frame-rate and
// pixel-rate limits, panel rotation, frame store and frame delay limits, and
// two words of capability bits. Abstract: a family class refines it and one
// class per processor model completes it. One definition is current while a
// project is open, shared read-only (as a shared pointer to const) by
// everything that asks a hardware rule; it never changes after construction
// and holds no project data, so its const operations may be called from any
// thread, though in practice the GUI thread calls them.
class PlatformDefinition
{
public:
    // The kind of a processor interface. Platforms without trunks know only
    // plain video outputs; the trunk kinds belong to platforms with trunks.
    enum class InterfaceType : unsigned int {
        // An output of a trunk.
        TrunkOutput = 0,
        VideoOutput = 1,
        // The interface through which a trunk feeds VQ receiver cards.
        VQInterface = 2,
        // The trunk's own interface.
        TrunkInterface = 3,
    };

    // A platform's own advisory texts.
    enum class DisplayString : unsigned int {
        // Canvas sizes other than the nominal one force low-latency mode.
        NonNominalCanvasEnforcesLowLatency = 0,
        // The scaler is not available in low-latency mode.
        ScalerUnavailableInLowLatency = 1,
    };

    enum class PanelRotationMode : unsigned int {
        None = 0,
        Steps90 = 1,
        AnyAngle = 2,
    };

    // Bits of the first capability word with a fixed meaning. A feature whose
    // bit is set in both words is switched off in low-latency mode.
    enum Capability : unsigned int {
        LowLatencyMode = 0,
        ActiveAreaBeyondCanvasOrigin = 1,
        SourceScaling = 2,
        PresetFadeTime = 3,
        CrossFade = 4,
        PixelInterpolation = 6,
        PanelRotationSteps90 = 7,
        PanelRotationAnyAngle = 8,
        LiveControlDmx = 9,
        LiveControlArtNet = 10,
        LiveControlSacn = 11,
        SwitchableButtons = 12,
        Snapshots = 14,
        InterlacedSources = 16,
        EyeDropper = 17,
        EyeDropperAlternate = 18,
        GenlockSourceChoice = 20,
        CableRedundancy = 21,
        SubFixtures = 22,
        Failover = 23,
        HighFrameRateCanvas = 25,
        GenlockPhaseAndFrameMultiplication = 26,
        Hdr = 27,
        DynamicCalibration = 28,
        BlackoutFadeTime = 29,
        FrameRemapping = 31,
    };

    using InterfaceSet = std::set<PanelInterface>;

    PlatformDefinition() = default;
    virtual ~PlatformDefinition();

    PlatformDefinition(PlatformDefinition const&) = delete;
    PlatformDefinition& operator=(PlatformDefinition const&) = delete;

    quint64 capabilityFlags() const { return m_capabilityFlags; }
    quint64 capabilityFlags2() const { return m_capabilityFlags2; }
    // Whether bit of the first word is set (bits from 64 up are never set).
    bool hasCapability(unsigned int bit) const;
    // Whether the feature of bit is switched off in low-latency mode.
    bool isDisabledInLowLatency(unsigned int bit) const;
    // The live-control protocols on offer, one bit per protocol code: bit 1
    // DMX, bit 2 Art-Net, bit 3 sACN.
    unsigned int liveControlProtocolMask() const;

    virtual Platform getPlatform() const = 0;

    // Video output for an index below the output count, else none.
    virtual std::optional<InterfaceType> getInterfaceType(PanelInterface const& interface) const;
    virtual std::optional<InterfaceType> getInterfaceType(unsigned int interfaceIndex) const;
    virtual unsigned int getOutputCount() const = 0;
    virtual unsigned int getTrunkCount() const;
    virtual unsigned int getOutputsPerTrunk() const;
    virtual bool hasTrunks() const;
    // Whether the output drives the second receiver-card family.
    virtual bool isVQOutput(unsigned int output) const;
    // The interface indices of a kind, none for a kind the platform lacks.
    virtual std::optional<std::vector<unsigned int>> getInterfaceIndices(InterfaceType type,
                                                                         unsigned int trunk) const;
    virtual unsigned int getTrunkIndexForOutputIndex(unsigned int output) const;
    // "1" for output 0.
    virtual QString getOutputName(unsigned int output) const;
    virtual QString getTrunkName(unsigned int trunk) const;

    virtual unsigned int getRedundantLoopCount() const;
    virtual unsigned int getLoopOutputIndex(unsigned int loop) const;
    virtual unsigned int getRedundantLoopIndex(unsigned int output) const;
    // The loop that contains output o named by its two outputs counted from
    // 1: "1&2" for outputs 0 and 1.
    virtual QString getRedundantLoopName(unsigned int output) const;
    // redundancyMask: bit k set means redundancy is enabled for loop k.
    virtual unsigned int getPrimaryOutputIndex(unsigned int output, unsigned int redundancyMask) const;
    virtual unsigned int getPrimaryTrunkIndex(unsigned int trunk, unsigned int redundancyMask) const;
    virtual unsigned int getBackupOutputIndex(unsigned int output) const;
    virtual unsigned int getBackupTrunkIndex(unsigned int trunk) const;
    virtual CableRedundancyState getCableRedundancyState(PanelInterface const& tx,
                                                         ChannelLoopState const& loopState) const;

    virtual bool supportsVideoInput(VideoInputKey const& key) const = 0;
    virtual std::vector<VideoInputKey> getVideoInputs() const = 0;
    // The input a preset falls back to when its own is not supported.
    virtual VideoInputKey getDefaultVideoInput() const = 0;
    // Frames per second.
    virtual double getMinimumFrameRate() const = 0;
    virtual double getMaximumFrameRate() const = 0;
    // Canvas width x height x frame rate, in pixels per second.
    virtual double getMaximumPixelRate() const = 0;
    virtual std::vector<VideoInputKey> getGenlockSources() const = 0;
    virtual VideoInputKey getDefaultGenlockSource() const = 0;
    // The largest frame-remapping multiplier; the smallest is 1.
    virtual unsigned int getMaximumFrameMultiplier() const = 0;

    // The predefined capacities the canvas settings offer; the base offers
    // the nominal one, unnamed.
    virtual std::vector<CanvasCapacityDefinition> getDefaultCanvasCapacities() const;
    // The base accepts a predefined capacity, and above 60 Hz or in
    // ultra-low latency only with the high-frame-rate capability.
    virtual bool supportsCanvasCapacity(CanvasCapacity const& capacity) const;
    // Brings a custom capacity into the platform's limits; the base leaves it.
    virtual void fixUpCustomCanvasCapacity(CanvasCapacity& capacity) const;
    virtual CanvasCapacity getNominalCanvasCapacity() const = 0;
    // Whether a canvas of this capacity forces low-latency mode.
    virtual bool forcesLowLatency(CanvasCapacity const& capacity) const = 0;
    // The largest frame delay in frames; the smallest is 0.
    virtual unsigned int getMaximumFrameDelay() const = 0;
    virtual TestPatternType getDefaultTestPattern() const;
    virtual QString getDisplayString(DisplayString which) const;
    // How many frames the frame store holds.
    virtual unsigned int getMaximumStoredFrames() const = 0;
    // 0 up to the output count - 1.
    virtual std::vector<unsigned int> getVideoOutputInterfaceIndices() const;
    virtual CableRedundancyState getCableRedundancyState(PanelInterface const& tx,
                                                         InterfaceSet const& rx) const;

    PanelRotationMode getPanelRotationMode() const;
    // Angles in degrees; 0 is always supported, in steps of 90 the integer
    // part of the angle decides (90.5 passes, 89.9 does not).
    bool isPanelAngleSupported(double angle) const;

    // Whether the canvas of these properties forces low-latency mode: the
    // rule of its capacity.
    bool enforcesLowLatencyMode(CanvasProperties const& properties) const;

    bool isPrimaryOutput(unsigned int output, unsigned int redundancyMask) const;
    bool isPrimaryTrunk(unsigned int trunk, unsigned int redundancyMask) const;

    // The state the interfaces of a loop agree on: no loop when none of them
    // transmits, absent when they disagree.
    LoopCableRedundancyState getLoopCableRedundancyState(unsigned int loop,
                                                         ChannelLoopState const& loopState) const;
    // What each transmitting interface of the loop reports, each connection
    // once.
    RedundancyConnections getLoopRedundancies(unsigned int loop, ChannelLoopState const& loopState) const;
    // The connections that contradict the redundancy mask (a loop where
    // redundancy is off, none where it is on) or are wrongly cabled, each
    // connection once.
    RedundancyConnections badRedundancyConnections(unsigned int redundancyMask,
                                                   ChannelLoopState const& loopState) const;

    // The internal reference, or one of the platform's genlock sources.
    bool supportsGenlockSource(VideoInputKey const& key) const;

    // Equal in all values to one of the predefined capacities.
    bool isDefaultCanvasCapacity(CanvasCapacity const& capacity) const;

protected:
    void setCapabilityFlags(quint64 flags) { m_capabilityFlags = flags; }
    void setCapabilityFlags2(quint64 flags) { m_capabilityFlags2 = flags; }

private:
    quint64 m_capabilityFlags = 0;
    quint64 m_capabilityFlags2 = 0;
};
