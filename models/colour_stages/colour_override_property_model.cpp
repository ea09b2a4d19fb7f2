/*
 * Gives one answer per colour property for a whole selection. refresh() finds the selected kind,
 * folds the edit preset's parameters of each selected object into m_values, and then signals the
 * properties whose aggregate differs from before; value() and flags() answer from these
 * aggregates. The solvenor support data is merged after the fold, because it depends on the folded
 * solvenor flag, and again when a change is reported for a selected group. Edits do not touch the
 * aggregates: they leave through writeColourValue() or the preset editor and show up with a later
 * refresh().
 */
#include "colour_override_property_model.h"

#include <appengine/halcyte_selection_manager.h>
#include <models/presets/preset_editor.h>
#include <appengine/parts/support_tracker.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/spectral_preview/spectral_preview_output.h>
#include <halcyte_objects/spectral_preview/spectral_preview_ui_params.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <algorithm>
#include <cstddef>

namespace {

// selectedKind() returns this when there is nothing to fold; refresh() then skips the loop over
// the selection.
constexpr unsigned int colourOverrideNoKind = 0xFFFFFFFF;

// Folds one object's 32-bit value: the first object sets it, a different
// one makes it mixed for good.
void foldColourOverrideValue(qint32& kept, qint32 value, bool first)
{
    // With 5600, 5600 and 3200, kept goes 5600, 5600, -1; a later 3200 differs from -1, so the
    // result stays mixed. On the first object the old content is overwritten, whatever it was.
    if (first)
        kept = value;
    else if (kept != value)
        kept = ColourOverridePropertyModel::Mixed;
}

QVariant colourOverrideUnsigned(qint32 value)
{
    // Mixed has to be caught before the cast, because quint32(-1) would show as 4294967295.
    return value == ColourOverridePropertyModel::Mixed ? QVariant() : QVariant(quint32(value));
}

QVariant colourOverrideInt(qint32 value)
{
    return value == ColourOverridePropertyModel::Mixed ? QVariant() : QVariant(int(value));
}

// The group whose spectral preview levels an object shows: a group its own,
// a fixture its group's (noGroup, the canvas levels, when it has none).
unsigned int colourOverridePreviewScope(unsigned int kind, unsigned int id)
{
    if (kind != Halcyte::FIXTURE_ARRAY_ID)
        return id;
    // A fixture that is not found in the archive is treated like one without a group.
    Archive::ConstObjectPtr<Fixture> const fixture(
        Archive::get(Halcyte::FIXTURE_ARRAY_ID, id, Archive::CurrentDatabase));
    return fixture ? fixture->groupId() : Fixture::noGroup;
}

} // namespace

// Nothing is folded here: m_values keeps its defaults until the first refresh().
ColourOverridePropertyModel::ColourOverridePropertyModel(PresetEditor& presetEditor,
                                                         Solvenor::SupportTracker& supportTracker, QObject* parent)
    : ColourPropertyModel(presetEditor, supportTracker, OverrideStackGroup, parent)
{
}

ColourOverridePropertyModel::~ColourOverridePropertyModel() = default;

QString ColourOverridePropertyModel::name() const
{
    return tr("Colour");
}

