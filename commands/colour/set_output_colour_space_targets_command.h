#pragma once

#include <commands/colour/colour_space_targets_command.h>

// The output side's target command and the base of its kinds.
using SetOutputColourSpaceTargetsCommand = ColourSpaceTargetsCommand<OutputColourSpaceSide>;
template <typename Leaf>
using OutputColourSpaceTargetsLeaf = ColourSpaceTargetsLeaf<OutputColourSpaceSide, Leaf>;
