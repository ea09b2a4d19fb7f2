/*
 * Turns one edited field into one command for the undo stack, with the new value read from the
 * records the caller passes in. A switch on the field number picks the command. The colour and
 * gain fields can be aimed at the edit preset or at selected objects, while the replace,
 * correction and LUT fields go to the edit preset alone. Nothing is stored here, so the caller
 * must have put the new value into its record before it calls.
 */
#include "preset_field_commits.h"

#include "preset_edit_fields.h"

#include <commands/archive_command.h>
#include <commands/spectral/clarivane_commands.h>
#include <commands/colour/colour_correction_commands.h>
#include <commands/colour/colour_corrector_reset_commands.h>
#include <commands/colour/colour_gain_commands.h>
#include <commands/colour/colour_lut_commands.h>
#include <commands/colour/colour_parameter_commands.h>
#include <commands/colour/colour_replace_commands.h>
#include <commands/video/edit_preset_video_commands.h>
#include <commands/presets/record_preset_command.h>
#include <commands/colour/reset_colour_parameters_command.h>
#include <commands/colour/set_colour_gains_overridden_command.h>
#include <commands/colour/set_colour_overridden_command.h>
#include <commands/colour/set_colour_space_temperature_command.h>
#include <commands/colour/set_luminance_command.h>

#include <halcyte_objects/colour_processing/colour_correction.h>
#include <halcyte_objects/colour_processing/colour_replace.h>

#include <gorvik_core/bitvector.h>

#include <QColor>

namespace PresetFieldCommitsParts {
// The three-argument QColor constructor gives an opaque colour and takes channels from 0 to 255;
// one outside that range makes the colour invalid. For example, 255, 128, 0 becomes an opaque
// orange.
QColor colourOf(ColourReplace::Rgb const& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}
} // namespace PresetFieldCommitsParts

