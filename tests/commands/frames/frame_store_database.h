/*
 * Provides the common ground for the frame command tests: a project database with the objects
 * these commands read, a configurable platform, and helpers to store frames and read them back.
 * Writes go through edit() and stay off the undo stack, while reads return committed objects. A
 * test typically calls addFrame(), runs a command and compares storedFrames() or one of the
 * accessors at the end. The installed platform is shared state outside the fixture, so it is set
 * in SetUp() and withdrawn in TearDown().
 */
#pragma once

#include "../command_stack_test.h"

#include <commands/frames/frame_image.h>
#include <commands/platform_definition_access.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/failover/fallback_frame.h>
#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/video/test_pattern_properties.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <platform_configurations/w6_platform_definition.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <map>
#include <memory>
#include <optional>

// A platform whose frame store holds `capacity` frames and whose capability
// words are the given ones, as a processor would report them.
class FrameTestPlatform : public W6PlatformDefinition
{
public:
    // Bit of the first capability word that stands for snapshot support. It is the default for
    // flags, so a test passes 0 to get a platform without snapshots.
    static constexpr quint64 snapshotsBit = quint64(1) << 14;

    explicit FrameTestPlatform(unsigned int capacity, quint64 flags = snapshotsBit, quint64 flags2 = 0)
        : m_capacity(capacity)
    {
        setCapabilityFlags(flags);
        setCapabilityFlags2(flags2);
    }

    // Replaces the base platform's limit, which lets a test fill the store with a single frame.
    unsigned int getMaximumStoredFrames() const override { return m_capacity; }

private:
    unsigned int m_capacity;
};

// A project with the still-image objects (live video mode, fallback frame,
// project properties), the test pattern properties, the frame-store
// directory and the live snapshot state, on a platform with a frame store
// of 12 that can take snapshots; commands run through an undo stack.
class FrameStoreDatabaseTest : public CommandStackTest
{
protected:
    // The base set-up has to run first, as edit() needs its database. Derived fixtures call this
    // one first for the same reason.
    void SetUp() override
    {
        CommandStackTest::SetUp();
        edit([] {
            put(Halcyte::videoModeStateTag, new VideoModeState);
            put(Halcyte::fallbackFrameTag, new FallbackFrame);
            put(Halcyte::projectPropertiesTag, new ProjectProperties);
            put(Halcyte::testPatternPropertiesTag, new TestPatternProperties);
            put(Halcyte::frameStoreDirectoryTag, new FrameStoreDirectory);
            put(Halcyte::videoSnapshotStateTag, new VideoSnapshotState);
        });
        installPlatform(12);
    }
    void TearDown() override
    {
        // Without this the platform of one test would still be installed when the next one starts.
        HalcyteOperations::setPlatformDefinition(nullptr);
        CommandStackTest::TearDown();
    }

    // Replaces the current platform, so a test may call it repeatedly to change the capacity or
    // the capability words midway.
    static void installPlatform(unsigned int capacity, quint64 flags = FrameTestPlatform::snapshotsBit,
                                quint64 flags2 = 0)
    {
        HalcyteOperations::setPlatformDefinition(std::make_shared<FrameTestPlatform>(capacity, flags, flags2));
    }

