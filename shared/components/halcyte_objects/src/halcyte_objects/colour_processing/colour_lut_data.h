#pragma once

#include "colour_corrector.h"

#include <archive/object_base.h>

#include <QString>

#include <array>

// A look-up table of the project (array 16, one object), filled by the cube
// file reader or received over the network. The base holds what both table
// forms share and no table: it leaves colours unchanged and cannot be
// cloned. Stored objects are read-only, so any thread may apply one.
class ColourLutData : public Archive::ObjectBase, public ColourCorrector
{
public:
    // Where a table came from, as shown to the user.
    enum Source {
        NoTable = 0,
        File = 1,
        Network = 2,
    };

    // The lower grid index of an input value and its fraction towards the
    // next grid point.
    struct IndexAndFraction {
        unsigned int index = 0;
        float fraction = 0.0f;
    };

    ColourLutData();

    static unsigned int _getClassTag() { return 262; }
    unsigned int getInstanceTag() const override { return _getClassTag(); }

    // File name, title, the domain minimum and maximum; streams of format
    // version 403 and below hold 4-byte floats.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    ColourLutData* clone() const override;

    // The number of grid points per axis; 0 without a table.
    virtual int size() const;
    void apply(Colour const& in, Colour& out) const override;

    Source source() const;

    // Clamps the value into the domain (a value that is not a number becomes
    // the minimum) and places it on the grid of size() points. Needs
    // size() >= 2 and minimum < maximum.
    IndexAndFraction getIndexAndFraction(float value, float minimum, float maximum) const;

    QString fileName;
    QString title;
    std::array<float, 3> domainMinimum{{0.0f, 0.0f, 0.0f}};
    std::array<float, 3> domainMaximum{{1.0f, 1.0f, 1.0f}};

protected:
    // The rule of getIndexAndFraction on a grid of n points (n >= 2).
    static IndexAndFraction indexAndFraction(float value, float minimum, float maximum, unsigned int n)
    {
        // Written so that a value that is not a number ends up at the minimum.
        float const clamped = !(value >= minimum) ? minimum : (value > maximum ? maximum : value);
        float const u = (clamped - minimum) / (maximum - minimum);
        unsigned int index = unsigned(u * float(n - 1));
        if (index > n - 2)
            index = n - 2;
        float const step = 1.0f / float(n - 1);
        return {index, (u - float(index) * step) / step};
    }

    // Whether the table can be interpolated: at least two points per axis and
    // a finite, increasing domain on every channel.
    bool canInterpolate() const;
    // Before reading floats: older streams hold them in single precision.
    static void useStoredFloatWidth(InStream& in);
};
