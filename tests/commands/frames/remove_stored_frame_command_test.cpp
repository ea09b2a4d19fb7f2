/*
 * Removes stored frames through the undo stack and checks what happens to the settings that refer
 * to them. A removal clears the test pattern, fallback frame or freeze button setting that uses
 * the frame, and one undo brings back both frame and settings. Two Confirmation objects stand in
 * for the user's answers and count how often each question is put. A refused removal must leave
 * the database and the stack as they were.
 */
#include "frame_store_database.h"

#include <commands/frames/remove_stored_frame_command.h>
#include <commands/frames/video_settings_operations.h>

#include <QString>

#include <functional>
#include <memory>

namespace RemoveStoredFrameCommandTestCases {

// Answers with `answer` and counts the questions.
struct Confirmation
{
    bool answer = true;
    int asked = 0;

    // The returned function refers to this object, which therefore has to outlive the command
    // holding it. Assigning a fresh Confirmation to the object resets answer and count without
    // breaking the link.
    std::function<bool()> callback()
    {
        return [this] {
            ++asked;
            return answer;
        };
    }
};

class RemoveStoredFrameCommandTest : public FrameStoreDatabaseTest
{
protected:
    // The plain frame has number 1 and the one to be removed has number 2, with the unsigned
    // origin 7u.
    void SetUp() override
    {
        FrameStoreDatabaseTest::SetUp();
        other = addFrame(1);
        frameId = addFrame(2, 7u);
    }

    // The two callbacks have the same type, so the compiler would not notice a swap: the fallback
    // question comes first, the freeze question second.
    bool remove(unsigned int id)
    {
        return run(std::make_unique<RemoveStoredFrameCommand>(id, fallbackAnswer.callback(), freezeAnswer.callback()));
    }

    unsigned int other = 0;
    unsigned int frameId = 0;
    Confirmation fallbackAnswer;
    Confirmation freezeAnswer;
};

TEST_F(RemoveStoredFrameCommandTest, RemovesTheFrameAndUndoPutsTheSameObjectsBack)
{
    auto const before = storedFrames();
    // Covers the arrays with the settings objects, to show that removing an unused frame and
    // undoing it leaves them as they were.
    auto const objects = snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::MISC_STATE_ARRAY_ID});
    // Kept only to compare addresses. After the undo the same address must come back, so the
    // original object is restored and not a copy.
    FrameImageMetadata const* const object = metadata(frameId).get();
    ASSERT_TRUE(remove(frameId));
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Remove Frame From Frame Store"));
    EXPECT_EQ(storedFrames(), (std::map<double, unsigned int>{{1, other}}));
    EXPECT_EQ(fallbackAnswer.asked + freezeAnswer.asked, 0) << "the frame is in no setting";

    m_stack.undo();
    EXPECT_EQ(storedFrames(), before);
    EXPECT_EQ(metadata(frameId).get(), object);
    EXPECT_EQ(metadata(frameId)->origin, FrameImageMetadata::Origin(7u));
    EXPECT_EQ(snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::MISC_STATE_ARRAY_ID}), objects);
    m_stack.redo();
    EXPECT_EQ(storedFrames().size(), 1u);
}

TEST_F(RemoveStoredFrameCommandTest, TheSettingsShowingTheFrameLetGoOfIt)
{
    using State = VideoSettingsOperations::State;
    // setUp writes the settings into the three stored objects. expected then applies to a copy of
    // the resulting State just what the removal should change, so that every other field is
    // checked to stay.
    struct Case {
        char const* name;
        std::function<void(VideoModeState&, FallbackFrame&, ProjectProperties&)> setUp;
        std::function<void(State&)> expected; // from the state before
        int fallbackQuestions, freezeQuestions;
    };
    unsigned int const id = frameId;
    // Only the fallback frame and the freeze button lead to a question, one each; a frame used as
    // the test pattern is dropped unasked. Its place is taken by pattern 22, switched off. The
    // last row points all three settings at the other frame and expects no change.
    Case const cases[] = {
        {"the test pattern",
         [id](VideoModeState& m, FallbackFrame&, ProjectProperties&) {
             m.testPatternEnabled = true;
             // The index names the frame id alternative explicitly; index 0 would hold a built-in
             // pattern type.
             m.testPatternOrFrame = TestPatternTypeOrFrame(std::in_place_index<1>, id);
         },
         [](State& s) {
             s.testPatternEnabled = false;
             s.testPatternOrFrame = TestPatternType(22);
         },
         0, 0},
        {"the fallback frame",
         [id](VideoModeState& m, FallbackFrame& f, ProjectProperties&) {
             f.enabled = true;
             f.frame = id;
             // This flag of the video mode appears in State as fallbackFrameActive, whereas
             // f.enabled appears as fallbackFrameEnabled.
             m.fallbackFrameEnabled = true;
         },
         [](State& s) {
             s.fallbackFrameEnabled = false;
             s.fallbackFrameId = State::noFrame;
             s.fallbackFrameActive = false;
         },
         1, 0},
        {"the freeze button's frame",
         [id](VideoModeState&, FallbackFrame&, ProjectProperties& p) { p.freezeButtonFrame = id; },
         [](State& s) { s.freezeButtonFrame.reset(); }, 0, 1},
        {"another frame everywhere",
         [this](VideoModeState& m, FallbackFrame& f, ProjectProperties& p) {
             m.testPatternOrFrame = TestPatternTypeOrFrame(std::in_place_index<1>, other);
             f.frame = other;
             p.freezeButtonFrame = other;
         },
         [](State&) {}, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        edit([&] {
            c.setUp(*Archive::ObjectPtr<VideoModeState>(Archive::getMod(Halcyte::videoModeStateTag)),
                    *Archive::ObjectPtr<FallbackFrame>(Archive::getMod(Halcyte::fallbackFrameTag)),
                    *Archive::ObjectPtr<ProjectProperties>(Archive::getMod(Halcyte::projectPropertiesTag)));
        });
        // Taken after setUp, so the undo is measured against the settings of this case and not
        // against the defaults.
        auto const before = snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::MISC_STATE_ARRAY_ID});
        State const former = *VideoSettingsOperations::getCurrentState();
        State expected = former;
        c.expected(expected);
        // Sets the counts back to zero and the answers back to yes, as both objects are shared by
        // all cases.
        fallbackAnswer = {};
        freezeAnswer = {};

        ASSERT_TRUE(remove(frameId));
        EXPECT_TRUE(*VideoSettingsOperations::getCurrentState() == expected);
        EXPECT_EQ(fallbackAnswer.asked, c.fallbackQuestions);
        EXPECT_EQ(freezeAnswer.asked, c.freezeQuestions);
        // Also puts the frame back for the next case, which removes the same id again.
        m_stack.undo();
        EXPECT_TRUE(*VideoSettingsOperations::getCurrentState() == former);
        EXPECT_EQ(snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::MISC_STATE_ARRAY_ID}), before);
        // Dropped before the settings are reset below, because the remaining redo entry was made
        // for the settings of this case.
        m_stack.clear();
        edit([&] {
            *Archive::ObjectPtr<VideoModeState>(Archive::getMod(Halcyte::videoModeStateTag)) = VideoModeState();
            *Archive::ObjectPtr<FallbackFrame>(Archive::getMod(Halcyte::fallbackFrameTag)) = FallbackFrame();
            // Only this one field is reset, so the other project properties stay as they are.
            Archive::ObjectPtr<ProjectProperties>(Archive::getMod(Halcyte::projectPropertiesTag))
                ->freezeButtonFrame.reset();
        });
    }
}

