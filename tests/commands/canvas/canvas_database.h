#pragma once

#include "../operations/project_database.h"

#include <commands/archive_command.h>
#include <commands/platform_definition_access.h>

#include <halcyte_objects/canvas/archive_image_data.h>
#include <halcyte_objects/video/active_area_preset.h>
#include <halcyte_objects/video/video_snapshot_state.h>

#include <platform_configurations/w6_platform_definition.h>

#include <memory>

// A project database with the canvas background and the video snapshot
// state as well, the edit preset holding an active area, the canvas's
// geometry of fixture types, and the platform definition of a processor
// whose nominal canvas is 1920 x 1080 at 60 Hz.
class CanvasDatabaseTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        edit([&] {
            put(Halcyte::canvasBackgroundTag, new ArchiveImageData);
            put(Halcyte::videoSnapshotStateTag, new VideoSnapshotState);
            smart_ptr<ActiveAreaPreset> activeArea(new ActiveAreaPreset);
            activeArea->activeArea = QRect(QPoint(100, 50), QPoint(1919, 1079));
            activeArea->aspectRatioLock = 1;
            modPreset(0)->swapContents(activeArea);
        });
        TemplateRectSource::install(&m_rects);
        HalcyteOperations::setPlatformDefinition(std::make_shared<W6PlatformDefinition>());
    }
    void TearDown() override
    {
        HalcyteOperations::setPlatformDefinition(nullptr);
        TemplateRectSource::install(nullptr);
        ProjectDatabaseTest::TearDown();
    }

    void editCanvas(std::function<void(CanvasProperties&)> const& change)
    {
        edit([&] { change(*Archive::ObjectPtr<CanvasProperties>(Archive::getMod(Halcyte::canvasPropertiesTag))); });
    }
    void editVideo(std::function<void(VideoProperties&)> const& change)
    {
        edit([&] { change(*Archive::ObjectPtr<VideoProperties>(Archive::getMod(Halcyte::videoPropertiesTag))); });
    }
    static Archive::ConstObjectPtr<CanvasProperties> canvas()
    {
        return stored<CanvasProperties>(Halcyte::canvasPropertiesTag);
    }
    static Archive::ConstObjectPtr<VideoProperties> video()
    {
        return stored<VideoProperties>(Halcyte::videoPropertiesTag);
    }
    static ActiveAreaPreset activeArea() { return *stored<Preset>(Halcyte::editPresetTag)->activeAreaPreset(); }
    static QByteArray background() { return stored<ArchiveImageData>(Halcyte::canvasBackgroundTag)->imageData; }

    // The canvas singletons and the fixtures, as saved bytes.
    static std::map<std::pair<unsigned int, unsigned int>, QByteArray> canvasSnapshot()
    {
        return snapshot({Halcyte::MISC_ARRAY_ID, Halcyte::FIXTURE_ARRAY_ID, Halcyte::PRESET_ARRAY_ID,
                         Halcyte::MISC_STATE_ARRAY_ID});
    }

    PhysicalTemplateRects m_rects;
};
