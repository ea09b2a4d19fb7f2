#pragma once

class CanvasPropertyModel;
class ColourOverridePropertyModel;
class ColourOverrideProxyPropertyModel;
class FixturePropertyModel;
class GroupPropertyModel;
class GroupProxyPropertyModel;
class HalcyteAppEngine;
class OverridesPropertyModel;
class PresetPropertyModel;
class QObject;

// The property models of the project's objects every family shares:
// fixtures, groups (the proxy is registered, the group model is not), the
// canvas and presets, and the edits of the selection: its override
// switches (null without the engine's preset editor) and its colour
// parameters with their live-control proxy (null without the preset editor
// or the interface core's uniformity support tracker). The configuration
// registers them. Made by the platform configuration while project opening
// is allowed (all null before); each model is a QObject child of the
// configuration. GUI thread only.
class ProjectPropertyModels
{
public:
    void create(bool offline, HalcyteAppEngine& engine, QObject* parent);

    FixturePropertyModel* fixturePropertyModel() const { return m_fixturePropertyModel; }
    GroupPropertyModel* groupPropertyModel() const { return m_groupPropertyModel; }
    GroupProxyPropertyModel* groupProxyPropertyModel() const { return m_groupProxyPropertyModel; }
    CanvasPropertyModel* canvasPropertyModel() const { return m_canvasPropertyModel; }
    PresetPropertyModel* presetPropertyModel() const { return m_presetPropertyModel; }
    OverridesPropertyModel* overridesPropertyModel() const { return m_overridesPropertyModel; }
    ColourOverridePropertyModel* colourOverrideModel() const { return m_colourOverrideModel; }
    ColourOverrideProxyPropertyModel* colourOverrideProxyModel() const { return m_colourOverrideProxyModel; }

private:
    FixturePropertyModel* m_fixturePropertyModel = nullptr;
    GroupPropertyModel* m_groupPropertyModel = nullptr;
    GroupProxyPropertyModel* m_groupProxyPropertyModel = nullptr;
    CanvasPropertyModel* m_canvasPropertyModel = nullptr;
    PresetPropertyModel* m_presetPropertyModel = nullptr;
    OverridesPropertyModel* m_overridesPropertyModel = nullptr;
    ColourOverridePropertyModel* m_colourOverrideModel = nullptr;
    ColourOverrideProxyPropertyModel* m_colourOverrideProxyModel = nullptr;
};
