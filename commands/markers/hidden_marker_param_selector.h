#pragma once

#include <halcyte_objects/hardware/led_colour.h>
#include <halcyte_objects/video/hidden_marker_parameters.h>

// Names one field of type T of a hidden-marker record: a member of the record
// itself, of the colour's marker-set controls, of the single-set controls or
// of the colour's custom-image controls. Two selectors name the same field
// when the colour, the kind and the member are all equal.
template <typename T>
struct HiddenMarkerParamSelector {
    enum class Kind { Record, ColourControls, RedSpyControls, CustomColourControls };

    static HiddenMarkerParamSelector record(T HiddenMarkerParameters::*member)
    {
        HiddenMarkerParamSelector selector;
        selector.kind = Kind::Record;
        selector.recordMember = member;
        return selector;
    }
    static HiddenMarkerParamSelector colourControls(Colour colour, T HiddenMarkerParameters::CommonControls::*member)
    {
        HiddenMarkerParamSelector selector;
        selector.colour = colour;
        selector.kind = Kind::ColourControls;
        selector.controlsMember = member;
        return selector;
    }
    static HiddenMarkerParamSelector redSpyControls(T HiddenMarkerParameters::CommonControls::*member)
    {
        HiddenMarkerParamSelector selector;
        selector.kind = Kind::RedSpyControls;
        selector.controlsMember = member;
        return selector;
    }
    static HiddenMarkerParamSelector customColourControls(Colour colour,
                                                          T HiddenMarkerParameters::CustomColourControls::*member)
    {
        HiddenMarkerParamSelector selector;
        selector.colour = colour;
        selector.kind = Kind::CustomColourControls;
        selector.customMember = member;
        return selector;
    }

    // Whether the colour indexes the three per-colour entries (only asked of
    // the per-colour kinds).
    bool hasValidColour() const
    {
        if (kind != Kind::ColourControls && kind != Kind::CustomColourControls)
            return true;
        return colour == Colour::Red || colour == Colour::Green || colour == Colour::Blue;
    }

    // The selected field of the record; null for a per-colour field of a
    // colour outside the three channels.
    T* field(HiddenMarkerParameters& parameters) const
    {
        if (!hasValidColour())
            return nullptr;
        switch (kind) {
        case Kind::Record:
            return &(parameters.*recordMember);
        case Kind::ColourControls:
            return &(parameters.doroVavuvidColourControls[std::size_t(colour)].*controlsMember);
        case Kind::RedSpyControls:
            return &(parameters.redSpyControls.*controlsMember);
        case Kind::CustomColourControls:
            return &(parameters.customMarkerColourControls[std::size_t(colour)].*customMember);
        }
        return nullptr;
    }

    bool operator==(HiddenMarkerParamSelector const& other) const
    {
        if (colour != other.colour || kind != other.kind)
            return false;
        switch (kind) {
        case Kind::Record:
            return recordMember == other.recordMember;
        case Kind::ColourControls:
        case Kind::RedSpyControls:
            return controlsMember == other.controlsMember;
        case Kind::CustomColourControls:
            return customMember == other.customMember;
        }
        return false;
    }
    bool operator!=(HiddenMarkerParamSelector const& other) const { return !(*this == other); }

    // 6, outside the channels, for the fields that are not per colour.
    Colour colour = Colour(6);
    Kind kind = Kind::Record;
    T HiddenMarkerParameters::*recordMember = nullptr;
    T HiddenMarkerParameters::CommonControls::*controlsMember = nullptr;
    T HiddenMarkerParameters::CustomColourControls::*customMember = nullptr;
};
