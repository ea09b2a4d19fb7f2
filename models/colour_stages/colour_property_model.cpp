/*
 * Serves the values both colour models have in common and turns property edits into calls on the
 * preset editor. Opening a project reads the achievable luminances and the preview panels from the
 * archive, calls the subclass's refresh() and then connects to the notifiers of the editor and the
 * support tracker; closing cuts those connections. In between, archive changes arrive through the
 * change hooks, which either update the cached members and signal the affected ids or hand over to
 * refresh(). Edits run the other way: writeColourValue() picks a setter by id, except that the two
 * preview settings go straight to the database.
 */
#include "colour_property_model.h"

#include <models/presets/preset_editor.h>
#include <appengine/parts/support_tracker.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/output_colorimetry/output_colorimetry_state.h>
#include <halcyte_objects/spectral_preview/spectral_preview_panel_info.h>
#include <halcyte_objects/spectral_preview/spectral_preview_ui_params.h>

#include <gorvik_gui/dpi.h>

#include <archive/archive_error.h>
#include <archive/array_change.h>
#include <archive/array_change_signal.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QAction>

#include <algorithm>

ColourPropertyModel::ColourPropertyModel(PresetEditor& presetEditor, Solvenor::SupportTracker& supportTracker,
                                         StackGroup group, QObject* parent)
    : StackingPropertyModel(group, parent)
    , m_presetEditor(presetEditor)
    , m_supportTracker(supportTracker)
    , m_resetAction(new QAction(this))
{
    registerColourMetaTypes();
    m_resetAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/reset_to_defaults_16x16.png")}));
    // The lambda puts off the virtual call until the action fires, when the subclass is fully
    // built; resetToDefaults() is pure virtual here and could not be called from this constructor.
    connect(m_resetAction, &QAction::triggered, this, [this] { resetToDefaults(); });
    // During construction this runs the version of this class, so a subclass with texts of its own
    // has to set them from its own constructor.
    retranslate();
}

// Qt drops the connections to the editor and the tracker with this object.
ColourPropertyModel::~ColourPropertyModel() = default;

// Answers from the cached members without reading the archive. Ids whose values the subclass holds
// fall through to the stacking base, so a subclass has to handle those before it delegates here.
QVariant ColourPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case MaxLuminanceProperty:
        return m_maxLuminance;
    case CommonMaxLuminanceProperty:
        return m_commonMaxLuminance;
    case PreviewPanelInfosProperty:
        return QVariant::fromValue(m_batchMap);
    case SolvenorSupportProperty:
        return QVariant::fromValue(m_supportData);
    default:
        return StackingPropertyModel::value(propertyId);
    }
}

AbstractPropertyModel::Flags ColourPropertyModel::flags(int propertyId) const
{
    // The read-only bit is added to Editable and does not replace it, so a view has to test
    // ReadOnlyFlag itself to know that this property takes no input.
    if (propertyId == SolvenorSupportProperty)
        return Flags(Editable | Visible) | Flag(ReadOnlyFlag);
    return StackingPropertyModel::flags(propertyId);
}

QVariant ColourPropertyModel::metaData(int propertyId, int key) const
{
    if (key != 0)
        return QVariant();
    if (propertyId == CommonMaxLuminanceProperty)
        return tr("Common achievable luminance for all fixtures: %1Nits").arg(m_commonMaxLuminance, 0);
    if (propertyId == MaxLuminanceProperty)
        return tr("Maximum achievable luminance for any fixture: %1Nits").arg(m_maxLuminance, 0);
    return QVariant();
}

QAction* ColourPropertyModel::action(int propertyId) const
{
    return propertyId == 0 ? m_resetAction : nullptr;
}

void ColourPropertyModel::retranslate()
{
    m_resetAction->setText(tr("Reset To Defaults"));
}

void ColourPropertyModel::onProjectOpened()
{
    StackingPropertyModel::onProjectOpened();
    // The luminances come before refresh(), so a subclass that calls effectiveMaxLuminance() from
    // there works with the outputs of this project. Without a stored state the earlier figures
    // stay and nothing is signalled.
    if (Archive::ConstObjectPtr<OutputColorimetryState> const state{Archive::get(Halcyte::outputColorimetryStateTag)})
        refreshOutputColorimetryState(*state);
    // Emptied first, since panels of an earlier project would otherwise remain under ids that the
    // new project does not use.
    m_batchMap.clear();
    Archive::TypedObjectIterator<SpectralPreviewPanelInfo> infos(
        Archive::getIterator(Halcyte::SPECTRAL_PREVIEW_PARAMS_ARRAY_ID, Archive::CurrentDatabase));
    while (infos.next())
        m_batchMap.insert(int(infos->panelId), infos.current());
    emitValueChanged(PreviewPanelInfosProperty);
    refresh();
    // Opening twice without a close must not double the connections.
    disconnectSources();
    // Changes are told apart by bits, so a notification without the colour bit causes no re-read.
    // Passing this as the context object is what lets disconnectSources() remove the lambda later.
    connect(m_presetEditor.notifier(), &PresetEditorNotifier::changed, this, [this](unsigned int flags) {
        if (flags & PresetEditor::ColourParametersChange)
            refresh();
    });
    connect(m_supportTracker.notifier(), &Solvenor::SupportTrackerNotifier::supportChanged, this,
            &ColourPropertyModel::onSolvenorSupportChange);
}

