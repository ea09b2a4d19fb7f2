#pragma once

#include "video_input_key.h"

#include <archive/object_base.h>

#include <map>
#include <set>

// The frame rates the processor measures (array 9, object 4): one per
// timing source, and the output's. Kept in step with the processor, never
// saved in a project.
class VideoTimingState : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 129; }

    // A repeated key keeps the last rate read.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    VideoTimingState* clone() const override;

    // In Hz; -1 when the input has no measured rate.
    double frameRate(VideoInputKey const& key) const;
    void setFrameRate(VideoInputKey const& key, double rate);
    // The inputs with a measured rate, in key order.
    std::set<VideoInputKey> timingSources() const;

    std::map<VideoInputKey, double> inputFrameRates;
    // The output (genlock) rate in Hz; -1 when unknown.
    double outputFrameRate = -1.0;
};
