#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/colour_processing/colour_correction.h>
#include <halcyte_objects/colour_processing/colour_replace.h>

// The resets of the colour corrector and colour replace: one colour, one set
// of RGB offsets, the whole corrector or the whole colour replace back to
// their defaults in one step. They keep the record switched on or off, and
// are refused when nothing would change (or the index is out of range).

class ResetColourCorrectionColourCommand : public ArchiveCommand
{
public:
    explicit ResetColourCorrectionColourCommand(ColourCorrection::Colour colour);

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    ColourCorrection::Colour m_colour;
    ColourCorrection::Hsb m_value;
};

class ResetColourCorrectionRgbOffsetsCommand : public ArchiveCommand
{
public:
    explicit ResetColourCorrectionRgbOffsetsCommand(ColourCorrection::Component component);

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    ColourCorrection::Component m_component;
    ColourCorrection::RgbOffset m_value;
};

class ResetColourCorrectionCommand : public ArchiveCommand
{
public:
    ResetColourCorrectionCommand();

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    ColourCorrection m_value;
};

class SetColourReplaceResetCommand : public ArchiveCommand
{
public:
    SetColourReplaceResetCommand();

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    ColourReplace m_value;
};
