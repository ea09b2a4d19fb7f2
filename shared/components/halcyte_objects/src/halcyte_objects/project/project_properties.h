#pragma once

#include <archive/object_base.h>

#include <QString>
#include <QtGlobal>

#include <optional>

// Project-wide processor settings that belong to no larger record: the
// processor family the project is for, the front-panel buttons, which
// network loops run redundantly and how long a blackout fades. A project
// singleton (Halcyte::projectPropertiesTag), saved with the project and
// changed by undoable commands on the database's thread.
class ProjectProperties : public Archive::ObjectBase
{
public:
    // What the freeze button does. The numbers are stored.
    enum class FreezeButtonBehaviour : quint8 {
        // Freezes the video.
        Freeze = 0,
        // Shows the stored frame freezeButtonFrame.
        Frame = 1,
    };

    static constexpr quint8 noPlatform = 7;

    ProjectProperties() = default;

    // Streams below format version 439 have no freeze button frame; it is
    // none then.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    ProjectProperties* clone() const override;

    static unsigned int _getClassTag() { return 321; }

    // Bit `loop` of the redundant loops; false for a loop of 32 or above.
    bool isRedundantNetworkLoopEnabled(unsigned int loop) const;
    // A loop of 32 or above changes nothing.
    void setRedundantNetworkLoopEnabled(unsigned int loop, bool enabled);

    // The processor family code (Platform); noPlatform for none.
    quint8 platform = noPlatform;
    bool buttonsEnabled = true;
    FreezeButtonBehaviour freezeButtonBehaviour = FreezeButtonBehaviour::Freeze;
    // The slot of the stored frame the Frame behaviour shows.
    std::optional<quint32> freezeButtonFrame;
    // Bit i set: network loop i runs as a redundant loop.
    quint32 redundantNetworkLoops = 0;
    // Tenths of a second.
    quint8 blackoutFadeTime = 2;
};

// "Freeze" or "Frame", translated in the context "FreezeButtonBehaviour";
// "???" for a number that names no behaviour.
QString freezeButtonBehaviourUiStr(ProjectProperties::FreezeButtonBehaviour behaviour);

// The type registry's factory: the defaults, as a stored object.
void* createProjectProperties();
