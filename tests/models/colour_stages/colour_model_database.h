/*
 * Joins real commands, a stored edit preset and hand-fed support data into a project on which
 * colour property models can be tested end to end. A model's write goes to the preset editor,
 * which executes a command on the stored preset; the watch set up in SetUp then brings the change
 * back to the editor, which notifies the models. Live controls take a similar way through their
 * own watched array to the tracker. The editor and the support tracker are members of the base
 * test class, so models declared in a derived class are built after them and destroyed before
 * them.
 */
#pragma once

#include "../project/project_model_database.h"

#include <appengine/parts/support_tracker.h>

#include <commands/spectral/clarivane_commands.h>
#include <commands/colour/colour_gain_commands.h>
#include <commands/colour/colour_parameter_commands.h>
#include <commands/live_control_tracker.h>
#include <commands/colour/reset_colour_parameters_command.h>
#include <commands/colour/set_colour_space_temperature_command.h>
#include <commands/colour/set_luminance_command.h>

#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/live_control/controllable.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/live_control/live_control_value.h>
#include <halcyte_objects/output_colorimetry/output_colorimetry_state.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/spectral_preview/spectral_preview_output.h>
#include <halcyte_objects/spectral_preview/spectral_preview_ui_params.h>

#include <archive/object_tag.h>

#include <QSignalSpy>

#include <map>
#include <memory>

// A preset editor that writes every colour edit at once through the real
// commands, as one undo step each: globally, or for the selected fixtures,
// else groups, when overridden. Its colour part is the committed edit
// preset's; it tells its listeners of every edit preset change.
class ColourCommandPresetEditor : public ProjectModelPresetEditor
{
public:
    // The raw pointer returned leads into the preset kept in m_held. The next call replaces
    // m_held, so callers should fetch the pointer again instead of keeping it. Without a stored
    // edit preset the result is null.
    ColourPreset const* getEditColourPreset() const override
    {
        m_held = Archive::ConstObjectPtr<Preset>(Archive::get(Halcyte::editPresetTag));
        return m_held ? m_held->colourPreset() : nullptr;
    }
    // The signal's details are dropped and AllChanges is reported, so it is left to the listeners
    // to find out which of their values really differ.
    void onEditPresetChange(Archive::ObjectChangeSignal const&) override { notifyChanged(AllChanges); }

    // An overridden reset with nothing selected executes no command and so leaves no undo step.
    void resetColourToDefaults(bool overridden) override
    {
        if (!overridden) {
            ArchiveCommand::execute(std::make_unique<ResetColourParametersCommand>());
            return;
        }
        unsigned int array = 0;
        bitvector objects;
        if (selection(array, objects))
            ArchiveCommand::execute(std::make_unique<ResetColourParametersCommand>(array, objects));
    }

    // The value is wrapped in an optional because the argument types given to run() are the ones
    // handed on to the command's constructor.
    void setLuminance(quint16 v, bool o) override { run<SetLuminanceCommand>(o, std::optional<quint16>(v), key()); }
    // This setter and the next two pass no merge key, unlike the gain and colour space setters
    // below.
    void setOverdriveEnabled(bool v, bool o) override { run<SetOverdriveEnabledCommand>(o, v); }
    void setBrightnessLimitEnabled(bool v, bool o) override { run<SetBrightnessLimitEnabledCommand>(o, v); }
    void setBrightnessLimitValue(quint16 v, bool o) override { run<SetBrightnessLimitValueCommand>(o, v); }
    void setIntensityGain(quint16 v, bool o) override { run<SetIntensityGainCommand>(o, v, key()); }
    void setRedGain(quint16 v, bool o) override { run<SetRedGainCommand>(o, v, key()); }
    void setGreenGain(quint16 v, bool o) override { run<SetGreenGainCommand>(o, v, key()); }
    void setBlueGain(quint16 v, bool o) override { run<SetBlueGainCommand>(o, v, key()); }
    void setTemperature(quint16 v, bool o) override { run<SetColourSpaceTemperatureCommand>(o, v, key()); }
    void setGamma(quint16 v, bool o) override { run<SetColourSpaceGammaCommand>(o, v, key()); }
    void setLowEndBoost(quint16 v, bool o) override { run<SetLowEndBoostCommand>(o, v, key()); }
    void setNightveilEnabled(bool v, bool o) override { run<SetNightveilEnabledCommand>(o, v, key()); }
    void setExtendedBitDepthEnabled(bool v, bool o) override { run<SetExtendedBitDepthEnabledCommand>(o, v, key()); }
    void setSolvenorEnabled(bool v, bool o) override { run<SetSolvenorEnabledCommand>(o, v, key()); }
    // Overrides exist here for groups only. Because selection() prefers fixtures, a call with both
    // fixtures and groups selected gets the fixture array and writes nothing.
    void setClarivaneEnabled(bool v, bool o) override
    {
        unsigned int array = 0;
        bitvector objects;
        if (!o)
            Clarivane::Command::setEnabled(v, key());
        else if (selection(array, objects) && array == Halcyte::GROUP_ARRAY_ID)
            Clarivane::Command::overrideEnabled(objects, v, key());
    }

