#pragma once

#include <QtGlobal>

#include <array>

// A plain seven-byte calendar value. The streams only carry its bytes, in
// order; what each byte means is up to the code that fills it.
struct DateTime {
    std::array<quint8, 7> fields{};

    bool operator==(DateTime const& other) const { return fields == other.fields; }
    bool operator!=(DateTime const& other) const { return fields != other.fields; }
};
