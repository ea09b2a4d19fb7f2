/*
 * Puts a fixed set of project objects into the stage database and gives the model tests helpers to
 * change them. SetUp() fills the database in one edit; later helpers modify objects through
 * edit(), and changed arrays reach the models through the transponders that watchArray() keeps.
 * Settings live in two places that must not be mixed up: setInput() and setOutput() write to the
 * edit preset, while setSignalGamut(), setTypeGamuts() and setColorimetryGamut() write to the live
 * objects in the arrays. A selection is not stored here at all: selection() just builds the change
 * sets that a test hands to a model.
 */
#pragma once

#include "../stages/stage_database.h"

#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/fixture_template_state.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/gravisk/gravisk_state.h>
#include <halcyte_objects/output_colorimetry/output_colorimetry.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/vocabulary/colour_space_primaries.h>
#include <halcyte_objects/vocabulary/colour_standards.h>

#include <gorvik_widgets/selection/id_change_set.h>

#include <archive/array_transponder.h>

#include <QPointF>

#include <functional>
#include <memory>
#include <set>
#include <vector>

// The stage database with what dynamic calibration shows: an edit preset
// with its Gravisk part, the live Gravisk state, the two usage trackers,
// video input states (array 8) for DVI 0, SDI 0, HDMI 0 and HDMI 1, and two
// fixture types (array 1) with their live states (array 14) and output
// colorimetry (array 15) under the same ids. Array changes reach the
// handlers given to watchArray(), as the change dispatch would pass them.
class ColourSpaceDatabaseTest : public StageDatabaseTest
{
protected:
    // The edit preset stores input properties by key, the arrays and selections go by object id.
    // SetUp() ties the two together, so a test passes dvi0 to setInput() but dviId to a selection.
    static constexpr VideoInputKey dvi0{VideoInputType::Dvi, 0};
    static constexpr VideoInputKey sdi0{VideoInputType::Sdi, 0};
    static constexpr VideoInputKey hdmi0{VideoInputType::Hdmi, 0};
    static constexpr VideoInputKey hdmi1{VideoInputType::Hdmi, 1};
    // Object ids of the input states.
    static constexpr unsigned int dviId = 1;
    static constexpr unsigned int sdiId = 2;
    static constexpr unsigned int hdmiId = 3;
    static constexpr unsigned int hdmi1Id = 4;
    // The two keys differ just in their last number, so a model has to compare the whole key to
    // tell the types apart.
    static constexpr FixTemplateKey typeA{0x32c, 1, 1};
    static constexpr FixTemplateKey typeB{0x32c, 1, 2};
    // Object ids of the types in arrays 1, 14 and 15.
    static constexpr unsigned int typeAId = 3;
    // Ids are unique within an array, not across arrays: 3 is both hdmiId and typeAId. A selection
    // therefore means nothing without its array id.
    static constexpr unsigned int typeBId = 5;

    void SetUp() override
    {
        // A fatal failure in the base SetUp() returns from that function alone; the macro makes
        // this one stop too, before it edits the database.
        ASSERT_NO_FATAL_FAILURE(StageDatabaseTest::SetUp());
        edit([] {
            // editGravisk() and gravisk() dereference the preset's Gravisk part without a check,
            // so the preset must be given one here.
            auto* preset = new Preset;
            smart_ptr<GraviskPreset> gravisk(new GraviskPreset);
            preset->swapContents(gravisk);
            put(Halcyte::editPresetTag, preset);
            put(Halcyte::graviskStateTag, new GraviskState);
            // The trackers are filled in the loops below and put into the database last, when they
            // are complete.
            auto* inputs = new VideoInputUsageTracker;
            auto* types = new FixtureUsageTracker;
            for (auto const& [id, key] : {std::pair{dviId, dvi0}, std::pair{sdiId, sdi0}, std::pair{hdmiId, hdmi0},
                                          std::pair{hdmi1Id, hdmi1}}) {
                // Key and object id are set before the state goes to the tracker and into the
                // array, so both receive a finished state.
                auto* state = new VideoInputState;
                state->key = key;
                state->setObjectId(id);
                inputs->addVideoInput(*state);
                putAt(Halcyte::VIDEO_INPUT_ARRAY_ID, id, state);
            }
            for (auto const& [id, key] : {std::pair{typeAId, typeA}, std::pair{typeBId, typeB}}) {
                auto* type = new FixtureTemplate;
                type->setKey(key);
                putAt(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, type);
                auto* state = new FixtureTemplateState(key);
                state->setObjectId(id);
                types->addFixtureTemplateState(*state);
                putAt(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID, id, state);
                putAt(Halcyte::OUTPUT_COLORIMETRY_ARRAY_ID, id, new OutputColorimetry);
            }
            put(Halcyte::videoInputUsageTag, inputs);
            put(Halcyte::fixtureUsageTag, types);
        });
    }
    void TearDown() override
    {
        // The watches go first, so that no handler can call into a model while the base class
        // takes its part down.
        m_arrayWatches.clear();
        StageDatabaseTest::TearDown();
    }

    static void putAt(unsigned int arrayId, unsigned int id, Archive::ObjectBase* object)
    {
        // The raw pointer is wrapped in an ObjectPtr here, so callers pass a newly made object and
        // do not delete it.
        Archive::addObject(arrayId, id, Archive::ObjectPtr<Archive::ObjectBase>(object), Archive::CurrentDatabase);
    }

