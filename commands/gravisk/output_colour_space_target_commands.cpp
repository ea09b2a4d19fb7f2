#include <commands/gravisk/output_colour_space_target_commands.h>

#include <commands/gravisk/gravisk_operations.h>

#include <QObject>

SetOutputColourSpaceTargetsTypeCommand::SetOutputColourSpaceTargetsTypeCommand(std::set<FixTemplateKey> const& keys,
        Gravisk::RgbTargets value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setTargetsType(value, t); },
          [] { return QObject::tr("Set Output Colour Space Targets Type"); }, parent)
{
}

SetOutputColourSpaceRedTargetTypeCommand::SetOutputColourSpaceRedTargetTypeCommand(std::set<FixTemplateKey> const& keys,
        Gravisk::RgbTargets value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetType(value, Gravisk::Red, t); },
          [] { return QObject::tr("Set Output Colour Space Red Target Type"); }, parent)
{
}

SetOutputColourSpaceRedTargetXCommand::SetOutputColourSpaceRedTargetXCommand(std::set<FixTemplateKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetX(value, Gravisk::Red, t); },
          [] { return QObject::tr("Set Output Colour Space Red Target X"); }, parent)
{
}

SetOutputColourSpaceRedTargetYCommand::SetOutputColourSpaceRedTargetYCommand(std::set<FixTemplateKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetY(value, Gravisk::Red, t); },
          [] { return QObject::tr("Set Output Colour Space Red Target Y"); }, parent)
{
}

SetOutputColourSpaceRedTargetCommand::SetOutputColourSpaceRedTargetCommand(std::set<FixTemplateKey> const& keys,
        QPointF const& value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [point = value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTarget(point, Gravisk::Red, t); },
          [] { return QObject::tr("Set Output Colour Space Red Target"); }, parent)
{
}

SetOutputColourSpaceGreenTargetTypeCommand::SetOutputColourSpaceGreenTargetTypeCommand(std::set<FixTemplateKey> const& keys,
        Gravisk::RgbTargets value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetType(value, Gravisk::Green, t); },
          [] { return QObject::tr("Set Output Colour Space Green Target Type"); }, parent)
{
}

SetOutputColourSpaceGreenTargetXCommand::SetOutputColourSpaceGreenTargetXCommand(std::set<FixTemplateKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetX(value, Gravisk::Green, t); },
          [] { return QObject::tr("Set Output Colour Space Green Target X"); }, parent)
{
}

SetOutputColourSpaceGreenTargetYCommand::SetOutputColourSpaceGreenTargetYCommand(std::set<FixTemplateKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetY(value, Gravisk::Green, t); },
          [] { return QObject::tr("Set Output Colour Space Green Target Y"); }, parent)
{
}

SetOutputColourSpaceGreenTargetCommand::SetOutputColourSpaceGreenTargetCommand(std::set<FixTemplateKey> const& keys,
        QPointF const& value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [point = value](Gravisk::Targets& t)
              { GraviskOperations::setPrimaryTarget(point, Gravisk::Green, t); },
          [] { return QObject::tr("Set Output Colour Space Green Target"); }, parent)
{
}

SetOutputColourSpaceBlueTargetTypeCommand::SetOutputColourSpaceBlueTargetTypeCommand(std::set<FixTemplateKey> const& keys,
        Gravisk::RgbTargets value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetType(value, Gravisk::Blue, t); },
          [] { return QObject::tr("Set Output Colour Space Blue Target Type"); }, parent)
{
}

SetOutputColourSpaceBlueTargetXCommand::SetOutputColourSpaceBlueTargetXCommand(std::set<FixTemplateKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetX(value, Gravisk::Blue, t); },
          [] { return QObject::tr("Set Output Colour Space Blue Target X"); }, parent)
{
}

SetOutputColourSpaceBlueTargetYCommand::SetOutputColourSpaceBlueTargetYCommand(std::set<FixTemplateKey> const& keys,
        double value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [value](Gravisk::Targets& t) { GraviskOperations::setPrimaryTargetY(value, Gravisk::Blue, t); },
          [] { return QObject::tr("Set Output Colour Space Blue Target Y"); }, parent)
{
}

SetOutputColourSpaceBlueTargetCommand::SetOutputColourSpaceBlueTargetCommand(std::set<FixTemplateKey> const& keys,
        QPointF const& value, QUndoCommand* parent)
    : ColourSpaceTargetsLeaf(
          keys, [point = value](Gravisk::Targets& t)
              { GraviskOperations::setPrimaryTarget(point, Gravisk::Blue, t); },
          [] { return QObject::tr("Set Output Colour Space Blue Target"); }, parent)
{
}
