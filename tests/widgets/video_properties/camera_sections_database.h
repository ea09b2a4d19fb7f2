/*
 * Extends the output fixture for widget tests that depend on camera, panel and stacking state.
 * SetUp stores a camera state and registers a watch for each of four tags, which hands the change
 * signal to the open configuration. The set helpers commit to the database, and from there a
 * change runs through watch, configuration and model to the widget under test. clickSegment starts
 * at the other end, with a mouse click on the control.
 */
#pragma once

#include "output_sections_database.h"

#include <halcyte_objects/panel/panel_output_state.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>
#include <halcyte_objects/video/blinkward_settings.h>
#include <halcyte_objects/video/camera_settings.h>
#include <halcyte_objects/video/camera_state.h>

#include <gorvik_widgets/input/segmented_control.h>

#include <QTest>

#include <functional>

// The output sections database with what the camera panel also follows:
// the live camera connection, the panels' Blinkward support and the
// processor's stacking role, each changed by a commit as the processor
// would report it and passed to the configuration as the application's
// dispatch passes it.
class CameraSectionsDatabaseTest : public OutputSectionsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OutputSectionsDatabaseTest::SetUp());
        edit([] { put(Halcyte::cameraStateTag, new CameraState); });
        watch(Halcyte::cameraStateTag, [this](Archive::ObjectChangeSignal const& s) {
            // m_configuration is looked up at each signal and not captured at set-up, so a
            // configuration opened or replaced later is served too, and a change with none open is
            // ignored.
            if (m_configuration)
                m_configuration->onCameraStateChange(s);
        });
        watch(Halcyte::panelOutputStateTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onPanelOutputStateChange(s);
        });
        watch(Halcyte::stackingPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onStackingPropertiesChange(s);
        });
        watch(Halcyte::stackingMemberStateTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onStackingMemberStateChange(s);
        });
    }

    // f edits the Blinkward part of a copy of the camera settings. The copy must be written back
    // with setCameraSettings, or the edit would be lost; the other camera settings go back as they
    // were.
    void setBlinkward(std::function<void(BlinkwardSettings&)> const& f)
    {
        changeVideo([&](VideoProperties& video) {
            CameraSettings camera = video.cameraSettings();
            f(camera.blinkwardSettings);
            video.setCameraSettings(camera);
        });
    }
    // Reads the database and not the widget, so a test can tell a stored edit from one that is
    // merely displayed.
    static BlinkwardSettings storedBlinkward()
    {
        return stored<VideoProperties>(Halcyte::videoPropertiesTag)->cameraSettings().blinkwardSettings;
    }
    // All three values are written each time, so a call that gives just the state also sets the
    // angle and the rate back to 0.
    void setCameraState(quint8 state, double angle = 0.0, double rate = 0.0)
    {
        change<CameraState>(Halcyte::cameraStateTag, [&](CameraState& camera) {
            camera.state = state;
            camera.shutterAngle = angle;
            camera.frameRate = rate;
        });
    }
    void setBlinkwardUnsupported(quint32 panels)
    {
        change<PanelOutputState>(Halcyte::panelOutputStateTag,
                                 [panels](PanelOutputState& state) { state.setBlinkwardUnsupported(panels); });
    }
    // This processor as an active member of the camera stack group.
    void stackCameraAsMember(bool active)
    {
        // Two commits, the role first and the active flag second. The role is written even when
        // active is false, which leaves an inactive member and not a processor outside the stack.
        change<StackingProperties>(Halcyte::stackingPropertiesTag, [&](StackingProperties& p) {
            p.stackingMode = StackingMode::Member;
            p.setStackingEnabled(StackGroup::Camera, true);
        });
        change<StackingMemberState>(Halcyte::stackingMemberStateTag,
                                    [&](StackingMemberState& s) { s.setStackingActive(StackGroup::Camera, active); });
    }

    // Clicks the middle of a segment, as the user would.
    static void clickSegment(SegmentedControl& control, int index)
    {
        // Finds the first pixel that hits the segment, then follows it to its last one. A segment
        // from 40 to 79 is clicked at (40 + 79) / 2 = 59, so segments of unequal width work too.
        for (int x = 0; x < control.width(); ++x) {
            if (control.hitTest(x) == index) {
                int end = x;
                while (end + 1 < control.width() && control.hitTest(end + 1) == index)
                    ++end;
                QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, QPoint((x + end) / 2, control.height() / 2));
                return;
            }
        }
        // Reached when no pixel hits the index. The failure is not fatal, so the test carries on
        // without a click having been made.
        ADD_FAILURE() << "no segment " << index;
    }
};
