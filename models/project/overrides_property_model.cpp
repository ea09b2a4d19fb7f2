/*
 * Works out, for the selected fixtures or groups, whether they carry overrides of their own, and
 * publishes each answer as a value that is single or mixed. A selection change stores the array
 * and the ids, which the selection functions then read; changes of the preset editor or the video
 * properties recompute only the values they can affect. Results pass through updateProperty, which
 * signals real differences, and refreshActions then derives the reset action from the stored
 * values. setValue stores nothing itself: it hands the edit to the preset editor or to a command,
 * and the stored value follows when the change is reported back.
 */
#include "overrides_property_model.h"

#include <appengine/halcyte_selection_manager.h>
#include <models/presets/preset_editor.h>
#include <commands/hidden_marker_override_enabled_command.h>
#include <commands/markers/reset_hidden_marker_controls_command.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/video/video_properties.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <QAction>
#include <QCoreApplication>

namespace {

constexpr unsigned int overridesFixtureArray = Halcyte::FIXTURE_ARRAY_ID;
constexpr unsigned int overridesGroupArray = Halcyte::GROUP_ARRAY_ID;
constexpr unsigned int overridesPanelArray = Halcyte::PANEL_ARRAY_ID;
constexpr quint64 overridesHiddenMarkerFlag = 0x80000000ull;

// The groups whose hidden-marker settings the video properties override.
std::map<quint32, HiddenMarkerParameters> const* overriddenMarkerGroups(VideoProperties const* video)
{
    // The result points into the video properties, so it must not be used after that object is
    // gone.
    return video ? &video->cameraSettings().groupHiddenMarkerParameters : nullptr;
}

// Compares the group ids only. Groups 3 and 7 with altered parameters still count as the same,
// because the property shows whether a group has an entry and not what it holds. Maps iterate in
// key order, so one walk in step is enough, and the size check keeps the right iterator within its
// map.
bool sameMarkerGroups(std::map<quint32, HiddenMarkerParameters> const& a,
                      std::map<quint32, HiddenMarkerParameters> const& b)
{
    if (a.size() != b.size())
        return false;
    for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right)
        if (left->first != right->first)
            return false;
    return true;
}

} // namespace

OverridesPropertyModel::OverridesPropertyModel(PresetEditor& presetEditor, QObject* parent)
    : AbstractPropertyModel(parent)
    , m_presetEditor(presetEditor)
{
    qRegisterMetaType<OverrideContext>("OverrideContext");
    // Must come before retranslate, which sets the text of the action made here.
    setupActions();
    retranslate();
}

OverridesPropertyModel::~OverridesPropertyModel() = default;

void OverridesPropertyModel::setupActions()
{
    m_resetAction = new QAction(this);
    m_resetAction->setIcon(Gorvik::getDpiScaledIcon({QStringLiteral(":/icons/reset_to_defaults_16x16.png")}));
    m_resetAction->setEnabled(false);
    connect(m_resetAction, &QAction::triggered, this, &OverridesPropertyModel::onResetToDefaultsTrigger);
}

QString OverridesPropertyModel::name() const
{
    return QCoreApplication::translate("OverridesPropertyModel", "Overrides");
}

void OverridesPropertyModel::retranslate()
{
    m_resetAction->setText(QCoreApplication::translate("OverridesPropertyModel", "Reset To Defaults"));
}

QAction* OverridesPropertyModel::action(int index) const
{
    return index == ResetAction ? m_resetAction : nullptr;
}

CommonValue<bool>& OverridesPropertyModel::property(int propertyId)
{
    switch (propertyId) {
    case ColourProperty:
        return m_colour;
    case ClarivaneProperty:
        return m_clarivane;
    case ColourGainProperty:
        return m_colourGains;
    // Every other id ends up at the hidden marker value, so a caller has to check the range first,
    // as value() does.
    default:
        return m_hiddenMarkers;
    }
}

CommonValue<bool> const& OverridesPropertyModel::property(int propertyId) const
{
    // The cast lets both overloads share one switch; the non-const one only picks a member and
    // modifies nothing.
    return const_cast<OverridesPropertyModel*>(this)->property(propertyId);
}

QVariant OverridesPropertyModel::value(int propertyId) const
{
    if (propertyId == ContextProperty)
        return QVariant::fromValue(m_context);
    if (propertyId >= ColourProperty && propertyId <= HiddenMarkerProperty)
        return property(propertyId).toVariant();
    return QVariant();
}

bool OverridesPropertyModel::setValue(int propertyId, QVariant const& value)
{
    bool const on = value.toBool();
    switch (propertyId) {
    case ColourProperty:
        return m_presetEditor.setColourOverridden(on);
    case ClarivaneProperty:
        return m_presetEditor.setClarivaneOverridden(on);
    case ColourGainProperty:
        return m_presetEditor.setColourGainsOverridden(on);
    case HiddenMarkerProperty:
        return HiddenMarker::Command::setOverrideEnabled(m_selection, on);
    default:
        return false;
    }
}

