#pragma once

#include <QtGlobal>

#include <map>
#include <utility>
#include <vector>

class QString;
struct FrameRate;
struct VideoInputKey;
enum class Platform : unsigned int;

// The signal format of a video input or a test pattern, stored in 8 bits.
enum class HdrFormat : quint8 {
    FromInput = 1,
    Sdr = 2,
    Pq = 3,
    Hlg = 4,
};

// How a genlock phase offset is given, stored in 32 bits.
enum class PhaseOffsetType : quint32 {
    None = 0,
    Angle = 1,
    Fraction = 2,
    Absolute = 3,
};

// The id of a panel test pattern.
using TestPatternId = quint8;

// The small shared vocabulary of the video side: standard frame rates, the
// panels' test-pattern names and the texts of inputs and formats. The tables
// are built before main and never change, so any thread may read them.
namespace VideoCommon {

// The 32 standard frame rates, slowest first, the fractional form of a rate
// before the whole one.
extern std::vector<FrameRate> const frameRates;

// Test-pattern id to its full and short name (untranslated; their users
// translate them).
extern std::map<TestPatternId, std::pair<char const*, char const*>> const testPatternNames;

// The translated display name of an input; only SDI inputs of the W6
// processor carry a letter (SDI A, SDI B, ...).
QString videoInputUiString(VideoInputKey const& key, Platform platform);
// The untranslated name of an input for logs and event payloads: "Internal",
// "Ref In" and "Active Input" alone, every other input as its type and its
// index plus one ("HDMI 1").
QString videoInputDebugString(VideoInputKey const& key);

// "From Input", "SDR", "PQ", "HLG", translated; "Unknown" for other values.
QString hdrFormatToString(HdrFormat format);
bool isHdrFormat(HdrFormat format);
// "None", "Angle", "Fraction" or "Absolute", translated in the context
// "PhaseOffsetType"; other values give an empty text.
QString toString(PhaseOffsetType type);

// The still form of a moving test pattern; other patterns are returned unchanged.
int mapToStaticTestPattern(int pattern);

} // namespace VideoCommon
