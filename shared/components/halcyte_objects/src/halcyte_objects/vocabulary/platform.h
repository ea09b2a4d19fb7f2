#pragma once

class QString;

// The code of a processor model, stored in the project properties. 5 is
// unused; None means no platform configuration.
enum class Platform : unsigned int {
    W6 = 0,
    Q7 = 1,
    J4 = 2,
    KV70 = 3,
    PC = 4,
    X9 = 6,
    None = 7,
};

namespace Halcyte {

// The model's name (plain ASCII, untranslated), or the translated "Unknown"
// (context "QObject") for 5, 7 and above.
QString getPlatformString(Platform platform);

} // namespace Halcyte