// The panel map is emptied without a signal, and the luminances are kept; at the next opening they
// are compared with the new state and signalled only where they differ.
void ColourPropertyModel::onProjectClosed()
{
    disconnectSources();
    m_batchMap.clear();
}

void ColourPropertyModel::onOutputColorimetryStateChange(Archive::ObjectChangeSignal const& signal)
{
    // The cast gives null when the signal carries no new object or one of another type; the cached
    // luminances then stay as they are.
    if (auto const* state = dynamic_cast<OutputColorimetryState const*>(signal.newObject.object()))
        refreshOutputColorimetryState(*state);
}

// Compares before assigning, so an unchanged state causes no signals. The luminance property is
// signalled along with either figure although its value is held by the subclass, which makes views
// read it again when the achievable range moves. If both figures differ it is signalled twice.
void ColourPropertyModel::refreshOutputColorimetryState(OutputColorimetryState const& state)
{
    quint32 const common = state.getCommonMaxLuminance();
    if (common != m_commonMaxLuminance) {
        m_commonMaxLuminance = common;
        emitValueChanged(CommonMaxLuminanceProperty);
        emitValueChanged(LuminanceProperty);
    }
    quint32 const maximum = state.getMaxLuminance();
    // The effective maximum is derived from this figure alone and not from the common one, which
    // is why it is signalled only in this branch.
    if (maximum != m_maxLuminance) {
        m_maxLuminance = maximum;
        emitValueChanged(MaxLuminanceProperty);
        emitValueChanged(EffectiveMaxLuminanceProperty);
        emitValueChanged(LuminanceProperty);
    }
}

// Applies the difference to the map without reading the whole array again. The key is the panel
// id, the same one onProjectOpened() uses, so both ways of filling the map have to stay in step.
void ColourPropertyModel::onSpectralPreviewParamArrayChange(Archive::ArrayChangeSignal const& signal)
{
    Archive::ArrayChange<SpectralPreviewPanelInfo> const change(signal);
    for (auto const& added : change.added)
        m_batchMap.insert(int(added->panelId), added);
    for (auto const& changed : change.changed)
        m_batchMap.insert(int(changed.second->panelId), changed.second);
    for (auto const& removed : change.removed)
        m_batchMap.remove(int(removed->panelId));
    // One signal covers the whole batch, sent after the map is complete, so a slot that reads the
    // property does not see a half-applied change.
    if (!change.added.empty() || !change.changed.empty() || !change.removed.empty())
        emitValueChanged(PreviewPanelInfosProperty);
}

void ColourPropertyModel::onSpectralPreviewUiChange(Archive::ObjectChangeSignal const&)
{
    // Nothing is taken from the signal itself; the subclass reads its values again and works out
    // what changed.
    refresh();
}

void ColourPropertyModel::onSpectralPreviewOutputChange(Archive::ObjectChangeSignal const&)
{
    refresh();
}

void ColourPropertyModel::setSolvenorSupportData(Solvenor::ScopeSupportData const& data)
{
    // Equal data ends here, so a subclass may call this after each support notification without
    // causing needless updates in the views.
    if (data == m_supportData)
        return;
    m_supportData = data;
    emitValueChanged(SolvenorSupportProperty);
}

// Overdrive is applied before the limit, so the limit also caps the doubled figure. With a maximum
// of 1500, overdrive gives 3000 and a limit of 2000 brings that down to 2000; without overdrive
// the same limit leaves 1500. An empty limit means no cap, whereas a limit of 0 gives 0.
quint32 ColourPropertyModel::effectiveMaxLuminance(bool overdrive, std::optional<quint16> limit) const
{
    quint32 const raised = m_maxLuminance << (overdrive ? 1 : 0);
    return limit ? std::min(raised, quint32(*limit)) : raised;
}

