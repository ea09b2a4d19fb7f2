#pragma once

#include <commands/colour/colour_override_command.h>

#include <halcyte_objects/colour_processing/colour_gains.h>

// Switches the gain override of fixtures or groups on or off. Switching on
// copies the gains that applied (for a fixture, its group's own gains when
// the group has them); gain overrides take no group slot.
class SetColourGainsOverriddenCommand : public ColourOverrideCommand<ColourGains>
{
public:
    SetColourGainsOverriddenCommand(quint32 array, bitvector const& objects, bool overridden);

    static QString translatedText();

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();
};
