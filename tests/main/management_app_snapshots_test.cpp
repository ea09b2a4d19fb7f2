/*
 * Puts video snapshots into the archive as if the processor had answered, and checks what becomes
 * of them: a stored frame, a canvas background or nothing. A test sets the snapshot state with
 * arrive() and calls a consumer, then reads the undo stack, the stored frames and the live
 * snapshot, which a consumer clears once it has dealt with it. The last two tests build the frame
 * directly and look at its number and at how often its image is checked.
 */
#include "recording_management_app.h"

#include "frames/frame_store_database.h"

#include <cancelling_window_work.h>
#include <stand_in_reader.h>

#include <main/video_snapshot_frame.h>
#include <main/video_snapshot_uses.h>

#include <appengine/action_manager.h>
#include <commands/frames/capture_frame_command.h>
#include <commands/frames/remove_stored_frame_command.h>
#include <commands/canvas/set_canvas_background_command.h>
#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/gravisk/gravisk_input_properties.h>
#include <halcyte_objects/preset/preset.h>
#include <halcyte_objects/usage/video_input_usage_tracker.h>
#include <halcyte_objects/video/video_input_state.h>

#include <QString>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace ManagementAppSnapshotsTestCases {

// The frame store on a platform of 12 frames, the current input's state
// with DCI-P3 targets, and the application's runner behind an undo stack.
class ManagementAppSnapshotsTest : public FrameStoreDatabaseTest
{
protected:
    void SetUp() override
    {
        m_app = std::make_unique<RecordingManagementApp>();
        ManagementApp::setInstance(m_app.get());
        ASSERT_NO_FATAL_FAILURE(FrameStoreDatabaseTest::SetUp());
        stack = m_app->giveUndoStack().mainStack();
        // Set before the edit below copies it into the input's properties. A captured frame's
        // colour space is later compared with this same object.
        inputTargets.setTargetsType(Gravisk::RgbDciP3);
        VideoInputKey const key{VideoInputType::Dvi, 1};
        edit([&] {
            auto* state = new VideoInputState;
            state->key = key;
            Gravisk::InputProperties properties;
            properties.targets = inputTargets;
            state->setGraviskProperties(properties);
            // addObject() has to fill this in, since the id is used right after to fetch the
            // stored state for the usage tracker. The state must therefore be stored before the
            // tracker is told of it.
            unsigned int id = 0xFFFFFFFF;
            Archive::addObject(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(state),
                               Archive::CurrentDatabase);
            Archive::ObjectPtr<VideoInputUsageTracker>(Archive::getMod(Halcyte::videoInputUsageTag))
                ->addVideoInput(*Archive::ConstObjectPtr<VideoInputState>(
                    Archive::getFromContext(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::CurrentDatabase)));
            // The preset names its input by the key given to the state above; another key would
            // point to an input that has no state here.
            Archive::ObjectPtr<Preset>(Archive::getMod(Halcyte::editPresetTag))->setCurrentInputKey(key);
        });
    }

    void TearDown() override
    {
        // The commands are dropped first, while the archive they edit and the application still
        // exist.
        stack->clear();
        ActionManager::cleanup();
        FrameStoreDatabaseTest::TearDown();
        ManagementApp::setInstance(nullptr);
        m_app.reset();
    }

    // The processor's answer to a request of the kind.
    void arrive(quint8 kind, VideoSnapshotState::SnapshotFormat format, std::optional<qint32> frame,
                quint32 count = 7, bool withImage = true)
    {
        // Requested and delivered kind are set alike, so the state reads as a finished request.
        // Without a frame the choice of number is left to the consumer, and withImage = false
        // delivers a null image. The count later names the frame: 7 gives Capture 7.
        change<VideoSnapshotState>(Halcyte::videoSnapshotStateTag, [&](VideoSnapshotState& state) {
            // This format has no alpha channel, which is why the stored metadata reports none; the
            // 6 by 4 pixels come back there as the size.
            QImage image(6, 4, QImage::Format_RGB32);
            image.fill(Qt::darkMagenta);
            state.requestType = kind;
            state.snapshotType = kind;
            state.image = withImage ? image : QImage();
            state.format = format;
            state.frameIndex = frame;
            state.snapshotCount = count;
        });
    }

    // Index 0 is the oldest command. An index outside the stack gives a null command and so false.
    template <class Command>
    bool stepIs(int index) const
    {
        return dynamic_cast<Command const*>(stack->command(index)) != nullptr;
    }

