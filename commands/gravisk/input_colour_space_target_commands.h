#pragma once

#include <commands/colour/set_input_colour_space_targets_command.h>

#include <QPointF>

// The input target commands: each sets one field, or one coupled group of
// fields, of the targets of every key of a selection, and merges only with
// commands of its own kind over the same keys.

class SetInputColourSpaceTargetsTypeCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceTargetsTypeCommand>
{
public:
    SetInputColourSpaceTargetsTypeCommand(std::set<VideoInputKey> const& keys,
                                          Gravisk::RgbTargets value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceRedTargetTypeCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceRedTargetTypeCommand>
{
public:
    SetInputColourSpaceRedTargetTypeCommand(std::set<VideoInputKey> const& keys,
                                            Gravisk::RgbTargets value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceRedTargetXCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceRedTargetXCommand>
{
public:
    SetInputColourSpaceRedTargetXCommand(std::set<VideoInputKey> const& keys,
                                         double value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceRedTargetYCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceRedTargetYCommand>
{
public:
    SetInputColourSpaceRedTargetYCommand(std::set<VideoInputKey> const& keys,
                                         double value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceRedTargetCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceRedTargetCommand>
{
public:
    SetInputColourSpaceRedTargetCommand(std::set<VideoInputKey> const& keys,
                                        QPointF const& value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceGreenTargetTypeCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceGreenTargetTypeCommand>
{
public:
    SetInputColourSpaceGreenTargetTypeCommand(std::set<VideoInputKey> const& keys,
                                              Gravisk::RgbTargets value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceGreenTargetXCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceGreenTargetXCommand>
{
public:
    SetInputColourSpaceGreenTargetXCommand(std::set<VideoInputKey> const& keys,
                                           double value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceGreenTargetYCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceGreenTargetYCommand>
{
public:
    SetInputColourSpaceGreenTargetYCommand(std::set<VideoInputKey> const& keys,
                                           double value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceGreenTargetCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceGreenTargetCommand>
{
public:
    SetInputColourSpaceGreenTargetCommand(std::set<VideoInputKey> const& keys,
                                          QPointF const& value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceBlueTargetTypeCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceBlueTargetTypeCommand>
{
public:
    SetInputColourSpaceBlueTargetTypeCommand(std::set<VideoInputKey> const& keys,
                                             Gravisk::RgbTargets value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceBlueTargetXCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceBlueTargetXCommand>
{
public:
    SetInputColourSpaceBlueTargetXCommand(std::set<VideoInputKey> const& keys,
                                          double value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceBlueTargetYCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceBlueTargetYCommand>
{
public:
    SetInputColourSpaceBlueTargetYCommand(std::set<VideoInputKey> const& keys,
                                          double value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceBlueTargetCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceBlueTargetCommand>
{
public:
    SetInputColourSpaceBlueTargetCommand(std::set<VideoInputKey> const& keys,
                                         QPointF const& value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceWhiteTargetTypeCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceWhiteTargetTypeCommand>
{
public:
    SetInputColourSpaceWhiteTargetTypeCommand(std::set<VideoInputKey> const& keys,
                                              Gravisk::WhiteTargets value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceWhiteTargetXCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceWhiteTargetXCommand>
{
public:
    SetInputColourSpaceWhiteTargetXCommand(std::set<VideoInputKey> const& keys,
                                           double value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceWhiteTargetYCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceWhiteTargetYCommand>
{
public:
    SetInputColourSpaceWhiteTargetYCommand(std::set<VideoInputKey> const& keys,
                                           double value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceWhiteTargetCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceWhiteTargetCommand>
{
public:
    SetInputColourSpaceWhiteTargetCommand(std::set<VideoInputKey> const& keys,
                                          QPointF const& value, QUndoCommand* parent = nullptr);
};

class SetInputColourSpaceWhiteTemperatureCommand : public InputColourSpaceTargetsLeaf<SetInputColourSpaceWhiteTemperatureCommand>
{
public:
    SetInputColourSpaceWhiteTemperatureCommand(std::set<VideoInputKey> const& keys,
                                               unsigned short value, QUndoCommand* parent = nullptr);
};
