// A picture program: draws the camera panel on a KV70, bound to the family
// configuration's real output and hidden-marker models over a project
// database, in the application's look, for both Blinkward viewers and every
// marker set, and saves them as <folder>/camera_<viewer>_<markers>.png; then
// the panel as an active stack member as <folder>/camera_stacked.png.
// bin/camera_panel_screenshots with QV_SCREENSHOT_DIR=<folder>.
#include "camera_sections_database.h"
#include "panel_screenshot.h"

#include <widgets/video_properties/camera/camera_properties_widget.h>

#include <models/platform/property_id.h>

#include <models/markers/hidden_marker_meta_types.h>

#include <halcyte_objects/video/hidden_marker_parameters.h>

#include <fixture_program.h>

#include <QString>

namespace CameraPanelScreenshots {

using CameraPanelScreenshot = PanelScreenshot<CameraSectionsDatabaseTest>;

FIXTURE_STEP(CameraPanelScreenshot, EyeAndCameraViewersWithEachMarkerSet)
{
    setOutputRate(120.0);
    setFactor(2);
    struct Shot {
        char const* name;
        quint32 viewer;
        quint32 shutterMode;
        HiddenMarker::MarkersMode markers;
    } const shots[] = {
        {"camera_eye_none.png", 0, 0, HiddenMarker::None},
        {"camera_eye_dorovavuvid.png", 0, 0, HiddenMarker::DoroVavuvid},
        {"camera_camera_custom.png", 1, 2, HiddenMarker::Custom},
        {"camera_camera_redspy.png", 1, 3, HiddenMarker::RedSpy},
        {"camera_camera_speed_none.png", 1, 1, HiddenMarker::None},
    };
    for (Shot const& shot : shots) {
        setBlinkward([&](BlinkwardSettings& s) {
            s.viewer = BlinkwardSettings::BlinkwardViewer(shot.viewer);
            s.mode = BlinkwardSettings::BlinkwardMode(shot.shutterMode);
            s.insertDarkTime = true;
            s.darkFrameTimeMs = BlinkwardSettings::MsAsDouble(2.5);
            s.time = 10.0;
            s.sensorType = shot.shutterMode == 1 ? BlinkwardSettings::RollingShutter : BlinkwardSettings::AnySensor;
            s.cameraPassword = QStringLiteral("secret");
        });
        setCameraState(shot.shutterMode == 3 ? 5 : 3, 172.8, 23.976);
        setBlinkwardUnsupported(shot.shutterMode == 1 ? 1 : 0);
        openOutput(Platform::KV70);
        m_configuration->getPropertyModel(PropertyId::HiddenMarkerGlobal)
            ->setValue(0, QVariant::fromValue(shot.markers));
        CameraPropertiesWidget panel(m_configuration);
        panel.resize(460, 1250);
        save(panel, shot.name);
    }
}

FIXTURE_STEP(CameraPanelScreenshot, AsAStackMember)
{
    setBlinkward([](BlinkwardSettings& s) { s.viewer = BlinkwardSettings::Camera; s.mode = BlinkwardSettings::Angle; });
    openOutput(Platform::KV70);
    m_configuration->getPropertyModel(PropertyId::HiddenMarkerGlobal)
        ->setValue(0, QVariant::fromValue(HiddenMarker::DoroVavuvid));
    CameraPropertiesWidget panel(m_configuration);
    panel.resize(460, 1250);
    stackCameraAsMember(true);
    save(panel, "camera_stacked.png");
}

} // namespace CameraPanelScreenshots
