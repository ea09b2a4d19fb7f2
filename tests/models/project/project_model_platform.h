/*
 * Gives property-model tests a PlatformDefinition whose only variable parts are its two capability
 * words and one warning text, all set in the constructor. Each override returns a constant, except
 * that supportsVideoInput looks at the key and getDisplayString at the requested string. With no
 * arguments the platform has no capability bits and an empty warning.
 */
#pragma once

#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <QString>

// A platform of chosen capability words and canvas size warning, with plain
// values for everything else the project property models do not read.
class ProjectModelPlatform : public PlatformDefinition
{
public:
    explicit ProjectModelPlatform(quint64 flags = 0, quint64 flags2 = 0, QString warning = QString())
        : m_warning(std::move(warning))
    {
        setCapabilityFlags(flags);
        setCapabilityFlags2(flags2);
    }

    Platform getPlatform() const override { return Platform::PC; }
    unsigned int getOutputCount() const override { return 4; }
    // Only the type is compared, so a Dvi key passes whatever its second part, while
    // getVideoInputs lists just {Dvi, 0}.
    bool supportsVideoInput(VideoInputKey const& key) const override { return key.type == VideoInputType::Dvi; }
    std::vector<VideoInputKey> getVideoInputs() const override { return {{VideoInputType::Dvi, 0}}; }
    VideoInputKey getDefaultVideoInput() const override { return {VideoInputType::Dvi, 0}; }
    double getMinimumFrameRate() const override { return 24.0; }
    double getMaximumFrameRate() const override { return 60.0; }
    double getMaximumPixelRate() const override { return 1e8; }
    std::vector<VideoInputKey> getGenlockSources() const override { return {{VideoInputType::Dvi, 0}}; }
    VideoInputKey getDefaultGenlockSource() const override { return {VideoInputType::Internal, 0}; }
    unsigned int getMaximumFrameMultiplier() const override { return 2; }
    unsigned int getMaximumFrameDelay() const override { return 3; }
    unsigned int getMaximumStoredFrames() const override { return 1; }
    CanvasCapacity getNominalCanvasCapacity() const override { return CanvasCapacity(); }
    bool forcesLowLatency(CanvasCapacity const&) const override { return false; }
    QString getDisplayString(DisplayString which) const override
    {
        return which == DisplayString::NonNominalCanvasEnforcesLowLatency ? m_warning : QString();
    }

    // The 1 is widened before the shift, so bits above 31 work too: bit(40) is 2 to the power 40.
    // n must stay below 64.
    static constexpr quint64 bit(unsigned int n) { return quint64(1) << n; }

private:
    QString m_warning;
};
