#pragma once

// The database of a remote processor session, which the engine makes through
// its session-database slot and owns while the session lasts.
#include <halcyte_session_data/halcyte_session_database.h>