AbstractPropertyModel::Flags OverridesPropertyModel::flags(int propertyId) const
{
    Flags const shown(Editable | Visible);
    // A hidden property stays editable and loses only its Visible flag.
    Flags const hidden(Editable);
    switch (propertyId) {
    case ContextProperty:
        return Flags(Flag(0x7));
    case ColourProperty:
        return m_selectionArray == overridesFixtureArray ? hidden : shown;
    case ClarivaneProperty:
        return m_selectionArray == overridesGroupArray ? shown : hidden;
    case HiddenMarkerProperty:
        return m_hiddenMarkersSupported && m_selectionArray == overridesGroupArray ? shown : hidden;
    default:
        return shown;
    }
}

void OverridesPropertyModel::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    bool const concerned = deselected.contains(overridesFixtureArray) || deselected.contains(overridesGroupArray)
                           || selected.contains(overridesFixtureArray) || selected.contains(overridesGroupArray);
    if (!concerned)
        return;
    HalcyteSelectionManager* const manager = HalcyteSelectionManager::get();
    unsigned int array = manager ? manager->selectedArrayId() : noArray;
    // Selected panels are treated as a fixture selection. The array is switched before
    // getSelection is called, so the request is for fixture ids and not for panel ids.
    if (array == overridesPanelArray)
        array = overridesFixtureArray;
    if (array != m_selectionArray) {
        // Stored before the signals, because flags() reads it and a listener may ask for the new
        // flags at once. The ids that follow are the properties whose flags depend on the array.
        m_selectionArray = array;
        for (int id : {1, 2, 4})
            emitFlagsChanged(id);
    }
    m_selection = (manager && array != noArray) ? manager->getSelection(array) : bitvector();
    refreshValues();
}

void OverridesPropertyModel::updateProperty(int propertyId, CommonValue<bool> const& value)
{
    CommonValue<bool>& stored = property(propertyId);
    if (stored == value)
        return;
    // Stored before the signal, so that a listener calling value() reads the new value.
    stored = value;
    emitValueChanged(propertyId);
}

bool OverridesPropertyModel::isSingleTrue(int propertyId) const
{
    // A mixed value does not count: with one of two groups overridden, the answer is false.
    CommonValue<bool> const& stored = property(propertyId);
    return stored.isSingle() && stored.value();
}

void OverridesPropertyModel::refreshValues()
{
    OverrideContext const context = selectionContext();
    if (context != m_context) {
        m_context = context;
        emitValueChanged(0);
    }
    updateProperty(ColourProperty, selectionColourEnabled());
    updateProperty(ClarivaneProperty, selectionClarivaneEnabled());
    updateProperty(ColourGainProperty, selectionColourGainEnabled());
    updateProperty(HiddenMarkerProperty, selectionDoroVavuvidEnabled());
    // Comes last, because it reads the stored values and not the selection.
    refreshActions();
}

void OverridesPropertyModel::refreshActions()
{
    m_resetAction->setEnabled(isSingleTrue(1) || isSingleTrue(2) || isSingleTrue(3) || isSingleTrue(4));
}

OverrideContext OverridesPropertyModel::selectionContext() const
{
    // Groups are edited at global level. For fixtures only membership counts: groups 2 and 5
    // together give Group, fixtures without a group give Global, and groups 2, 2 and noGroup turn
    // mixed at the third fixture and give Undetermined.
    if (m_selectionArray == overridesGroupArray)
        return OverrideContext::Global;
    if (m_selectionArray != overridesFixtureArray)
        return OverrideContext::Undetermined;
    CommonValue<bool> grouped;
    for (std::size_t id : make_bitvector_range(m_selection)) {
        Archive::ConstObjectPtr<Fixture> const fixture(
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, static_cast<unsigned int>(id), Archive::CurrentDatabase));
        if (!fixture)
            return OverrideContext::Undetermined;
        grouped.fold(fixture->groupId() != Fixture::noGroup);
        if (grouped.isMixed())
            return OverrideContext::Undetermined;
    }
    if (!grouped.isSingle())
        return OverrideContext::Undetermined;
    return grouped.value() ? OverrideContext::Group : OverrideContext::Global;
}

CommonValue<bool> OverridesPropertyModel::selectionColourEnabled() const
{
    return selectionScopeEnabled(&ColourPreset::colourScope);
}

CommonValue<bool> OverridesPropertyModel::selectionColourGainEnabled() const
{
    return selectionScopeEnabled(&ColourPreset::colourGainsScope);
}

