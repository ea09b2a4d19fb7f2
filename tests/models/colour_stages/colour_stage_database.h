/*
 * Gives the colour stage tests a stored edit preset and an editor whose calls are committed before
 * the test goes on. A setter builds a command and runs it, the commit reaches the watch set up by
 * the fixture, and the watch tells the editor, which notifies its listeners. Hooks added by a test
 * run after that. Changes made through editColour skip the setters but return along the same path.
 */
#pragma once

#include "../stages/stage_database.h"

#include <idle_preset_editor.h>

#include <commands/colour/colour_correction_commands.h>
#include <commands/colour/colour_corrector_reset_commands.h>
#include <commands/colour/colour_lut_commands.h>
#include <commands/colour/colour_replace_commands.h>

#include <halcyte_objects/colour_processing/colour_lut_3d_data.h>
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/preset/edit_preset.h>

#include <archive/array_transponder.h>

#include <QColor>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A preset editor over the project database that commits every edit at once
// through the commands the real editor builds, each edit its own undo step
// (no gate, no merging), and reads the edit preset's colour part as it is
// stored. Its change notice follows the edit preset's commits.
class CommittingColourPresetEditor : public IdlePresetEditor
{
public:
    // Fetches the preset anew on each call, so the result is what the database holds now. The raw
    // pointer stays valid through m_held, which the next call replaces, so callers should not keep
    // it. It is null when there is no edit preset or the preset has no colour part.
    ColourPreset const* getEditColourPreset() const override
    {
        m_held = Archive::ConstObjectPtr<Preset>(Archive::get(Halcyte::editPresetTag));
        return m_held ? m_held->colourPreset() : nullptr;
    }
    // The signal is not examined: listeners are told that everything may have changed and have to
    // reread it.
    void onEditPresetChange(Archive::ObjectChangeSignal const&) override { notifyChanged(AllChanges); }

    // The correction setters name the field by a member pointer, so that one helper can serve hue,
    // saturation and brightness and another the three offsets.
    void setColourCorrectionHue(ColourCorrection::Colour c, qint16 v) override { spectrum(c, &Hsb::hue, v); }
    void setColourCorrectionSaturation(ColourCorrection::Colour c, qint16 v) override
    {
        spectrum(c, &Hsb::saturation, v);
    }
    void setColourCorrectionBrightness(ColourCorrection::Colour c, qint16 v) override
    {
        spectrum(c, &Hsb::brightness, v);
    }
    void setColourCorrectionRed(ColourCorrection::Component c, qint16 v) override { offsets(c, &Rgb::red, v); }
    void setColourCorrectionGreen(ColourCorrection::Component c, qint16 v) override { offsets(c, &Rgb::green, v); }
    void setColourCorrectionBlue(ColourCorrection::Component c, qint16 v) override { offsets(c, &Rgb::blue, v); }
    void resetColourCorrectionToDefaults() override { run(std::make_unique<ResetColourCorrectionCommand>()); }
    void resetColourCorrectionColourToDefaults(ColourCorrection::Colour c) override
    {
        run(std::make_unique<ResetColourCorrectionColourCommand>(c));
    }
    void resetColourCorrectionRgbOffsetsToDefaults(ColourCorrection::Component c) override
    {
        run(std::make_unique<ResetColourCorrectionRgbOffsetsCommand>(c));
    }

    void setColourReplaceColourTolerance(qint16 v) override
    {
        run(std::make_unique<SetColourReplaceColourToleranceCommand>(v, nextKey()));
    }
    void setColourReplaceBrightnessTolerance(qint16 v) override
    {
        run(std::make_unique<SetColourReplaceBrightnessCommand>(v, nextKey()));
    }
    void setColourReplaceSoftness(qint16 v) override
    {
        run(std::make_unique<SetColourReplaceSoftnessCommand>(v, nextKey()));
    }
    void setColourReplaceStrength(qint16 v) override
    {
        run(std::make_unique<SetColourReplaceStrengthCommand>(v, nextKey()));
    }
    void setColourReplaceSource(QColor const& v) override
    {
        run(std::make_unique<SetColourReplaceSourceCommand>(v, nextKey()));
    }
    void setColourReplaceTarget(QColor const& v) override
    {
        run(std::make_unique<SetColourReplaceTargetCommand>(v, nextKey()));
    }
    void setColourReplaceChangeHue(bool v) override
    {
        // The switches and the mode pass no key, unlike the numeric and colour values.
        run(std::make_unique<SetColourReplaceEnableHueChangeCommand>(v));
    }
    void setColourReplaceChangeSaturation(bool v) override
    {
        run(std::make_unique<SetColourReplaceEnableSaturationChangeCommand>(v));
    }
    void setColourReplaceChangeBrightness(bool v) override
    {
        run(std::make_unique<SetColourReplaceEnableBrightnessChangeCommand>(v));
    }
    void setColourReplaceViewMatte(bool v) override { run(std::make_unique<SetColourReplaceViewMatteCommand>(v)); }
    void setColourReplaceMode(ColourReplace::Mode v) override
    {
        run(std::make_unique<SetColourReplaceModeCommand>(qint16(v)));
    }
    void resetColourReplaceToDefaults() override { run(std::make_unique<SetColourReplaceResetCommand>()); }

