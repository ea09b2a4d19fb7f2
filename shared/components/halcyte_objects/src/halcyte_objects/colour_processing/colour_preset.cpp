/*
 * Resolves the settings of a scope through up to three levels, where the most specific entry wins
 * and the global value is the last resort, and streams them in a versioned layout. The tag helpers
 * sort a scope into canvas, group or fixture; groupOf turns it into a group number, entryOf turns
 * that into an entry or null, and the getters fall back from there. The setters and clear methods
 * change the override maps that the getters search. Load and save share one order of parts, and
 * load stops early where an older stream ends.
 */
#include "colour_preset.h"

#include "fixture_group.h"

#include <halcyte_objects/data_model/project_arrays.h>

#include <archive/archive_types.h>
#include <archive/object_tag.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tagged_value_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

// Format versions at which parts were added.
constexpr quint16 lastVersionWithCombinedGains = 4;
// Each of these is the first version that holds its part, so load tests them with less-than; the
// constant above is the last version of its layout and is tested with less-or-equal.
constexpr quint16 colourReplaceVersion = 161;
constexpr quint16 colourCurvesVersion = 301;
constexpr quint16 colourLutVersion = 361;
constexpr quint16 clarivaneVersion = 500;

void* createColourPreset()
{
    return new ColourPreset;
}

TagFactoryRegistrar const s_colourPresetFactory(ColourPreset::_getClassTag(), &createColourPreset,
                                                &typeid(ColourPreset));

bool isCanvas(Archive::ObjectTag const& tag)
{
    // One unset part is enough, so a tag with the group array but no object number counts as the
    // canvas. The two tests below exclude the canvas first, so no tag matches more than one of the
    // three.
    return tag.getDbId() == Archive::NoId || tag.getArrayId() == Archive::NoId || tag.getObjId() == Archive::NoId;
}

bool isFixture(Archive::ObjectTag const& tag)
{
    return !isCanvas(tag) && tag.getArrayId() == Halcyte::FIXTURE_ARRAY_ID;
}

bool isGroup(Archive::ObjectTag const& tag)
{
    return !isCanvas(tag) && tag.getArrayId() == Halcyte::GROUP_ARRAY_ID;
}

// The group of a scope: a group's own number, a fixture's group, else none.
std::optional<quint32> groupOf(Archive::ObjectTag const& tag)
{
    if (isGroup(tag))
        return tag.getObjId();
    if (isFixture(tag))
        return fixtureGroup(tag.getObjId());
    return std::nullopt;
}

template <typename Map>
typename Map::mapped_type const* entryOf(Map const& map, std::optional<quint32> key)
{
    // A missing group and a missing override both give null, so callers need a single fallback.
    // The pointer refers into the map and must not be used after that entry is erased.
    if (!key)
        return nullptr;
    auto const it = map.find(*key);
    return it == map.end() ? nullptr : &it->second;
}

template <typename T>
void readMap(InStream& in, std::map<quint32, T>& map)
{
    StreamDetail::readMap(in, map, &readTaggedValue<T>);
}

template <typename T>
void writeMap(OutStream& out, std::map<quint32, T> const& map)
{
    StreamDetail::writeMap(out, map, &writeTaggedValue<T>);
}

} // namespace

ColourParameters const& ColourPreset::colourParameters(Archive::ObjectTag const& scope) const
{
    ColourParameters const* const group = entryOf(m_groupColourParameters, groupOf(scope));
    return group ? *group : globalColourParameters;
}

ColourParameters& ColourPreset::colourParameters(Archive::ObjectTag const& scope)
{
    // The cast is valid because this overload runs on a non-const preset. Without a group entry
    // the reference is to the global settings, so a write through it reaches every scope that has
    // no override; setColourParameters creates a group entry instead.
    return const_cast<ColourParameters&>(static_cast<ColourPreset const*>(this)->colourParameters(scope));
}

ClarivaneParameters const& ColourPreset::clarivaneParameters(Archive::ObjectTag const& scope) const
{
    ClarivaneParameters const* const group = entryOf(groupClarivaneParameters, groupOf(scope));
    return group ? *group : globalClarivaneParameters;
}

ClarivaneParameters& ColourPreset::clarivaneParameters(Archive::ObjectTag const& scope)
{
    return const_cast<ClarivaneParameters&>(static_cast<ColourPreset const*>(this)->clarivaneParameters(scope));
}

ColourGains const& ColourPreset::colourGains(Archive::ObjectTag const& scope) const
{
    // Own gains are tested before groupOf, which spares the database lookup when they exist. If
    // fixture 7 and its group 2 both have gains, fixture 7 reads its own, and group 2's once its
    // own are cleared.
    if (isFixture(scope)) {
        if (ColourGains const* const own = entryOf(m_fixtureColourGains, scope.getObjId()))
            return *own;
    }
    ColourGains const* const group = entryOf(m_groupColourGains, groupOf(scope));
    return group ? *group : globalColourGains;
}

