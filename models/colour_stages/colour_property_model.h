#pragma once

#include "colour_meta_types.h"

#include <models/stages/stacking_property_model.h>

#include <archive/object_id_set.h>

#include <QtGlobal>

#include <optional>

class OutputColorimetryState;
class PresetEditor;
class QAction;
namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
namespace Solvenor {
class SupportTracker;
} // namespace Solvenor

// The common part of the colour stage's two property models, the global
// colour parameters of the edit preset and their overrides for the selected
// fixtures or groups. Both number the same properties (below) and edit them
// through the preset editor; the subclass holds the values, this base the
// achievable luminances of the outputs, the spectral preview's panel types,
// the uniformity support of the scope and the reset action. Follows the
// project through the hooks of its platform configuration and, while a
// project is open, the preset editor's and the support tracker's changes.
// Owned by the configuration; GUI thread only.
class ColourPropertyModel : public StackingPropertyModel
{
    Q_OBJECT

public:
    enum Property {
        LuminanceProperty = 4,
        MaxLuminanceProperty = 5,
        EffectiveMaxLuminanceProperty = 6,
        CommonMaxLuminanceProperty = 7,
        OverdriveProperty = 8,
        BrightnessLimitEnabledProperty = 9,
        BrightnessLimitValueProperty = 10,
        ClarivaneEnabledProperty = 11,
        SpectralPreferenceProperty = 12,
        SpectralBoostProperty = 13,
        SpectralBalanceEnabledProperty = 14,
        RedSpectralBalanceProperty = 15,
        GreenSpectralBalanceProperty = 16,
        BlueSpectralBalanceProperty = 17,
        PreviewTemperatureProperty = 18,
        PreviewPanelInfosProperty = 19,
        PreviewBatchHashProperty = 20,
        IntensityGainProperty = 21,
        RedGainProperty = 22,
        GreenGainProperty = 23,
        BlueGainProperty = 24,
        TemperatureProperty = 25,
        GammaProperty = 26,
        LowEndBoostProperty = 27,
        NightveilProperty = 28,
        ExtendedBitDepthProperty = 29,
        SolvenorProperty = 30,
        SolvenorSupportProperty = 31,
        PreviewGainsProperty = 32,
    };
    // Property 31 is information only.
    static constexpr unsigned int ReadOnlyFlag = 0x4;

    ColourPropertyModel(PresetEditor& presetEditor, Solvenor::SupportTracker& supportTracker, StackGroup group,
                        QObject* parent);
    ~ColourPropertyModel() override;

    // Properties 5, 7, 19 and 31; the others are the subclass's.
    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;
    // Key 0 of properties 5 and 7: the luminance they give, in words.
    QVariant metaData(int propertyId, int key) const override;
    // 0 is the reset action.
    QAction* action(int propertyId) const override;
    void retranslate() override;

    // Reads the outputs' luminances and the preview's panel types, refreshes
    // and starts following the preset editor and the support tracker.
    void onProjectOpened() override;
    void onProjectClosed();
    void onOutputColorimetryStateChange(Archive::ObjectChangeSignal const& signal);
    void onSpectralPreviewParamArrayChange(Archive::ArrayChangeSignal const& signal);
    void onSpectralPreviewUiChange(Archive::ObjectChangeSignal const& signal);
    void onSpectralPreviewOutputChange(Archive::ObjectChangeSignal const& signal);

    void refreshOutputColorimetryState(OutputColorimetryState const& state);
    // Keeps the data and signals property 31 when it differs from the kept one.
    void setSolvenorSupportData(Solvenor::ScopeSupportData const& data);

    quint32 commonMaxLuminance() const { return m_commonMaxLuminance; }
    quint32 maxLuminance() const { return m_maxLuminance; }

public slots:
    // The support of some scopes changed (group ids, 0xFFFFFFFF the canvas).
    virtual void onSolvenorSupportChange(Archive::ObjectIdSet const& scopeIds) = 0;
    // Reads the values again and signals those that changed.
    virtual void refresh() = 0;
    virtual void resetToDefaults() = 0;

protected:
    PresetEditor& presetEditor() const { return m_presetEditor; }
    // Writes one colour property through the preset editor (as an override
    // or a global value); whether it was taken, or nothing for an id that
    // is no colour property.
    std::optional<bool> writeColourValue(int propertyId, QVariant const& value, bool overridden);
    Solvenor::SupportTracker& supportTracker() const { return m_supportTracker; }
    Solvenor::ScopeSupportData const& solvenorSupportData() const { return m_supportData; }

    // The maximum luminance doubled by overdrive, then held to the limit.
    quint32 effectiveMaxLuminance(bool overdrive, std::optional<quint16> limit) const;
    // Writes property 18 or 20 into the preview's settings at once, past the
    // undo stack (they only choose what the preview shows); false when the
    // database refused.
    static bool writePreviewValue(int propertyId, QVariant const& value);

private:
    void disconnectSources();

    PresetEditor& m_presetEditor;
    Solvenor::SupportTracker& m_supportTracker;
    quint32 m_commonMaxLuminance = 0;
    quint32 m_maxLuminance = 0;
    BatchHashToRgbfParamsMap m_batchMap;
    QAction* m_resetAction = nullptr;
    Solvenor::ScopeSupportData m_supportData;
};
