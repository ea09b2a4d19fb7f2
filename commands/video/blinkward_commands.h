#pragma once

#include <commands/archive_command.h>

#include <halcyte_objects/video/blinkward_settings.h>

#include <QString>

#include <optional>

// The commands of the camera shutter synchronisation settings. Each leaf
// copies the whole stored settings block when it is made, writes its one
// field (with the leaf's own follow-up rules) into the copy, and then every
// run exchanges the complete block with the stored one. Refused silently
// when the block would not change. GUI thread.
namespace BlinkwardCommands {

class SetProperty : public ArchiveCommand
{
public:
    bool prepare() override;

protected:
    // Copies the stored settings; the leaf then changes its field.
    explicit SetProperty(TitleFunction title);

    void doArchiveEdit() override { archiveEdit(); }
    void undoArchiveEdit() override { archiveEdit(); }
    void archiveEdit();

    // The output frame rate the processor reports divided by the frame
    // multiplication; 60 when there is none, no positive one or no factor.
    static double currentVideoFrameRate();

    BlinkwardSettings m_settings;
};

class SetMode : public SetProperty
{
public:
    explicit SetMode(BlinkwardSettings::BlinkwardMode mode);
    // Angle fills an unset custom frame rate with the video's; Speed fills an
    // unset time with half a frame period in ms.
    static void initialise(BlinkwardSettings& settings, BlinkwardSettings::BlinkwardMode mode);
};

class SetUsingCustomFrameRate : public SetProperty
{
public:
    explicit SetUsingCustomFrameRate(bool enabled);
    // Switching on fills an unset custom frame rate with the video's.
    static void initialise(BlinkwardSettings& settings, bool enabled);
};

// A change of mode converts the dark time between ms and percent of the
// frame period of the given rate; without a rate only the mode changes.
class SetDarkFrameTimeMode : public SetProperty
{
public:
    SetDarkFrameTimeMode(BlinkwardSettings::DarkTimeMode mode, std::optional<double> frameRate);
};

class SetPrioritiseRefreshRate : public SetProperty
{
public:
    explicit SetPrioritiseRefreshRate(bool prioritise);
};

// Successive edits merge into one undo step.
class SetTime : public SetProperty
{
public:
    explicit SetTime(double ms);
    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
};

// Successive edits merge into one undo step.
class SetAngle : public SetProperty
{
public:
    explicit SetAngle(double degrees);
    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
};

// Successive edits merge into one undo step.
class SetCustomFrameRate : public SetProperty
{
public:
    explicit SetCustomFrameRate(double rate);
    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
};

class SetArriIpAddress : public SetProperty
{
public:
    explicit SetArriIpAddress(unsigned int address);
};

// The password is kept as given (the camera needs it) and never logged.
class SetArriPassword : public SetProperty
{
public:
    explicit SetArriPassword(QString const& password);
};

// Successive edits merge into one undo step.
class SetSensorType : public SetProperty
{
public:
    explicit SetSensorType(BlinkwardSettings::CameraSensorType type);
    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
};

// Successive edits merge into one undo step; refused unless the sensor is a
// rolling shutter, as only then the readout time counts.
class SetSensorReadoutTime : public SetProperty
{
public:
    explicit SetSensorReadoutTime(BlinkwardSettings::MsAsDouble time);
    int id() const override;
    bool mergeWith(QUndoCommand const* other) override;
};

class SetViewer : public SetProperty
{
public:
    explicit SetViewer(BlinkwardSettings::BlinkwardViewer viewer);
};

class SetInsertDarkTime : public SetProperty
{
public:
    explicit SetInsertDarkTime(bool insert);
};

class SetDarkFrameTimeMs : public SetProperty
{
public:
    explicit SetDarkFrameTimeMs(BlinkwardSettings::MsAsDouble time);
};

class SetDarkFrameTimePercent : public SetProperty
{
public:
    explicit SetDarkFrameTimePercent(double percent);
};

} // namespace BlinkwardCommands
