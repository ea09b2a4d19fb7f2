#pragma once

// The user-interface core's log part is the log filter model itself; its
// setLogLevel and setConnected are what the engine's parts call.
#include <models/log/log_filter_model.h>
