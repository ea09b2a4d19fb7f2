// Camera shutter synchronisation and camera properties of the output model.

#include "output_property_model.h"

#include "output_meta_types.h"

#include <commands/video/blinkward_commands.h>

#include <models/errors/panel_error_model.h>

#include <models/platform/platform_context.h>

#include <halcyte_objects/panel/panel_output_state.h>
#include <halcyte_objects/panel_protocol/toskel_pid.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace OutputModelBlinkward {

using Settings = BlinkwardSettings;

// Doubles compare as numbers; NaN always differs.
bool differs(double a, double b)
{
    // A NaN on either side makes this true, so refreshBlinkward stores and signals a NaN field
    // again on each refresh instead of treating it as unchanged.
    return !(a == b);
}

} // namespace OutputModelBlinkward

// The rate the camera is taken to run at: the custom rate when that is switched on, otherwise the
// output rate divided by the frame multiplication. With an output rate of 120 and a factor of 2
// the result is 60.
double OutputPropertyModel::cameraFrameRate() const
{
    if (m_blinkward.usingCustomFrameRate)
        return m_blinkward.customFrameRate;
    // A factor of 0 is read as no multiplication, which keeps the division from giving infinity.
    return m_multiplicationFactor == 0 ? m_outputFrameRate : m_outputFrameRate / double(m_multiplicationFactor);
}

// Reads the held copies that the refresh methods maintain, never the live objects. known tells the
// caller whether the id belongs to this group. The returned QVariant can't tell that by itself, so
// a new property needs its own case here or it is reported as unknown.
QVariant OutputPropertyModel::blinkwardValue(int propertyId, bool& known) const
{
    using Settings = BlinkwardSettings;
    known = true;
    switch (propertyId) {
    case BlinkwardViewerProperty:
        return QVariant::fromValue(m_blinkward.viewer);
    case BlinkwardModeProperty:
        return QVariant::fromValue(m_blinkward.mode);
    case PrioritiseRefreshRateProperty:
        return m_blinkward.prioritiseRefreshRate;
    case ShutterSpeedProperty:
        // Speed is not stored but derived from the shutter time in milliseconds: a time of 20
        // reads as a speed of 50. A time of 0 reads as infinity, a value that setBlinkwardValue
        // refuses to take back.
        return m_blinkward.time == 0.0 ? std::numeric_limits<double>::infinity() : 1000.0 / m_blinkward.time;
    case ShutterTimeProperty:
        return m_blinkward.time;
    case ShutterAngleProperty:
        return m_blinkward.angle;
    case UseCustomFrameRateProperty:
        return m_blinkward.usingCustomFrameRate;
    case CameraFrameRateProperty:
        return cameraFrameRate();
    case CameraAddressProperty:
        return unsigned(m_blinkward.cameraAddress);
    case CameraPasswordProperty:
        return m_blinkward.cameraPassword;
    case CameraStateProperty:
        return m_camera.getStateString();
    case CameraShutterProperty:
        return m_camera.getShutterString();
    case SensorTypeProperty:
        return QVariant::fromValue(m_blinkward.sensorType);
    case SensorReadoutTimeProperty:
        // Any sensor other than a rolling shutter reads as 0 here, although m_blinkward may still
        // hold the time from when a rolling shutter was last selected.
        return QVariant::fromValue(Settings::MsAsDouble(
            m_blinkward.sensorType == Settings::RollingShutter ? m_blinkward.sensorReadoutTime : 0.0));
    case ReadoutWarningProperty:
        return m_readoutWarning;
    case BlinkwardAvailableProperty:
        // Two independent conditions meet here. Both start false, so the property stays false
        // until refreshBlinkwardSupport and refreshBlinkwardAchievement have each found their half
        // true.
        return m_blinkwardSupported && m_blinkwardAchievable;
    case InsertDarkTimeProperty:
        return m_blinkward.insertDarkTime;
    case DarkTimeModeProperty:
        return QVariant::fromValue(m_blinkward.darkFrameTimeMode);
    case DarkFrameTimeProperty:
        return QVariant::fromValue(m_blinkward.darkFrameTimeMs);
    case LightTimeProperty:
        // The variant wraps the optional itself, so a reader has to unpack the std::optional type
        // and handle the case where it is empty.
        return QVariant::fromValue(m_lightTime);
    case DarkFrameTimePercentProperty:
        return m_blinkward.darkFrameTimePercent;
    default:
        known = false;
        return QVariant();
    }
}