    // The setters that go through clarivane() differ only in the command function they name; the
    // helper decides whether it is called.
    void setSpectralPreference(double v, bool o) override { clarivane(o, &Clarivane::Command::setSpectralPreference, v); }
    void setSpectralBoost(double v, bool o) override { clarivane(o, &Clarivane::Command::setSpectralBoost, v); }
    // This repeats the check in clarivane() because that helper accepts only functions that take a
    // double, and this one takes a bool.
    void setSpectralBalanceEnabled(bool v, bool o) override
    {
        if (!o)
            Clarivane::Command::setSpectralBalanceEnabled(v, key());
    }
    void setRedSpectralBalance(double v, bool o) override { clarivane(o, &Clarivane::Command::setRedSpectralBalance, v); }
    void setGreenSpectralBalance(double v, bool o) override
    {
        clarivane(o, &Clarivane::Command::setGreenSpectralBalance, v);
    }
    void setBlueSpectralBalance(double v, bool o) override { clarivane(o, &Clarivane::Command::setBlueSpectralBalance, v); }

private:
    // The global spectral settings only; overrides are not written here.
    void clarivane(bool overridden, bool (*command)(double, unsigned), double value)
    {
        // The key is drawn only when the command is called, so a dropped override edit uses up no
        // key.
        if (!overridden)
            command(value, key());
    }

    // The selected fixtures, else the selected groups.
    static bool selection(unsigned int& array, bitvector& objects)
    {
        // Without a selection manager the answer is the same as for an empty selection, and the
        // callers then do nothing.
        HalcyteSelectionManager const* manager = HalcyteSelectionManager::get();
        if (!manager)
            return false;
        // The order of this list is the priority: with fixture 3 and group 1 both selected, only
        // the fixture is returned. The outputs are written only when the result is true.
        for (unsigned int kind : {Halcyte::FIXTURE_ARRAY_ID, Halcyte::GROUP_ARRAY_ID}) {
            if (manager->getSelection(kind).any()) {
                array = kind;
                objects = manager->getSelection(kind);
                return true;
            }
        }
        return false;
    }

    // Commands run here need two constructors: one with the plain values for the global edit, and
    // one with the array and object set in front of the same values. For example, setRedGain(1000,
    // true) with a group selected builds SetRedGainCommand(GROUP_ARRAY_ID, objects, 1000, key).
    // The arguments, the key included, are evaluated before the call, so an override without a
    // selection still advances the key.
    template <typename Command, typename... Args>
    void run(bool overridden, Args... args)
    {
        if (!overridden) {
            ArchiveCommand::execute(std::make_unique<Command>(args...));
            return;
        }
        unsigned int array = 0;
        bitvector objects;
        if (selection(array, objects))
            ArchiveCommand::execute(std::make_unique<Command>(array, objects, args...));
    }

    // Every edit its own step.
    quint32 key() { return ++m_mergeKey; }

    // Mutable, since the const getter refreshes it on each call.
    mutable Archive::ConstObjectPtr<Preset> m_held;
    // Incremented before use, so the first key handed out is 1 and consecutive edits carry
    // different keys.
    quint32 m_mergeKey = 0;
};

// A support tracker whose answers the test sets and whose changes it reports.
class ColourSupportTracker : public Solvenor::SupportTracker
{
public:
    // The project handlers do nothing, so the answers change only when a test assigns global or
    // groups.
    void onProjectClosed() override {}
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const&) override {}
    void onPanelArrayChange(Archive::ArrayChange<Panel> const&) override {}
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const&) override {}

    Solvenor::ScopeSupportData getGlobalSupportData() const override { return global; }
    // A group without an entry has no support data, which is different from an entry whose state
    // is 0.
    Solvenor::ScopeSupportData getGroupSupportData(unsigned int groupId) const override
    {
        auto const found = groups.find(groupId);
        return found == groups.end() ? std::nullopt : Solvenor::ScopeSupportData(found->second);
    }
    // Only sends the signal. A test first changes global or groups and then reports the scopes
    // concerned, or listeners would read the old data.
    void report(Archive::ObjectIdSet const& scopes) { emit notifier()->supportChanged(scopes); }

    Solvenor::ScopeSupportData global;
    std::map<unsigned int, Solvenor::SupportData> groups;
};

