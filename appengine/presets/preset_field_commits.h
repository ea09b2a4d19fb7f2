#pragma once

#include <commands/archive_command.h>

#include <gorvik_core/bitvector_fwd.h>

#include <halcyte_objects/colour_processing/clarivane_parameters.h>
#include <halcyte_objects/colour_processing/colour_gains.h>
#include <halcyte_objects/colour_processing/colour_lut.h>
#include <halcyte_objects/colour_processing/colour_parameters.h>

#include <memory>
#include <utility>

struct ColourCorrection;
struct ColourReplace;

// The undoable command each of the preset editor's colour fields commits
// as, given the values the editor's buffer holds. GUI thread only.
class PresetFieldCommits
{
public:
    // Runs one command made of `args` through the undo stack; whether it ran.
    template <typename Command, typename... Args>
    static bool execute(Args&&... args)
    {
        return ArchiveCommand::execute(std::make_unique<Command>(std::forward<Args>(args)...));
    }

    // A colour parameter, spectral output or gain field (the edit preset's
    // own number), of the edit preset or, when `override`, of the selected
    // objects of `array`.
    static void colourField(int field, bool override, unsigned int seq, unsigned int array, bitvector const& ids,
                            ColourParameters const& colour, ClarivaneParameters const& clarivane,
                            ColourGains const& gains);
    // One of the selection's three override switches; whether it ran.
    static bool overrideField(int low, unsigned int array, bitvector const& ids, bool colourOverridden,
                              bool clarivaneOverridden, bool gainsOverridden);
    // A colour replace, colour correction or LUT field of the edit preset.
    static void colourStageField(int low, unsigned int seq, ColourReplace const& replace,
                                 ColourCorrection const& correction, ColourLut const& lut);
};
