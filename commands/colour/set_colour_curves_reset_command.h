#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/colour_processing/colour_curves.h>

// Puts every curve back to (0, 0) and (1, 1), keeping the curves switched on
// or off as they are; refused when they are already so.
class SetColourCurvesResetCommand : public ArchiveCommand
{
public:
    SetColourCurvesResetCommand();

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    ColourCurves m_curves;
};
