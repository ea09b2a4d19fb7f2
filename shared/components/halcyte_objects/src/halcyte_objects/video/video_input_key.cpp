#include "video_input_key.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>

namespace {

// The last format version whose keys start with a 16-bit value of no use.
constexpr quint16 lastVersionWithLeadingWord = 49;

[[maybe_unused]] int const s_metaTypeId = qRegisterMetaType<VideoInputKey>("VideoInputKey");

} // namespace

InStream& operator>>(InStream& in, VideoInputKey& key)
{
    if (in.version() <= lastVersionWithLeadingWord) {
        quint16 dropped = 0;
        in >> dropped;
    }
    quint32 type = 0;
    in >> type >> key.index;
    key.type = VideoInputType(type);
    return in;
}

OutStream& operator<<(OutStream& out, VideoInputKey const& key)
{
    return out << quint32(key.type) << key.index;
}
