#pragma once

// Process-wide texts of the maker and the product. Compile-time constants,
// so any unit may use them, even from its own static initialisers.

inline constexpr char KESTRAND_NAME[] = "Kestrand Technology";
// Also the fixture library's name of manufacturer id 812 (0x032C).
inline constexpr char KESTRAND_SHORT_NAME[] = "Kestrand";
// The organisation name and domain given to the application at start-up;
// they place the settings.
inline constexpr char KESTRAND_REG_NAME[] = "KestrandTechnology";
inline constexpr char KESTRAND_REG_DOMAIN[] = "kestrandtech.com";
inline constexpr char QUORVEL_MAIL_SENDEE[] = "Quorvel Support";
inline constexpr char QUORVEL_MAIL_ADDRESS[] = "support@kestrandtech.com";

namespace Halcyte {

// The format handed to SoftwareVersion::toString wherever a fixture pack or
// firmware version becomes text.
inline constexpr char versionFormat[] = "M.m<.p><.B>";

} // namespace Halcyte
