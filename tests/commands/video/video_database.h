/*
 * Provides the database fixture shared by the video command tests, with helpers to change stored
 * objects directly and to read them back. SetUp adds the two extra objects on top of the base
 * class, and the edit helpers then fetch them by tag inside an edit call. These helpers put no
 * step on the undo stack, so a test can arrange state without altering what undo does.
 */
#pragma once

#include "../command_stack_test.h"

#include <commands/platform_definition_access.h>

#include <halcyte_objects/project/project_properties.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_timing_state.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <functional>
#include <memory>

// A project database with the project properties and the video timing
// state as well, whose commands run through an undo stack.
class VideoDatabaseTest : public CommandStackTest
{
protected:
    void SetUp() override
    {
        CommandStackTest::SetUp();
        edit([&] {
            put(Halcyte::projectPropertiesTag, new ProjectProperties);
            put(Halcyte::videoTimingStateTag, new VideoTimingState);
        });
    }
    void TearDown() override
    {
        // The platform definition is set through a free function and is not part of the fixture,
        // so one left set by a test would carry over into the next.
        HalcyteOperations::setPlatformDefinition(nullptr);
        CommandStackTest::TearDown();
    }

    void editVideo(std::function<void(VideoProperties&)> const& change)
    {
        // The temporary pointer lives until the call to change has returned, so the reference must
        // not be kept beyond that.
        edit([&] { change(*Archive::ObjectPtr<VideoProperties>(Archive::getMod(Halcyte::videoPropertiesTag))); });
    }
    void editProject(std::function<void(ProjectProperties&)> const& change)
    {
        edit([&] { change(*Archive::ObjectPtr<ProjectProperties>(Archive::getMod(Halcyte::projectPropertiesTag))); });
    }
    void setReportedFrameRate(double rate)
    {
        edit([&] {
            Archive::ObjectPtr<VideoTimingState>(Archive::getMod(Halcyte::videoTimingStateTag))->outputFrameRate = rate;
        });
    }
    static Archive::ConstObjectPtr<VideoProperties> video()
    {
        return stored<VideoProperties>(Halcyte::videoPropertiesTag);
    }
};