CommonValue<bool> OverridesPropertyModel::selectionScopeEnabled(ColourScopeGetter scope) const
{
    ColourPreset const* const colour = m_presetEditor.getEditColourPreset();
    CommonValue<bool> result;
    for (std::size_t id : make_bitvector_range(m_selection)) {
        Archive::ObjectTag const tag(Archive::CurrentDatabase, m_selectionArray, static_cast<unsigned int>(id));
        // The getter names the array whose settings apply to the object, and the object is
        // overridden when that is the selected array. A selected fixture for which it returns the
        // group array therefore folds in false, as does any object while there is no preset to
        // edit.
        result.fold(colour && (colour->*scope)(tag) == m_selectionArray);
        // Further ids cannot make a mixed result single again, so the loop can stop.
        if (result.isMixed())
            break;
    }
    return result;
}

CommonValue<bool> OverridesPropertyModel::selectionClarivaneEnabled() const
{
    // A definite false, not an unset value, keeps this property from enabling the reset action for
    // fixtures.
    if (m_selectionArray != overridesGroupArray)
        return CommonValue<bool>::single(false);
    ColourPreset const* const colour = m_presetEditor.getEditColourPreset();
    CommonValue<bool> result;
    for (std::size_t id : make_bitvector_range(m_selection)) {
        result.fold(colour && colour->hasGroupClarivaneParameters(static_cast<quint32>(id)));
        if (result.isMixed())
            break;
    }
    return result;
}

CommonValue<bool> OverridesPropertyModel::selectionDoroVavuvidEnabled() const
{
    if (!m_hiddenMarkersSupported || m_selectionArray != overridesGroupArray)
        return CommonValue<bool>::single(false);
    // Unlike the colour values, this one comes from the project's video properties and not from
    // the preset editor; if they cannot be read, each group folds in false.
    Archive::ConstObjectPtr<VideoProperties> const video(Archive::get(Halcyte::videoPropertiesTag));
    CommonValue<bool> result;
    for (std::size_t id : make_bitvector_range(m_selection)) {
        result.fold(video && video->hasGroupHiddenMarkerParameters(static_cast<unsigned int>(id)));
        if (result.isMixed())
            break;
    }
    return result;
}

void OverridesPropertyModel::onProjectOpened(PlatformDefinition const& definition)
{
    bool const supported = (definition.capabilityFlags() & overridesHiddenMarkerFlag) != 0;
    if (supported != m_hiddenMarkersSupported) {
        m_hiddenMarkersSupported = supported;
        emitFlagsChanged(4);
    }
    // Runs even when the support is unchanged, since the opened project brings its own data. The
    // unique connection keeps a second opening without a close from delivering each change twice.
    refreshValues();
    connect(m_presetEditor.notifier(), &PresetEditorNotifier::changed, this,
            &OverridesPropertyModel::onPresetEditorChange, Qt::UniqueConnection);
}

void OverridesPropertyModel::onProjectClosed()
{
    disconnect(m_presetEditor.notifier(), &PresetEditorNotifier::changed, this,
               &OverridesPropertyModel::onPresetEditorChange);
}

void OverridesPropertyModel::onPresetEditorChange(unsigned int flags)
{
    // The hidden marker value is left out below, because it does not depend on the preset.
    if (!(flags & PresetEditor::ColourParametersChange))
        return;
    updateProperty(ColourProperty, selectionColourEnabled());
    updateProperty(ClarivaneProperty, selectionClarivaneEnabled());
    updateProperty(ColourGainProperty, selectionColourGainEnabled());
    refreshActions();
}

void OverridesPropertyModel::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (!m_hiddenMarkersSupported || m_selectionArray != overridesGroupArray)
        return;
    auto const* const before = overriddenMarkerGroups(dynamic_cast<VideoProperties const*>(signal.oldObject.object()));
    auto const* const after = overriddenMarkerGroups(dynamic_cast<VideoProperties const*>(signal.newObject.object()));
    // If either side is missing or of another type, its pointer is null and the value is
    // recomputed instead of being taken as unchanged.
    if (before && after && sameMarkerGroups(*before, *after))
        return;
    updateProperty(HiddenMarkerProperty, selectionDoroVavuvidEnabled());
    refreshActions();
}

void OverridesPropertyModel::onResetToDefaultsTrigger()
{
    // Each reset is its own undoable step.
    if (isSingleTrue(1) || isSingleTrue(2) || isSingleTrue(3))
        m_presetEditor.resetColourToDefaults(true);
    // The colour reset above may update the stored values through onPresetEditorChange, but not
    // this one. It is true only for a group selection, so the ids passed on are group ids.
    if (isSingleTrue(4))
        HiddenMarker::Command::resetOverrideControls(m_selection);
}
