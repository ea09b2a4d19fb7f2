#pragma once

// The application's run mode, set once by the application object at launch
// before any window is built; the shell's widgets read it when they are
// built. GUI thread only.
namespace RunMode {

enum : unsigned int {
    Offline = 1, // the offline editor
    Remote = 2,  // the remote client
};

// Offline until the application sets another mode.
unsigned int current();
void set(unsigned int mode);

} // namespace RunMode
