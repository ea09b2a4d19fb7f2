#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/quib/quib_position.h>
#include <halcyte_objects/quib/quib_properties.h>

#include <functional>
#include <map>
#include <optional>
#include <set>

// Changes one setting of several data-distribution units at once. Before its
// first run the command holds, per unit, the settings the unit will get;
// after a run, the settings it had before (none: the unit had no entry and
// used the defaults). Every run is the same exchange. The leaves fill it
// through initialise.
class SetQuibPropertiesCommand : public ArchiveCommand
{
public:
    // How a leaf fills the command: whether stored settings already hold
    // the target value, and how to write it.
    struct Initialiser {
        std::function<bool(QuibProperties const&)> test;
        std::function<void(QuibProperties&)> change;
    };

    using Entries = std::map<QuibPosition, std::optional<QuibProperties>>;

    explicit SetQuibPropertiesCommand(TitleFunction title, QUndoCommand* parent = nullptr);
    ~SetQuibPropertiesCommand() override;

    // Records every unit whose stored settings fail the test, and every unit
    // without stored settings, with its settings (or the defaults) changed.
    void initialise(std::set<QuibPosition> const& positions, Initialiser const& initialiser);

    // The same positions, in the same order.
    bool hasSameQuibPositions(SetQuibPropertiesCommand const& other) const;

    // False, silently, when no unit was recorded.
    bool prepare() override;

    Entries const& entries() const { return m_entries; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;

private:
    void archiveEdit();

    Entries m_entries;
};
