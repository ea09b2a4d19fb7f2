/*
 * Exchanges whole settings records between the command and the stored configuration of
 * distribution units. A derived constructor calls initialise, which reads the configuration and
 * prepares the new record of each unit that needs one; prepare then refuses an empty command. Each
 * run swaps the records, so the same loop serves run, undo and redo.
 */
#include <commands/live_controls/set_quib_properties_command.h>
#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/quib/quib_configuration.h>

#include <archive/object_access.h>

#include <algorithm>
#include <utility>

SetQuibPropertiesCommand::SetQuibPropertiesCommand(TitleFunction title, QUndoCommand* parent)
    : ArchiveCommand(std::move(title), parent)
{
}

SetQuibPropertiesCommand::~SetQuibPropertiesCommand() = default;

void SetQuibPropertiesCommand::initialise(std::set<QuibPosition> const& positions, Initialiser const& initialiser)
{
    Archive::ConstObjectPtr<QuibConfiguration> const configuration(Archive::get(Halcyte::quibConfigurationTag));
    // Nothing is recorded without a configuration, and prepare then returns false.
    if (!configuration)
        return;
    for (QuibPosition const& position : positions) {
        std::optional<QuibProperties> const stored = configuration->getQuibProperties(position);
        // Only stored settings are tested: a unit without an entry is
        // recorded even when the defaults already hold the value.
        if (stored && initialiser.test(*stored))
            continue;
        // Starts from the full stored record, because the run writes the record as a whole and the
        // other settings must survive.
        QuibProperties properties = stored.value_or(QuibProperties());
        initialiser.change(properties);
        m_entries[position] = properties;
    }
}

bool SetQuibPropertiesCommand::hasSameQuibPositions(SetQuibPropertiesCommand const& other) const
{
    // The sizes are compared first because this form of std::equal would read past the end of a
    // shorter second map. Settings are ignored, so commands with different values can match.
    return m_entries.size() == other.m_entries.size()
        && std::equal(m_entries.begin(), m_entries.end(), other.m_entries.begin(),
                      [](auto const& a, auto const& b) { return a.first == b.first; });
}

bool SetQuibPropertiesCommand::prepare()
{
    return !m_entries.empty();
}

void SetQuibPropertiesCommand::doArchiveEdit()
{
    archiveEdit();
}

void SetQuibPropertiesCommand::undoArchiveEdit()
{
    archiveEdit();
}

void SetQuibPropertiesCommand::archiveEdit()
{
    Archive::ObjectPtr<QuibConfiguration> const configuration =
        HalcyteOperations::detail::modify<QuibConfiguration>(Halcyte::quibConfigurationTag);
    for (auto& entry : m_entries) {
        // Read before the write below; an empty result records that the unit had no entry.
        std::optional<QuibProperties> old = configuration->getQuibProperties(entry.first);
        if (entry.second)
            configuration->setQuibProperties(entry.first, *entry.second);
        else
            configuration->clearQuibProperties(entry.first);
        // For a unit without an entry that gets brightness 80, the run stores 80 and leaves
        // nothing here; undo then clears the entry and takes the 80 back for redo.
        entry.second = std::move(old);
    }
}
