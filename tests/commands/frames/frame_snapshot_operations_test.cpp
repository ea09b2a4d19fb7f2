/*
 * Checks the operations that decide whether a video snapshot may be taken and the one that writes
 * the request into the live snapshot state. The decision combines the platform's capability words,
 * the lock of the current input, the room in the frame store and the latency settings. The fixture
 * supplies an edit preset and two input states, and the tests vary one condition after another.
 * Requests are read back from the committed state, as they bypass the undo stack.
 */
#include "frame_store_database.h"

#include <commands/frames/frame_snapshot_operations.h>

#include <halcyte_objects/video/video_input_preset.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/video/video_properties.h>

#include <QRect>

#include <optional>

namespace FrameSnapshotOperationsTestCases {

VideoInputKey const sdi{VideoInputType::Sdi, 1};
VideoInputKey const dvi{VideoInputType::Dvi, 0};
// Belongs to the second capability word. It has the same value as FrameTestPlatform::snapshotsBit,
// which belongs to the first word, so the argument position alone tells the two apart.
constexpr quint64 latencyBit = quint64(1) << 14;

// The edit preset selects the SDI input, whose source rectangle is
// (10, 20) 640 x 360; the processor reports both inputs, neither locked.
class FrameSnapshotOperationsTest : public FrameStoreDatabaseTest
{
protected:
    void SetUp() override
    {
        FrameStoreDatabaseTest::SetUp();
        edit([] {
            Archive::ObjectPtr<Preset> const editPreset = modPreset(0);
            smart_ptr<VideoInputPreset> input(new VideoInputPreset);
            input->properties = VideoInputProperties(sdi);
            input->properties.regionLeft = 10;
            input->properties.regionTop = 20;
            input->properties.regionWidth = 640;
            input->properties.regionHeight = 360;
            editPreset->swapContents(input);
            editPreset->setCurrentInputKey(sdi);
            // The DVI state is added before the SDI one, so the selected input is not the first in
            // the array and has to be found by its key.
            for (VideoInputKey const& key : {dvi, sdi}) {
                auto* state = new VideoInputState;
                state->key = key;
                // Reset on each pass, so that addObject() picks a new id for each state instead of
                // reusing the previous one.
                unsigned int id = 0xFFFFFFFF;
                Archive::addObject(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(state),
                                   Archive::CurrentDatabase);
            }
        });
    }

    // Returns the object opened for modification, so it is called inside edit(). Committed values
    // are read through liveSnapshot() instead.
    static Archive::ObjectPtr<VideoSnapshotState> snapshotState()
    {
        return Archive::ObjectPtr<VideoSnapshotState>(Archive::getMod(Halcyte::videoSnapshotStateTag));
    }