    void setColourLutStrength(qint16 v) override
    {
        // The command takes an unsigned strength, so v is expected to be zero or more; -1 would
        // arrive as 65535.
        run(std::make_unique<SetColourLutStrengthCommand>(quint16(v), nextKey()));
    }
    void resetColourLutToDefaults() override { run(std::make_unique<ResetColourLutCommand>()); }

    // The calls that came to the editor.
    int edits = 0;

private:
    using Hsb = ColourCorrection::Hsb;
    using Rgb = ColourCorrection::RgbOffset;

    void run(std::unique_ptr<ArchiveCommand> command)
    {
        // Counted before the command runs and whatever it then does, so edits tells the number of
        // calls, not of undo steps.
        ++edits;
        ArchiveCommand::execute(std::move(command));
    }
    // Yields 1, 2, 3 and so on, so that no edit shares a key with the one before it and each
    // remains a step of its own.
    quint32 nextKey() { return m_key++; }
    // Returns a copy that the helpers can alter freely, or a default correction when there is no
    // colour part.
    ColourCorrection stored() const
    {
        ColourPreset const* const colour = getEditColourPreset();
        return colour ? colour->colourCorrection : ColourCorrection();
    }
    // The command takes the whole set of colours, so the stored set is copied, one field of one
    // entry is replaced and all of it is sent. Setting the hue of one colour thus keeps its
    // saturation and brightness and the other colours as stored. The colour serves as an index
    // without a check, so it must name an entry of the array.
    void spectrum(ColourCorrection::Colour c, qint16 Hsb::*field, qint16 v)
    {
        auto colours = stored().colours;
        colours[std::size_t(c)].*field = v;
        run(std::make_unique<SetColourCorrectionSpectrumCommand>(colours, nextKey()));
    }
    // Works like spectrum, for the red, green and blue offsets of one component.
    void offsets(ColourCorrection::Component c, qint16 Rgb::*field, qint16 v)
    {
        auto values = stored().offsets;
        values[std::size_t(c)].*field = v;
        run(std::make_unique<SetColourCorrectionRgbCommand>(values, nextKey()));
    }

    quint32 m_key = 1;
    // Mutable because the const getter replaces it; it owns the preset behind the pointer last
    // handed out.
    mutable Archive::ConstObjectPtr<Preset> m_held;
};

// The stage database with an edit preset holding a default colour part;
// every commit of the edit preset reaches the preset editor, as the
// application's change dispatch passes it on.
class ColourStageDatabaseTest : public StageDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StageDatabaseTest::SetUp());
        edit([] {
            auto* preset = new EditPreset;
            smart_ptr<ColourPreset> colour(new ColourPreset);
            preset->swapContents(colour);
            put(Halcyte::editPresetTag, preset);
        });
        // Watching starts after the preset has been stored, so the watch is there for the later
        // commits. The editor is told first, which means that a hook runs after the editor has
        // notified its listeners.
        watch(Halcyte::editPresetTag, [this](Archive::ObjectChangeSignal const& signal) {
            editor.onEditPresetChange(signal);
            // A hook must not call onEditPreset, because growing the vector would invalidate this
            // loop.
            for (auto const& hook : m_presetHooks)
                hook(signal);
        });
    }
    void TearDown() override
    {
        // Hooks may refer to locals of the test and the transponders are tied to the database, so
        // both are dropped before the base takes the database down.
        m_presetHooks.clear();
        m_arrayWatches.clear();
        StageDatabaseTest::TearDown();
    }

    // Also passes every commit of the edit preset to the hook.
    void onEditPreset(std::function<void(Archive::ObjectChangeSignal const&)> hook)
    {
        m_presetHooks.push_back(std::move(hook));
    }

    // The transponder is bound to the database that is current at the time of the call, so call
    // this after SetUp. It is kept in m_arrayWatches because destroying it would end the
    // connection. Several handlers may watch the same array, each with its own transponder.
    void watchArray(unsigned int arrayId, std::function<void(Archive::ArrayChangeSignal const&)> handler)
    {
        auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, Archive::CurrentDatabase);
        QObject::connect(transponder.get(), &Archive::ArrayTransponder::arrayChanged,
                         [handler](Archive::ArrayChangeSignal const& signal) { handler(signal); });
        m_arrayWatches.push_back(std::move(transponder));
    }

    // Dereferences the preset and its colour part without a check, relying on SetUp having stored
    // both. Copy whatever has to survive a later commit.
    static ColourPreset const& colour() { return *stored<Preset>(Halcyte::editPresetTag)->colourPreset(); }
    // Commits a change of the edit preset's colour part.
    void editColour(std::function<void(ColourPreset&)> const& alter)
    {
        // This does not pass through the editor, so edits stays as it was, though the watch still
        // reports the commit.
        change<Preset>(Halcyte::editPresetTag, [&](Preset& preset) { alter(*preset.colourPreset()); });
    }

    CommittingColourPresetEditor editor;

private:
    std::vector<std::function<void(Archive::ObjectChangeSignal const&)>> m_presetHooks;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_arrayWatches;
};