// A project whose edit preset has a colour part, with the outputs' luminance
// state, the spectral preview's objects, the live-control tracker, a preset
// editor that writes through the commands and a support tracker.
class ColourModelDatabaseTest : public ProjectModelDatabaseTest
{
protected:
    // SetUp watches this array and addControl() fills it; both must use the same number for
    // controls to reach the tracker.
    static constexpr unsigned int controlArray = 5;

    void SetUp() override
    {
        // The macro leaves this function if the base set-up fails fatally, so the edits below do
        // not run on a half-built project.
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        edit([] {
            smart_ptr<ColourPreset> colour(new ColourPreset);
            // Gives the edit preset its colour part. editColour() and colour() dereference that
            // part unchecked and depend on this step.
            modPreset(0)->swapContents(colour);
            put(Halcyte::outputColorimetryStateTag, new OutputColorimetryState);
            put(Halcyte::spectralPreviewUiParamsTag, new SpectralPreviewUiParams);
            put(Halcyte::spectralPreviewOutputTag, new SpectralPreviewOutput);
        });
        watch(Halcyte::editPresetTag,
              [this](Archive::ObjectChangeSignal const& signal) { editor.onEditPresetChange(signal); });
        // The tracker is reached through a static accessor and is no member of this class, so it
        // is opened here and closed again in TearDown to keep controls from one test out of the
        // next.
        LiveControlTracker::get().onProjectOpened();
        watchArray(controlArray,
                   [](Archive::ArrayChangeSignal const& signal) { LiveControlTracker::get().onControlArrayChange(signal); });
        panelType = addTemplate(makeTemplate(FixTemplateKey{0x0101, 1, 1}));
        layer = addLayer();
    }

    void TearDown() override
    {
        // Closed while the project still exists, before the base class takes it down.
        LiveControlTracker::get().onProjectClosed();
        ProjectModelDatabaseTest::TearDown();
    }

    static Archive::ObjectTag groupTag(unsigned int id)
    {
        return Archive::ObjectTag(Archive::CurrentDatabase, Halcyte::GROUP_ARRAY_ID, id);
    }
    // The scope of the global colour: what is stored under this tag is what the global model
    // shows, while groups and fixtures have tags of their own.
    static Archive::ObjectTag canvasTag() { return Archive::ObjectTag(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF); }

    void editColour(std::function<void(ColourPreset&)> const& change)
    {
        edit([&] { change(*modPreset(0)->colourPreset()); });
    }
    // Reads the stored preset directly, so a test can check what a command wrote independently of
    // the values a model shows.
    static ColourPreset const& colour() { return *stored<Preset>(Halcyte::editPresetTag)->colourPreset(); }

    // Outputs that are not named keep their luminance: after {1: 900, 2: 1200}, a call with {1:
    // 700} leaves output 2 at 1200. The whole map is applied in one edit.
    void setLuminances(std::map<quint32, quint16> const& luminances)
    {
        edit([&] {
            Archive::ObjectPtr<OutputColorimetryState> state(Archive::getMod(Halcyte::outputColorimetryStateTag));
            for (auto const& [id, nits] : luminances)
                state->setLuminance(id, nits);
        });
    }

    // The control is filled in before it is added, so the array watch reports a complete object.
    // The default group id is meant for global controls; infinity as the value stands for a
    // control that has received nothing yet.
    void addControl(unsigned int id, Controllable::Target target, Controllable::Property property, double value,
                    unsigned int group = 0xFFFFFFFF)
    {
        edit([&] {
            auto* control = new LiveControlValue;
            control->target = target;
            control->property = property;
            control->groupId = group;
            control->value = value;
            unsigned int objectId = id;
            Archive::addObject(controlArray, objectId, Archive::ObjectPtr<Archive::ObjectBase>(control),
                               Archive::CurrentDatabase);
        });
    }

    // Switches only the profile. The controls stay in their array, so a property can be marked as
    // controlled while its stored value remains in force.
    void enableLiveControl(bool on)
    {
        edit([on] { Archive::ObjectPtr<LiveControlProfile>(Archive::getMod(Halcyte::liveControlProfileTag))->enabled = on; });
    }

    ColourCommandPresetEditor editor;
    ColourSupportTracker support;
    unsigned int panelType = 0;
    unsigned int layer = 0;
};