QVariant ColourOverridePropertyModel::value(int propertyId) const
{
    Aggregates const& v = m_values;
    switch (propertyId) {
    case LuminanceProperty:
        // The stored luminance is optional. When all selected objects share an unset one, the
        // common maximum is shown instead; differing ones give an empty variant.
        if (!v.luminance.isSingle())
            return QVariant();
        return v.luminance.value() ? quint32(*v.luminance.value()) : commonMaxLuminance();
    case EffectiveMaxLuminanceProperty: {
        // A mixed flag counts as off here. The limit applies only when the objects agree on both
        // the flag and the value, so enabled limits of 800 and 1000 pass no limit on to the
        // calculation.
        bool const overdrive = v.overdrive.isSingle() && v.overdrive.value();
        bool const limited = v.limitEnabled.isSingle() && v.limitEnabled.value() && v.limitValue.isSingle();
        return effectiveMaxLuminance(overdrive, limited ? std::optional<quint16>(v.limitValue.value()) : std::nullopt);
    }
    case OverdriveProperty:
        return v.overdrive.toVariant();
    case BrightnessLimitEnabledProperty:
        return v.limitEnabled.toVariant();
    case BrightnessLimitValueProperty:
        return v.limitValue.toVariant();
    case ClarivaneEnabledProperty:
        return v.clarivaneEnabled.toVariant();
    case SpectralPreferenceProperty:
        return v.spectralPreference.toVariant();
    case SpectralBoostProperty:
        return v.spectralBoost.toVariant();
    case SpectralBalanceEnabledProperty:
        return v.spectralBalanceEnabled.toVariant();
    case RedSpectralBalanceProperty:
        return v.redSpectralBalance.toVariant();
    case GreenSpectralBalanceProperty:
        return v.greenSpectralBalance.toVariant();
    case BlueSpectralBalanceProperty:
        return v.blueSpectralBalance.toVariant();
    case PreviewTemperatureProperty:
        return v.previewTemperature.isSingle() ? QVariant(int(v.previewTemperature.value())) : QVariant();
    case PreviewBatchHashProperty:
        return v.previewBatchHash.toVariant();
    case IntensityGainProperty:
        return colourOverrideUnsigned(v.intensityGain);
    case RedGainProperty:
        return colourOverrideUnsigned(v.redGain);
    case GreenGainProperty:
        return colourOverrideUnsigned(v.greenGain);
    case BlueGainProperty:
        return colourOverrideUnsigned(v.blueGain);
    case TemperatureProperty:
        return colourOverrideInt(v.temperature);
    case GammaProperty:
        return colourOverrideInt(v.gamma);
    case LowEndBoostProperty:
        return colourOverrideInt(v.lowEndBoost);
    case NightveilProperty:
        return v.nightveil.toVariant();
    case ExtendedBitDepthProperty:
        return v.extendedBitDepth.toVariant();
    case SolvenorProperty:
        // A nightveil that is off or mixed shows solvenor as false, even where the preset stores
        // true.
        return nightveilOn() ? v.solvenor.toVariant() : QVariant(false);
    case PreviewGainsProperty:
        return v.previewGains.toVariant();
    default:
        return ColourPropertyModel::value(propertyId);
    }
}

bool ColourOverridePropertyModel::setValue(int propertyId, QVariant const& value)
{
    // An empty optional means that writeColourValue() does not handle this property, and the call
    // moves on to the stacking base class. A returned false is a result too and ends here, so the
    // optional must be tested and not the bool in it.
    if (std::optional<bool> const written = writeColourValue(propertyId, value, true))
        return *written;
    return StackingPropertyModel::setValue(propertyId, value);
}

AbstractPropertyModel::Flags ColourOverridePropertyModel::flags(int propertyId) const
{
    // Editable without Visible keeps this property hidden, although value() still answers for it.
    if (propertyId == LowEndBoostProperty)
        return Flags(Editable);
    // The property stays on show but cannot be edited until nightveil is on for the whole
    // selection.
    if (propertyId == SolvenorProperty)
        return nightveilOn() ? Flags(Editable | Visible) : Flags(Visible);
    return ColourPropertyModel::flags(propertyId);
}

void ColourOverridePropertyModel::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    auto const touches = [](IdChangeSet const& set) {
        return set.contains(Halcyte::FIXTURE_ARRAY_ID) || set.contains(Halcyte::GROUP_ARRAY_ID);
    };
    // The deselected set matters too: when the last object goes, the aggregates have to start
    // again.
    if (touches(deselected) || touches(selected))
        refresh();
}

// The output is written only when a kind is found, so a caller's bitvector stays as it was
// otherwise. Panels are turned into fixtures before the lookup, so the returned bits are then
// fixture ids.
unsigned int ColourOverridePropertyModel::selectedKind(bitvector* selection)
{
    HalcyteSelectionManager const* const manager = HalcyteSelectionManager::get();
    if (!manager)
        return colourOverrideNoKind;
    unsigned int kind = manager->selectedArrayId();
    if (kind == Halcyte::PANEL_ARRAY_ID)
        kind = Halcyte::FIXTURE_ARRAY_ID;
    if (kind != Halcyte::FIXTURE_ARRAY_ID && kind != Halcyte::GROUP_ARRAY_ID)
        return colourOverrideNoKind;
    if (selection)
        *selection = manager->getSelection(kind);
    return kind;
}

