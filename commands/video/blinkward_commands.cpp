/*
 * Edits the stored shutter synchronisation settings through undoable commands that share one base.
 * The base constructor copies the stored block, the leaf constructor changes the copy, prepare
 * compares it with the store, and each run swaps the two. After a run the command therefore holds
 * the block to go back to, which is why undo and redo use the same code. Since the whole block is
 * exchanged, a command should run against the settings it was built from.
 */
#include <commands/video/blinkward_commands.h>

#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/video/video_properties.h>
#include <halcyte_objects/video/video_timing_state.h>

#include <QObject>

#include <cmath>
#include <utility>

namespace {

// The rate assumed while the processor has reported none.
constexpr double blinkwardFallbackFrameRate = 60.0;

// Whether a rate can stand for a frame period.
bool blinkwardUsableRate(double rate)
{
    // The finite test also turns away infinity, which would pass the comparison and give a frame
    // period of 0.
    return std::isfinite(rate) && rate > 0.0;
}

} // namespace

namespace BlinkwardCommands {

SetProperty::SetProperty(TitleFunction title)
    : ArchiveCommand(std::move(title))
{
    // This runs before the leaf's constructor body, so the leaf changes one field on top of the
    // stored values. Without stored video properties the block keeps its initial state, and
    // prepare later refuses the command.
    Archive::ConstObjectPtr<VideoProperties> const video(Archive::get(Halcyte::videoPropertiesTag));
    if (video)
        m_settings = video->cameraSettings().blinkwardSettings;
}

double SetProperty::currentVideoFrameRate()
{
    Archive::ConstObjectPtr<VideoTimingState> const timing(Archive::get(Halcyte::videoTimingStateTag));
    Archive::ConstObjectPtr<VideoProperties> const video(Archive::get(Halcyte::videoPropertiesTag));
    // The factor is tested before it is used as a divisor.
    if (!timing || !video || video->frameRateMultiplicationFactor == 0)
        return blinkwardFallbackFrameRate;
    // A reported 100 with a factor of 2 gives 50. The quotient is checked again because the
    // reported rate may itself be 0 or not finite.
    double const rate = timing->outputFrameRate / double(video->frameRateMultiplicationFactor);
    return blinkwardUsableRate(rate) ? rate : blinkwardFallbackFrameRate;
}

bool SetProperty::prepare()
{
    Archive::ConstObjectPtr<VideoProperties> const video(Archive::get(Halcyte::videoPropertiesTag));
    // The comparison covers the complete block, so a leaf that wrote the value already stored is
    // refused and leaves no empty undo step.
    return video && m_settings != video->cameraSettings().blinkwardSettings;
}

void SetProperty::archiveEdit()
{
    Archive::ObjectPtr<VideoProperties> const video =
        HalcyteOperations::detail::modify<VideoProperties>(Halcyte::videoPropertiesTag);
    // Works on a copy of all camera settings, so that writing it back changes the Blinkward block
    // and keeps the other camera settings as they are.
    CameraSettings camera = video->cameraSettings();
    std::swap(camera.blinkwardSettings, m_settings);
    video->setCameraSettings(camera);
}

SetMode::SetMode(BlinkwardSettings::BlinkwardMode mode)
    : SetProperty([] { return QObject::tr("Set Blinkward Mode"); })
{
    initialise(m_settings, mode);
}

void SetMode::initialise(BlinkwardSettings& settings, BlinkwardSettings::BlinkwardMode mode)
{
    settings.mode = mode;
    // Only an exact 0 counts as unset, so a value entered earlier survives a change of mode. At 50
    // frames per second the Speed branch gives 500 / 50 = 10 ms, half of the 20 ms period.
    if (mode == BlinkwardSettings::Angle && settings.customFrameRate == 0.0)
        settings.customFrameRate = currentVideoFrameRate();
    else if (mode == BlinkwardSettings::Speed && settings.time == 0.0)
        settings.time = 500.0 / currentVideoFrameRate();
}

SetUsingCustomFrameRate::SetUsingCustomFrameRate(bool enabled)
    : SetProperty([] { return QObject::tr("Set Blinkward To Use Custom Frame Rate"); })
{
    initialise(m_settings, enabled);
}

void SetUsingCustomFrameRate::initialise(BlinkwardSettings& settings, bool enabled)
{
    settings.usingCustomFrameRate = enabled;
    // Switching off leaves the custom rate in place, ready for the next time it is switched on.
    if (enabled && settings.customFrameRate == 0.0)
        settings.customFrameRate = currentVideoFrameRate();
}

SetDarkFrameTimeMode::SetDarkFrameTimeMode(BlinkwardSettings::DarkTimeMode mode, std::optional<double> frameRate)
    : SetProperty([] { return QObject::tr("Set Blinkward Dark Time Mode"); })
{
    // Leaving the copy untouched makes prepare refuse the command, and keeps a value from being
    // converted when the mode does not change.
    if (mode == m_settings.darkFrameTimeMode)
        return;
    m_settings.darkFrameTimeMode = mode;
    // A rate that gives no frame period converts nothing.
    if (!frameRate || !blinkwardUsableRate(*frameRate))
        return;
    // At 25 frames per second the period is 40 ms: 10 ms become 10 * 100 / 40 = 25 percent, and 25
    // percent become 40 * 25 / 100 = 10 ms. Only the field of the new mode is written; the other
    // one keeps its value.
    double const periodMs = 1000.0 / *frameRate;
    if (mode == BlinkwardSettings::DarkTimeAsPercentage)
        m_settings.darkFrameTimePercent = m_settings.darkFrameTimeMs.count() * 100.0 / periodMs;
    else
        m_settings.darkFrameTimeMs = BlinkwardSettings::MsAsDouble(periodMs * m_settings.darkFrameTimePercent / 100.0);
}

SetPrioritiseRefreshRate::SetPrioritiseRefreshRate(bool prioritise)
    : SetProperty([] { return QObject::tr("Set Blinkward Refresh Rate Priority"); })
{
    m_settings.prioritiseRefreshRate = prioritise;
}

SetTime::SetTime(double ms)
    : SetProperty([] { return QObject::tr("Set Blinkward Time"); })
{
    m_settings.time = ms;
}

int SetTime::id() const
{
    // Drawn on the first call and then kept, so that all instances of this class share one id. Qt
    // compares the ids before it offers a command for merging.
    static int const id_ = nextMergeId();
    return id_;
}

bool SetTime::mergeWith(QUndoCommand const* other)
{
    // Any later time edit is absorbed, whatever its value. The store already has the newest block
    // and this command still holds the one from before the first edit, so nothing has to be taken
    // from the other command.
    return dynamic_cast<SetTime const*>(other) != nullptr;
}

SetAngle::SetAngle(double degrees)
    : SetProperty([] { return QObject::tr("Set Blinkward Angle"); })
{
    m_settings.angle = degrees;
}

int SetAngle::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetAngle::mergeWith(QUndoCommand const* other)
{
    return dynamic_cast<SetAngle const*>(other) != nullptr;
}

SetCustomFrameRate::SetCustomFrameRate(double rate)
    : SetProperty([] { return QObject::tr("Set Blinkward Custom Frame Rate"); })
{
    m_settings.customFrameRate = rate;
}

int SetCustomFrameRate::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetCustomFrameRate::mergeWith(QUndoCommand const* other)
{
    return dynamic_cast<SetCustomFrameRate const*>(other) != nullptr;
}

SetArriIpAddress::SetArriIpAddress(unsigned int address)
    : SetProperty([] { return QObject::tr("Set Blinkward ARRI IP Address"); })
{
    m_settings.cameraAddress = address;
}

SetArriPassword::SetArriPassword(QString const& password)
    : SetProperty([] { return QObject::tr("Set Blinkward ARRI Password"); })
{
    m_settings.cameraPassword = password;
}

SetSensorType::SetSensorType(BlinkwardSettings::CameraSensorType type)
    : SetProperty([] { return QObject::tr("Set Blinkward Sensor Type"); })
{
    m_settings.sensorType = type;
}

int SetSensorType::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetSensorType::mergeWith(QUndoCommand const* other)
{
    return dynamic_cast<SetSensorType const*>(other) != nullptr;
}

SetSensorReadoutTime::SetSensorReadoutTime(BlinkwardSettings::MsAsDouble time)
    : SetProperty([] { return QObject::tr("Set Blinkward Sensor Readout Time"); })
{
    // The field is a plain number, so the duration is stored as its count of milliseconds.
    m_settings.sensorReadoutTime = time.count();
}

int SetSensorReadoutTime::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetSensorReadoutTime::mergeWith(QUndoCommand const* other)
{
    return dynamic_cast<SetSensorReadoutTime const*>(other) != nullptr;
}

SetViewer::SetViewer(BlinkwardSettings::BlinkwardViewer viewer)
    : SetProperty([] { return QObject::tr("Set Blinkward Viewer"); })
{
    m_settings.viewer = viewer;
}

SetInsertDarkTime::SetInsertDarkTime(bool insert)
    : SetProperty([] { return QObject::tr("Set Dark Frame Insertion"); })
{
    m_settings.insertDarkTime = insert;
}

SetDarkFrameTimeMs::SetDarkFrameTimeMs(BlinkwardSettings::MsAsDouble time)
    : SetProperty([] { return QObject::tr("Set Blinkward Dark Time"); })
{
    // Writes the ms field alone; the percentage is recomputed only by a change of dark time mode.
    m_settings.darkFrameTimeMs = time;
}

SetDarkFrameTimePercent::SetDarkFrameTimePercent(double percent)
    : SetProperty([] { return QObject::tr("Set Blinkward Dark Time"); })
{
    // The counterpart for the percentage, which leaves the ms field as it was.
    m_settings.darkFrameTimePercent = percent;
}

} // namespace BlinkwardCommands
