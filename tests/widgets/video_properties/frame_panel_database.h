/*
 * Provides the fixture for widget tests around stored frames, test patterns, fallback frame,
 * freeze and blackout. SetUp fills the database, creates the undo stack and the state machine and
 * forwards change signals to whichever configuration is open. A test then calls openFrames with
 * the capability bits it wants, and storeFrames when it needs pictures in the store. Commands
 * change the database, and the watches carry each change through the configuration to the stage
 * models. TearDown closes the configuration before it removes what the models rely on.
 */
#pragma once

#include "video_panel_database.h"

#include <models/platform/property_id.h>

#include <models/stages/blackout_property_model.h>
#include <models/stages/fallback_frame_property_model.h>
#include <models/stages/freeze_property_model.h>
#include <models/test_patterns/test_pattern_property_model.h>

#include <appengine/state_machine.h>
#include <appengine/undo_stack.h>

#include <commands/frames/frame_image.h>
#include <commands/platform_definition_access.h>
#include <commands/frames/store_frames_command.h>

#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>
#include <halcyte_objects/frame_store/frame_store_directory.h>
#include <halcyte_objects/video/test_pattern_properties.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <archive/array_transponder.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include <memory>
#include <vector>

// The test definition with room for a dozen stored frames.
class FramePanelDefinition : public TestVideoDefinition
{
public:
    unsigned int getMaximumStoredFrames() const override { return 12; }
};

// A configuration of the test definition whose capability words a test
// chooses, holding the output stage models as a processor family makes
// them: test pattern, fallback frame, freeze and blackout.
class FramePanelConfiguration : public PlatformConfiguration
{
public:
    FramePanelConfiguration(std::shared_ptr<PlatformDefinition> definition, bool offline, HalcyteAppEngine& engine)
        : PlatformConfiguration(offline, true, engine, std::move(definition), nullptr)
    {
        // The definition parameter has been moved into the base class and is empty by now, so the
        // models must get theirs from getPlatformDefinition().
        m_testPatternPropertyModel = new TestPatternPropertyModel(isOffline(), *getPlatformDefinition(), this);
        m_fallbackFrameModel = new FallbackFramePropertyModel(this);
        m_freezeModel = new FreezePropertyModel(this);
        m_blackoutModel = new BlackoutPropertyModel(*getPlatformDefinition(), this);
        // The id given here is the key under which a model is later looked up on the
        // configuration.
        registerProperty(PropertyId::TestPattern, m_testPatternPropertyModel);
        registerProperty(PropertyId::FallbackFrame, m_fallbackFrameModel);
        registerProperty(PropertyId::Freeze, m_freezeModel);
        registerProperty(PropertyId::Blackout, m_blackoutModel);
    }
    // This configuration offers no pipeline tiles, so both overrides return empty values.
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }

protected:
    // Each of the four models is told by hand. A model added to the constructor needs a line here
    // too, or it would not hear that the project was opened.
    void onProjectOpenedInternal() override
    {
        m_testPatternPropertyModel->onProjectOpened();
        m_fallbackFrameModel->onProjectOpened();
        m_freezeModel->onProjectOpened();
        m_blackoutModel->onProjectOpened();
    }
};

