/*
 * Serves the canvas-wide colour values of the edit preset from member copies, so value() and
 * flags() read no stored object for them. refresh() is where these copies are loaded: it keeps the
 * old values, reads the preset, the preview parameters and the preview output, then signals each
 * property that differs. Edits and resets go to the preset editor and do not touch the copies,
 * except for the preview batch hash. Properties not handled here fall through to the base models.
 */
#include "system_colour_property_model.h"

#include <models/presets/preset_editor.h>
#include <appengine/parts/support_tracker.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/spectral_preview/spectral_preview_output.h>
#include <halcyte_objects/spectral_preview/spectral_preview_ui_params.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <cmath>

namespace {

// Doubles that are not numbers count as changed, so a view never keeps one.
bool systemColourDiffers(double a, double b)
{
    return std::isnan(a) || std::isnan(b) || a != b;
}

} // namespace

SystemColourPropertyModel::SystemColourPropertyModel(PresetEditor& presetEditor,
                                                     Solvenor::SupportTracker& supportTracker, QObject* parent)
    : ColourPropertyModel(presetEditor, supportTracker, StackGroup::GlobalColour, parent)
{
}

SystemColourPropertyModel::~SystemColourPropertyModel() = default;

QString SystemColourPropertyModel::name() const
{
    return tr("Global Colour");
}

QVariant SystemColourPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case LuminanceProperty:
        // An unset luminance shows as the common maximum, so a view gets a number in both cases.
        return m_parameters.luminance ? quint32(*m_parameters.luminance) : commonMaxLuminance();
    case EffectiveMaxLuminanceProperty:
        // The limit takes part only while it is enabled. With the limit off, the stored
        // brightnessLimit is kept and still shown by its own property, but an empty optional is
        // passed here.
        return effectiveMaxLuminance(m_parameters.overdriveEnabled,
                                     m_parameters.brightnessLimitEnabled
                                         ? std::optional<quint16>(m_parameters.brightnessLimit)
                                         : std::nullopt);
    case OverdriveProperty:
        return m_parameters.overdriveEnabled;
    case BrightnessLimitEnabledProperty:
        return m_parameters.brightnessLimitEnabled;
    case BrightnessLimitValueProperty:
        return int(m_parameters.brightnessLimit);
    case ClarivaneEnabledProperty:
        return m_clarivane.enabled;
    case SpectralPreferenceProperty:
        return m_clarivane.spectralPreference;
    case SpectralBoostProperty:
        return m_clarivane.spectralBoost;
    case SpectralBalanceEnabledProperty:
        return m_clarivane.spectralBalanceEnabled;
    case RedSpectralBalanceProperty:
        return m_clarivane.redSpectralBalance;
    case GreenSpectralBalanceProperty:
        return m_clarivane.greenSpectralBalance;
    case BlueSpectralBalanceProperty:
        return m_clarivane.blueSpectralBalance;
    case PreviewTemperatureProperty:
        return int(m_previewTemperature);
    case PreviewBatchHashProperty:
        return m_previewBatchHash;
    case IntensityGainProperty:
        return quint32(m_gains.intensity);
    case RedGainProperty:
        return quint32(m_gains.red);
    case GreenGainProperty:
        return quint32(m_gains.green);
    case BlueGainProperty:
        return quint32(m_gains.blue);
    case TemperatureProperty:
        return int(m_parameters.colourSpace.temperature);
    case GammaProperty:
        return int(m_parameters.colourSpace.gamma);
    case LowEndBoostProperty:
        return int(m_parameters.lowEndBoost);
    case NightveilProperty:
        return m_parameters.nightveilEnabled;
    case ExtendedBitDepthProperty:
        return m_parameters.extendedBitDepthEnabled;
    case SolvenorProperty:
        // Reads as off while nightveil is off, even if the stored solvenorEnabled is true; the
        // stored choice shows again once nightveil is back on.
        return m_parameters.nightveilEnabled && m_parameters.solvenorEnabled;
    case PreviewGainsProperty:
        return QVariant::fromValue(m_previewGains);
    default:
        return ColourPropertyModel::value(propertyId);
    }
}