    // The bytes of a small PNG file.
    static QByteArray pngBytes(int width = 4, int height = 3)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // The pixels of a new QImage are uninitialised; filling them makes the bytes the same on
        // each call.
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The format is named because a buffer has no file name from which it could be derived.
        image.save(&buffer, "PNG");
        return bytes;
    }

    // A new frame named `name` holding the file bytes, as an import makes it.
    static FrameImage frame(QString const& name, std::optional<unsigned int> number = std::nullopt,
                            QByteArray const& bytes = pngBytes())
    {
        auto metadata = std::make_unique<FrameImageMetadata>();
        metadata->origin = name;
        metadata->format = "png";
        auto data = std::make_unique<FrameImageData>();
        // This is the size of the PNG file, not of its decoded pixels.
        data->uncompressedSize = bytes.size();
        // Empty input stays empty instead of being compressed, since compressing nothing could
        // still yield bytes. A test can thus build a frame without image data.
        data->compressedData = bytes.isEmpty() ? QByteArray() : FrameImageData::compressImageData(bytes);
        return FrameImage(std::move(metadata), std::move(data), number);
    }

    // Stores a frame directly under the number; returns its id.
    unsigned int addFrame(double number, FrameImageMetadata::Origin const& origin = QStringLiteral("Stored"))
    {
        // addObject() replaces this starting value with the id it assigns. The data object is
        // therefore added first, and the directory then files the metadata under the same id, as
        // the pairing of the two arrays requires.
        unsigned int id = 0xFFFFFFFF;
        edit([&] {
            auto* data = new FrameImageData;
            QByteArray const bytes = pngBytes();
            data->uncompressedSize = bytes.size();
            data->compressedData = FrameImageData::compressImageData(bytes);
            Archive::addObject(Halcyte::FRAME_STORE_DATA_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(data),
                               Archive::CurrentDatabase);
            Archive::ObjectPtr<FrameImageMetadata> metadata(new FrameImageMetadata);
            metadata->origin = origin;
            // insert() both lists the number and stores the metadata object, so the metadata is
            // not added to its array separately.
            Archive::ObjectPtr<FrameStoreDirectory>(Archive::getMod(Halcyte::frameStoreDirectoryTag))
                ->insert(number, metadata, id);
        });
        return id;
    }

    // The committed directory as number -> id, each id checked to have its
    // metadata and its data under the same id.
    static std::map<double, unsigned int> storedFrames()
    {
        // The expectations in here make each call a consistency check too, so it suits only states
        // in which every listed frame is complete.
        std::map<double, unsigned int> frames;
        Archive::ConstObjectPtr<FrameStoreDirectory> const directory = stored<FrameStoreDirectory>(
            Halcyte::frameStoreDirectoryTag);
        for (auto it = directory->begin(); it != directory->end(); ++it) {
            frames[it.number()] = it.id();
            EXPECT_TRUE(metadata(it.id())) << "metadata of " << it.id();
            EXPECT_TRUE(stored<FrameImageData>(Halcyte::FRAME_STORE_DATA_ARRAY_ID, it.id())) << "data of " << it.id();
        }
        // Equal counts rule out leftovers: an object that the directory does not list would make
        // its array larger than the map.
        EXPECT_EQ(Archive::getArrayObjectCount(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, Archive::CurrentDatabase),
                  int(frames.size()));
        EXPECT_EQ(Archive::getArrayObjectCount(Halcyte::FRAME_STORE_DATA_ARRAY_ID, Archive::CurrentDatabase),
                  int(frames.size()));
        return frames;
    }

    // The address of the returned object is meaningful: tests compare it between reads to see
    // whether the object was replaced.
    static Archive::ConstObjectPtr<FrameImageMetadata> metadata(unsigned int id)
    {
        return stored<FrameImageMetadata>(Halcyte::FRAME_STORE_METADATA_ARRAY_ID, id);
    }

    // Opens the object under the tag and lets f change it within one edit(). T must be named by
    // the caller, as it cannot be deduced from a lambda passed for a std::function, and it has to
    // match the type stored under the tag.
    template <typename T>
    void change(Archive::ObjectTag const& tag, std::function<void(T&)> const& f)
    {
        edit([&] { f(*Archive::ObjectPtr<T>(Archive::getMod(tag))); });
    }

    static Archive::ConstObjectPtr<VideoModeState> mode() { return stored<VideoModeState>(Halcyte::videoModeStateTag); }
    static Archive::ConstObjectPtr<FallbackFrame> fallback() { return stored<FallbackFrame>(Halcyte::fallbackFrameTag); }
    static Archive::ConstObjectPtr<ProjectProperties> project()
    {
        return stored<ProjectProperties>(Halcyte::projectPropertiesTag);
    }
    static Archive::ConstObjectPtr<VideoSnapshotState> liveSnapshot()
    {
        return stored<VideoSnapshotState>(Halcyte::videoSnapshotStateTag);
    }
};
