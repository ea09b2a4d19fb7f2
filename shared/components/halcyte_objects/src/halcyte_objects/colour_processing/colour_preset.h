#pragma once

#include "clarivane_parameters.h"
#include "colour_correction.h"
#include "colour_curves.h"
#include "colour_gains.h"
#include "colour_lut.h"
#include "colour_parameters.h"
#include "colour_replace.h"

#include <QtGlobal>

#include <map>
#include <optional>

namespace Archive {
class ObjectTag;
}

// The colour part of a preset: one set of settings for the whole canvas,
// with overrides of the colour parameters, spectral settings and gains per
// group and of the gains per fixture. Every reader asks for the settings of
// a scope, named by an object tag: a fixture (array 2), a group (array 3)
// or, with any part 0xFFFFFFFF, the whole canvas. A fixture's group is read
// from the current database, so scope queries run on the thread that owns
// it. A plain value otherwise.
class ColourPreset
{
public:
    // Scope values of colourScope and colourGainsScope.
    static constexpr quint32 FixtureScope = 2;
    static constexpr quint32 GroupScope = 3;
    static constexpr quint32 CanvasScope = 0xFFFFFFFF;

    using ParametersMap = std::map<quint32, ColourParameters>;
    using GainsMap = std::map<quint32, ColourGains>;
    using ClarivaneMap = std::map<quint32, ClarivaneParameters>;

    static unsigned int _getClassTag() { return 104; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The scope's group entry, else the global settings; a fixture has no
    // colour parameters or spectral settings of its own.
    ColourParameters const& colourParameters(Archive::ObjectTag const& scope) const;
    ColourParameters& colourParameters(Archive::ObjectTag const& scope);
    ClarivaneParameters const& clarivaneParameters(Archive::ObjectTag const& scope) const;
    ClarivaneParameters& clarivaneParameters(Archive::ObjectTag const& scope);
    // A fixture's own gains, else its group's, else the global gains.
    ColourGains const& colourGains(Archive::ObjectTag const& scope) const;

    // GroupScope for a group with its own colour parameters, else CanvasScope
    // (also for every fixture).
    quint32 colourScope(Archive::ObjectTag const& scope) const;
    // FixtureScope for a fixture with its own gains, GroupScope when the
    // scope's group has gains, else CanvasScope.
    quint32 colourGainsScope(Archive::ObjectTag const& scope) const;
    bool hasGroupClarivaneParameters(quint32 group) const;

    // A group tag sets the group's entry, the canvas the global parameters;
    // other tags (fixtures) do nothing.
    void setColourParameters(Archive::ObjectTag const& scope, ColourParameters const& parameters);
    // A group or fixture tag sets its entry, the canvas the global gains.
    void setColourGains(Archive::ObjectTag const& scope, ColourGains const& gains);
    // Remove a group's (or, for gains, a fixture's) entry; other tags do nothing.
    void clearColourParameters(Archive::ObjectTag const& scope);
    void clearColourGains(Archive::ObjectTag const& scope);

    ParametersMap const& groupColourParameters() const { return m_groupColourParameters; }
    GainsMap const& groupColourGains() const { return m_groupColourGains; }
    GainsMap const& fixtureColourGains() const { return m_fixtureColourGains; }

    // Reads every older layout: parts an older stream lacks keep their values.
    void load(InStream& in);
    void save(OutStream& out) const;

    ColourParameters globalColourParameters;
    ClarivaneParameters globalClarivaneParameters;
    ColourGains globalColourGains;
    ColourReplace colourReplace;
    ColourCorrection colourCorrection;
    ColourCurves colourCurves;
    ColourLut colourLut;
    // Public: switching a group's spectral override moves entries directly.
    ClarivaneMap groupClarivaneParameters;

private:
    friend bool operator!=(ColourPreset const& a, ColourPreset const& b);

    ParametersMap m_groupColourParameters;
    GainsMap m_groupColourGains;
    GainsMap m_fixtureColourGains;
};

// True when any global part or any override entry differs.
bool operator!=(ColourPreset const& a, ColourPreset const& b);
bool operator==(ColourPreset const& a, ColourPreset const& b);
