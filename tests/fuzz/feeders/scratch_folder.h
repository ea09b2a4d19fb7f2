#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// A private folder for the files the feeders hand to readers, made once per
// process and removed at exit.
class ScratchFolder
{
public:
    static QString path();
    // Writes the bytes to the named file in the folder; returns its path.
    static QString writeFile(char const* name, std::uint8_t const* data, std::size_t size);
};

// Whether the bytes start with a binary object stream file's magic.
bool startsWithBinaryMagic(std::uint8_t const* data, std::size_t size);