void ColourOverridePropertyModel::refresh()
{
    Aggregates const old = m_values;
    Aggregates& v = m_values;
    // The three-state values start again; the 32-bit ones wait for the
    // first selected object.
    Aggregates fresh;
    // Carrying the 32-bit values over is what leaves them unchanged for an empty selection or a
    // missing preset; starting from the defaults would turn them into mixed and signal a change.
    fresh.temperature = v.temperature;
    fresh.gamma = v.gamma;
    fresh.lowEndBoost = v.lowEndBoost;
    fresh.intensityGain = v.intensityGain;
    fresh.redGain = v.redGain;
    fresh.greenGain = v.greenGain;
    fresh.blueGain = v.blueGain;
    v = fresh;

    bitvector selection;
    unsigned int const kind = selectedKind(&selection);
    ColourPreset const* const colour = presetEditor().getEditColourPreset();
    Archive::ConstObjectPtr<SpectralPreviewUiParams> const ui(Archive::get(Halcyte::spectralPreviewUiParamsTag));
    Archive::ConstObjectPtr<SpectralPreviewOutput> const output(Archive::get(Halcyte::spectralPreviewOutputTag));
    bool first = true;
    if (colour && kind != colourOverrideNoKind) {
        for (std::size_t id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id)) {
            Archive::ObjectTag const tag(Archive::CurrentDatabase, kind, unsigned(id));
            ColourParameters const& p = colour->colourParameters(tag);
            ClarivaneParameters const& c = colour->clarivaneParameters(tag);
            ColourGains const& g = colour->colourGains(tag);
            v.luminance.fold(p.luminance);
            v.overdrive.fold(p.overdriveEnabled);
            v.limitEnabled.fold(p.brightnessLimitEnabled);
            v.limitValue.fold(p.brightnessLimit);
            v.clarivaneEnabled.fold(c.enabled);
            v.spectralPreference.fold(c.spectralPreference);
            v.spectralBoost.fold(c.spectralBoost);
            v.spectralBalanceEnabled.fold(c.spectralBalanceEnabled);
            v.redSpectralBalance.fold(c.redSpectralBalance);
            v.greenSpectralBalance.fold(c.greenSpectralBalance);
            v.blueSpectralBalance.fold(c.blueSpectralBalance);
            // These two come from one shared object, so the fold meets the same value for each
            // selected object; without the object they keep their fresh state.
            if (ui) {
                v.previewTemperature.fold(ui->previewTemperature);
                v.previewBatchHash.fold(ui->previewPanelId);
            }
            // A fixture is looked up by its group, so fixtures of one group fold the same levels.
            if (output)
                v.previewGains.fold(output->outputOf(colourOverridePreviewScope(kind, unsigned(id))));
            v.extendedBitDepth.fold(p.extendedBitDepthEnabled);
            v.nightveil.fold(p.nightveilEnabled);
            v.solvenor.fold(p.solvenorEnabled);
            foldColourOverrideValue(v.temperature, p.colourSpace.temperature, first);
            foldColourOverrideValue(v.gamma, p.colourSpace.gamma, first);
            foldColourOverrideValue(v.lowEndBoost, p.lowEndBoost, first);
            foldColourOverrideValue(v.intensityGain, g.intensity, first);
            foldColourOverrideValue(v.redGain, g.red, first);
            foldColourOverrideValue(v.greenGain, g.green, first);
            foldColourOverrideValue(v.blueGain, g.blue, first);
            first = false;
        }
    }

    // All aggregates are final before the first signal, so a listener that calls value() for
    // another property gets the new state.
    if (v.luminance != old.luminance)
        emitValueChanged(LuminanceProperty);
    // The effective maximum is computed from overdrive, limit switch and limit value, so a change
    // in one of the three signals it as well. If several change together, it is signalled once for
    // each.
    if (v.overdrive != old.overdrive) {
        emitValueChanged(OverdriveProperty);
        emitValueChanged(EffectiveMaxLuminanceProperty);
    }
    if (v.limitEnabled != old.limitEnabled) {
        emitValueChanged(BrightnessLimitEnabledProperty);
        emitValueChanged(EffectiveMaxLuminanceProperty);
    }
    if (v.limitValue != old.limitValue) {
        emitValueChanged(BrightnessLimitValueProperty);
        emitValueChanged(EffectiveMaxLuminanceProperty);
    }
    if (v.clarivaneEnabled != old.clarivaneEnabled)
        emitValueChanged(ClarivaneEnabledProperty);
    if (v.spectralPreference != old.spectralPreference)
        emitValueChanged(SpectralPreferenceProperty);
    if (v.spectralBoost != old.spectralBoost)
        emitValueChanged(SpectralBoostProperty);
    if (v.spectralBalanceEnabled != old.spectralBalanceEnabled)
        emitValueChanged(SpectralBalanceEnabledProperty);
    if (v.redSpectralBalance != old.redSpectralBalance)
        emitValueChanged(RedSpectralBalanceProperty);
    if (v.greenSpectralBalance != old.greenSpectralBalance)
        emitValueChanged(GreenSpectralBalanceProperty);
    if (v.blueSpectralBalance != old.blueSpectralBalance)
        emitValueChanged(BlueSpectralBalanceProperty);
    if (v.intensityGain != old.intensityGain)
        emitValueChanged(IntensityGainProperty);
    if (v.redGain != old.redGain)
        emitValueChanged(RedGainProperty);
    if (v.greenGain != old.greenGain)
        emitValueChanged(GreenGainProperty);
    if (v.blueGain != old.blueGain)
        emitValueChanged(BlueGainProperty);
    if (v.temperature != old.temperature)
        emitValueChanged(TemperatureProperty);
    if (v.gamma != old.gamma)
        emitValueChanged(GammaProperty);
    if (v.lowEndBoost != old.lowEndBoost)
        emitValueChanged(LowEndBoostProperty);
    if (v.extendedBitDepth != old.extendedBitDepth)
        emitValueChanged(ExtendedBitDepthProperty);
    // value() and flags() for solvenor depend on nightveilOn(), so both are signalled even when
    // the stored solvenor flag is the same.
    if (v.nightveil != old.nightveil) {
        emitValueChanged(NightveilProperty);
        emitValueChanged(SolvenorProperty);
        emitFlagsChanged(SolvenorProperty);
    }
    if (v.solvenor != old.solvenor)
        emitValueChanged(SolvenorProperty);
    if (v.previewGains != old.previewGains)
        emitValueChanged(PreviewGainsProperty);
    if (v.previewTemperature != old.previewTemperature)
        emitValueChanged(PreviewTemperatureProperty);
    if (v.previewBatchHash != old.previewBatchHash)
        emitValueChanged(PreviewBatchHashProperty);

    // This has to follow the fold, because it reads the new m_values.solvenor. It runs even with
    // no usable kind, which sets empty support data.
    refreshSolvenorSupportData(kind, selection);
}

