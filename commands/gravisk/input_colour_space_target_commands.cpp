#include <commands/gravisk/input_colour_space_target_commands.h>

#include <commands/gravisk/gravisk_operations.h>

#include <QObject>

SetInputColourSpaceTargetsTypeCommand::SetInputColourSpaceTargetsTypeCommand(std::set<VideoInputKey> const& keys,
        Gravisk::RgbTargets value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setTargetsType(value, t); },
          [] { return QObject::tr("Set Input Colour Space Targets Type"); }, parent)
{
}

SetInputColourSpaceRedTargetTypeCommand::SetInputColourSpaceRedTargetTypeCommand(std::set<VideoInputKey> const& keys,
        Gravisk::RgbTargets value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetType(value, Gravisk::Red, t); },
          [] { return QObject::tr("Set Input Colour Space Red Target Type"); }, parent)
{
}

SetInputColourSpaceRedTargetXCommand::SetInputColourSpaceRedTargetXCommand(std::set<VideoInputKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetX(value, Gravisk::Red, t); },
          [] { return QObject::tr("Set Input Colour Space Red Target X"); }, parent)
{
}

SetInputColourSpaceRedTargetYCommand::SetInputColourSpaceRedTargetYCommand(std::set<VideoInputKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetY(value, Gravisk::Red, t); },
          [] { return QObject::tr("Set Input Colour Space Red Target Y"); }, parent)
{
}

SetInputColourSpaceRedTargetCommand::SetInputColourSpaceRedTargetCommand(std::set<VideoInputKey> const& keys,
        QPointF const& value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [point = value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTarget(point, Gravisk::Red, t); },
          [] { return QObject::tr("Set Input Colour Space Red Target"); }, parent)
{
}

SetInputColourSpaceGreenTargetTypeCommand::SetInputColourSpaceGreenTargetTypeCommand(std::set<VideoInputKey> const& keys,
        Gravisk::RgbTargets value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetType(value, Gravisk::Green, t); },
          [] { return QObject::tr("Set Input Colour Space Green Target Type"); }, parent)
{
}

SetInputColourSpaceGreenTargetXCommand::SetInputColourSpaceGreenTargetXCommand(std::set<VideoInputKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetX(value, Gravisk::Green, t); },
          [] { return QObject::tr("Set Input Colour Space Green Target X"); }, parent)
{
}

SetInputColourSpaceGreenTargetYCommand::SetInputColourSpaceGreenTargetYCommand(std::set<VideoInputKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetY(value, Gravisk::Green, t); },
          [] { return QObject::tr("Set Input Colour Space Green Target Y"); }, parent)
{
}

SetInputColourSpaceGreenTargetCommand::SetInputColourSpaceGreenTargetCommand(std::set<VideoInputKey> const& keys,
        QPointF const& value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [point = value](Gravisk::Targets& t)
              { GraviskOperations::setPrimaryTarget(point, Gravisk::Green, t); },
          [] { return QObject::tr("Set Input Colour Space Green Target"); }, parent)
{
}

SetInputColourSpaceBlueTargetTypeCommand::SetInputColourSpaceBlueTargetTypeCommand(std::set<VideoInputKey> const& keys,
        Gravisk::RgbTargets value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetType(value, Gravisk::Blue, t); },
          [] { return QObject::tr("Set Input Colour Space Blue Target Type"); }, parent)
{
}

SetInputColourSpaceBlueTargetXCommand::SetInputColourSpaceBlueTargetXCommand(std::set<VideoInputKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetX(value, Gravisk::Blue, t); },
          [] { return QObject::tr("Set Input Colour Space Blue Target X"); }, parent)
{
}

SetInputColourSpaceBlueTargetYCommand::SetInputColourSpaceBlueTargetYCommand(std::set<VideoInputKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetY(value, Gravisk::Blue, t); },
          [] { return QObject::tr("Set Input Colour Space Blue Target Y"); }, parent)
{
}

SetInputColourSpaceBlueTargetCommand::SetInputColourSpaceBlueTargetCommand(std::set<VideoInputKey> const& keys,
        QPointF const& value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [point = value](Gravisk::Targets& t)
              { GraviskOperations::setPrimaryTarget(point, Gravisk::Blue, t); },
          [] { return QObject::tr("Set Input Colour Space Blue Target"); }, parent)
{
}

SetInputColourSpaceWhiteTargetTypeCommand::SetInputColourSpaceWhiteTargetTypeCommand(std::set<VideoInputKey> const& keys,
        Gravisk::WhiteTargets value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setWhiteTargetType(value, t); },
          [] { return QObject::tr("Set Input Colour Space White Target Type"); }, parent)
{
}

SetInputColourSpaceWhiteTargetXCommand::SetInputColourSpaceWhiteTargetXCommand(std::set<VideoInputKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setWhiteTargetX(value, t); },
          [] { return QObject::tr("Set Input Colour Space White Target X"); }, parent)
{
}

SetInputColourSpaceWhiteTargetYCommand::SetInputColourSpaceWhiteTargetYCommand(std::set<VideoInputKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setWhiteTargetY(value, t); },
          [] { return QObject::tr("Set Input Colour Space White Target Y"); }, parent)
{
}

SetInputColourSpaceWhiteTargetCommand::SetInputColourSpaceWhiteTargetCommand(std::set<VideoInputKey> const& keys,
        QPointF const& value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [point = value](Gravisk::Targets& t) { GraviskOperations::setWhiteTarget(point, t); },
          [] { return QObject::tr("Set Input Colour Space White Target"); }, parent)
{
}

SetInputColourSpaceWhiteTemperatureCommand::SetInputColourSpaceWhiteTemperatureCommand(std::set<VideoInputKey> const& keys,
        unsigned short value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setWhiteTemperature(value, t); },
          [] { return QObject::tr("Set Input Colour Space White Temperature"); }, parent)
{
}