    TemporaryHome m_home;
    std::unique_ptr<RecordingManagementApp> m_app;
    QUndoStack* stack = nullptr;
    Gravisk::Targets inputTargets;
};

// A capture for an occupied number replaces that frame in two undo steps;
// the new frame is named by the capture counter, carries the requested
// format and the input's colour targets, and counts the capture.
TEST_F(ManagementAppSnapshotsTest, ASnapshotForAnOccupiedNumberReplacesItInTwoSteps)
{
    unsigned int const old = addFrame(5);
    arrive(VideoSnapshotState::CustomTestPattern, VideoSnapshotState::Jpeg, 5);
    VideoSnapshotUses::storeInFrameStore(*m_app);

    ASSERT_EQ(stack->count(), 2);
    EXPECT_TRUE(stepIs<RemoveStoredFrameCommand>(0));
    EXPECT_TRUE(stepIs<CaptureFrameCommand>(1));
    std::map<double, unsigned int> const frames = storedFrames();
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames.count(5.0), 1u);
    Archive::ConstObjectPtr<FrameImageMetadata> const made = metadata(frames.at(5.0));
    EXPECT_EQ(made->frameName(), QStringLiteral("Capture 7"));
    EXPECT_EQ(made->format, QByteArray("jpeg"));
    EXPECT_EQ(made->size, QSize(6, 4));
    EXPECT_FALSE(made->hasAlpha);
    EXPECT_FALSE(made->enableAlpha);
    EXPECT_TRUE(made->atLeast10Bit);
    EXPECT_TRUE(made->useNativeColourSpace);
    EXPECT_EQ(made->hdrFormat, HdrFormat::Sdr);
    EXPECT_EQ(made->pqMaxCll, 1000);
    EXPECT_TRUE(made->nativeColourSpace == inputTargets);
    // A stored snapshot is used up: request and image are cleared, and the counter goes from 7 to
    // 8, so the next capture gets another name.
    EXPECT_FALSE(liveSnapshot()->isRequestPending());
    EXPECT_TRUE(liveSnapshot()->image.isNull());
    EXPECT_EQ(liveSnapshot()->snapshotCount, 8u);

    // The first undo takes back the capture and leaves number 5 empty. The second brings the
    // removed frame back under its old id, not as a new object.
    stack->undo();
    EXPECT_TRUE(storedFrames().empty());
    stack->undo();
    EXPECT_EQ(storedFrames(), (std::map<double, unsigned int>{{5.0, old}}));
}

TEST_F(ManagementAppSnapshotsTest, ASnapshotWithoutANumberTakesTheLowestFreeOneAndRemovesNothing)
{
    // With number 1 taken the capture goes to 2. Its name comes from the counter, 3, and so need
    // not match the number.
    addFrame(1);
    arrive(VideoSnapshotState::CustomTestPattern, VideoSnapshotState::Tiff, std::nullopt, 3);
    VideoSnapshotUses::storeInFrameStore(*m_app);
    ASSERT_EQ(stack->count(), 1);
    std::map<double, unsigned int> const frames = storedFrames();
    ASSERT_EQ(frames.count(2.0), 1u);
    EXPECT_EQ(metadata(frames.at(2.0))->frameName(), QStringLiteral("Capture 3"));
    EXPECT_EQ(metadata(frames.at(2.0))->format, QByteArray("tiff"));
}

