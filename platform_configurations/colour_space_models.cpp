/*
 * Allocates the colour-space models under one QObject parent, which deletes them, so the members
 * can stay plain pointers. It is meant to run once per object: a second call would overwrite the
 * pointers while the earlier models live on under the parent.
 */
#include "colour_space_models.h"

#include <models/colour_space/gravisk_gamut_triangles_layer_model.h>
#include <models/colour_space/input_colour_space_property_model.h>
#include <models/colour_space/input_colour_space_targets_layer_model.h>
#include <models/colour_space/output_colour_space_property_model.h>
#include <models/colour_space/output_colour_space_targets_layer_model.h>

void ColourSpaceModels::create(PlatformDefinition const& definition, QObject* parent)
{
    m_inputColourSpaceModel = new InputColourSpacePropertyModel(definition, parent);
    m_outputColourSpaceModel = new OutputColourSpacePropertyModel(parent);
    m_inputTargetsLayerModel = new InputColourSpaceTargetsLayerModel(parent);
    m_outputTargetsLayerModel = new OutputColourSpaceTargetsLayerModel(parent);
    m_gamutTrianglesLayerModel = new GraviskGamutTrianglesLayerModel(parent);
}
