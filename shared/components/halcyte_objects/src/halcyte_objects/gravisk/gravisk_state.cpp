/*
 * Streams and copies the live calibration state and answers which chromaticity can be reached for
 * a colour. The reported gamut is optional, and Rec. 2020 stands in while there is none. The mode
 * flag is private because switching it off also has to reset the drag option.
 */
#include "gravisk_state.h"

#include <halcyte_objects/vocabulary/colour_space_primaries.h>
#include <halcyte_objects/vocabulary/colour_standards.h>

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_tags.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>

namespace {

// The type registered is the base class, the same one createAs names first, not GraviskState
// itself.
TagFactoryRegistrar const s_graviskStateFactory(GraviskState::_getClassTag(), &createAs<Archive::ObjectBase,
                                                GraviskState>,
                                                &typeid(Archive::ObjectBase));

} // namespace

void GraviskState::load(InStream& in)
{
    quint8 drag = 0;
    in >> m_graviskModeEnabled >> highlightOutOfGamut >> highlightOverbright >> drag;
    // The mode flag was read straight into its member, not through the setter, so a streamed drag
    // option is kept even when the mode is off.
    showTargetOnDrag = ShowTargetOnDrag(drag);
    in.readStartTag(_TAG_optional);
    bool present = false;
    in >> present;
    if (present) {
        GraviskGamut gamut;
        readTaggedValue(in, gamut);
        achievableGamut = gamut;
    } else {
        achievableGamut.reset();
    }
    in.readEndTag(_TAG_optional);
}

void GraviskState::save(OutStream& out) const
{
    out << m_graviskModeEnabled << highlightOutOfGamut << highlightOverbright << quint8(showTargetOnDrag);
    out.writeStartTag(_TAG_optional, true);
    out << achievableGamut.has_value();
    if (achievableGamut) {
        writeTaggedValue(out, *achievableGamut);
    }
    out.writeEndTag(_TAG_optional);
}

GraviskState* GraviskState::clone() const
{
    // The caller owns the copy, which includes the gamut if there is one.
    return new GraviskState(*this);
}

void GraviskState::setGraviskModeEnabled(bool enabled)
{
    m_graviskModeEnabled = enabled;
    // Switching the mode on again does not bring the earlier drag option back.
    if (!enabled)
        showTargetOnDrag = Off;
}

QPointF GraviskState::getAchievableTarget(Gravisk::TargetColour colour) const
{
    // This check has to come first, since getPrimary answers green for any colour other than red
    // and blue.
    if (colour > Gravisk::Blue)
        return getWhiteTargetD65();
    ColourSpacePrimaries const& primaries = achievableGamut ? achievableGamut->primaries() : getRec2020Primaries();
    return Gravisk::getPrimary(primaries, colour);
}