// A full store refuses the capture: nothing stored, the snapshot cleared
// without counting; snapshots of another kind or without an image are left.
TEST_F(ManagementAppSnapshotsTest, RefusedAndForeignSnapshots)
{
    // With room for no frames at all, the requested number 2 is refused even though no frame holds
    // it.
    installPlatform(0);
    arrive(VideoSnapshotState::CustomTestPattern, VideoSnapshotState::Jpeg, 2);
    VideoSnapshotUses::storeInFrameStore(*m_app);
    EXPECT_EQ(stack->count(), 0);
    EXPECT_TRUE(storedFrames().empty());
    EXPECT_EQ(liveSnapshot()->snapshotType, VideoSnapshotState::NoRequest);
    EXPECT_TRUE(liveSnapshot()->image.isNull());
    EXPECT_EQ(liveSnapshot()->snapshotCount, 7u);

    // There is room again, so the rows below are passed over for their kind or their lack of an
    // image, not for want of space.
    installPlatform(12);
    struct Case {
        char const* name;
        quint8 kind;
        bool image;
    } const cases[] = {{"eye dropper", VideoSnapshotState::EyeDropper, true},
                       {"canvas background", VideoSnapshotState::CanvasBackground, true},
                       {"no image", VideoSnapshotState::CustomTestPattern, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        arrive(c.kind, VideoSnapshotState::Jpeg, std::nullopt, 4, c.image);
        VideoSnapshotUses::storeInFrameStore(*m_app);
        EXPECT_EQ(stack->count(), 0);
        EXPECT_EQ(liveSnapshot()->snapshotType, c.kind) << "left for its own consumer";
        EXPECT_EQ(liveSnapshot()->snapshotCount, 4u);
    }
}

TEST_F(ManagementAppSnapshotsTest, TheCanvasBackgroundTaskRunsItsCommandOrClearsTheSnapshot)
{
    edit([] { put(Halcyte::canvasBackgroundTag, new ArchiveImageData); });
    // A snapshot without an image cannot become a background, so it is cleared with no command
    // built and the counter left at 4. storeInFrameStore() differs here: it leaves an imageless
    // snapshot of its own kind in place.
    arrive(VideoSnapshotState::CanvasBackground, VideoSnapshotState::Jpeg, std::nullopt, 4, false);
    VideoSnapshotUses::useAsCanvasBackground(*m_app);
    EXPECT_EQ(stack->count(), 0);
    EXPECT_EQ(liveSnapshot()->snapshotType, VideoSnapshotState::NoRequest);
    EXPECT_EQ(liveSnapshot()->snapshotCount, 4u);

    arrive(VideoSnapshotState::CanvasBackground, VideoSnapshotState::Jpeg, std::nullopt, 4, true);
    VideoSnapshotUses::useAsCanvasBackground(*m_app);
    ASSERT_EQ(stack->count(), 1);
    EXPECT_TRUE(stepIs<SetCanvasBackgroundCommand>(0));
}

TEST_F(ManagementAppSnapshotsTest, TheFrameNumberIsTruncatedToAWholeNumber)
{
    arrive(VideoSnapshotState::CustomTestPattern, VideoSnapshotState::Jpeg, std::nullopt);
    // The fraction is cut off, not rounded, so 7.9 gives 7. A value beyond 32 bits wraps:
    // 4294967296 + 3 gives 3. Zero is a number in its own right, while no number given stays
    // empty.
    struct Case {
        std::optional<double> given;
        std::optional<unsigned int> number;
    } const cases[] = {{std::nullopt, std::nullopt}, {7.9, 7u}, {0.0, 0u}, {4294967296.0 + 3.0, 3u}};
    for (Case const& c : cases) {
        FrameImage const frame = HalcyteOperations::createVideoSnapshotFrame(c.given);
        ASSERT_TRUE(frame.metadata);
        EXPECT_EQ(frame.number, c.number);
        EXPECT_TRUE(frame.checkImage());
    }
}

// The snapshot's frame is checked on a worker while the window's thread
// runs its events (a timer there fires while a reader that answers nothing
// holds the check), and the frame keeps the outcome: the store, checking it
// again on the window's thread, reads nothing, whichever reader would
// answer then.
TEST_F(ManagementAppSnapshotsTest, TheSnapshotsFrameIsCheckedOffTheWindowsThreadAndOnlyOnce)
{
    arrive(VideoSnapshotState::CustomTestPattern, VideoSnapshotState::Jpeg, std::nullopt);
    {
        CancellingWindowWork work;
        FrameImage refused;
        {
            StandInReader const standIn("silent_images", 1000);
            refused = HalcyteOperations::createVideoSnapshotFrame(std::nullopt);
        }
        EXPECT_EQ(work.runs, 1);
        EXPECT_EQ(work.firedWhileWorking, 1);
        QString reason;
        EXPECT_FALSE(refused.checkImage(&reason));
        EXPECT_FALSE(reason.isEmpty());
    }
    // The same the other way round: this frame is made before the silent reader is installed. A
    // fresh read would now get no answer, so the success has to be the kept one.
    FrameImage const whole = HalcyteOperations::createVideoSnapshotFrame(std::nullopt);
    StandInReader const standIn("silent_images", 1000);
    EXPECT_TRUE(whole.checkImage());
}

} // namespace ManagementAppSnapshotsTestCases