    void editGravisk(std::function<void(GraviskPreset&)> const& f)
    {
        edit([&] { f(*Archive::ObjectPtr<Preset>(Archive::getMod(Halcyte::editPresetTag))->graviskPreset()); });
    }
    static GraviskPreset gravisk()
    {
        // The result is a copy made at the time of the call; call again after a change to see the
        // new values.
        return *Archive::ConstObjectPtr<Preset>(Archive::get(Halcyte::editPresetTag))->graviskPreset();
    }

    // Stores input properties with the given targets (and override flag).
    void setInput(VideoInputKey const& key, Gravisk::Targets const& targets, bool overrides = false)
    {
        // The stored properties are replaced by a fresh set, not merged: a second call without the
        // last argument switches the override off again. The write bypasses the models and adds no
        // undo step.
        editGravisk([&](GraviskPreset& g) {
            Gravisk::InputProperties properties;
            properties.targets = targets;
            properties.inputOverridesTargets = overrides;
            g.setInputProperties(key, properties);
        });
    }
    void setOutput(FixTemplateKey const& key, Gravisk::Targets const& targets, quint8 fraction = 0)
    {
        editGravisk([&](GraviskPreset& g) {
            Gravisk::OutputProperties properties;
            properties.targets = targets;
            properties.lumaOnlyFraction = fraction;
            g.setOutputProperties(key, properties);
        });
    }

public:
    // Custom targets at the given points.
    static Gravisk::Targets customTargets(QPointF red, QPointF green, QPointF blue, QPointF white)
    {
        // The group type and the types of the single targets are separate fields, and all are set
        // to custom so that the points given here count.
        Gravisk::Targets t;
        t.targetsType = t.redTargetType = t.greenTargetType = t.blueTargetType = Gravisk::RgbCustom;
        t.whiteTargetType = Gravisk::WhiteCustom;
        t.redTarget = red;
        t.greenTarget = green;
        t.blueTarget = blue;
        t.whiteTarget = white;
        return t;
    }

    static GraviskGamut gamutOf(QPointF red, QPointF green, QPointF blue, QPointF white)
    {
        GraviskGamut gamut;
        gamut.setPrimaries(ColourSpacePrimaries{red, green, blue});
        gamut.setWhiteTarget(white);
        return gamut;
    }

protected:
    // Gives an input state the gamut its signal carries.
    void setSignalGamut(unsigned int id, GraviskGamut const& gamut)
    {
        // This sets the override flag in the state's own properties. The flag in the edit preset
        // is a different one, so a test that wants the signalled gamut shown also calls setInput()
        // with overrides set.
        edit([&] {
            Archive::ObjectPtr<VideoInputState> state(
                Archive::getMod(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::CurrentDatabase));
            Gravisk::InputProperties properties;
            properties.inputOverridesTargets = true;
            state->setGraviskProperties(properties);
            HdrProperties hdr;
            hdr.redPrimary = gamut.redTarget();
            hdr.greenPrimary = gamut.greenTarget();
            hdr.bluePrimary = gamut.blueTarget();
            hdr.whitePoint = gamut.whiteTarget();
            state->setHdrProperties(hdr);
        });
    }

    void setTypeGamuts(unsigned int id, std::set<GraviskGamut> const& gamuts)
    {
        edit([&] {
            Archive::ObjectPtr<FixtureTemplateState>(
                Archive::getMod(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID, id, Archive::CurrentDatabase))
                ->setDiscoveredGamuts(gamuts);
        });
    }

    void setColorimetryGamut(unsigned int id, GraviskGamut const& gamut)
    {
        edit([&] {
            Archive::ObjectPtr<OutputColorimetry> colorimetry(
                Archive::getMod(Halcyte::OUTPUT_COLORIMETRY_ARRAY_ID, id, Archive::CurrentDatabase));
            colorimetry->setOutputMatchesInput(false);
            colorimetry->setPanelOutputGamut(gamut);
        });
    }

    void watchArray(unsigned int arrayId, std::function<void(Archive::ArrayChangeSignal const&)> handler)
    {
        // The connection names no receiver object, so it lasts as long as the transponder does.
        // Holding the transponder by unique_ptr keeps its address when the vector grows.
        auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, Archive::CurrentDatabase);
        QObject::connect(transponder.get(), &Archive::ArrayTransponder::arrayChanged,
                         [handler](Archive::ArrayChangeSignal const& signal) { handler(signal); });
        m_arrayWatches.push_back(std::move(transponder));
    }

    // A selection change of one array: the ids selected, the ids deselected.
    static std::pair<IdChangeSet, IdChangeSet> selection(unsigned int arrayId, std::vector<unsigned int> const& selected,
                                                         std::vector<unsigned int> const& deselected = {})
    {
        IdChangeSet on, off;
        for (unsigned int id : selected) {
            // Bit n stands for object id n, and the vector grows on demand: id 5 needs a size of
            // 6. A repeated id sets the same bit again.
            bitvector& bits = on.modIds(arrayId);
            if (bits.size() <= id)
                bits.resize(id + 1);
            bits.set(id);
        }
        for (unsigned int id : deselected) {
            bitvector& bits = off.modIds(arrayId);
            if (bits.size() <= id)
                bits.resize(id + 1);
            bits.set(id);
        }
        // The pair has the deselected ids first, the reverse of this function's parameters but the
        // order handleSelectionChange() takes. Both halves have the same type, so the compiler
        // would not notice a swap.
        return {off, on};
    }

private:
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_arrayWatches;
};