// Answers only for properties whose flags depend on state. An id such as ShutterTimeProperty is
// known to blinkwardValue but leaves known false here, so the two results must not be used
// interchangeably.
AbstractPropertyModel::Flags OutputPropertyModel::blinkwardFlags(int propertyId, bool& known) const
{
    known = true;
    Flags const shown = Editable | Visible;
    bool const rolling = m_blinkward.sensorType == BlinkwardSettings::RollingShutter;
    switch (propertyId) {
    case CameraFrameRateProperty:
        // The rate can be edited only while it is the custom one; otherwise it is a calculated
        // figure that is merely shown.
        return m_blinkward.usingCustomFrameRate ? shown : Flags(Visible);
    case CameraStateProperty:
        return m_camera.state == CameraState::Connected ? shown : shown | Flags(QFlag(int(NotConnected)));
    case SensorReadoutTimeProperty:
        return rolling ? shown : Flags(Visible);
    case ReadoutWarningProperty:
        // The warning text itself can be read at any time; what switches it on and off is the
        // Visible flag. It shows only for a rolling shutter whose readout time is still 0, so
        // changes of either field must signal this property's flags.
        return rolling && m_blinkward.sensorReadoutTime == 0.0 ? shown : Flags(Editable);
    default:
        known = false;
        return Flags();
    }
}

// Turns a property value into one undoable command. m_blinkward is not written here: the held copy
// changes in refreshBlinkward, which compares it with the new settings and would emit no signal if
// the value had been stored in advance.
bool OutputPropertyModel::setBlinkwardValue(int propertyId, QVariant const& value, bool& known)
{
    using namespace BlinkwardCommands;
    using Settings = BlinkwardSettings;
    known = true;
    std::unique_ptr<ArchiveCommand> command;
    switch (propertyId) {
    case BlinkwardViewerProperty:
        command = std::make_unique<SetViewer>(OutputMetaTypes::enumFrom<Settings::BlinkwardViewer>(value));
        break;
    case BlinkwardModeProperty:
        command = std::make_unique<SetMode>(OutputMetaTypes::enumFrom<Settings::BlinkwardMode>(value));
        break;
    case PrioritiseRefreshRateProperty:
        command = std::make_unique<SetPrioritiseRefreshRate>(value.toBool());
        break;
    case ShutterSpeedProperty: {
        // A speed of 0 or less, an infinite one (or no number) has no shutter time.
        double const speed = value.toDouble();
        if (!std::isfinite(speed) || !(speed > 0.0))
            return false;
        // The settings keep a time, not a speed, so the speed is converted to milliseconds: 50
        // becomes 1000 / 50 = 20.
        command = std::make_unique<SetTime>(1000.0 / speed);
        break;
    }
    case ShutterTimeProperty:
        command = std::make_unique<SetTime>(value.toDouble());
        break;
    case ShutterAngleProperty:
        command = std::make_unique<SetAngle>(value.toDouble());
        break;
    case UseCustomFrameRateProperty:
        command = std::make_unique<SetUsingCustomFrameRate>(value.toBool());
        break;
    case CameraFrameRateProperty:
        command = std::make_unique<SetCustomFrameRate>(value.toDouble());
        break;
    case CameraAddressProperty:
        command = std::make_unique<SetArriIpAddress>(value.toUInt());
        break;
    case CameraPasswordProperty:
        command = std::make_unique<SetArriPassword>(value.toString());
        break;
    case SensorTypeProperty:
        command = std::make_unique<SetSensorType>(OutputMetaTypes::enumFrom<Settings::CameraSensorType>(value));
        break;
    case SensorReadoutTimeProperty:
        command = std::make_unique<SetSensorReadoutTime>(OutputMetaTypes::durationFrom(value));
        break;
    case InsertDarkTimeProperty:
        command = std::make_unique<SetInsertDarkTime>(value.toBool());
        break;
    case DarkTimeModeProperty: {
        // An unknown rate (none, or -1 while the processor has not measured
        // one) gives no frame period to convert with.
        std::optional<double> rate;
        // The rate stays empty when offline, so the command is given no rate rather than a figure
        // that was not measured.
        if (!m_offline && outputRateKnown())
            rate = m_outputFrameRate;
        command = std::make_unique<SetDarkFrameTimeMode>(OutputMetaTypes::enumFrom<Settings::DarkTimeMode>(value),
                                                         rate);
        break;
    }
    case DarkFrameTimeProperty:
        command = std::make_unique<SetDarkFrameTimeMs>(OutputMetaTypes::durationFrom(value));
        break;
    case DarkFrameTimePercentProperty:
        command = std::make_unique<SetDarkFrameTimePercent>(value.toDouble());
        break;
    // These properties are derived or reported, so they have no command and are answered like an
    // unknown id.
    case CameraStateProperty:
    case CameraShutterProperty:
    case ReadoutWarningProperty:
    case BlinkwardAvailableProperty:
    case LightTimeProperty:
    default:
        known = false;
        return false;
    }
    return ArchiveCommand::execute(std::move(command));
}