quint32 ColourPreset::colourScope(Archive::ObjectTag const& scope) const
{
    // The fixture's group is not looked up here: a fixture whose group has an entry yields
    // CanvasScope, although colourParameters returns that group's entry for it.
    if (isGroup(scope) && m_groupColourParameters.count(scope.getObjId()))
        return GroupScope;
    return CanvasScope;
}

quint32 ColourPreset::colourGainsScope(Archive::ObjectTag const& scope) const
{
    if (isFixture(scope) && m_fixtureColourGains.count(scope.getObjId()))
        return FixtureScope;
    // Follows the search order of colourGains, so the value names the level from which that method
    // reads.
    if (entryOf(m_groupColourGains, groupOf(scope)))
        return GroupScope;
    return CanvasScope;
}

bool ColourPreset::hasGroupClarivaneParameters(quint32 group) const
{
    return groupClarivaneParameters.count(group) > 0;
}

void ColourPreset::setColourParameters(Archive::ObjectTag const& scope, ColourParameters const& parameters)
{
    // The index operator creates a missing group entry, and from then on the group no longer
    // follows the global parameters until the entry is cleared.
    if (isCanvas(scope))
        globalColourParameters = parameters;
    else if (isGroup(scope))
        m_groupColourParameters[scope.getObjId()] = parameters;
}

void ColourPreset::setColourGains(Archive::ObjectTag const& scope, ColourGains const& gains)
{
    if (isCanvas(scope))
        globalColourGains = gains;
    else if (isGroup(scope))
        m_groupColourGains[scope.getObjId()] = gains;
    else if (isFixture(scope))
        m_fixtureColourGains[scope.getObjId()] = gains;
}

void ColourPreset::clearColourParameters(Archive::ObjectTag const& scope)
{
    if (isGroup(scope))
        m_groupColourParameters.erase(scope.getObjId());
}

void ColourPreset::clearColourGains(Archive::ObjectTag const& scope)
{
    if (isGroup(scope))
        m_groupColourGains.erase(scope.getObjId());
    else if (isFixture(scope))
        m_fixtureColourGains.erase(scope.getObjId());
}

void ColourPreset::load(InStream& in)
{
    quint16 const v = in.version();
    readTaggedValue(in, globalColourParameters);
    readMap(in, m_groupColourParameters);
    // Up to version 4 a second parameters map stands where the gains are now. It is read only to
    // consume its data, and the gains members keep their values.
    if (v <= lastVersionWithCombinedGains) {
        ParametersMap dropped;
        readMap(in, dropped);
    } else {
        readTaggedValue(in, globalColourGains);
        readMap(in, m_groupColourGains);
        readMap(in, m_fixtureColourGains);
    }
    // The thresholds rise, so the first part that is missing ends the read. A version 200 stream
    // fills replacement and correction, then returns at the 301 test with curves, LUT and spectral
    // settings untouched.
    if (v < colourReplaceVersion)
        return;
    readTaggedValue(in, colourReplace);
    readTaggedValue(in, colourCorrection);
    if (v < colourCurvesVersion)
        return;
    readTaggedValue(in, colourCurves);
    if (v < colourLutVersion)
        return;
    readTaggedValue(in, colourLut);
    if (v < clarivaneVersion)
        return;
    readTaggedValue(in, globalClarivaneParameters);
    readMap(in, groupClarivaneParameters);
}

void ColourPreset::save(OutStream& out) const
{
    // There is no version branch here: the order must match the path load takes for version 500
    // and above, and a new part needs a new threshold there.
    writeTaggedValue(out, globalColourParameters);
    writeMap(out, m_groupColourParameters);
    writeTaggedValue(out, globalColourGains);
    writeMap(out, m_groupColourGains);
    writeMap(out, m_fixtureColourGains);
    writeTaggedValue(out, colourReplace);
    writeTaggedValue(out, colourCorrection);
    writeTaggedValue(out, colourCurves);
    writeTaggedValue(out, colourLut);
    writeTaggedValue(out, globalClarivaneParameters);
    writeMap(out, groupClarivaneParameters);
}

bool operator!=(ColourPreset const& a, ColourPreset const& b)
{
    // A new member must be added to this list, or a change to it goes unnoticed by both operators,
    // since equality is the negation of this one.
    return a.globalColourParameters != b.globalColourParameters
        || a.globalClarivaneParameters != b.globalClarivaneParameters || a.globalColourGains != b.globalColourGains
        || a.colourReplace != b.colourReplace || a.colourCorrection != b.colourCorrection
        || a.colourCurves != b.colourCurves || a.colourLut != b.colourLut
        || a.groupClarivaneParameters != b.groupClarivaneParameters
        || a.m_groupColourParameters != b.m_groupColourParameters || a.m_groupColourGains != b.m_groupColourGains
        || a.m_fixtureColourGains != b.m_fixtureColourGains;
}

bool operator==(ColourPreset const& a, ColourPreset const& b)
{
    return !(a != b);
}