bool SystemColourPropertyModel::setValue(int propertyId, QVariant const& value)
{
    // Kept first, so that the refresh the write brings signals nothing.
    if (propertyId == PreviewBatchHashProperty)
        m_previewBatchHash = value.toUInt();
    // An engaged optional ends the call with its value, even when that value is false. Only an
    // empty one, for a property that writeColourValue() does not handle, passes on to the stacking
    // frame.
    if (std::optional<bool> const written = writeColourValue(propertyId, value, false))
        return *written;
    return StackingPropertyModel::setValue(propertyId, value);
}

AbstractPropertyModel::Flags SystemColourPropertyModel::flags(int propertyId) const
{
    // Editable without Visible, whatever the other parameters are.
    if (propertyId == LowEndBoostProperty)
        return Flags(Editable);
    // Depends on nightveil in the same way as value() does, so refresh() must signal the flags
    // whenever nightveil changes.
    if (propertyId == SolvenorProperty)
        return m_parameters.nightveilEnabled ? Flags(Editable | Visible) : Flags(Visible);
    return ColourPropertyModel::flags(propertyId);
}

void SystemColourPropertyModel::refreshSolvenorSupportData()
{
    setSolvenorSupportData(supportTracker().getGlobalSupportData());
}

void SystemColourPropertyModel::onSolvenorSupportChange(Archive::ObjectIdSet const& scopeIds)
{
    // Changes that name only other scopes leave the global support data as it is.
    if (scopeIds.count(0xFFFFFFFF))
        refreshSolvenorSupportData();
}

