#pragma once

#include <commands/colour/colour_scope_value_command.h>

#include <optional>

// Sets or, with an empty value, clears the luminance of the colour
// parameters. Targets as for SetColourParameterCommand; a command with no
// target at all is refused.
class SetLuminanceCommand : public ColourScopeValueCommand<std::optional<quint16>>
{
public:
    explicit SetLuminanceCommand(std::optional<quint16> luminance, quint32 mergeKey);
    SetLuminanceCommand(quint32 array, bitvector const& objects, std::optional<quint16> luminance, quint32 mergeKey);

    static QString translatedText();

    bool prepare() override;
    int id() const override;

protected:
    void exchange(ColourPreset& colour, Archive::ObjectTag const& tag, std::optional<quint16>& record) override;
};
