/*
 * Runs the commands that add images to the frame store against a test database with an undo stack.
 * Each test builds frames, hands them to a command through run(), and compares what storedFrames()
 * finds with the numbers and ids the command reports. An accepted command is then owned by the
 * stack, while a refused one can be handed back through run()'s second argument so that its error
 * message can be read. Some refusals are silent and others, for image data that does not decode,
 * carry a reason. The capture command also consumes the live snapshot, on its first run only.
 */
#include "frame_store_database.h"

#include <commands/frames/capture_frame_command.h>
#include <commands/frames/store_frames_command.h>

#include <crafted_gif.h>
#include <crafted_icon.h>
#include <crafted_png.h>

#include <QString>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace StoreFramesCommandTestCases {

using StoreFramesCommandTest = FrameStoreDatabaseTest;

// Elements of a braced initializer list are const and could only be copied, so the fold pushes
// each forwarded argument instead. Temporaries are moved in, and the vector keeps the argument
// order.
template <typename... Frames>
std::vector<FrameImage> frames(Frames&&... list)
{
    std::vector<FrameImage> result;
    (result.push_back(std::forward<Frames>(list)), ...);
    return result;
}

TEST_F(StoreFramesCommandTest, FramesTakeTheirNumberOrTheLowestFreeOne)
{
    // An empty entry in requested leaves the choice of number to the command. The entries of
    // numbers follow the order of the list, not ascending order.
    struct Case {
        char const* name;
        std::vector<double> stored;
        std::vector<std::optional<unsigned int>> requested;
        std::vector<double> numbers;
    };
    // With 1 and 3 stored, the first unnumbered frame takes 2, the lowest free number. The second
    // then finds 1 to 3 taken and gets 4.
    Case const cases[] = {
        {"two into an empty store", {}, {std::nullopt, std::nullopt}, {1, 2}},
        {"into the gap, then past the end", {1, 3}, {std::nullopt, std::nullopt}, {2, 4}},
        {"a requested number", {1}, {7}, {7}},
        {"the highest number", {}, {50}, {50}},
        // The first frame must not take the number the second asks for.
        {"beside a requested number", {}, {std::nullopt, 1}, {2, 1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Maps frame number to object id. It starts with the frames stored beforehand, so the
        // final comparison also fails if the command renumbers or replaces one of those.
        std::map<double, unsigned int> expected;
        for (double number : c.stored)
            expected[number] = addFrame(number);
        std::vector<FrameImage> list;
        for (std::size_t i = 0; i < c.requested.size(); ++i)
            list.push_back(frame(QStringLiteral("F%1").arg(i), c.requested[i]));
        auto command = std::make_unique<StoreFramesCommand>(std::move(list));
        // The stack owns the command after a successful run, so this pointer stays usable until
        // m_stack.clear() below and must not be read after it.
        StoreFramesCommand const* const store = command.get();
        EXPECT_EQ(command->text(), QStringLiteral("Add frames to Frame Store"));
        ASSERT_TRUE(run(std::move(command)));

        EXPECT_EQ(store->frameNumbers(), c.numbers);
        // This has to stop the test on a mismatch, because the loop below uses one index for both
        // vectors.
        ASSERT_EQ(store->frameIds().size(), c.numbers.size());
        for (std::size_t i = 0; i < c.numbers.size(); ++i) {
            expected[c.numbers[i]] = store->frameIds()[i];
            EXPECT_EQ(metadata(store->frameIds()[i])->frameName(), QStringLiteral("F%1").arg(i));
        }
        EXPECT_EQ(storedFrames(), expected);

        // Undo takes out the frames the command added. Those from addFrame() never went on the
        // stack, so they are removed by hand afterwards to give the next case an empty store.
        m_stack.undo();
        m_stack.clear();
        edit([] {
            Archive::ObjectPtr<FrameStoreDirectory> const directory(Archive::getMod(Halcyte::frameStoreDirectoryTag));
            // The loop asks for begin() afresh on each pass because take() changes the directory
            // being walked. The id is read before the entry is taken, as it is still needed to
            // find the image object in its array.
            while (directory->begin() != directory->end()) {
                unsigned int const id = directory->begin().id();
                directory->take(directory->begin().number());
                Archive::removeObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID,
                                      Archive::get(Halcyte::FRAME_STORE_DATA_ARRAY_ID, id, 0), 0);
            }
        });
    }
}

TEST_F(StoreFramesCommandTest, RefusalsLeaveNoStepAndNoMessage)
{
    // This one frame makes number 1 a taken number, fills a store of capacity 1, and leaves a
    // capacity of 2 with room for a single frame.
    addFrame(1);
    // A capacity of 0 means that no platform definition is installed at all. The frames come from
    // a function because the command takes over the vector it is given.
    struct Case {
        char const* name;
        std::function<std::vector<FrameImage>()> frames;
        unsigned int capacity;
    };
    Case const cases[] = {
        {"number 0", [] { return frames(frame("a", 0)); }, 12},
        {"number 51", [] { return frames(frame("a", 51)); }, 12},
        {"a taken number", [] { return frames(frame("a", 1)); }, 12},
        {"one number twice", [] { return frames(frame("a", 5), frame("b", 5)); }, 12},
        {"empty image data", [] { return frames(frame("a", std::nullopt, QByteArray())); }, 12},
        {"no frames", [] { return std::vector<FrameImage>(); }, 12},
        {"a full store", [] { return frames(frame("a")); }, 1},
        {"more than the room left", [] { return frames(frame("a"), frame("b")); }, 2},
        {"no platform", [] { return frames(frame("a")); }, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.capacity)
            installPlatform(c.capacity);
        else
            HalcyteOperations::setPlatformDefinition(nullptr);
        std::unique_ptr<StoreFramesCommand> refused;
        EXPECT_FALSE(run(std::make_unique<StoreFramesCommand>(c.frames()), &refused));
        ASSERT_TRUE(refused);
        // These refusals set no error message, unlike those for undecodable image data in the next
        // test.
        EXPECT_FALSE(refused->errorMessage());
        EXPECT_EQ(m_stack.count(), 0);
        EXPECT_EQ(storedFrames().size(), 1u);
    }
    // The last case removed the platform, so one is installed again. One frame is stored, so
    // capacity 2 has room for exactly one more, and number 50 is accepted because the capacity
    // limits how many frames there are, not how high their numbers go.
    installPlatform(2);
    EXPECT_TRUE(run(std::make_unique<StoreFramesCommand>(frames(frame("a", 50)))));
}

TEST_F(StoreFramesCommandTest, ImageDataThatDoesNotDecodeIsRefusedWithItsReason)
{
    QByteArray const png = pngBytes(16, 16);
    // A bitmap header that claims 16000 x 16000 pixels: file header, then
    // the information header, each value little-endian.
    QByteArray huge("BM", 2);
    // The value is written low byte first over the given number of bytes: 16000 is 0x3E80, so in
    // four bytes it becomes 80 3E 00 00.
    struct Field {
        quint32 value;
        int bytes;
    };
    Field const header[] = {{54 + 16, 4}, {0, 4}, {54, 4}, {40, 4}, {16000, 4}, {16000, 4}, {1, 2},
                            {24, 2}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}};
    for (Field const& field : header) {
        for (int i = 0; i < field.bytes; ++i)
            huge.append(char((field.value >> (8 * i)) & 0xFF));
    }
    // The signature and fields come to 54 bytes, and these 16 bring the array to the 70 that the
    // size field states. The claimed pixels would need 16000 x 16000 x 3 bytes, or 768 million.
    huge.append(16, '\0');

    // The reason is a fragment that the error message must contain, not the whole message.
    struct Case {
        char const* name;
        std::function<FrameImage()> make;
        char const* reason;
    };
    Case const cases[] = {
        {"garbage", [] { return frame("Garbage", std::nullopt, QByteArray(300, 'x')); }, "not an image"},
        {"a truncated file", [&] { return frame("Truncated", std::nullopt, png.left(png.size() / 2)); }, "damaged"},
        {"a truncated zlib stream",
         [] {
             FrameImage f = frame("Cut");
             // A zlib stream ends with a four-byte checksum, so this cuts off the checksum and
             // leaves the deflated data before it whole.
             f.data->compressedData.chop(4);
             return f;
         },
         "compressed image data is damaged"},
        {"a wrong recorded size",
         [] {
             FrameImage f = frame("Sized");
             // The stream itself is intact here, but it inflates to one byte less than the
             // recorded size.
             f.data->uncompressedSize += 1;
             return f;
         },
         "compressed image data is damaged"},
        {"an oversized image", [&] { return frame("Huge", std::nullopt, huge); }, "too large"},
        // Its first frame is small; the logical screen the decoder
        // allocates is not.
        {"a GIF whose screen is oversized", [] { return frame("Screen", std::nullopt, oversizedScreenGif()); },
         "too large"},
        {"a GIF declaring no area", [] { return frame("Empty", std::nullopt, emptyAreaGif()); },
         "does not declare its size"},
        // Its directory entry says 256 x 256; the PNG inside, decoded at
        // its own size, does not.
        {"an icon whose embedded PNG is oversized",
         [] { return frame("Icon", std::nullopt, craftedIcon({craftedPngWithEmptyData(23160, 23160)})); },
         "23160 x 23160 pixels is too large"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FrameImage> list;
        // A good frame goes first to show that the list is accepted or refused as a whole: the
        // store must still be empty at the end, without this frame either.
        list.push_back(frame("Fine"));
        list.push_back(c.make());
        // The name is copied out now because the list is moved into the command below.
        QString const name = list.back().metadata->frameName();
        std::unique_ptr<StoreFramesCommand> refused;
        EXPECT_FALSE(run(std::make_unique<StoreFramesCommand>(std::move(list)), &refused));
        ASSERT_TRUE(refused && refused->errorMessage());
        EXPECT_TRUE(refused->errorMessage()->contains(name)) << refused->errorMessage()->toStdString();
        EXPECT_TRUE(refused->errorMessage()->contains(QLatin1String(c.reason)))
            << refused->errorMessage()->toStdString();
        EXPECT_TRUE(storedFrames().empty());
    }
}

TEST_F(StoreFramesCommandTest, RedoPutsTheSameObjectsBackUnderTheirIdsAndNumbers)
{
    // With 2 taken, the unnumbered frame gets 1, which gives the numbers 1 and 9 checked at the
    // end.
    addFrame(2);
    auto command = std::make_unique<StoreFramesCommand>(frames(frame("a"), frame("b", 9)));
    StoreFramesCommand const* const store = command.get();
    ASSERT_TRUE(run(std::move(command)));
    std::map<double, unsigned int> const after = storedFrames();
    ASSERT_EQ(after.size(), 3u);
    // Addresses are kept so that redo can be shown to restore the very same objects, not equal
    // copies under the same ids.
    std::vector<FrameImageMetadata const*> objects;
    for (unsigned int id : store->frameIds())
        objects.push_back(metadata(id).get());

    m_stack.undo();
    EXPECT_EQ(storedFrames().size(), 1u);
    EXPECT_FALSE(metadata(store->frameIds()[0]));
    m_stack.redo();
    EXPECT_EQ(storedFrames(), after);
    for (std::size_t i = 0; i < objects.size(); ++i)
        EXPECT_EQ(metadata(store->frameIds()[i]).get(), objects[i]);
    EXPECT_EQ(store->frameNumbers(), (std::vector<double>{1, 9}));
}

TEST_F(StoreFramesCommandTest, ACaptureClearsAndCountsTheSnapshotOnItsFirstRunOnly)
{
    // Leaves the snapshot state with both a pending request and an image, the two things a first
    // run has to clear.
    auto const request = [this](int frameNumber) {
        change<VideoSnapshotState>(Halcyte::videoSnapshotStateTag, [&](VideoSnapshotState& s) {
            s.requestCustomTestPattern(QRect(0, 0, 8, 8), SnapshotSource(1), frameNumber);
            s.setSnapshot(QImage(8, 8, QImage::Format_RGB32), VideoSnapshotState::Tiff);
        });
    };
    request(3);
    quint32 const count = liveSnapshot()->snapshotCount;

    auto command = std::make_unique<CaptureFrameCommand>(frame("Capture", 3));
    EXPECT_EQ(command->text(), QStringLiteral("Add frames to Frame Store"));
    ASSERT_TRUE(run(std::move(command)));
    EXPECT_EQ(storedFrames().count(3), 1u);
    EXPECT_FALSE(liveSnapshot()->isRequestPending());
    EXPECT_TRUE(liveSnapshot()->image.isNull());
    EXPECT_EQ(liveSnapshot()->snapshotCount, count + 1);

    request(4);
    // The new request gives undo and redo something to disturb. The address is compared
    // afterwards, so putting another state object in its place would fail even if its contents
    // were equal.
    auto const pending = liveSnapshot();
    m_stack.undo();
    EXPECT_TRUE(storedFrames().empty());
    m_stack.redo();
    EXPECT_EQ(storedFrames().count(3), 1u);
    EXPECT_EQ(liveSnapshot().get(), pending.get()) << "later runs leave the snapshot alone";
    EXPECT_EQ(liveSnapshot()->snapshotCount, count + 1);

    // A refused capture leaves the snapshot to its caller.
    EXPECT_FALSE(run(std::make_unique<CaptureFrameCommand>(frame("Again", 3))));
    // The redo took number 3 again, which is why this second capture is refused.
    EXPECT_EQ(liveSnapshot().get(), pending.get());
}

} // namespace StoreFramesCommandTestCases