// The video panel project with a frame store, the test pattern properties
// and the live video mode, a configuration of the output stage models over
// it, and the application's real state machine. Accepted commands land on
// m_stack, one entry each.
class FramePanelDatabaseTest : public VideoPanelDatabaseTest
{
protected:
    // Capability bits of the first word.
    static constexpr quint64 hdrBit = quint64(1) << 27;
    // The 1 is widened to quint64 before the shift, because bits 34 and 38 lie outside a 32-bit
    // int. Bits are joined with | for openFrames, as in customColoursBit | alphaFramesBit.
    static constexpr quint64 customColoursBit = quint64(1) << 34;
    static constexpr quint64 alphaFramesBit = quint64(1) << 38;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VideoPanelDatabaseTest::SetUp());
        edit([] {
            put(Halcyte::testPatternPropertiesTag, new TestPatternProperties);
            put(Halcyte::frameStoreDirectoryTag, new FrameStoreDirectory);
            put(Halcyte::videoSnapshotStateTag, new VideoSnapshotState);
        });
        // The stack has to exist before the state machine, which is built on a reference to it.
        m_engine.processorUiCore->undoStack = std::make_unique<UndoStack>(100);
        m_engine.processorUiCore->stateMachine =
            std::make_unique<StateMachine>(*m_engine.processorUiCore->undoStack, nullptr);
        // Runs whatever was queued while the machine was created, before the watches below are
        // set.
        settleMachine();

        // Frame metadata is kept as an array and not as a single tagged object, so it needs a
        // transponder of its own beside the watch calls below.
        m_frameArrayWatch = std::make_unique<Archive::ArrayTransponder>(Halcyte::FRAME_STORE_METADATA_ARRAY_ID,
                                                                        Archive::CurrentDatabase);
        // The connection has no context object and its lambda captures the fixture, so it lasts as
        // long as the transponder. Resetting the transponder in TearDown is what ends it.
        QObject::connect(m_frameArrayWatch.get(), &Archive::ArrayTransponder::arrayChanged,
                         [this](Archive::ArrayChangeSignal const& s) {
                             if (m_configuration)
                                 m_configuration->onFrameStoreArrayChange(s);
                         });
        watch(Halcyte::frameStoreDirectoryTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onFrameStoreDirectoryChange(s);
        });
        watch(Halcyte::videoModeStateTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onVideoModeStateChange(s);
        });
        watch(Halcyte::testPatternPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onTestPatternPropertiesChange(s);
        });
        watch(Halcyte::fallbackFrameTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onFallbackFrameChange(s);
        });
        watch(Halcyte::projectPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onProjectPropertiesChange(s);
        });
    }

    void TearDown() override
    {
        // The configuration goes first, because its models use the definition and the engine's
        // parts that are removed in the next steps.
        closeConfiguration();
        HalcyteOperations::setPlatformDefinition(nullptr);
        m_frameArrayWatch.reset();
        // The machine refers to the undo stack and so has to be destroyed before it.
        m_engine.processorUiCore->stateMachine.reset();
        m_engine.processorUiCore->undoStack.reset();
        VideoPanelDatabaseTest::TearDown();
    }

    // A configuration over a definition with the given first capability
    // word (the W6's other settings).
    PlatformConfiguration& openFrames(quint64 capabilities, bool offline = false)
    {
        // Lets a test open several configurations in turn. A reference returned by an earlier call
        // must not be used after this.
        closeConfiguration();
        auto definition = std::make_shared<FramePanelDefinition>();
        // The second capability word is always 0 here, so a test controls the first one alone.
        definition->setWords(capabilities, 0);
        // The same definition goes to the commands, through this global setting, and to the
        // configuration below. With two different ones a panel could offer what a command refuses.
        HalcyteOperations::setPlatformDefinition(definition);
        m_engine.initialiseProcessorStatus(Platform::W6);
        m_configuration = std::make_shared<FramePanelConfiguration>(definition, offline, m_engine);
        // Called once m_configuration is set, so that a change signal raised while the project
        // opens already finds the configuration.
        m_configuration->onProjectOpened(m_engine);
        return *m_configuration;
    }

    // Stores frames as an import does; their ids. The stack is emptied.
    // A transparent frame has an alpha channel.
    std::vector<unsigned int> storeFrames(std::vector<FrameImageMetadata::Origin> const& origins,
                                          bool transparent = false)
    {
        // One frame is built for each origin, in the order given. The frames share picture, format
        // and size and differ in their origin alone.
        std::vector<FrameImage> frames;
        for (FrameImageMetadata::Origin const& origin : origins) {
            auto metadata = std::make_unique<FrameImageMetadata>();
            metadata->origin = origin;
            metadata->format = "png";
            metadata->hasAlpha = transparent;
            // Must agree with the size of the image that framePng draws.
            metadata->size = QSize(8, 6);
            auto data = std::make_unique<FrameImageData>();
            QByteArray const bytes = framePng(transparent);
            // This is the length of the PNG file before compressImageData runs, not the pixel
            // data, which would be 8 x 6 x 4 = 192 bytes.
            data->uncompressedSize = bytes.size();
            data->compressedData = FrameImageData::compressImageData(bytes);
            frames.emplace_back(std::move(metadata), std::move(data), std::nullopt);
        }
        auto command = std::make_unique<StoreFramesCommand>(std::move(frames));
        // Kept because the command itself is moved into execute, and the frame ids can be asked
        // for only after it has run.
        StoreFramesCommand const* const storing = command.get();
        // A refused command is gone once execute returns.
        bool const stored = ArchiveCommand::execute(std::move(command));
        // This check does not stop the test. After a refusal the caller gets an empty vector, so
        // it should check the size before it takes an id.
        EXPECT_TRUE(stored);
        std::vector<unsigned int> const ids = stored ? storing->frameIds() : std::vector<unsigned int>();
        // The ids are copied out first, because clearing the stack destroys the accepted command
        // that storing points to.
        m_stack.clear();
        return ids;
    }

    // Handling one event may queue the next, so a few passes are made. The number is fixed, with
    // no wait for a particular state.
    void settleMachine()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Valid between SetUp and TearDown, while the engine holds a state machine.
    StateMachine& machine() { return *m_engine.processorUiCore->stateMachine; }

private:
    static QByteArray framePng(bool transparent)
    {
        // ARGB32 keeps an alpha channel and RGB32 has none, so the PNG really matches the hasAlpha
        // flag in the metadata. The alpha of 100 out of 255 makes every pixel partly transparent.
        QImage image(8, 6, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image.fill(transparent ? QColor(10, 200, 30, 100) : QColor(Qt::darkCyan));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The format is named because a buffer has no file name from which Qt could infer it.
        image.save(&buffer, "PNG");
        return bytes;
    }

    std::unique_ptr<Archive::ArrayTransponder> m_frameArrayWatch;
};