TEST_F(RemoveStoredFrameCommandTest, UndoBringsTheTestPatternBackWhereTheModeAllows)
{
    // The fallback frame was showing; meanwhile a freeze keeps it away, so
    // the undo restores it enabled but not showing.
    change<FallbackFrame>(Halcyte::fallbackFrameTag, [&](FallbackFrame& f) {
        f.enabled = true;
        f.frame = frameId;
    });
    change<VideoModeState>(Halcyte::videoModeStateTag, [](VideoModeState& m) { m.fallbackFrameEnabled = true; });
    ASSERT_TRUE(remove(frameId));
    // Set between the removal and its undo, outside the stack, so the undo meets a mode that
    // differs from the one the command left behind.
    change<VideoModeState>(Halcyte::videoModeStateTag, [](VideoModeState& m) { m.freezeEnabled = true; });
    m_stack.undo();
    EXPECT_TRUE(fallback()->enabled);
    EXPECT_EQ(fallback()->frame, frameId);
    EXPECT_FALSE(mode()->fallbackFrameEnabled);
    // The freeze holds back only the display; the frame itself returns under its number 2.
    EXPECT_EQ(storedFrames().count(2), 1u);
}

TEST_F(RemoveStoredFrameCommandTest, ADeclinedConfirmationOrAFrameWithoutDataPushesNothing)
{
    // Each frame gets one use, frameId as the fallback and other for the freeze button, so each
    // attempt below raises a single question. Naming the frame as the fallback is enough for that;
    // the test does not enable it.
    change<FallbackFrame>(Halcyte::fallbackFrameTag, [&](FallbackFrame& f) { f.frame = frameId; });
    change<ProjectProperties>(Halcyte::projectPropertiesTag, [&](ProjectProperties& p) { p.freezeButtonFrame = other; });
    auto const settings = snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::MISC_STATE_ARRAY_ID});
    auto const frames = storedFrames();

    fallbackAnswer.answer = false;
    EXPECT_FALSE(remove(frameId));
    EXPECT_EQ(fallbackAnswer.asked, 1);

    freezeAnswer.answer = false;
    EXPECT_FALSE(remove(other));
    EXPECT_EQ(freezeAnswer.asked, 1);
    EXPECT_EQ(storedFrames(), frames);

    // Nobody is asked about a frame that has no image data.
    edit([&] {
        // Only the image data goes; the metadata and the directory entry remain.
        Archive::removeObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID,
                              Archive::get(Halcyte::FRAME_STORE_DATA_ARRAY_ID, frameId, 0), 0);
    });
    // Taken anew after the data was removed. storedFrames() no longer fits here, as it expects
    // data for every listed frame.
    auto const withoutData = snapshot({Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Halcyte::FRAME_STORE_DATA_ARRAY_ID});
    // The answer is yes again, so the refusals that follow cannot come from a declined question.
    fallbackAnswer = {};
    EXPECT_FALSE(remove(frameId));
    EXPECT_FALSE(remove(99));
    EXPECT_EQ(fallbackAnswer.asked, 0);

    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(snapshot({Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Halcyte::FRAME_STORE_DATA_ARRAY_ID}), withoutData);
    EXPECT_EQ(snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::MISC_STATE_ARRAY_ID}), settings);
}

} // namespace RemoveStoredFrameCommandTestCases
