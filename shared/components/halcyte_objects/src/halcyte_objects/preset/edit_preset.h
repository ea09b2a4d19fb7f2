#pragma once

#include "preset.h"

// The preset the user edits and the processor shows: object 0 of array 4.
// It remembers the stored preset applied last for as long as it has not
// been changed since; the database edits it through clone(), which forgets
// that preset, so any other change clears it.
class EditPreset : public Preset
{
public:
    static constexpr quint32 noActivePreset = 0xFFFFFFFF;

    EditPreset() = default;
    // Takes over a plain preset's fields and parts, with no active preset.
    explicit EditPreset(Preset const& preset);

    static unsigned int _getClassTag() { return 221; }
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    // A copy without an active preset.
    EditPreset* clone() const override;

    // The preset, then the active preset id; layouts up to 403 wrap the
    // preset in start and end tag 103.
    void load(InStream& in) override;
    void save(OutStream& out) const override;

    // ObjectId of the stored preset applied last, or noActivePreset.
    quint32 activePresetId = noActivePreset;
};
