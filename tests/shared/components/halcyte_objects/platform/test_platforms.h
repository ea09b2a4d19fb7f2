/*
 * Provides a concrete platform for tests of the shared base class, plus printers for redundancy
 * types. GoogleTest finds the PrintTo overloads by argument type and uses them when a comparison
 * fails, so they must be visible wherever such values are compared.
 */
#pragma once

#include <halcyte_objects/data_model/canvas_capacity.h>
#include <halcyte_objects/platform/platform_definition.h>

#include <QtGlobal>

#include <ostream>

// A platform that supplies every operation the base leaves open with plain
// values, so that tests see the base behaviour under chosen capability bits.
class PlainTestPlatform : public PlatformDefinition
{
public:
    // Sets only the first capability word; the second keeps whatever the base class starts with.
    explicit PlainTestPlatform(quint64 flags = 0, unsigned int outputs = 4)
        : m_outputs(outputs)
    {
        setCapabilityFlags(flags);
    }

    Platform getPlatform() const override { return Platform::PC; }
    unsigned int getOutputCount() const override { return m_outputs; }
    // Looks at the type alone, so any DVI index is accepted although getVideoInputs lists just
    // index 0.
    bool supportsVideoInput(VideoInputKey const& key) const override { return key.type == VideoInputType::Dvi; }
    std::vector<VideoInputKey> getVideoInputs() const override { return {{VideoInputType::Dvi, 0}}; }
    VideoInputKey getDefaultVideoInput() const override { return {VideoInputType::Dvi, 0}; }
    double getMinimumFrameRate() const override { return 24.0; }
    double getMaximumFrameRate() const override { return 60.0; }
    double getMaximumPixelRate() const override { return 1e8; }
    std::vector<VideoInputKey> getGenlockSources() const override { return {{VideoInputType::Dvi, 0}}; }
    // Deliberately plain, but note that this default is not among the sources listed by
    // getGenlockSources.
    VideoInputKey getDefaultGenlockSource() const override { return {VideoInputType::Internal, 0}; }
    unsigned int getMaximumFrameMultiplier() const override { return 2; }
    unsigned int getMaximumFrameDelay() const override { return 3; }
    unsigned int getMaximumStoredFrames() const override { return 1; }
    // Returns a default-constructed capacity until setNominalCanvasCapacity is called, so a test
    // that depends on the nominal size has to set it first.
    CanvasCapacity getNominalCanvasCapacity() const override { return m_nominal; }
    bool forcesLowLatency(CanvasCapacity const&) const override { return false; }

    void setNominalCanvasCapacity(CanvasCapacity const& capacity) { m_nominal = capacity; }

private:
    unsigned int m_outputs;
    CanvasCapacity m_nominal;
};

// Readable failures for compared states and connections.
inline void PrintTo(CableRedundancyState state, std::ostream* os)
{
    *os << "state " << int(state);
}


inline void PrintTo(RedundancyConnection const& connection, std::ostream* os)
{
    *os << "{state " << int(connection.state) << ", rx {";
    // Empty before the first receiver and a comma afterwards, so receivers 5 and 6 print as {5, 6}
    // and an empty set as {}.
    char const* separator = "";
    for (unsigned int rx : connection.rxInterfaces) {
        *os << separator << rx;
        separator = ", ";
    }
    *os << "}}";
}
