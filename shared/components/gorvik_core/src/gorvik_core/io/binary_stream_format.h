#pragma once

#include <QtGlobal>

// The file header of binary object stream files: the magic, the 16-bit stream
// version and the user header (32-bit length, 0xFFFFFFFF for none, then the bytes).
namespace BinaryStreamFormat {

constexpr quint64 Magic = Q_UINT64_C(0x5C5CFF335C5C33FF);
// Earlier files put the user header before the version; read, never written.
constexpr quint64 LegacyMagic = Q_UINT64_C(0x5C5CFF335C5C3301);

} // namespace BinaryStreamFormat
