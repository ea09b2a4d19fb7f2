#pragma once

#include <halcyte_objects/colour/led_emitter_colour.h>

#include <archive/object_base.h>

#include <map>

// The simulated output levels the processor reports for the spectral
// preview: a live project singleton (Halcyte::spectralPreviewOutputTag),
// not saved.
class SpectralPreviewOutput : public Archive::ObjectBase
{
public:
    SpectralPreviewOutput() = default;

    // The global levels, then the map of group levels (tag "map", a count,
    // each group's id and levels in ascending order). Loading empties the
    // map first; a repeated group keeps its later levels.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    SpectralPreviewOutput* clone() const override;

    static unsigned int _getClassTag() { return 343; }

    // The levels of a group: its own entry, or the global levels when it has none.
    LedEmitterArray const& outputOf(Archive::ObjectId group) const;

    // The levels of the global spectral settings.
    LedEmitterArray output;
    // The levels of each group with its own spectral settings.
    std::map<Archive::ObjectId, LedEmitterArray> groupOutputs;
};

// The type registry's factory: all levels zero, no groups, as a stored object.
void* createSpectralPreviewOutput();
