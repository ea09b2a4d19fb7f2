#pragma once

// Maps one colour to another, e.g. to preview a colour setting on an image.
// Implementations are read-only while they apply, so any thread may call
// apply on a shared object.
class ColourCorrector
{
public:
    // Red, green and blue, nominally 0 to 1.
    struct Colour {
        float red = 0.0f;
        float green = 0.0f;
        float blue = 0.0f;
    };

    virtual ~ColourCorrector();
    virtual void apply(Colour const& in, Colour& out) const = 0;
};