// Brings the held settings in line with next, one field at a time, and signals only what differs.
// Each field is stored before its signal so that a listener reading back through blinkwardValue
// gets the new value. Fields further down still hold their old values at that moment.
void OutputPropertyModel::refreshBlinkward(BlinkwardSettings const& next)
{
    using OutputModelBlinkward::differs;
    BlinkwardSettings& held = m_blinkward;
    if (next.viewer != held.viewer) {
        held.viewer = next.viewer;
        emitValueChanged(BlinkwardViewerProperty);
    }
    if (next.mode != held.mode) {
        held.mode = next.mode;
        emitValueChanged(BlinkwardModeProperty);
    }
    if (next.prioritiseRefreshRate != held.prioritiseRefreshRate) {
        held.prioritiseRefreshRate = next.prioritiseRefreshRate;
        emitValueChanged(PrioritiseRefreshRateProperty);
    }
    // Speed is calculated from the same stored time, so both properties have to be signalled
    // together.
    if (differs(next.time, held.time)) {
        held.time = next.time;
        emitValueChanged(ShutterTimeProperty);
        emitValueChanged(ShutterSpeedProperty);
    }
    if (differs(next.angle, held.angle)) {
        held.angle = next.angle;
        emitValueChanged(ShutterAngleProperty);
    }
    // The switch changes which rate cameraFrameRate returns and also whether it can be edited,
    // hence both a value and a flags signal for the camera rate.
    if (next.usingCustomFrameRate != held.usingCustomFrameRate) {
        held.usingCustomFrameRate = next.usingCustomFrameRate;
        emitValueChanged(UseCustomFrameRateProperty);
        emitValueChanged(CameraFrameRateProperty);
        emitFlagsChanged(CameraFrameRateProperty);
    }
    if (differs(next.customFrameRate, held.customFrameRate)) {
        held.customFrameRate = next.customFrameRate;
        emitValueChanged(CameraFrameRateProperty);
    }
    if (next.cameraAddress != held.cameraAddress) {
        held.cameraAddress = next.cameraAddress;
        emitValueChanged(CameraAddressProperty);
    }
    if (next.cameraPassword != held.cameraPassword) {
        held.cameraPassword = next.cameraPassword;
        emitValueChanged(CameraPasswordProperty);
    }
    // This must stay ahead of the readout time block at the end, which tests the held sensor type.
    // On a change to a rolling shutter with a readout time of 8, the type is stored here first, so
    // the same pass goes on to store the 8.
    if (next.sensorType != held.sensorType) {
        held.sensorType = next.sensorType;
        emitValueChanged(SensorTypeProperty);
        emitValueChanged(SensorReadoutTimeProperty);
        emitFlagsChanged(SensorReadoutTimeProperty);
        emitFlagsChanged(ReadoutWarningProperty);
    }
    if (next.insertDarkTime != held.insertDarkTime) {
        held.insertDarkTime = next.insertDarkTime;
        emitValueChanged(InsertDarkTimeProperty);
    }
    if (next.darkFrameTimeMode != held.darkFrameTimeMode) {
        held.darkFrameTimeMode = next.darkFrameTimeMode;
        emitValueChanged(DarkTimeModeProperty);
    }
    if (differs(next.darkFrameTimeMs.count(), held.darkFrameTimeMs.count())) {
        held.darkFrameTimeMs = next.darkFrameTimeMs;
        emitValueChanged(DarkFrameTimeProperty);
        // The light time is what the dark time leaves of the frame, so it must be recalculated
        // after the new dark time is stored.
        refreshLightTime();
    }
    if (differs(next.darkFrameTimePercent, held.darkFrameTimePercent)) {
        held.darkFrameTimePercent = next.darkFrameTimePercent;
        emitValueChanged(DarkFrameTimePercentProperty);
    }
    // A readout time counts only for a rolling shutter.
    if (held.sensorType == BlinkwardSettings::RollingShutter
        && differs(next.sensorReadoutTime, held.sensorReadoutTime)) {
        held.sensorReadoutTime = next.sensorReadoutTime;
        emitValueChanged(SensorReadoutTimeProperty);
        emitFlagsChanged(ReadoutWarningProperty);
    }
}

