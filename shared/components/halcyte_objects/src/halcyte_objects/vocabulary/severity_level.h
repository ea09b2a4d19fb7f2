#pragma once

// The severity of a device, fixture or panel error: 0 none, 1 information,
// 2 warning, 3 error. Higher is more severe.
using SeverityLevel = int;

namespace Severity {
constexpr SeverityLevel None = 0;
constexpr SeverityLevel Information = 1;
constexpr SeverityLevel Warning = 2;
constexpr SeverityLevel Error = 3;
} // namespace Severity
