#pragma once

#include <commands/colour/colour_space_targets_command.h>

// The input side's target command and the base of its kinds.
using SetInputColourSpaceTargetsCommand = ColourSpaceTargetsCommand<InputColourSpaceSide>;
template <typename Leaf>
using InputColourSpaceTargetsLeaf = ColourSpaceTargetsLeaf<InputColourSpaceSide, Leaf>;
