#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/colour_processing/colour_gains.h>
#include <halcyte_objects/colour_processing/colour_parameters.h>

#include <gorvik_core/bitvector.h>

#include <QtGlobal>

#include <map>

// Puts the colour parameters and gains back to their defaults (the Rec. 709
// colour space, all gains 65535) in one step: the canvas settings, or the
// own entries of groups and fixtures. A target's values are only reset
// where it holds an entry of its own (fixtures have no parameters), so the
// canvas settings are never written through it; nothing at all to reset
// drops the command.
class ResetColourParametersCommand : public ArchiveCommand
{
public:
    ResetColourParametersCommand();
    ResetColourParametersCommand(quint32 array, bitvector const& objects);

    static QString translatedText();
    static ColourParameters defaultParameters();

    bool prepare() override;

    bitvector const& targets() const { return m_objects; }
    std::map<quint32, ColourParameters> const& parameters() const { return m_parameters; }
    std::map<quint32, ColourGains> const& gains() const { return m_gains; }

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    quint32 m_array;
    bitvector m_objects;
    std::map<quint32, ColourParameters> m_parameters;
    std::map<quint32, ColourGains> m_gains;
};
