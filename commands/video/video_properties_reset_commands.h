#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/video/camera_settings.h>
#include <halcyte_objects/video/genlock_settings.h>
#include <halcyte_objects/video/video_properties.h>

#include <QString>
#include <QtGlobal>

#include <functional>

// Puts the project's video properties back to their defaults, keeping the
// camera settings (and, on platforms with capability bit 40, the genlock
// phase offset and frame multiplication), and switches every redundant
// network loop off. When loops are on, the confirmation is asked once, in
// prepare, with (current mask, new mask 0, undo text); a "no" or a record
// that already holds the defaults drops the command silently. GUI thread.
class ResetNetworkPropertiesCommand : public ArchiveCommand
{
public:
    using Confirmation = std::function<bool(unsigned int, unsigned int, QString const&)>;

    explicit ResetNetworkPropertiesCommand(Confirmation confirm);
    ~ResetNetworkPropertiesCommand() override;

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    Confirmation m_confirm;
    VideoProperties m_record;
    quint32 m_redundantLoops = 0;
};

// Puts back the genlock settings, the frame multiplication and the camera
// settings, keeping the per-group hidden-marker parameters. Refused silently
// when those already hold their defaults. GUI thread.
class ResetCameraPropertiesCommand : public ArchiveCommand
{
public:
    ResetCameraPropertiesCommand();
    ~ResetCameraPropertiesCommand() override;

    bool prepare() override;

protected:
    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }

private:
    void archiveEdit();

    GenlockSettings m_genlock;
    quint32 m_multiplicationFactor = 1;
    CameraSettings m_camera;
};