void SystemColourPropertyModel::refresh()
{
    // The old values are copied before anything is loaded. All members are then replaced before
    // the first signal, so a receiver that calls value() from a signal sees one consistent new
    // state and not a mix of old and new.
    ColourGains const oldGains = m_gains;
    ColourParameters const oldParameters = m_parameters;
    ClarivaneParameters const oldClarivane = m_clarivane;
    qint32 const oldTemperature = m_previewTemperature;
    quint32 const oldBatchHash = m_previewBatchHash;
    Clarivane::Gains const oldPreviewGains = m_previewGains;

    // When the preset, or one of the preview objects below, is absent, its members keep their last
    // values, so plain values that stay the same signal nothing.
    if (ColourPreset const* colour = presetEditor().getEditColourPreset()) {
        Archive::ObjectTag const canvas(ColourPreset::CanvasScope, ColourPreset::CanvasScope, ColourPreset::CanvasScope);
        m_gains = colour->colourGains(canvas);
        m_parameters = colour->colourParameters(canvas);
        m_clarivane = colour->clarivaneParameters(canvas);
    }
    if (Archive::ConstObjectPtr<SpectralPreviewUiParams> const ui{Archive::get(Halcyte::spectralPreviewUiParamsTag)}) {
        m_previewTemperature = ui->previewTemperature;
        m_previewBatchHash = ui->previewPanelId;
    }
    if (Archive::ConstObjectPtr<SpectralPreviewOutput> const output{Archive::get(Halcyte::spectralPreviewOutputTag)})
        m_previewGains = output->output;

    ColourParameters const& p = m_parameters;
    ColourParameters const& o = oldParameters;
    // Presence is compared first, so both optionals are known to be set when they are
    // dereferenced. Going from unset to 500 signals through the first test, 500 to 600 through the
    // second, and unset to unset through neither.
    if (bool(p.luminance) != bool(o.luminance) || (p.luminance && *p.luminance != *o.luminance))
        emitValueChanged(LuminanceProperty);
    // Overdrive feeds the effective maximum in value(), so that is signalled too. Luminance is
    // signalled along with it, which means a refresh that changes both luminance and overdrive
    // signals LuminanceProperty twice; receivers must accept repeats.
    if (p.overdriveEnabled != o.overdriveEnabled) {
        emitValueChanged(OverdriveProperty);
        emitValueChanged(EffectiveMaxLuminanceProperty);
        emitValueChanged(LuminanceProperty);
    }
    if (p.brightnessLimitEnabled != o.brightnessLimitEnabled) {
        emitValueChanged(BrightnessLimitEnabledProperty);
        emitValueChanged(EffectiveMaxLuminanceProperty);
    }
    // The effective maximum is signalled even while the limit is disabled, when value() leaves the
    // limit out. A refresh that changes overdrive, the limit switch and the limit together signals
    // it three times.
    if (p.brightnessLimit != o.brightnessLimit) {
        emitValueChanged(BrightnessLimitValueProperty);
        emitValueChanged(EffectiveMaxLuminanceProperty);
    }
    ClarivaneParameters const& c = m_clarivane;
    ClarivaneParameters const& oc = oldClarivane;
    if (c.enabled != oc.enabled)
        emitValueChanged(ClarivaneEnabledProperty);
    // Because of the not-a-number rule, a preference that stays not a number is signalled on every
    // refresh; the same holds for the boost and the three balances.
    if (systemColourDiffers(c.spectralPreference, oc.spectralPreference))
        emitValueChanged(SpectralPreferenceProperty);
    if (systemColourDiffers(c.spectralBoost, oc.spectralBoost))
        emitValueChanged(SpectralBoostProperty);
    if (c.spectralBalanceEnabled != oc.spectralBalanceEnabled)
        emitValueChanged(SpectralBalanceEnabledProperty);
    if (systemColourDiffers(c.redSpectralBalance, oc.redSpectralBalance))
        emitValueChanged(RedSpectralBalanceProperty);
    if (systemColourDiffers(c.greenSpectralBalance, oc.greenSpectralBalance))
        emitValueChanged(GreenSpectralBalanceProperty);
    if (systemColourDiffers(c.blueSpectralBalance, oc.blueSpectralBalance))
        emitValueChanged(BlueSpectralBalanceProperty);
    if (m_gains.intensity != oldGains.intensity)
        emitValueChanged(IntensityGainProperty);
    if (m_gains.red != oldGains.red)
        emitValueChanged(RedGainProperty);
    if (m_gains.green != oldGains.green)
        emitValueChanged(GreenGainProperty);
    if (m_gains.blue != oldGains.blue)
        emitValueChanged(BlueGainProperty);
    if (p.colourSpace.temperature != o.colourSpace.temperature)
        emitValueChanged(TemperatureProperty);
    if (p.colourSpace.gamma != o.colourSpace.gamma)
        emitValueChanged(GammaProperty);
    if (p.lowEndBoost != o.lowEndBoost)
        emitValueChanged(LowEndBoostProperty);
    // SolvenorProperty is derived from nightveil, both in its value and in whether it can be
    // edited, so both are signalled although solvenorEnabled itself may be unchanged.
    if (p.nightveilEnabled != o.nightveilEnabled) {
        emitValueChanged(NightveilProperty);
        emitValueChanged(SolvenorProperty);
        emitFlagsChanged(SolvenorProperty);
    }
    if (p.extendedBitDepthEnabled != o.extendedBitDepthEnabled)
        emitValueChanged(ExtendedBitDepthProperty);
    // Also signalled while nightveil is off, when value() goes on returning false.
    if (p.solvenorEnabled != o.solvenorEnabled)
        emitValueChanged(SolvenorProperty);
    if (m_previewTemperature != oldTemperature)
        emitValueChanged(PreviewTemperatureProperty);
    if (m_previewBatchHash != oldBatchHash)
        emitValueChanged(PreviewBatchHashProperty);
    if (!(m_previewGains == oldPreviewGains))
        emitValueChanged(PreviewGainsProperty);

    // Fetched on every refresh, even when no property changed, and only after the new parameters
    // are in place and signalled.
    refreshSolvenorSupportData();
}

void SystemColourPropertyModel::resetToDefaults()
{
    // The copies here stay as they are until refresh() reads the preset again.
    presetEditor().resetColourToDefaults(false);
}
