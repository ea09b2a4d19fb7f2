#pragma once

#include <halcyte_objects/video/video_input_key.h>

#include <archive/object_base.h>

#include <QtGlobal>

#include <limits>

class InStream;
class OutStream;
class LiveControlProfile;

// The processor's current value of one live control (array 5, one object per
// control), with the property and object the control drives. Live state,
// never saved with the project.
class LiveControlValue : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 111; }

    // Property, target, source key, group id, value; no older layouts.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    LiveControlValue* clone() const override;

    // Takes control i of the profile (i below its count): its property and
    // target, and the group or input bound to it as the target asks; a
    // control of any other target drives neither. The value waits for the
    // processor.
    void initFromProfile(LiveControlProfile const& profile, unsigned int i);

    bool hasValue() const { return value != std::numeric_limits<double>::infinity(); }

    quint8 property = 31;
    quint8 target = 3;
    VideoInputKey sourceKey{VideoInputType::Internal, 255};
    quint32 groupId = 0xFFFFFFFF;
    // Infinity until the processor reports a value.
    double value = std::numeric_limits<double>::infinity();
};

// The type registry's factory: a default value, as a stored object.
void* createLiveControlValue();
