#pragma once

// The clipboard formats two running instances of the program exchange.
namespace ClipboardMimeTypes {

inline constexpr char fixtures[] = "application/x-kestrandtech-quorvel-fixtures";
inline constexpr char groups[] = "application/x-kestrandtech-quorvel-groups";
// Opaque on-screen colour adjustment data, carried as given.
inline constexpr char ivra[] = "application/x-kestrandtech-quorvel-ivra";

} // namespace ClipboardMimeTypes