// Works from m_outputFrameRate and the held dark time, so it has to run after a change of either
// one.
void OutputPropertyModel::refreshLightTime()
{
    if (!m_offline && outputRateKnown()) {
        // The frame period in milliseconds less the dark time, never below 0. At 50 Hz the period
        // is 20, so a dark time of 5 leaves 15, while a dark time of 25 gives 0 rather than -5.
        double const light = std::max(0.0, 1000.0 / m_outputFrameRate - m_blinkward.darkFrameTimeMs.count());
        m_lightTime = BlinkwardSettings::MsAsDouble(light);
    } else {
        // Without a known rate there is no period to subtract from, and an empty value keeps that
        // apart from a real light time of 0.
        m_lightTime.reset();
    }
    emitValueChanged(LightTimeProperty);
}

// All four fields are copied before the first signal, because the state and shutter texts are both
// built from m_camera and a listener must not see a half-updated camera. The signals go out
// without a comparison, even when nothing changed.
void OutputPropertyModel::refreshCamera(CameraState const& state)
{
    m_camera.state = state.state;
    m_camera.shutterAngle = state.shutterAngle;
    m_camera.auxiliaryValue = state.auxiliaryValue;
    m_camera.frameRate = state.frameRate;
    emitValueChanged(CameraStateProperty);
    emitValueChanged(CameraShutterProperty);
    emitFlagsChanged(CameraStateProperty);
}

void OutputPropertyModel::refreshBlinkwardSupport(PanelOutputState const& state)
{
    bool const supported = state.blinkwardUnsupported() == 0;
    if (supported == m_blinkwardSupported)
        return;
    m_blinkwardSupported = supported;
    // Availability needs both halves. If exposure is not achievable, the property was false and
    // remains false, so there is nothing to signal.
    if (m_blinkwardAchievable)
        emitValueChanged(BlinkwardAvailableProperty);
}

void OutputPropertyModel::refreshBlinkwardAchievement()
{
    PanelErrorModel const* const errors = m_configuration.panelErrorModel();
    // With no error model there is no error to find, so exposure then counts as achievable. One
    // panel with the exposure error is enough to make it false for the whole output.
    bool const achievable = !(errors && errors->anyPanelHasError(ToskelProtocol::PID_ERROR_BLINKWARD_EXPOSURE));
    if (achievable == m_blinkwardAchievable)
        return;
    m_blinkwardAchievable = achievable;
    if (m_blinkwardSupported)
        emitValueChanged(BlinkwardAvailableProperty);
}
