#pragma once

class QString;

// The application's name as given to Qt at start (it names the settings store
// and the standard folders), and its name in texts shown to the user.
// Process-wide constants, initialised at program start.
extern QString const halcyteApplicationName;
extern QString const halcyteApplicationUserName;
