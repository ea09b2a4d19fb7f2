#pragma once

#include <QMetaType>
#include <QtGlobal>

class InStream;
class OutStream;

// The kinds of video input of a processor. Internal sources are numbered by
// index: 0 the internal source, 1 the reference input, 2 the active input.
enum class VideoInputType : quint32 {
    Internal = 0,
    Dvi = 1,
    Sdi = 2,
    Analog = 3,
    DisplayPort = 4,
    ScreenCapture = 5,
    Hdmi = 6,
};

// One video input: its kind and its number within that kind, from 0. A plain
// value ordered by type, then index, which is the order of every map keyed by
// it. {Internal, 255} marks the absence of an input.
struct VideoInputKey {
    VideoInputType type = VideoInputType::Internal;
    quint8 index = 0;
};

constexpr bool operator==(VideoInputKey const& a, VideoInputKey const& b)
{
    return a.type == b.type && a.index == b.index;
}

constexpr bool operator!=(VideoInputKey const& a, VideoInputKey const& b)
{
    return !(a == b);
}

constexpr bool operator<(VideoInputKey const& a, VideoInputKey const& b)
{
    if (a.type != b.type)
        return quint32(a.type) < quint32(b.type);
    return a.index < b.index;
}

// The type as 32 bits, then the index as 8 bits. Streams of format version
// 49 and below carry a 16-bit value before the type, which is skipped.
InStream& operator>>(InStream& in, VideoInputKey& key);
OutStream& operator<<(OutStream& out, VideoInputKey const& key);

Q_DECLARE_METATYPE(VideoInputKey)
