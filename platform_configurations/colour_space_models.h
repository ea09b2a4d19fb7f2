#pragma once

class GraviskGamutTrianglesLayerModel;
class InputColourSpacePropertyModel;
class InputColourSpaceTargetsLayerModel;
class OutputColourSpacePropertyModel;
class OutputColourSpaceTargetsLayerModel;
class PlatformDefinition;
class QObject;

// The colour-space models of dynamic calibration every family shares: the
// input and output property models (registered by the configuration under
// PropertyId::InputColourSpace and OutputColourSpace) and the layers of the
// chart. Made by the platform configuration while project opening is
// allowed (all null before); each model is a QObject child of the
// configuration. GUI thread only.
class ColourSpaceModels
{
public:
    void create(PlatformDefinition const& definition, QObject* parent);

    InputColourSpacePropertyModel* inputColourSpaceModel() const { return m_inputColourSpaceModel; }
    OutputColourSpacePropertyModel* outputColourSpaceModel() const { return m_outputColourSpaceModel; }
    InputColourSpaceTargetsLayerModel* inputTargetsLayerModel() const { return m_inputTargetsLayerModel; }
    OutputColourSpaceTargetsLayerModel* outputTargetsLayerModel() const { return m_outputTargetsLayerModel; }
    GraviskGamutTrianglesLayerModel* gamutTrianglesLayerModel() const { return m_gamutTrianglesLayerModel; }

private:
    InputColourSpacePropertyModel* m_inputColourSpaceModel = nullptr;
    OutputColourSpacePropertyModel* m_outputColourSpaceModel = nullptr;
    InputColourSpaceTargetsLayerModel* m_inputTargetsLayerModel = nullptr;
    OutputColourSpaceTargetsLayerModel* m_outputTargetsLayerModel = nullptr;
    GraviskGamutTrianglesLayerModel* m_gamutTrianglesLayerModel = nullptr;
};
