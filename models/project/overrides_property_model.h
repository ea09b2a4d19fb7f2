#pragma once

#include "common_value.h"

#include <gorvik_widgets/models/abstract_property_model.h>

#include <gorvik_core/bitvector.h>

#include <QMetaType>

class ColourPreset;
class IdChangeSet;
class PlatformDefinition;
class PresetEditor;
class QAction;

namespace Archive {
class ObjectChangeSignal;
class ObjectTag;
} // namespace Archive

// What the selection overrides: 0 the global settings (groups, or fixtures
// of no group), 1 its groups' settings (fixtures that all belong to a
// group), 2 undetermined.
enum class OverrideContext : int {
    Global = 0,
    Group = 1,
    Undetermined = 2,
};
Q_DECLARE_METATYPE(OverrideContext)

// The override switches of the side panel for the selected groups or
// fixtures: whether they carry their own colour parameters (1), spectral
// light-output parameters (2), colour gains (3) and hidden-marker settings
// (4), relative to what (0, read only), and the action that resets what the
// selection overrides. Switches 1 to 3 go through the preset editor, 4
// through the hidden-marker command. Registered by the platform
// configuration under PropertyId 3 and owned by it; GUI thread only.
class OverridesPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        ContextProperty = 0,
        ColourProperty = 1,
        ClarivaneProperty = 2,
        ColourGainProperty = 3,
        HiddenMarkerProperty = 4,
    };
    enum Action {
        ResetAction = 0,
    };
    static constexpr unsigned int noArray = 0xFFFFFFFF;

    OverridesPropertyModel(PresetEditor& presetEditor, QObject* parent);
    ~OverridesPropertyModel() override;

    QString name() const override;
    QVariant value(int propertyId) const override;
    // Whether the writer's command ran; false for the read-only and unknown ids.
    bool setValue(int propertyId, QVariant const& value) override;
    Flags flags(int propertyId) const override;
    QAction* action(int index) const override;
    void retranslate() override;

    void onProjectOpened(PlatformDefinition const& definition);
    void onProjectClosed();
    void onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);

    OverrideContext selectionContext() const;
    CommonValue<bool> selectionColourEnabled() const;
    CommonValue<bool> selectionClarivaneEnabled() const;
    CommonValue<bool> selectionColourGainEnabled() const;
    CommonValue<bool> selectionDoroVavuvidEnabled() const;

    unsigned int selectionArray() const { return m_selectionArray; }

public slots:
    void onPresetEditorChange(unsigned int flags);
    void refreshValues();
    void refreshActions();
    void onResetToDefaultsTrigger();

private:
    // One of the colour preset's scope readers.
    using ColourScopeGetter = quint32 (ColourPreset::*)(Archive::ObjectTag const&) const;
    // Whether every selected object is the scope the getter reads for it.
    CommonValue<bool> selectionScopeEnabled(ColourScopeGetter scope) const;
    void setupActions();
    void updateProperty(int propertyId, CommonValue<bool> const& value);
    CommonValue<bool>& property(int propertyId);
    CommonValue<bool> const& property(int propertyId) const;
    bool isSingleTrue(int propertyId) const;

    PresetEditor& m_presetEditor;
    QAction* m_resetAction = nullptr;
    unsigned int m_selectionArray = noArray;
    bitvector m_selection;
    OverrideContext m_context = OverrideContext::Undetermined;
    CommonValue<bool> m_colour;
    CommonValue<bool> m_clarivane;
    CommonValue<bool> m_colourGains;
    bool m_hiddenMarkersSupported = false;
    CommonValue<bool> m_hiddenMarkers;
};
