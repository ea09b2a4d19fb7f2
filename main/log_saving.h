#pragma once

class HalcyteAppEngine;

// The Save Log action's work: the engine's log written to a file the user
// chooses. GUI thread.
class LogSaving
{
public:
    // Asks where to save the log and has the engine's log model write it
    // there; a failure is shown in a critical box.
    static void askAndSave(HalcyteAppEngine const& engine);
};