void ColourOverridePropertyModel::refreshSolvenorSupportData(unsigned int kind, bitvector const& selection)
{
    Solvenor::ScopeSupportData merged;
    bool const solvenorOn = m_values.solvenor.isSingle() && m_values.solvenor.value();
    // With the flag off or mixed, or with fixtures selected, merged stays empty and replaces what
    // was set before.
    if (solvenorOn && kind == Halcyte::GROUP_ARRAY_ID) {
        for (std::size_t id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id)) {
            Solvenor::ScopeSupportData const group = supportTracker().getGroupSupportData(unsigned(id));
            // One group without data voids the whole result, including the groups merged so far.
            if (!group) {
                merged.reset();
                break;
            }
            if (!merged) {
                merged = group;
                continue;
            }
            // States that differ give 2, and 2 stays: with 0, 1 and 1 the second group sets 2, and
            // the third differs from 2 and sets it again.
            if (merged->state != group->state)
                merged->state = 2;
            // The panel sets may differ in length: the shorter one counts as
            // cleared beyond its end.
            bitvector other = group->panels;
            // With 3 and 5 panels both sets grow to 5 before they are joined, so a panel set in
            // either one is set in the result.
            std::size_t const size = std::max(merged->panels.size(), other.size());
            merged->panels.resize(size);
            other.resize(size);
            merged->panels |= other;
        }
    }
    setSolvenorSupportData(merged);
}

void ColourOverridePropertyModel::onSolvenorSupportChange(Archive::ObjectIdSet const& scopeIds)
{
    bitvector selection;
    if (selectedKind(&selection) != Halcyte::GROUP_ARRAY_ID)
        return;
    // An id beyond the end of the bit set counts as not selected; the size check has to come
    // before test().
    bool const touchesSelection = std::any_of(scopeIds.begin(), scopeIds.end(), [&selection](unsigned int id) {
        return id < selection.size() && selection.test(id);
    });
    if (touchesSelection)
        refreshSolvenorSupportData(Halcyte::GROUP_ARRAY_ID, selection);
}

void ColourOverridePropertyModel::resetToDefaults()
{
    presetEditor().resetColourToDefaults(true);
}