// The field number selects both the command and the one value that is read, so the other values in
// the three records have no effect on the call. Whether the command ran is not passed back, unlike
// in overrideField.
void PresetFieldCommits::colourField(int field, bool override, unsigned int seq, unsigned int array,
                                     bitvector const& ids, ColourParameters const& colour,
                                     ClarivaneParameters const& clarivane, ColourGains const& gains)
{
    namespace pef = PresetEditFields;
    ColourParameters const& c = colour;
    switch (field) {
    case pef::TemperatureField:
        // The argument list selects the command's constructor: array and ids come first for
        // selected objects and are left out for the edit preset. With override true and a
        // temperature of 6500, the command gets array, ids, 6500 and seq; with override false it
        // gets 6500 and seq.
        override ? execute<SetColourSpaceTemperatureCommand>(array, ids, c.colourSpace.temperature, seq)
                 : execute<SetColourSpaceTemperatureCommand>(c.colourSpace.temperature, seq);
        break;
    case pef::GammaField:
        override ? execute<SetColourSpaceGammaCommand>(array, ids, c.colourSpace.gamma, seq)
                 : execute<SetColourSpaceGammaCommand>(c.colourSpace.gamma, seq);
        break;
    case pef::LuminanceField:
        override ? execute<SetLuminanceCommand>(array, ids, c.luminance, seq)
                 : execute<SetLuminanceCommand>(c.luminance, seq);
        break;
    case pef::OverdriveField:
        // This command and the two brightness limit commands are built without seq, in both forms.
        override ? execute<SetOverdriveEnabledCommand>(array, ids, c.overdriveEnabled)
                 : execute<SetOverdriveEnabledCommand>(c.overdriveEnabled);
        break;
    case pef::BrightnessLimitEnabledField:
        override ? execute<SetBrightnessLimitEnabledCommand>(array, ids, c.brightnessLimitEnabled)
                 : execute<SetBrightnessLimitEnabledCommand>(c.brightnessLimitEnabled);
        break;
    case pef::BrightnessLimitValueField:
        // The limit's value and its on/off switch are separate commands, so committing a new value
        // sends nothing about the switch.
        override ? execute<SetBrightnessLimitValueCommand>(array, ids, c.brightnessLimit)
                 : execute<SetBrightnessLimitValueCommand>(c.brightnessLimit);
        break;
    case pef::ClarivaneEnabledField:
        // The clarivane fields go through static functions of Clarivane::Command instead of
        // execute, and take their values from the clarivane record. The selected objects are given
        // by ids alone, so array plays no part in these cases.
        override ? Clarivane::Command::overrideEnabled(ids, clarivane.enabled, seq)
                 : Clarivane::Command::setEnabled(clarivane.enabled, seq);
        break;
    case pef::SpectralPreferenceField:
        override ? Clarivane::Command::overrideSpectralPreference(ids, clarivane.spectralPreference, seq)
                 : Clarivane::Command::setSpectralPreference(clarivane.spectralPreference, seq);
        break;
    case pef::SpectralBoostField:
        override ? Clarivane::Command::overrideSpectralBoost(ids, clarivane.spectralBoost, seq)
                 : Clarivane::Command::setSpectralBoost(clarivane.spectralBoost, seq);
        break;
    case pef::SpectralBalanceEnabledField:
        override ? Clarivane::Command::overrideSpectralBalanceEnabled(ids, clarivane.spectralBalanceEnabled, seq)
                 : Clarivane::Command::setSpectralBalanceEnabled(clarivane.spectralBalanceEnabled, seq);
        break;
    case pef::RedSpectralBalanceField:
        // Red, green and blue balance are committed one at a time, apart from the switch above, so
        // each edit sends one number and leaves the other channels out.
        override ? Clarivane::Command::overrideRedSpectralBalance(ids, clarivane.redSpectralBalance, seq)
                 : Clarivane::Command::setRedSpectralBalance(clarivane.redSpectralBalance, seq);
        break;
    case pef::GreenSpectralBalanceField:
        override ? Clarivane::Command::overrideGreenSpectralBalance(ids, clarivane.greenSpectralBalance, seq)
                 : Clarivane::Command::setGreenSpectralBalance(clarivane.greenSpectralBalance, seq);
        break;
    case pef::BlueSpectralBalanceField:
        override ? Clarivane::Command::overrideBlueSpectralBalance(ids, clarivane.blueSpectralBalance, seq)
                 : Clarivane::Command::setBlueSpectralBalance(clarivane.blueSpectralBalance, seq);
        break;
    case pef::LowEndBoostField:
        // From here the values come from the colour record again, and the override form needs
        // array as well as ids.
        override ? execute<SetLowEndBoostCommand>(array, ids, c.lowEndBoost, seq)
                 : execute<SetLowEndBoostCommand>(c.lowEndBoost, seq);
        break;
    case pef::NightveilField:
        // This switch and the next two do pass seq on, unlike the overdrive and brightness limit
        // switches.
        override ? execute<SetNightveilEnabledCommand>(array, ids, c.nightveilEnabled, seq)
                 : execute<SetNightveilEnabledCommand>(c.nightveilEnabled, seq);
        break;
    case pef::ExtendedBitDepthField:
        override ? execute<SetExtendedBitDepthEnabledCommand>(array, ids, c.extendedBitDepthEnabled, seq)
                 : execute<SetExtendedBitDepthEnabledCommand>(c.extendedBitDepthEnabled, seq);
        break;
    case pef::SolvenorField:
        override ? execute<SetSolvenorEnabledCommand>(array, ids, c.solvenorEnabled, seq)
                 : execute<SetSolvenorEnabledCommand>(c.solvenorEnabled, seq);
        break;
    case pef::RedGainField:
        // The four gains are read from their own record. Each has its own command, so changing red
        // on several objects does not level their green, blue or intensity.
        override ? execute<SetRedGainCommand>(array, ids, gains.red, seq)
                 : execute<SetRedGainCommand>(gains.red, seq);
        break;
    case pef::GreenGainField:
        override ? execute<SetGreenGainCommand>(array, ids, gains.green, seq)
                 : execute<SetGreenGainCommand>(gains.green, seq);
        break;
    case pef::BlueGainField:
        override ? execute<SetBlueGainCommand>(array, ids, gains.blue, seq)
                 : execute<SetBlueGainCommand>(gains.blue, seq);
        break;
    case pef::IntensityGainField:
        override ? execute<SetIntensityGainCommand>(array, ids, gains.intensity, seq)
                 : execute<SetIntensityGainCommand>(gains.intensity, seq);
        break;
    // A number that belongs to none of the cases, such as one of the override switches, commits
    // nothing and gives the caller no sign of it.
    default:
        break;
    }
}

