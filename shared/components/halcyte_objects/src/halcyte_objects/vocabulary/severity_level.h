#pragma once

// How serious a reported problem is, in increasing order. The numbers are
// compared and shown as they are.
enum class SeverityLevel : int {
    None = 0,
    Information = 1,
    Warning = 2,
    Error = 3,
};
