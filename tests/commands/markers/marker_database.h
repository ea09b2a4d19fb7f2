/*
 * Shared ground for the marker tests: the setup opens a database on one video properties object,
 * and helpers commit camera changes and read them back. editCamera writes through its own database
 * context and not through a command, so it adds no step to the undo stack that the tests count.
 */
#pragma once

#include "../single_object_command_test.h"

#include <commands/archive_command.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_properties.h>

#include <archive/archive_database.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <test_database.h>

#include <boost/dynamic_bitset.hpp>

#include <gtest/gtest.h>

#include <QUndoStack>

#include <initializer_list>

// A project database holding default video properties; the command runner
// pushes accepted commands on a stack.
class MarkerDatabaseTest : public SingleObjectCommandTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open(Halcyte::videoPropertiesTag, new VideoProperties));
    }

    // Changes the committed camera settings in an edit of their own.
    template <typename Change>
    void editCamera(Change const& change)
    {
        m_db->createContext();
        Archive::ObjectPtr<VideoProperties> const properties = Archive::getMod(Halcyte::videoPropertiesTag);
        // The settings are taken out as a copy, so a change reaches the database only through the
        // setCameraSettings call that follows.
        CameraSettings camera = properties->cameraSettings();
        change(camera);
        properties->setCameraSettings(camera);
        m_db->commitContext();
    }
    CameraSettings camera() const
    {
        return Archive::ConstObjectPtr<VideoProperties>(Archive::get(Halcyte::videoPropertiesTag))->cameraSettings();
    }
    HiddenMarkerParameters global() const { return camera().hiddenMarkerParameters; }

    static boost::dynamic_bitset<> groupSet(std::initializer_list<unsigned> ids)
    {
        // Ids must be below 200, the size of the set; {1, 2} gives 200 bits with bits 1 and 2 on.
        boost::dynamic_bitset<> set(200);
        for (unsigned id : ids)
            set.set(id);
        return set;
    }

};