// All three flags are passed, but low decides which one is used. With low at
// ClarivaneOverriddenField and clarivaneOverridden false, the call switches that override off for
// ids and ignores the other two flags.
bool PresetFieldCommits::overrideField(int low, unsigned int array, bitvector const& ids, bool colourOverridden,
                                       bool clarivaneOverridden, bool gainsOverridden)
{
    namespace pef = PresetEditFields;
    switch (low) {
    case pef::ColourOverriddenField:
        return execute<SetColourOverriddenCommand>(array, ids, colourOverridden);
    case pef::ClarivaneOverriddenField:
        // The caller learns whether the switch ran, as for the other two flags.
        return Clarivane::Command::setOverrideEnabled(ids, clarivaneOverridden);
    // The gains switch is the fallback, so any number other than the two above ends here. Callers
    // must therefore pass only one of the three override fields.
    default:
        return execute<SetColourGainsOverriddenCommand>(array, ids,
                                                                     gainsOverridden);
    }
}

// There is no override form here: the commands get neither an array nor ids. As in colourField,
// the outcome of the command is dropped.
void PresetFieldCommits::colourStageField(int low, unsigned int seq, ColourReplace const& replace,
                                          ColourCorrection const& correction, ColourLut const& lut)
{
    namespace pef = PresetEditFields;
    ColourReplace const& r = replace;
    switch (low) {
    case pef::ColourReplaceColourToleranceField:
        execute<SetColourReplaceColourToleranceCommand>(r.colourTolerance, seq);
        break;
    case pef::ColourReplaceBrightnessToleranceField:
        execute<SetColourReplaceBrightnessCommand>(r.brightnessTolerance, seq);
        break;
    case pef::ColourReplaceSoftnessField:
        execute<SetColourReplaceSoftnessCommand>(r.softness, seq);
        break;
    case pef::ColourReplaceStrengthField:
        execute<SetColourReplaceStrengthCommand>(r.strength, seq);
        break;
    case pef::ColourReplaceSourceField:
        // The record keeps its colours as plain red, green and blue numbers, so they are converted
        // to a QColor for the command.
        execute<SetColourReplaceSourceCommand>(PresetFieldCommitsParts::colourOf(r.sourceColour), seq);
        break;
    case pef::ColourReplaceTargetField:
        execute<SetColourReplaceTargetCommand>(PresetFieldCommitsParts::colourOf(r.targetColour), seq);
        break;
    case pef::ColourReplaceChangeHueField:
        // The three change switches, the matte view and the mode are sent without seq; the
        // tolerances, softness, strength and colours carry it.
        execute<SetColourReplaceEnableHueChangeCommand>(r.changeHue);
        break;
    case pef::ColourReplaceChangeSaturationField:
        execute<SetColourReplaceEnableSaturationChangeCommand>(r.changeSaturation);
        break;
    case pef::ColourReplaceChangeBrightnessField:
        execute<SetColourReplaceEnableBrightnessChangeCommand>(r.changeBrightness);
        break;
    case pef::ColourReplaceViewMatteField:
        execute<SetColourReplaceViewMatteCommand>(r.viewMatte);
        break;
    case pef::ColourReplaceModeField:
        // The mode is narrowed to 16 bits, so its number has to fit a qint16, at most 32767.
        execute<SetColourReplaceModeCommand>(qint16(r.mode));
        break;
    // Hue, saturation and brightness share one command that takes the whole colours value. An edit
    // of hue alone also sends the saturation and brightness held in correction, so all of them
    // must be current or the commit would overwrite them with old numbers.
    case pef::ColourCorrectionHueField:
    case pef::ColourCorrectionSaturationField:
    case pef::ColourCorrectionBrightnessField:
        execute<SetColourCorrectionSpectrumCommand>(correction.colours, seq);
        break;
    // The offsets work the same way: a change of red sends the green and blue offsets along with
    // it.
    case pef::ColourCorrectionRedField:
    case pef::ColourCorrectionGreenField:
    case pef::ColourCorrectionBlueField:
        execute<SetColourCorrectionRgbCommand>(correction.offsets, seq);
        break;
    case pef::ColourLutStrengthField:
        // Only the strength of the LUT is committed here; nothing else in lut is read.
        execute<SetColourLutStrengthCommand>(lut.strength, seq);
        break;
    default:
        break;
    }
}
