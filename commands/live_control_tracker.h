#pragma once

#include <halcyte_objects/video/video_input_key.h>

#include <gorvik_core/bitvector.h>

#include <array>
#include <functional>
#include <map>
#include <vector>

class LiveControlProfile;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

// The process-wide summary of the project's live-control profile: which
// properties are driven globally, per group and per video input, which groups
// have their rotation driven, and the callbacks through which views follow a
// control's current value. Property sets are 31 bits indexed by
// Controllable::Property. GUI thread only.
class LiveControlTracker
{
public:
    // The capacities of the control and group arrays.
    static constexpr unsigned int controlCount = 512;
    static constexpr unsigned int groupCount = 200;

    using Callback = std::function<void(double)>;

    // Created on first use; lives until the process ends.
    static LiveControlTracker& get();

    LiveControlTracker();
    LiveControlTracker(LiveControlTracker const&) = delete;
    LiveControlTracker& operator=(LiveControlTracker const&) = delete;

    // Rebuilds from the current database's profile (none: all clear).
    void onProjectOpened();
    // Clears the sets and every callback.
    void onProjectClosed();
    // Calls the callbacks of every control whose value is new or changed.
    void onControlArrayChange(Archive::ArrayChangeSignal const& signal);
    // Drops every callback; their owners register again after the change.
    void onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal);

    void rebuild(LiveControlProfile const& profile);
    // Empties the property sets; callbacks stay.
    void clear();

    bool isActiveAreaControlled() const;
    // A copy of the entry's set; 31 clear bits when there is none.
    bitvector getControlled(unsigned int groupId) const;
    bitvector getControlled(VideoInputKey const& key) const;
    bool isGroupGeometryControlled(unsigned int groupId) const;
    bool isAnyGroupGeometryControlled(bitvector const& groupIds) const;

    // Group 0xFFFFFFFF and keys of type 0 are ignored.
    void setControlled(unsigned int groupId, bitvector const& properties);
    void clearControlled(unsigned int groupId);
    void clearControlled(unsigned int groupId, bitvector const& properties);
    void setControlled(VideoInputKey const& key, bitvector const& properties);
    void clearControlled(VideoInputKey const& key);
    void clearControlled(VideoInputKey const& key, bitvector const& properties);

    // One callback per owner and control index; a second replaces the first
    // in place. Indexes from 512 up are ignored.
    void setCallback(void* owner, unsigned int controlIndex, Callback callback);
    void clearCallbacks(void* owner);
    void clearCallbacks();

    bitvector globalControlled;
    std::map<unsigned int, bitvector> groupControlled;
    std::map<VideoInputKey, bitvector> videoInputControlled;
    // X Offset, Y Offset and Rotation Offset.
    bitvector const geometryProperties;
    // The groups whose Rotation Offset is driven; read by the load calculator.
    bitvector rotationControlledGroups;

private:
    struct CallbackEntry {
        void* owner = nullptr;
        Callback callback;
    };
    std::array<std::vector<CallbackEntry>, controlCount> m_valueCallbacks;
};
