#pragma once

#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_profile_template.h>

#include <QString>

#include <vector>

// One control of a test profile.
struct ProfileControl {
    quint8 property = Controllable::Brightness;
    // 255: outside any control set.
    quint8 set = 255;
    quint8 target = Controllable::Global;
    quint8 size = 8;
    quint8 byteOrder = LiveControlDef::BigEndian;
};

// A profile template of the given controls, in order.
inline LiveControlProfileTemplate profileTemplateOf(QString const& name, std::vector<ProfileControl> const& controls)
{
    LiveControlProfileTemplate profileTemplate;
    profileTemplate.setName(name);
    for (ProfileControl const& control : controls) {
        LiveControlDef def;
        def.property = control.property;
        def.instance = control.set;
        def.target = control.target;
        def.size = control.size;
        def.byteOrder = control.byteOrder;
        profileTemplate.push_back(def);
    }
    return profileTemplate;
}
