/*
 * Presents the presets selected in the preset grid as three panel properties and turns edits of
 * them into commands. An edit goes from setValue() to one of the setters, which runs a command
 * over the current selection and leaves the cached values alone. Those change only in refresh(),
 * which rereads the stored presets after a change of the preset array or of the selection. The
 * capabilities read in onProjectOpened() decide both what flags() shows and which values refresh()
 * computes.
 */
#include "preset_property_model.h"

#include "current_selection.h"

#include <appengine/halcyte_selection_manager.h>

#include <commands/archive_command.h>
#include <commands/presets/set_preset_fade_time_command.h>
#include <commands/presets/set_preset_name_command.h>
#include <commands/presets/set_preset_transition_command.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/preset/preset_directory.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <algorithm>

PresetPropertyModel::PresetPropertyModel(QObject* parent)
    : AbstractPropertyModel(parent)
{
}

PresetPropertyModel::~PresetPropertyModel() = default;

QString PresetPropertyModel::name() const
{
    return tr("Preset");
}

QVariant PresetPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case NameProperty:
        return m_name.toVariant();
    case FadeTimeProperty:
        return m_fadeTime.toVariant();
    case TransitionProperty:
        return m_transition.toVariant();
    default:
        return QVariant();
    }
}

// The result tells whether a command ran, so false can also mean that the name or fade time was
// already the one shown. A variant that cannot be converted arrives as an empty string or as 0.
bool PresetPropertyModel::setValue(int propertyId, QVariant const& value)
{
    switch (propertyId) {
    case NameProperty:
        return setName(value.toString());
    case FadeTimeProperty:
        return setFadeTime(value.toUInt());
    case TransitionProperty:
        return setFadeTransition(value.toUInt());
    default:
        return false;
    }
}

AbstractPropertyModel::Flags PresetPropertyModel::flags(int propertyId) const
{
    switch (propertyId) {
    case NameProperty:
        // The placeholder mark is added to the ordinary flags, so a generated name stays editable
        // and typing over it names the preset.
        return m_nameIsDefault ? Flags(Visible | Editable | Flag(defaultNameFlag)) : Flags(Visible | Editable);
    case FadeTimeProperty:
        return m_fadeSupported ? Flags(Visible | Editable) : Flags();
    case TransitionProperty:
        return m_transitionSupported ? Flags(Visible | Editable) : Flags();
    default:
        return Flags(Visible | Editable);
    }
}

void PresetPropertyModel::onProjectOpened(PlatformDefinition const& definition)
{
    bool const fade = definition.hasCapability(PlatformDefinition::PresetFadeTime);
    if (fade != m_fadeSupported) {
        m_fadeSupported = fade;
        emitFlagsChanged(FadeTimeProperty);
    }
    bool const transition = definition.hasCapability(PlatformDefinition::CrossFade);
    if (transition != m_transitionSupported) {
        m_transitionSupported = transition;
        emitFlagsChanged(TransitionProperty);
    }
}

void PresetPropertyModel::onPresetArrayChange(Archive::ArrayChangeSignal const&)
{
    refresh();
}

void PresetPropertyModel::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    // The deselected ids count too: taking one preset out of a selection can turn differing values
    // into a common one although nothing was added.
    if (deselected.contains(Halcyte::PRESET_ARRAY_ID) || selected.contains(Halcyte::PRESET_ARRAY_ID))
        refresh();
}

void PresetPropertyModel::refresh()
{
    HalcyteSelectionManager const* const manager = HalcyteSelectionManager::get();
    // While another array holds the selection, the values last read are kept and no signal goes
    // out.
    if (!manager || manager->selectedArrayId() != Halcyte::PRESET_ARRAY_ID)
        return;
    bitvector const& selection = manager->getSelection(Halcyte::PRESET_ARRAY_ID);
    CommonValue<QString> name;
    CommonValue<unsigned int> fadeTime;
    CommonValue<unsigned int> transition;
    for (auto id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id)) {
        Archive::ConstObjectPtr<Preset> const preset(
            Archive::get(Halcyte::PRESET_ARRAY_ID, unsigned(id), Archive::CurrentDatabase));
        // An id without a stored preset is passed over before anything is folded, so it cannot
        // make the values of the others look mixed.
        if (!preset)
            continue;
        name.fold(preset->name);
        fadeTime.fold(m_fadeSupported ? preset->fadeTime : 0u);
        // The effective transition is shown, not always the stored one. Without fading it is
        // DirectTransition, with fading but no cross-fade it is FadeThroughBlack, and with both it
        // is the preset's own. Only the folded copy is replaced; the stored preset is not touched.
        unsigned int const presetTransition = m_fadeSupported
            ? (m_transitionSupported ? unsigned(preset->transition) : unsigned(FadeThroughBlack))
            : unsigned(DirectTransition);
        transition.fold(presetTransition);
    }
    bool nameIsDefault = false;
    // The second test holds for an empty stored name and also when no preset object was found,
    // since then nothing was folded. With two or more ids no name is generated.
    if (selection.count() == 1 && !(name.isSingle() && !name.value().isEmpty())) {
        Archive::ConstObjectPtr<PresetDirectory> const directory(Archive::get(Halcyte::presetDirectoryTag));
        if (directory) {
            auto const entry = directory->lookupId(unsigned(selection.find_first()));
            if (entry != directory->end()) {
                name = CommonValue<QString>::single(Halcyte::presetName(entry));
                nameIsDefault = true;
            }
        }
    }
    if (name != m_name || nameIsDefault != m_nameIsDefault) {
        // The members are set before the signal, so a listener that calls value() or flags() from
        // its slot gets the new state. A change of the placeholder mark alone is also announced as
        // a change of the name's value.
        m_name = name;
        m_nameIsDefault = nameIsDefault;
        emitValueChanged(NameProperty);
    }
    if (fadeTime != m_fadeTime) {
        m_fadeTime = fadeTime;
        emitValueChanged(FadeTimeProperty);
    }
    if (transition != m_transition) {
        m_transition = transition;
        emitValueChanged(TransitionProperty);
    }
}

bool PresetPropertyModel::setName(QString const& name)
{
    // A mixed name is not single, so any text typed over it goes to the command, which gives that
    // one name to the whole selection.
    if (m_name.isSingle() && m_name.value() == name)
        return false;
    return ArchiveCommand::execute(
        std::make_unique<SetPresetNameCommand>(currentSelection(Halcyte::PRESET_ARRAY_ID), name));
}

bool PresetPropertyModel::setFadeTime(unsigned int milliseconds)
{
    // Limiting comes before the comparison: 400000 becomes 300000, and if 300000 is already the
    // common value no command is issued.
    unsigned int const limited = std::min(milliseconds, maximumFadeTime);
    if (m_fadeTime.isSingle() && m_fadeTime.value() == limited)
        return false;
    return ArchiveCommand::execute(
        std::make_unique<SetPresetFadeTimeCommand>(currentSelection(Halcyte::PRESET_ARRAY_ID), limited));
}

bool PresetPropertyModel::setFadeTransition(unsigned int transition)
{
    return ArchiveCommand::execute(
        std::make_unique<SetPresetTransitionCommand>(currentSelection(Halcyte::PRESET_ARRAY_ID),
                                                     Transition(transition)));
}
