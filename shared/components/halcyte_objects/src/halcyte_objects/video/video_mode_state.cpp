/*
 * Keeps which test pattern or frame is chosen and the switches that replace or hold the picture,
 * and streams both. The choice is a variant, sent as its index followed by the value, and load
 * uses that index to pick the type to read. The switches also decide whether a fallback frame is
 * blocked.
 */
#include "video_mode_state.h"

#include <halcyte_objects/data_model/object_base_block.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

// From this version the pattern is a variant of a pattern or a frame number.
constexpr quint16 variantVersion = 427;
constexpr quint16 fallbackFrameVersion = 441;

TagFactoryRegistrar const s_videoModeStateFactory(VideoModeState::_getClassTag(), &createAs<Archive::ObjectBase,
                                                  VideoModeState>,
                                                  &typeid(Archive::ObjectBase));

} // namespace

void VideoModeState::load(InStream& in)
{
    Halcyte::skipLegacyObjectBaseBlock(in);
    if (in.version() >= variantVersion) {
        in.readStartTag(_TAG_variant);
        quint32 index = 0;
        in >> index;
        // Emplacing by index keeps the held alternative in step with the stream. An index other
        // than 0 or 1 leaves the earlier choice in place.
        if (index == 0) {
            TestPatternType pattern{};
            in >> pattern;
            testPatternOrFrame.emplace<0>(pattern);
        } else if (index == 1) {
            quint32 frame = 0;
            in >> frame;
            testPatternOrFrame.emplace<1>(frame);
        }
        in.readEndTag(_TAG_variant);
    } else {
        // Before version 427 a bare 16-bit pattern number stands here, without tags or index.
        quint16 pattern = 0;
        in >> pattern;
        testPatternOrFrame.emplace<0>(TestPatternType(pattern));
    }
    in >> testPatternEnabled >> freezeEnabled >> blackoutEnabled >> ivraModeEnabled;
    // Older streams leave both fields as they were.
    if (in.version() >= fallbackFrameVersion)
        in >> blocksFallbackFrame >> fallbackFrameEnabled;
}

void VideoModeState::save(OutStream& out) const
{
    out.writeStartTag(_TAG_variant, true);
    out << quint32(testPatternOrFrame.index());
    if (testPatternOrFrame.index() == 0)
        out << std::get<0>(testPatternOrFrame);
    else
        out << quint32(std::get<1>(testPatternOrFrame));
    out.writeEndTag(_TAG_variant);
    out << testPatternEnabled << freezeEnabled << blackoutEnabled << ivraModeEnabled << blocksFallbackFrame
        << fallbackFrameEnabled;
}

VideoModeState* VideoModeState::clone() const
{
    return new VideoModeState(*this);
}

// The fallback frame is switched off for either argument, so passing false does the same as
// disableTestPatternAndFallbackFrame.
void VideoModeState::setTestPatternEnabled(bool enabled)
{
    testPatternEnabled = enabled;
    fallbackFrameEnabled = false;
}

void VideoModeState::disableTestPatternAndFallbackFrame()
{
    testPatternEnabled = false;
    fallbackFrameEnabled = false;
}

bool VideoModeState::isFallbackFrameBlocked() const
{
    // One set switch is enough to block. fallbackFrameEnabled is not consulted, so a frame already
    // enabled can be reported as blocked.
    return blocksFallbackFrame || testPatternEnabled || freezeEnabled || blackoutEnabled || ivraModeEnabled;
}
