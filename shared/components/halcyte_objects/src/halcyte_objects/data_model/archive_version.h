#pragma once

#include <QtGlobal>

namespace Halcyte {

// The format version of the project streams this program writes. Loaders
// compare the version of the stream they read with fixed thresholds below it
// to read the layouts of older projects.
inline constexpr quint16 archiveVersion = 502;

} // namespace Halcyte
