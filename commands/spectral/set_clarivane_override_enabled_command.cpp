/*
 * Moves whole parameter sets between the edit preset's group map and the command's own map.
 * prepare() must run first: it narrows the groups to those that change and, when giving, fills the
 * held copies that archiveEdit() then inserts. Each run turns the direction round, so one function
 * serves do, undo and redo.
 */
#include <commands/spectral/set_clarivane_override_enabled_command.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/archive_error.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <QObject>

SetClarivaneOverrideEnabled::SetClarivaneOverrideEnabled(boost::dynamic_bitset<> const& groups, bool enable)
    : ArchiveCommand([] { return QObject::tr("Enable Clarivane Override"); })
    , m_groups(groups)
    , m_give(enable)
{
}

bool SetClarivaneOverrideEnabled::prepare()
{
    Archive::ConstObjectPtr<Preset> const preset = Archive::get(Halcyte::editPresetTag);
    if (!preset || !preset->colourPreset())
        return false;
    ColourPreset const& colour = *preset->colourPreset();
    for (auto g = m_groups.find_first(); g != boost::dynamic_bitset<>::npos; g = m_groups.find_next(g)) {
        // With groups 1 and 3 to be given parameters and 3 already having its own, 3 is cleared
        // and only 1 gets a held copy. Clearing a bit does not disturb the walk, since find_next()
        // looks only at higher bits.
        if (colour.hasGroupClarivaneParameters(quint32(g)) == m_give)
            m_groups.reset(g);
        else if (m_give)
            m_held.emplace(unsigned(g), colour.globalClarivaneParameters);
    }
    return m_groups.any();
}

void SetClarivaneOverrideEnabled::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = Archive::getMod(Halcyte::editPresetTag);
    if (!preset || !preset->colourPreset())
        throw Archive::archive_exception(Archive::FindError, Halcyte::editPresetTag.getObjId(),
                                         Halcyte::editPresetTag.getArrayId(), Halcyte::editPresetTag.getDbId());
    ColourPreset::ClarivaneMap& groups = preset->colourPreset()->groupClarivaneParameters;
    if (m_give) {
        for (auto it = m_held.begin(); it != m_held.end();) {
            // A group that meanwhile got parameters of its own keeps them.
            if (groups.emplace(it->first, it->second).second)
                it = m_held.erase(it);
            else
                ++it;
        }
    } else {
        for (auto g = m_groups.find_first(); g != boost::dynamic_bitset<>::npos; g = m_groups.find_next(g)) {
            auto const it = groups.find(quint32(g));
            if (it == groups.end())
                continue;
            // The copy must come before the erase, which destroys the element the iterator refers
            // to.
            m_held.emplace(unsigned(g), it->second);
            groups.erase(it);
        }
    }
    // Not reached when the preset is missing, so that failure leaves the direction as it was.
    m_give = !m_give;
}
