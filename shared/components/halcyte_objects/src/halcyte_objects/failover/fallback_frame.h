#pragma once

#include <archive/object_base.h>

#include <QtGlobal>

// The stored frame the processor shows when its video source fails. A
// project singleton (Halcyte::fallbackFrameTag), saved with the project,
// replicated to the processor and changed by undoable commands.
class FallbackFrame : public Archive::ObjectBase
{
public:
    static constexpr quint32 noFrame = 0xFFFFFFFF;

    // Off, no frame.
    FallbackFrame() = default;

    // The flag, then the frame slot; no version branches.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    FallbackFrame* clone() const override;

    static unsigned int _getClassTag() { return 324; }

    bool enabled = false;
    // The slot of the frame store shown, or noFrame.
    quint32 frame = noFrame;
};

// The type registry's factory: the defaults, as a stored object.
void* createFallbackFrame();
