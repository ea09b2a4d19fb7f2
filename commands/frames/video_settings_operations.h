#pragma once

#include <halcyte_objects/video/test_pattern_type.h>

#include <QtGlobal>

#include <optional>

class FallbackFrame;
class ProjectProperties;
class VideoModeState;

// The still image the processor shows in place of live video, gathered from
// the three objects that decide it: the live video mode (test pattern and
// whether the fallback frame is showing), the fallback frame settings and the
// project properties (the freeze button's frame). Commands read it before
// they run and write a wanted state back as far as the processor's current
// mode allows. GUI thread; the writing needs the calling thread's open edit
// context of the current database.
namespace VideoSettingsOperations {

struct State
{
    static constexpr quint32 noFrame = 0xFFFFFFFF;

    State() = default;
    State(VideoModeState const& mode, FallbackFrame const& fallback, ProjectProperties const& project);

    bool operator==(State const& other) const;
    bool operator!=(State const& other) const { return !(*this == other); }

    bool testPatternEnabled = false;
    // A test pattern, or the id of the stored frame shown as the test pattern.
    TestPatternTypeOrFrame testPatternOrFrame{std::in_place_index<0>, TestPatternType(0)};
    bool fallbackFrameEnabled = false;
    // The id of the fallback frame, noFrame for none.
    quint32 fallbackFrameId = noFrame;
    // Whether the fallback frame is showing now.
    bool fallbackFrameActive = false;
    std::optional<quint32> freezeButtonFrame;
};

// The state as the open edit context sees it (the committed one outside an
// edit); empty when the project lacks one of the three objects.
std::optional<State> getCurrentState();

// Writes the wanted state where the video mode allows it: the fallback frame
// is stored as showing only when nothing else on the output (freeze,
// blackout, the other blocking modes) keeps it away. Only the objects whose
// part changes are opened for modification. Returns the state from before.
// A missing object is the database's find error.
State setStateWherePossible(State const& wanted);

} // namespace VideoSettingsOperations
