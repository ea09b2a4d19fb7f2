#pragma once

class QLabel;

// A new "Beta Build" warning label in bold red, owned by whoever places it.
// Every build makes one; callers also accept null, for a build that would
// not.
QLabel* makeBetaWarningLabel();
