/*
 * Resets colour parameters and gains by exchanging prepared default values with the stored ones.
 * prepare() picks the targets that differ from the defaults and fills one map for parameters and
 * one for gains; archiveEdit() then swaps each map entry with the preset. After a run the maps
 * hold the replaced values, so running it again restores them.
 */
#include <commands/colour/reset_colour_parameters_command.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/object_tag.h>

#include <QObject>

#include <utility>

namespace {

// Serves both as the array value that selects the canvas and as the key of its single entry in
// each map.
constexpr quint32 resetCanvasKey = 0xFFFFFFFF;

} // namespace

ResetColourParametersCommand::ResetColourParametersCommand()
    : ArchiveCommand(&ResetColourParametersCommand::translatedText)
    , m_array(resetCanvasKey)
{
}

ResetColourParametersCommand::ResetColourParametersCommand(quint32 array, bitvector const& objects)
    : ArchiveCommand(&ResetColourParametersCommand::translatedText)
    , m_array(array)
    , m_objects(objects)
{
}

QString ResetColourParametersCommand::translatedText() { return QObject::tr("Reset Colour Parameters To Default"); }

// Only the colour space is set explicitly; the other members keep what a default-constructed
// ColourParameters gives them.
ColourParameters ResetColourParametersCommand::defaultParameters()
{
    ColourParameters parameters;
    parameters.colourSpace = Rec709ColourSpace();
    return parameters;
}

bool ResetColourParametersCommand::prepare()
{
    // emplace leaves an existing entry untouched, so without clearing, another prepare() would
    // keep whatever the maps held before, including values swapped in by a run.
    m_parameters.clear();
    m_gains.clear();
    Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
    ColourPreset const* colour = preset ? preset->colourPreset() : nullptr;
    if (!colour)
        return false;
    ColourParameters const parameters = defaultParameters();
    ColourGains const gains;
    if (m_array == resetCanvasKey) {
        // One difference is enough for both to be recorded; swapping the part that already equals
        // its default changes nothing.
        if (colour->globalColourParameters == parameters && colour->globalColourGains == gains)
            return false;
        m_parameters.emplace(resetCanvasKey, parameters);
        m_gains.emplace(resetCanvasKey, gains);
        return true;
    }
    if (m_array != Halcyte::FIXTURE_ARRAY_ID && m_array != Halcyte::GROUP_ARRAY_ID)
        return false;
    // Walk a copy: bits are cleared on the way.
    bitvector const walked = m_objects;
    for (std::size_t const bit : make_bitvector_range(walked)) {
        quint32 const id = static_cast<quint32>(bit);
        Archive::ObjectTag const tag(Archive::CurrentDatabase, m_array, id);
        bool recorded = false;
        // A scope equal to the array means the target has its own entry rather than an inherited
        // one. Fixtures skip this branch and can only be recorded for their gains.
        if (m_array == Halcyte::GROUP_ARRAY_ID && colour->colourScope(tag) == m_array
            && colour->colourParameters(tag) != parameters) {
            m_parameters.emplace(id, parameters);
            recorded = true;
        }
        // Checked apart from the parameters: a group with changed parameters but default gains of
        // its own goes into m_parameters only.
        if (colour->colourGainsScope(tag) == m_array && colour->colourGains(tag) != gains) {
            m_gains.emplace(id, gains);
            recorded = true;
        }
        // Drops targets with nothing to reset, so that targets() names just those the run will
        // change.
        if (!recorded)
            m_objects.reset(bit);
    }
    return m_objects.any();
}

// Undo and redo both come here. Own entries are overwritten with the defaults, not removed, so a
// group or fixture keeps its override after the reset.
void ResetColourParametersCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset(Archive::getMod(Halcyte::editPresetTag));
    ColourPreset* colour = preset ? preset->colourPreset() : nullptr;
    if (!colour)
        throw Archive::archive_exception(Archive::FindError, Halcyte::editPresetTag.getObjId(),
            Halcyte::editPresetTag.getArrayId(), Archive::CurrentDatabase);
    if (m_array == resetCanvasKey) {
        // at() throws if the entry is absent, so prepare() must have succeeded before the first
        // run.
        std::swap(colour->globalColourParameters, m_parameters.at(resetCanvasKey));
        std::swap(colour->globalColourGains, m_gains.at(resetCanvasKey));
        return;
    }
    // The maps, not m_objects, decide what is written, since a target may have an entry in only
    // one of them.
    for (auto& entry : m_parameters) {
        Archive::ObjectTag const tag(Archive::CurrentDatabase, m_array, entry.first);
        // Taken as a copy before the setter replaces the entry; it becomes the value the next run
        // writes.
        ColourParameters const own = colour->colourParameters(tag);
        colour->setColourParameters(tag, entry.second);
        entry.second = own;
    }
    for (auto& entry : m_gains) {
        Archive::ObjectTag const tag(Archive::CurrentDatabase, m_array, entry.first);
        ColourGains const own = colour->colourGains(tag);
        colour->setColourGains(tag, entry.second);
        entry.second = own;
    }
}