bool ColourPropertyModel::writePreviewValue(int propertyId, QVariant const& value)
{
    try {
        // The context is opened before the object is fetched for writing so that the modification
        // belongs to it. Only commit() makes it last; the early return for missing parameters
        // leaves without one.
        Archive::EditContext context(true, Archive::CurrentDatabase);
        Archive::ObjectPtr<SpectralPreviewUiParams> const params(Archive::getMod(Halcyte::spectralPreviewUiParamsTag));
        if (!params)
            return false;
        // Any id other than the temperature is written as the panel id, so callers have to filter
        // first, as writeColourValue() does by passing on just the two preview properties.
        if (propertyId == PreviewTemperatureProperty)
            params->previewTemperature = qint32(value.toUInt());
        else
            params->previewPanelId = value.toUInt();
        context.commit();
        return true;
    } catch (Archive::archive_exception const&) {
        // The context is dropped unapplied; the preview keeps its settings.
        return false;
    }
}

// The null signal and null slot match every connection from the notifier to this object, lambdas
// included. Connections a subclass makes from the same two notifiers to itself are cut as well.
// Calling this with nothing connected does no harm.
void ColourPropertyModel::disconnectSources()
{
    disconnect(m_presetEditor.notifier(), nullptr, this, nullptr);
    disconnect(m_supportTracker.notifier(), nullptr, this, nullptr);
}

// The result has three states: true for an edit handed to the editor, false for a preview write
// that failed, and empty for an id not handled here. A caller must test for the empty case
// separately, since it means that the id still needs handling elsewhere.
std::optional<bool> ColourPropertyModel::writeColourValue(int propertyId, QVariant const& value, bool overridden)
{
    PresetEditor& editor = presetEditor();
    switch (propertyId) {
    case LuminanceProperty:
        // The cast keeps the low 16 bits, here and in the gain, temperature, gamma and low-end
        // boost cases, so values have to be within 0 to 65535 on arrival: 65536 would become 0.
        editor.setLuminance(quint16(value.toUInt()), overridden);
        break;
    case OverdriveProperty:
        editor.setOverdriveEnabled(value.toBool(), overridden);
        break;
    case BrightnessLimitEnabledProperty:
        editor.setBrightnessLimitEnabled(value.toBool(), overridden);
        break;
    case BrightnessLimitValueProperty:
        editor.setBrightnessLimitValue(value.value<quint16>(), overridden);
        break;
    case ClarivaneEnabledProperty:
        editor.setClarivaneEnabled(value.toBool(), overridden);
        break;
    case SpectralPreferenceProperty:
        editor.setSpectralPreference(value.toDouble(), overridden);
        break;
    case SpectralBoostProperty:
        editor.setSpectralBoost(value.toDouble(), overridden);
        break;
    case SpectralBalanceEnabledProperty:
        editor.setSpectralBalanceEnabled(value.toBool(), overridden);
        break;
    case RedSpectralBalanceProperty:
        editor.setRedSpectralBalance(value.toDouble(), overridden);
        break;
    case GreenSpectralBalanceProperty:
        editor.setGreenSpectralBalance(value.toDouble(), overridden);
        break;
    case BlueSpectralBalanceProperty:
        editor.setBlueSpectralBalance(value.toDouble(), overridden);
        break;
    case PreviewTemperatureProperty:
    case PreviewBatchHashProperty:
        // The override flag plays no part for the preview settings. This is the one branch that
        // can answer false, because the database reports a result where the editor does not.
        return writePreviewValue(propertyId, value);
    case IntensityGainProperty:
        editor.setIntensityGain(quint16(value.toUInt()), overridden);
        break;
    case RedGainProperty:
        editor.setRedGain(quint16(value.toUInt()), overridden);
        break;
    case GreenGainProperty:
        editor.setGreenGain(quint16(value.toUInt()), overridden);
        break;
    case BlueGainProperty:
        editor.setBlueGain(quint16(value.toUInt()), overridden);
        break;
    case TemperatureProperty:
        editor.setTemperature(quint16(value.toUInt()), overridden);
        break;
    case GammaProperty:
        editor.setGamma(quint16(value.toUInt()), overridden);
        break;
    case LowEndBoostProperty:
        editor.setLowEndBoost(quint16(value.toUInt()), overridden);
        break;
    case NightveilProperty:
        editor.setNightveilEnabled(value.toBool(), overridden);
        break;
    case ExtendedBitDepthProperty:
        editor.setExtendedBitDepthEnabled(value.toBool(), overridden);
        break;
    case SolvenorProperty:
        editor.setSolvenorEnabled(value.toBool(), overridden);
        break;
    default:
        return std::nullopt;
    }
    // The editor's setters give no answer: a write it takes is an accepted edit.
    return true;
}
