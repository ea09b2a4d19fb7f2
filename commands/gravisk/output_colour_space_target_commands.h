#pragma once

#include <commands/colour/set_output_colour_space_targets_command.h>

#include <QPointF>

// The output target commands: each sets one field, or one coupled group of
// fields, of the targets of every key of a selection, and merges only with
// commands of its own kind over the same keys.

class SetOutputColourSpaceTargetsTypeCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceTargetsTypeCommand>
{
public:
    SetOutputColourSpaceTargetsTypeCommand(std::set<FixTemplateKey> const& keys,
                                           Gravisk::RgbTargets value, QUndoCommand* parent = nullptr);
};

class SetOutputColourSpaceRedTargetTypeCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceRedTargetTypeCommand>
{
public:
    SetOutputColourSpaceRedTargetTypeCommand(std::set<FixTemplateKey> const& keys,
                                             Gravisk::RgbTargets value, QUndoCommand* parent = nullptr);
};

class SetOutputColourSpaceRedTargetXCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceRedTargetXCommand>
{
public:
    SetOutputColourSpaceRedTargetXCommand(std::set<FixTemplateKey> const& keys,
                                          double value, QUndoCommand* parent = nullptr);
};

class SetOutputColourSpaceRedTargetYCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceRedTargetYCommand>
{
public:
    SetOutputColourSpaceRedTargetYCommand(std::set<FixTemplateKey> const& keys,
                                          double value, QUndoCommand* parent = nullptr);
};

class SetOutputColourSpaceRedTargetCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceRedTargetCommand>
{
public:
    SetOutputColourSpaceRedTargetCommand(std::set<FixTemplateKey> const& keys,
                                         QPointF const& value, QUndoCommand* parent = nullptr);
};

class SetOutputColourSpaceGreenTargetTypeCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceGreenTargetTypeCommand>
{
public:
    SetOutputColourSpaceGreenTargetTypeCommand(std::set<FixTemplateKey> const& keys,
                                               Gravisk::RgbTargets value, QUndoCommand* parent = nullptr);
};

class SetOutputColourSpaceGreenTargetXCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceGreenTargetXCommand>
{
public:
    SetOutputColourSpaceGreenTargetXCommand(std::set<FixTemplateKey> const& keys,
                                            double value, QUndoCommand* parent = nullptr);
};

class SetOutputColourSpaceGreenTargetYCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceGreenTargetYCommand>
{
public:
    SetOutputColourSpaceGreenTargetYCommand(std::set<FixTemplateKey> const& keys,
                                            double value, QUndoCommand* parent = nullptr);
};

class SetOutputColourSpaceGreenTargetCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceGreenTargetCommand>
{
public:
    SetOutputColourSpaceGreenTargetCommand(std::set<FixTemplateKey> const& keys,
                                           QPointF const& value, QUndoCommand* parent = nullptr);
};

class SetOutputColourSpaceBlueTargetTypeCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceBlueTargetTypeCommand>
{
public:
    SetOutputColourSpaceBlueTargetTypeCommand(std::set<FixTemplateKey> const& keys,
                                              Gravisk::RgbTargets value, QUndoCommand* parent = nullptr);
};

class SetOutputColourSpaceBlueTargetXCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceBlueTargetXCommand>
{
public:
    SetOutputColourSpaceBlueTargetXCommand(std::set<FixTemplateKey> const& keys,
                                           double value, QUndoCommand* parent = nullptr);
};

class SetOutputColourSpaceBlueTargetYCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceBlueTargetYCommand>
{
public:
    SetOutputColourSpaceBlueTargetYCommand(std::set<FixTemplateKey> const& keys,
                                           double value, QUndoCommand* parent = nullptr);
};

class SetOutputColourSpaceBlueTargetCommand : public OutputColourSpaceTargetsLeaf<SetOutputColourSpaceBlueTargetCommand>
{
public:
    SetOutputColourSpaceBlueTargetCommand(std::set<FixTemplateKey> const& keys,
                                          QPointF const& value, QUndoCommand* parent = nullptr);
};
