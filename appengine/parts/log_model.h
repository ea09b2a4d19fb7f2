#pragma once

// The engine's log part is the user-visible log model itself; its saveLog,
// prependMessage and removeRemoteMessages are what the engine's parts call.
#include <models/log/log_model.h>
