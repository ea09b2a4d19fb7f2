/*
 * Holds one process-wide selector pointer without owning it; installing a selector replaces the
 * former one.
 */
#include "video_input_selector.h"

namespace {

VideoInputSelector* s_videoInputSelector = nullptr;

} // namespace

VideoInputSelector* VideoInputSelector::get()
{
    return s_videoInputSelector;
}

void VideoInputSelector::install(VideoInputSelector* selector)
{
    s_videoInputSelector = selector;
}
