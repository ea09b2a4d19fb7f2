/*
 * Checks how Preset and EditPreset handle their parts in memory: exchanging, merging, copying and
 * cloning them. Small builders make parts with one recognisable number, fullPreset() puts them
 * together, and the tests follow these numbers and the raw pointers to tell a moved part from a
 * copied one. swapContents() takes smart pointers by reference and leaves the replaced part in
 * them, so a second call reverses the first, except that a video input never leaves the map
 * without a replacement. The kinds mask follows along, with the video kind depending on the
 * current input's entry or an active area.
 */
#include <halcyte_objects/colour_processing/colour_preset.h>
#include <halcyte_objects/data_model/archive_version.h>
#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_input_preset.h>

#include "../data_model/versioned_stream.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <memory>

namespace PresetTestCases {

namespace {

VideoInputKey const kDvi1{VideoInputType::Dvi, 0};
VideoInputKey const kSdi2{VideoInputType::Sdi, 1};
VideoInputKey const kHdmi1{VideoInputType::Hdmi, 0};

// The flags are value-initialised, so this is the empty mask.
constexpr Preset::Kinds kNoKinds;

smart_ptr<VideoInputPreset> videoInput(VideoInputKey const& key, qint16 brightness = 100)
{
    smart_ptr<VideoInputPreset> part(new VideoInputPreset);
    // This assignment replaces all properties, so the brightness has to be set after it.
    part->properties = VideoInputProperties(key);
    part->properties.brightness = brightness;
    return part;
}

smart_ptr<ActiveAreaPreset> activeArea(int width)
{
    smart_ptr<ActiveAreaPreset> part(new ActiveAreaPreset);
    part->activeArea = QRect(0, 0, width, 10);
    return part;
}

smart_ptr<ColourPreset> colour(quint16 gain)
{
    smart_ptr<ColourPreset> part(new ColourPreset);
    part->globalColourGains.red = gain;
    return part;
}

// One number marks the whole placement of a group: 20 gives the offset (20, 1), the anchor (2, 20)
// and the rotation 20. A test can thus see whether a placement moved as a unit.
smart_ptr<PositionPreset> position(std::map<quint32, double> const& rotations)
{
    smart_ptr<PositionPreset> part(new PositionPreset);
    for (auto const& entry : rotations)
        part->addGroup(entry.first, QPointF(entry.second, 1), QPointF(2, entry.second), entry.second);
    return part;
}

smart_ptr<GraviskPreset> gravisk(bool overrides)
{
    smart_ptr<GraviskPreset> part(new GraviskPreset);
    Gravisk::InputProperties input;
    input.inputOverridesTargets = overrides;
    part->setInputProperties(kHdmi1, input);
    return part;
}

// A preset holding every kind of part.
Preset fullPreset()
{
    Preset preset;
    preset.name = QStringLiteral("Stage");
    preset.fadeTime = 1500;
    preset.transition = FadeThroughBlack;
    preset.enabled = false;
    // The parts need names because swapContents() takes them by reference. All these pointers are
    // empty again afterwards, as the new preset had nothing to give back.
    smart_ptr<VideoInputPreset> sdi = videoInput(kSdi2);
    smart_ptr<VideoInputPreset> dvi = videoInput(kDvi1, 50);
    smart_ptr<ActiveAreaPreset> area = activeArea(64);
    smart_ptr<ColourPreset> colourPart = colour(100);
    smart_ptr<PositionPreset> positionPart = position({{1, 10.0}, {4, 40.0}});
    smart_ptr<GraviskPreset> graviskPart = gravisk(true);
    preset.swapContents(sdi);
    preset.swapContents(dvi);
    preset.swapContents(area);
    preset.swapContents(colourPart);
    preset.swapContents(positionPart);
    preset.swapContents(graviskPart);
    // Only now does SDI 2 become the current input. Its entry is already in the map, so the video
    // kind is set; DVI 1 is held too but does not count for it.
    preset.setCurrentInputKey(kSdi2);
    return preset;
}

// Compares by value, never by address, so a deep copy passes. An ASSERT that fails here ends just
// this helper, and the calling test carries on.
void expectSameContents(Preset const& a, Preset const& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.kinds(), b.kinds());
    EXPECT_EQ(a.fadeTime, b.fadeTime);
    EXPECT_EQ(a.transition, b.transition);
    EXPECT_EQ(a.enabled, b.enabled);
    EXPECT_EQ(a.currentInputKey(), b.currentInputKey());
    // Equal sizes plus a match for each key of one map mean that both maps hold the same inputs.
    ASSERT_EQ(a.videoInputPresets().size(), b.videoInputPresets().size());
    for (auto const& entry : a.videoInputPresets()) {
        ASSERT_NE(b.videoInputPreset(entry.first), nullptr);
        EXPECT_EQ(*entry.second, *b.videoInputPreset(entry.first));
    }
    auto samePart = [](auto const* x, auto const* y) {
        // Either both parts are missing or neither is. The ASSERT leaves the lambda on a mismatch,
        // so the comparison below never follows a null pointer.
        ASSERT_EQ(x == nullptr, y == nullptr);
        if (x) {
            EXPECT_TRUE(*x == *y);
        }
    };
    samePart(a.activeAreaPreset(), b.activeAreaPreset());
    samePart(a.colourPreset(), b.colourPreset());
    samePart(a.positionPreset(), b.positionPreset());
    samePart(a.graviskPreset(), b.graviskPreset());
}

TEST(Preset, Defaults)
{
    Preset const preset;
    EXPECT_TRUE(preset.name.isNull());
    EXPECT_EQ(preset.kinds(), kNoKinds);
    EXPECT_EQ(preset.fadeTime, 0u);
    EXPECT_EQ(preset.transition, DirectTransition);
    EXPECT_TRUE(preset.enabled);
    // The default key is Internal with index 255. The parentheses keep the macro from splitting at
    // the comma inside the braces.
    EXPECT_EQ(preset.currentInputKey(), (VideoInputKey{VideoInputType::Internal, 255}));
    EXPECT_TRUE(preset.videoInputPresets().empty());
    EXPECT_EQ(preset.colourPreset(), nullptr);
    EXPECT_EQ(preset.getObjectId(), Archive::NoId);
    EXPECT_EQ(preset.getInstanceTag(), 103u);
    EXPECT_EQ(EditPreset().getInstanceTag(), 221u);
    // 0xFFFFFFFF means that no preset is active.
    EXPECT_EQ(EditPreset().activePresetId, 0xFFFFFFFFu);
}

TEST(Preset, VideoInputExchangesNeverRemoveAnEntry)
{
    Preset preset;
    smart_ptr<VideoInputPreset> none;
    // A null pointer names no input, so the exchange has nothing to act on.
    preset.swapContents(none);
    EXPECT_TRUE(preset.videoInputPresets().empty());
    EXPECT_EQ(preset.kinds(), kNoKinds);

    // A new input moves in and empties the argument; the video kind follows
    // the current input, which this is not yet.
    smart_ptr<VideoInputPreset> sdi = videoInput(kSdi2, 7);
    // The address is taken before the exchange empties the pointer. Finding it in the map
    // afterwards proves that the object moved and was not copied.
    VideoInputPreset const* const moved = sdi.get();
    preset.swapContents(sdi);
    EXPECT_FALSE(sdi);
    EXPECT_EQ(preset.videoInputPreset(kSdi2), moved);
    EXPECT_EQ(preset.kinds(), kNoKinds);
    preset.setCurrentInputKey(kSdi2);
    EXPECT_EQ(preset.kinds(), Preset::VideoKind);

    // An input the map holds changes places with the argument.
    smart_ptr<VideoInputPreset> replacement = videoInput(kSdi2, 9);
    // The key inside the part selects the entry. SDI 2 is held already, so the part with
    // brightness 7 comes out and the one with 9 goes in.
    preset.swapContents(replacement);
    EXPECT_EQ(replacement.get(), moved);
    EXPECT_EQ(preset.videoInputPreset(kSdi2)->properties.brightness, 9);

    // Even with SDI 2 present, a null argument takes nothing out. For the other part types the
    // same call would hand over the held part.
    preset.swapContents(none);
    EXPECT_EQ(preset.videoInputPresets().size(), 1u);
    EXPECT_EQ(preset.kinds(), Preset::VideoKind);
}

TEST(Preset, TheCurrentInputDecidesTheVideoKind)
{
    Preset preset;
    smart_ptr<VideoInputPreset> dvi = videoInput(kDvi1);
    preset.swapContents(dvi);
    preset.setCurrentInputKey(kDvi1);
    ASSERT_EQ(preset.kinds(), Preset::VideoKind);

    // The same key changes nothing, not even a mask edited by hand.
    preset.editMask(Preset::VideoKind, false);
    preset.setCurrentInputKey(kDvi1);
    EXPECT_EQ(preset.kinds(), kNoKinds);
    // Works the video bit out again from the current state, which setCurrentInputKey() skips when
    // the key is unchanged.
    preset.updateVideoMask();
    EXPECT_EQ(preset.kinds(), Preset::VideoKind);

    // An input without an entry: the active area alone decides.
    preset.setCurrentInputKey(kHdmi1);
    EXPECT_EQ(preset.kinds(), kNoKinds);
    smart_ptr<ActiveAreaPreset> area = activeArea(8);
    preset.swapContents(area);
    EXPECT_EQ(preset.kinds(), Preset::VideoKind);
    // The second exchange takes the area back out, and the video kind goes with it, since HDMI 1
    // has no entry.
    preset.swapContents(area);
    EXPECT_EQ(preset.kinds(), kNoKinds);

    preset.editMask(Preset::Kind(8), true);
    preset.editMask(Preset::ColourKind, true);
    // Changing the input may touch only the video bit. Bit 8 and the colour bit stay set, although
    // this preset holds no colour part.
    preset.setCurrentInputKey(kDvi1);
    EXPECT_EQ(preset.kinds(), Preset::Kinds(Preset::Kind(8)) | Preset::ColourKind | Preset::VideoKind);
}

TEST(Preset, PartExchangesHandOverThePartAndItsKind)
{
    Preset preset = fullPreset();
    Preset::Kinds const full = preset.kinds();
    ASSERT_EQ(full, Preset::ColourKind | Preset::PositionKind | Preset::VideoKind | Preset::GraviskKind);

    smart_ptr<ColourPreset> colourPart;
    ColourPreset const* const held = preset.colourPreset();
    // An empty pointer takes the part out and clears its kind; handing the same pointer back
    // restores both.
    preset.swapContents(colourPart);
    EXPECT_EQ(colourPart.get(), held);
    EXPECT_EQ(preset.colourPreset(), nullptr);
    EXPECT_EQ(preset.kinds(), full & ~Preset::Kinds(Preset::ColourKind));
    preset.swapContents(colourPart);
    EXPECT_EQ(preset.kinds(), full);

    smart_ptr<PositionPreset> positionPart;
    preset.swapContents(positionPart);
    EXPECT_FALSE(preset.kinds().testFlag(Preset::PositionKind));
    smart_ptr<GraviskPreset> graviskPart;
    preset.swapContents(graviskPart);
    EXPECT_FALSE(preset.kinds().testFlag(Preset::GraviskKind));
    // The current input still has its entry: the area is not needed for video.
    smart_ptr<ActiveAreaPreset> area;
    preset.swapContents(area);
    EXPECT_EQ(preset.kinds(), Preset::ColourKind | Preset::VideoKind);
    // All three parts now belong to the local pointers, which shows that they were handed over and
    // not destroyed.
    EXPECT_TRUE(positionPart && graviskPart && area);
}

TEST(Preset, ExchangingSeveralPartsTwiceRestoresBothSides)
{
    struct Case {
        char const* name;
        Preset::Kinds recorded;
        bool newInput;
    };
    // The first and last rows bring an active area, the second does not. Only the last brings a
    // video input, and its key is not yet in the map.
    Case const cases[] = {
        {"every kind, input already held", Preset::ColourKind | Preset::PositionKind | Preset::VideoKind | Preset::GraviskKind,
         false},
        {"colour only with the unused bit", Preset::Kinds(Preset::ColourKind) | Preset::Kind(8), false},
        {"video under a new input", Preset::Kinds(Preset::VideoKind), true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Preset preset = fullPreset();
        Preset const before(preset);

        Preset::Kinds kinds = c.recorded;
        smart_ptr<VideoInputPreset> videoPart = c.newInput ? videoInput(kHdmi1, 3) : smart_ptr<VideoInputPreset>();
        // Each part is passed exactly when its kind is recorded, so the exchange gets a mask that
        // agrees with the parts.
        smart_ptr<ActiveAreaPreset> area = c.recorded.testFlag(Preset::VideoKind) ? activeArea(32) : nullptr;
        smart_ptr<ColourPreset> colourPart = c.recorded.testFlag(Preset::ColourKind) ? colour(7) : nullptr;
        smart_ptr<PositionPreset> positionPart =
            c.recorded.testFlag(Preset::PositionKind) ? position({{2, 20.0}}) : nullptr;
        smart_ptr<GraviskPreset> graviskPart = c.recorded.testFlag(Preset::GraviskKind) ? gravisk(false) : nullptr;

        // Trace for the last row: HDMI 1 moves in and makes three entries, the area of width 32
        // replaces the one of width 64, and the null pointers take out the colour, position and
        // Gravisk parts. The variable kinds returns with the full mask.
        preset.swapContents(kinds, videoPart, area, colourPart, positionPart, graviskPart);
        EXPECT_EQ(kinds, before.kinds());
        EXPECT_EQ(bool(preset.colourPreset()), c.recorded.testFlag(Preset::ColourKind));
        EXPECT_EQ(bool(preset.positionPreset()), c.recorded.testFlag(Preset::PositionKind));
        EXPECT_EQ(bool(preset.graviskPreset()), c.recorded.testFlag(Preset::GraviskKind));
        // No part stands behind bit 8, so it can only have come through the kinds argument.
        EXPECT_EQ(preset.kinds().testFlag(Preset::Kind(8)), c.recorded.testFlag(Preset::Kind(8)));
        // The current input keeps its entry, so video stays set either way.
        EXPECT_TRUE(preset.kinds().testFlag(Preset::VideoKind));
        EXPECT_EQ(preset.videoInputPresets().size(), c.newInput ? 3u : 2u);
        // A new input moves in and leaves the pointer empty, and a null pointer stays null, so it
        // is empty in every row.
        EXPECT_FALSE(videoPart);

        // The same variables now hold what the preset gave up, so this call puts the parts back.
        preset.swapContents(kinds, videoPart, area, colourPart, positionPart, graviskPart);
        // The caller gets the recorded kinds back, with video set as the
        // preset held it: its current input kept its entry.
        EXPECT_EQ(kinds, c.recorded | Preset::VideoKind);
        EXPECT_EQ(bool(colourPart), c.recorded.testFlag(Preset::ColourKind));
        EXPECT_EQ(bool(area), c.recorded.testFlag(Preset::VideoKind));
        if (colourPart) {
            EXPECT_EQ(colourPart->globalColourGains.red, 7);
        }
        EXPECT_EQ(preset.kinds(), before.kinds());
        EXPECT_EQ(preset.colourPreset()->globalColourGains.red, 100);
        EXPECT_EQ(preset.activeAreaPreset()->activeArea.width(), 64);
        // What the first exchange added under a new input stays.
        EXPECT_EQ(preset.videoInputPresets().size(), c.newInput ? 3u : 2u);
    }
}

TEST(Preset, MergingPositionsTouchesOnlyPlacedGroups)
{
    Preset edit;
    smart_ptr<PositionPreset> placed = position({{1, 10.0}, {2, 20.0}});
    edit.swapContents(placed);

    // Group 2 is placed and takes the new value; group 3 is not and stays out.
    smart_ptr<PositionPreset> recalled = position({{2, 25.0}, {3, 30.0}});
    // Only group 2 is in both parts, so its placements change places: 25 goes in and 20 comes
    // back. Group 3 has no counterpart, and its returned placement is all zeros.
    edit.mergeContents(recalled);
    // In contrast to swapContents(), the caller keeps its part object; just the placements inside
    // it are exchanged.
    ASSERT_TRUE(recalled);
    EXPECT_EQ(edit.positionPreset()->groupMask(), (std::set<quint32>{1, 2}));
    EXPECT_EQ(edit.positionPreset()->transformation(1).rotation, 10.0);
    EXPECT_EQ(edit.positionPreset()->transformation(2).rotation, 25.0);
    EXPECT_EQ(recalled->groupMask(), (std::set<quint32>{2, 3}));
    EXPECT_EQ(recalled->transformation(2).rotation, 20.0);
    // The offset came back together with the rotation, so the whole placement was exchanged.
    EXPECT_EQ(recalled->transformation(2).offset, QPointF(20, 1));
    PositionPreset::Transformation const zero = recalled->transformation(3);
    EXPECT_EQ(zero.offset, QPointF());
    EXPECT_EQ(zero.anchor, QPointF());
    EXPECT_EQ(zero.rotation, 0.0);

    // Merging what came back restores the placements.
    edit.mergeContents(recalled);
    EXPECT_EQ(*edit.positionPreset(), *position({{1, 10.0}, {2, 20.0}}));

    // Without a part on either side nothing changes.
    Preset empty;
    smart_ptr<PositionPreset> other = position({{1, 1.0}});
    // The preset has no position part, and merging must not create one.
    empty.mergeContents(other);
    EXPECT_EQ(empty.positionPreset(), nullptr);
    EXPECT_EQ(other->transformation(1).rotation, 1.0);
    smart_ptr<PositionPreset> nothing;
    edit.mergeContents(nothing);
    EXPECT_FALSE(nothing);
}

TEST(Preset, CopiesAreDeep)
{
    Preset const original = fullPreset();
    Preset const copy(original);
    expectSameContents(copy, original);
    // The contents matched above; different addresses show that the copy owns its own parts.
    EXPECT_NE(copy.colourPreset(), original.colourPreset());
    EXPECT_NE(copy.videoInputPreset(kSdi2), original.videoInputPreset(kSdi2));

    std::unique_ptr<Preset> const cloned(original.clone());
    expectSameContents(*cloned, original);
    EXPECT_EQ(cloned->getInstanceTag(), 103u);
    EXPECT_EQ(cloned->getObjectId(), Archive::NoId);

    // Assignment keeps parts the source lacks; assigning to itself is harmless.
    Preset target = fullPreset();
    Preset source;
    source.name = QStringLiteral("Other");
    smart_ptr<ColourPreset> sourceColour = colour(5);
    source.swapContents(sourceColour);
    target = source;
    EXPECT_EQ(target.name, QStringLiteral("Other"));
    // The mask is taken over whole, so it now names colour alone, although the position part is
    // still there. After an assignment a part can be present without its kind being set.
    EXPECT_EQ(target.kinds(), Preset::ColourKind);
    EXPECT_EQ(target.colourPreset()->globalColourGains.red, 5);
    EXPECT_NE(target.positionPreset(), nullptr);
    Preset& self = target;
    // An assignment that released its colour part before copying from the source would lose the
    // gain of 5 here.
    target = self;
    EXPECT_EQ(target.colourPreset()->globalColourGains.red, 5);
}

TEST(Preset, CopyingContentsReplacesOnlyDifferingParts)
{
    Preset target = fullPreset();
    Preset source = fullPreset();
    source.name = QStringLiteral("Source");
    source.editMask(Preset::Kind(8), true);
    // These addresses tell later whether copyContents() kept an object or put a new one in its
    // place.
    ColourPreset const* const colourBefore = target.colourPreset();
    PositionPreset const* const positionBefore = target.positionPreset();
    VideoInputPreset const* const sdiBefore = target.videoInputPreset(kSdi2);

    source.colourPreset()->globalColourGains.red = 100; // equal: stays the same object
    source.videoInputPreset(kDvi1)->properties.brightness = 77;
    smart_ptr<VideoInputPreset> hdmi = videoInput(kHdmi1);
    source.swapContents(hdmi);
    smart_ptr<PositionPreset> noPosition;
    // Takes the position part out of the source, which leaves copyContents() nothing to copy for
    // that type.
    source.swapContents(noPosition);
    source.graviskPreset()->setInputProperties(kDvi1, Gravisk::InputProperties());

    // The source now differs in three ways that must come across: DVI 1 has brightness 77 instead
    // of 50, HDMI 1 is new, and the Gravisk part has a second input. Equal parts keep their
    // object, and parts the source lacks stay.
    target.copyContents(source);
    EXPECT_EQ(target.colourPreset(), colourBefore);
    EXPECT_EQ(target.positionPreset(), positionBefore); // the source has none
    EXPECT_EQ(target.videoInputPreset(kSdi2), sdiBefore);
    EXPECT_EQ(target.videoInputPreset(kDvi1)->properties.brightness, 77);
    ASSERT_NE(target.videoInputPreset(kHdmi1), nullptr);
    EXPECT_EQ(target.graviskPreset()->inputProperties().size(), 2u);
    // Only parts are copied. The name and the hand-set bit 8 of the source do not come along.
    EXPECT_EQ(target.name, QStringLiteral("Stage"));
    EXPECT_FALSE(target.kinds().testFlag(Preset::Kind(8)));
}

TEST(EditPreset, CloneForgetsTheActivePreset)
{
    EditPreset edit(fullPreset());
    edit.activePresetId = 7;
    std::unique_ptr<EditPreset> const cloned(edit.clone());
    // The active preset id is not part of what a clone takes over: 7 in the original becomes
    // 0xFFFFFFFF in the clone.
    EXPECT_EQ(cloned->activePresetId, 0xFFFFFFFFu);
    EXPECT_EQ(cloned->getInstanceTag(), 221u);
    // The comparison sees both objects as Preset, so the differing active ids do not matter to it.
    expectSameContents(*cloned, edit);
    EXPECT_NE(cloned->colourPreset(), edit.colourPreset());
    // Through the base class too: the database clones stored objects that way.
    std::unique_ptr<Archive::ObjectBase> const viaBase(static_cast<Archive::ObjectBase const&>(edit).clone());
    // The cast to a reference throws if the clone is not an EditPreset, so this line checks the
    // class as well as the id.
    EXPECT_EQ(dynamic_cast<EditPreset&>(*viaBase).activePresetId, 0xFFFFFFFFu);
    // Building an edit preset from a plain preset also starts without an active one.
    EXPECT_EQ(EditPreset(fullPreset()).activePresetId, 0xFFFFFFFFu);
}

} // namespace

} // namespace PresetTestCases
