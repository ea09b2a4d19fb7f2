/*
 * Holds, for each scope, the value the next run will store, and swaps it with the one in the edit
 * preset. The constructors read the preset and keep only scopes that differ, prepare() refuses an
 * empty set, and archiveEdit() does the exchange for both do and undo. Merging relies on that
 * exchange: after a run the older command holds the values from before the gesture.
 */
#include <commands/spectral/set_clarivane_parameter_command.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/archive_error.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <utility>

namespace {

Archive::ObjectTag clarivaneScopeTag(unsigned scopeArray, unsigned key)
{
    return Archive::ObjectTag(Archive::getCurrentDatabase(), scopeArray, key);
}

// Unequal, so a NaN on either side differs.
template <typename T>
bool clarivaneValueDiffers(T const& a, T const& b)
{
    return !(a == b);
}

} // namespace

template <typename T>
SetClarivaneParameterCommand<T>::SetClarivaneParameterCommand(TitleFunction title, Member member, T value,
                                                              unsigned mergeKey)
    : ArchiveCommand(std::move(title))
    , m_scopeArray(presetScope)
    , m_mergeKey(mergeKey)
    , m_member(member)
{
    // Called from the body because addIfDifferent() reads m_scopeArray and m_member, which must be
    // set by then.
    addIfDifferent(presetScope, value);
}

template <typename T>
SetClarivaneParameterCommand<T>::SetClarivaneParameterCommand(TitleFunction title,
                                                              boost::dynamic_bitset<> const& groups, Member member,
                                                              T value, unsigned mergeKey)
    : ArchiveCommand(std::move(title))
    , m_scopeArray(Halcyte::GROUP_ARRAY_ID)
    , m_mergeKey(mergeKey)
    , m_member(member)
{
    for (auto g = groups.find_first(); g != boost::dynamic_bitset<>::npos; g = groups.find_next(g))
        addIfDifferent(unsigned(g), value);
}

template <typename T>
void SetClarivaneParameterCommand<T>::addIfDifferent(unsigned key, T value)
{
    Archive::ConstObjectPtr<Preset> const preset = Archive::get(Halcyte::editPresetTag);
    // Without a colour preset nothing is added, so the command stays empty and prepare() refuses
    // it.
    if (!preset || !preset->colourPreset())
        return;
    ClarivaneParameters const& current =
        preset->colourPreset()->clarivaneParameters(clarivaneScopeTag(m_scopeArray, key));
    if (clarivaneValueDiffers(current.*m_member, value))
        m_values.emplace(key, value);
}

template <typename T>
int SetClarivaneParameterCommand<T>::id() const
{
    // The static belongs to one instantiation, so bool and double commands get separate ids. All
    // double parameters share one id, which is why mergeWith() has to compare the member too.
    static int const id_ = nextMergeId();
    return id_;
}

template <typename T>
bool SetClarivaneParameterCommand<T>::mergeWith(QUndoCommand const* other)
{
    // Switches never merge: each flip is a step of its own.
    if constexpr (std::is_same_v<T, bool>) {
        (void)other;
        return false;
    } else {
        auto const* newer = dynamic_cast<SetClarivaneParameterCommand const*>(other);
        // Scopes count only if they changed. If groups 1 and 2 stand at 0.2 and 0.5, a move to 0.5
        // holds group 1 alone; the next move to 0.7 holds both, so the two do not merge.
        if (!newer || newer->m_member != m_member || newer->m_mergeKey != m_mergeKey ||
            newer->m_values.size() != m_values.size())
            return false;
        // Both maps are sorted and of equal size, so one parallel walk compares the keys and the
        // second iterator cannot run past the end.
        auto b = newer->m_values.begin();
        for (auto const& entry : m_values) {
            if (entry.first != (b++)->first)
                return false;
        }
        // This command keeps the values from before the first edit.
        return true;
    }
}

template <typename T>
bool SetClarivaneParameterCommand<T>::prepare()
{
    return !m_values.empty();
}

template <typename T>
void SetClarivaneParameterCommand<T>::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = Archive::getMod(Halcyte::editPresetTag);
    if (!preset || !preset->colourPreset())
        throw Archive::archive_exception(Archive::FindError, Halcyte::editPresetTag.getObjId(),
                                         Halcyte::editPresetTag.getArrayId(), Halcyte::editPresetTag.getDbId());
    ColourPreset& colour = *preset->colourPreset();
    // With 0.3 stored and 0.8 held, a run stores 0.8 and holds 0.3; the next run puts 0.3 back.
    for (auto& [key, value] : m_values)
        std::swap(colour.clarivaneParameters(clarivaneScopeTag(m_scopeArray, key)).*m_member, value);
}

// The member definitions are visible only here, so each value type in use needs its own
// instantiation.
template class SetClarivaneParameterCommand<bool>;
template class SetClarivaneParameterCommand<double>;
