/*
 * Maps a panel error id to its severity with one switch that keeps no state, so the answer depends
 * on the id alone.
 */
#include "panel_error_severity.h"

#include <halcyte_objects/panel_protocol/toskel_pid.h>

namespace Halcyte {

SeverityLevel getErrorSeverity(unsigned int parameterId)
{
    using namespace ToskelProtocol;
    switch (parameterId) {
    case PID_ERROR_CALIBRATION_LOAD_FAILED:
    case PID_ERROR_CALIBRATION_INCOMPATIBLE:
    case PID_ERROR_LCD_FIRMWARE_RELOAD:
    case PID_ERROR_INTERNAL:
    case PID_ERROR_SENSOR_TEMPERATURE_CRITICAL:
    case PID_ERROR_SENSOR_TEMPERATURE_ERROR:
    case PID_ERROR_SENSOR_HUMIDITY_CRITICAL:
    case PID_ERROR_SENSOR_HUMIDITY_ERROR:
    case PID_ERROR_VOLTAGE_RANGE:
    case PID_ERROR_MODULE_TEMPERATURE_CRITICAL:
    case PID_ERROR_MODULE_TEMPERATURE_ERROR:
    case PID_ERROR_PSU_FAILED:
    case PID_ERROR_HDR_CALIBRATION:
    case PID_ERROR_BLINKWARD_EXPOSURE:
    case PID_ERROR_MLC_BIT_DEPTH:
        return SeverityLevel::Error;
    // Alert thresholds for temperature and humidity rank as warnings, while the critical and error
    // thresholds of the same sensors sit in the group above.
    case PID_ERROR_MODULE_MISSING:
    case PID_ERROR_CALIBRATION_EMPTY:
    case PID_ERROR_CALIBRATION_CORRUPT:
    case PID_ERROR_LCD_COMMS:
    case PID_ERROR_SENSOR_TEMPERATURE_ALERT:
    case PID_ERROR_SENSOR_HUMIDITY_ALERT:
    case PID_ERROR_MODULE_TEMPERATURE_ALERT:
    case PID_ERROR_FAN_SLOW:
    case PID_ERROR_FAN_STOPPED:
        return SeverityLevel::Warning;
    case PID_ERROR_SOLVENOR_UNAVAILABLE:
        return SeverityLevel::Information;
    // A new error id has to join one of the groups above; until it does it lands here and looks
    // like an id that is no error.
    default:
        return SeverityLevel::None;
    }
}

} // namespace Halcyte