    // Looks through all input states but opens only the matching one for modification. A key
    // without a state changes nothing.
    void lock(VideoInputKey const& key, bool locked)
    {
        edit([&] {
            Archive::TypedModObjectIterator<VideoInputState> it =
                Archive::getModIterator(Halcyte::VIDEO_INPUT_ARRAY_ID, Archive::CurrentDatabase);
            while (it.next()) {
                if (it->key == key)
                    it.getMod()->setLocked(locked);
            }
        });
    }
};

// The store holds one frame, number 3, so a capacity of 1 means full. Number 3 is still allowed
// then because it replaces a stored frame, while number 4 or no number would need a new place.
TEST_F(FrameSnapshotOperationsTest, ASnapshotIsAllowedWhenEveryConditionHolds)
{
    addFrame(3);
    struct Case {
        char const* name;
        unsigned int capacity;
        quint64 flags, flags2;
        bool lowLatency, nonNominal, locked;
        std::optional<unsigned int> number;
        bool allowed;
    };
    quint64 const snapshots = FrameTestPlatform::snapshotsBit;
    // In the rows called tied, latencyBit is set and either latency setting alone forbids the
    // snapshot. Without the bit, both settings may be on and the snapshot is still allowed.
    Case const cases[] = {
        {"room for a new frame", 12, snapshots, 0, false, false, true, std::nullopt, true},
        {"without the capability", 12, 0, 0, false, false, true, std::nullopt, false},
        {"input not locked", 12, snapshots, 0, false, false, false, std::nullopt, false},
        {"full store, new frame", 1, snapshots, 0, false, false, true, std::nullopt, false},
        {"full store, stored number", 1, snapshots, 0, false, false, true, 3, true},
        {"full store, free number", 1, snapshots, 0, false, false, true, 4, false},
        {"low latency, tied", 12, snapshots, latencyBit, true, false, true, std::nullopt, false},
        {"non-nominal canvas, tied", 12, snapshots, latencyBit, false, true, true, std::nullopt, false},
        {"neither, tied", 12, snapshots, latencyBit, false, false, true, std::nullopt, true},
        {"low latency, not tied", 12, snapshots, 0, true, true, true, std::nullopt, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Platform, latency settings and lock are all set anew for each row, so no row depends on
        // the one before.
        installPlatform(c.capacity, c.flags, c.flags2);
        change<VideoProperties>(Halcyte::videoPropertiesTag, [&](VideoProperties& v) {
            v.lowLatencyEnabled = c.lowLatency;
            // The nonNominal column is applied through this setting.
            v.ultraLowLatencyEnabled = c.nonNominal;
        });
        lock(sdi, c.locked);
        EXPECT_EQ(HalcyteOperations::isSnapshotAllowed(c.number), c.allowed);
    }
    // The last row left the input locked and number 3 is stored, so the missing platform is what
    // forbids the snapshot here.
    HalcyteOperations::setPlatformDefinition(nullptr);
    EXPECT_FALSE(HalcyteOperations::isSnapshotAllowed(3));
}

TEST_F(FrameSnapshotOperationsTest, PlatformAndStoreQuestions)
{
    EXPECT_TRUE(HalcyteOperations::doesPlatformSupportSnapshot());
    EXPECT_FALSE(HalcyteOperations::isFrameStoreFull());
    // With a capacity of 1 the empty store still has room; the single addFrame() below fills it.
    // addFrame() writes directly and does not consult the capacity.
    installPlatform(1, 0);
    EXPECT_FALSE(HalcyteOperations::doesPlatformSupportSnapshot());
    EXPECT_FALSE(HalcyteOperations::isFrameStoreFull());
    addFrame(1);
    EXPECT_TRUE(HalcyteOperations::isFrameStoreFull());
    HalcyteOperations::setPlatformDefinition(nullptr);
    EXPECT_FALSE(HalcyteOperations::doesPlatformSupportSnapshot());
    EXPECT_TRUE(HalcyteOperations::isFrameStoreFull()) << "no platform counts as full";
}

TEST_F(FrameSnapshotOperationsTest, OnlyTheCurrentInputsLockCounts)
{
    EXPECT_FALSE(HalcyteOperations::isCurrentInputLocked());
    lock(dvi, true);
    EXPECT_FALSE(HalcyteOperations::isCurrentInputLocked());
    lock(sdi, true);
    EXPECT_TRUE(HalcyteOperations::isCurrentInputLocked());
    // The SDI input remains locked, but the preset now selects an input for which no state was
    // added, and that counts as not locked.
    edit([] { modPreset(0)->setCurrentInputKey({VideoInputType::Hdmi, 0}); });
    EXPECT_FALSE(HalcyteOperations::isCurrentInputLocked()) << "no state for the input";
}

TEST_F(FrameSnapshotOperationsTest, TheRequestAsksForTheSourceRectangleOnceAtATime)
{
    ASSERT_TRUE(HalcyteOperations::captureVideoSnapshotForFrame(SnapshotSource(1), 4));
    auto const requested = liveSnapshot();
    EXPECT_EQ(requested->requestType, VideoSnapshotState::CustomTestPattern);
    // A QRect made from two points includes both corners: 10 + 640 - 1 = 649 and 20 + 360 - 1 =
    // 379.
    EXPECT_EQ(requested->areaA, QRect(QPoint(10, 20), QPoint(649, 379)));
    EXPECT_EQ(requested->areaB, requested->areaA);
    EXPECT_EQ(requested->snapshotSource, SnapshotSource(1));
    EXPECT_EQ(requested->frameIndex, 4);
    EXPECT_EQ(m_stack.count(), 0) << "a request is no undo step";

    EXPECT_FALSE(HalcyteOperations::captureVideoSnapshotForFrame(SnapshotSource(2), std::nullopt));
    // The same object address shows that the refused call did not even replace the state, let
    // alone change a field.
    EXPECT_EQ(liveSnapshot().get(), requested.get()) << "the pending request stays";

    edit([] { snapshotState()->reset(); });
    EXPECT_TRUE(HalcyteOperations::captureVideoSnapshotForFrame(SnapshotSource(2), std::nullopt));
    EXPECT_FALSE(liveSnapshot()->frameIndex);

    // Without a source rectangle for the current input nothing is asked.
    edit([] {
        // Clears the request accepted just above; otherwise the next call would be refused for
        // being second and not for the missing rectangle.
        snapshotState()->reset();
        modPreset(0)->setCurrentInputKey(dvi);
    });
    EXPECT_FALSE(HalcyteOperations::captureVideoSnapshotForFrame(SnapshotSource(1), 1));
    EXPECT_FALSE(liveSnapshot()->isRequestPending());
    // The input with a rectangle is selected again, so that only the number can cause the refusal.
    // 0x80000000 is 2147483648, one more than a signed 32-bit integer can hold.
    edit([] { modPreset(0)->setCurrentInputKey(sdi); });
    EXPECT_FALSE(HalcyteOperations::captureVideoSnapshotForFrame(SnapshotSource(1), 0x80000000u))
        << "beyond the state's range";
    EXPECT_FALSE(liveSnapshot()->isRequestPending());
}

} // namespace FrameSnapshotOperationsTestCases
