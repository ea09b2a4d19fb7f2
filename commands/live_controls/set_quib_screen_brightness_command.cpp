/*
 * Sets one brightness on several units and merges successive changes to the same units into one
 * undo step. The constructor limits the value and records the units; id and mergeWith decide what
 * QUndoStack may join.
 */
#include <commands/live_controls/set_quib_screen_brightness_command.h>

#include <QObject>

#include <algorithm>

SetQuibScreenBrightnessCommand::SetQuibScreenBrightnessCommand(std::set<QuibPosition> const& positions,
                                                               unsigned int value)
    : SetQuibPropertiesCommand([] { return QObject::tr("Set Distribution Unit Screen Brightness"); })
{
    // 300 becomes 255, where a bare cast would give 44.
    quint8 const byte = quint8(std::min(value, 255u));
    initialise(positions, {[byte](QuibProperties const& p) { return p.screenBrightness == byte; },
                           [byte](QuibProperties& p) { p.screenBrightness = byte; }});
}

SetQuibScreenBrightnessCommand::~SetQuibScreenBrightnessCommand() = default;

int SetQuibScreenBrightnessCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetQuibScreenBrightnessCommand::mergeWith(QUndoCommand const* other)
{
    // The cast pointer selects the typed overload, so this does not call itself; a command of
    // another class becomes null and is refused there.
    return mergeWith(dynamic_cast<SetQuibScreenBrightnessCommand const*>(other));
}

bool SetQuibScreenBrightnessCommand::mergeWith(SetQuibScreenBrightnessCommand const* other)
{
    // A command that recorded units A and B does not absorb one that recorded only B, as A would
    // be missing from the newer edit.
    return other && hasSameQuibPositions(*other);
}
