#pragma once

#include <QtGlobal>

// The client's fixture-library operation in progress, as the processor names
// it in its progress packets.
enum class FixtureLibOperation : quint8 {
    None = 0,
    // Started by a file transfer of the pack.
    AddPack = 1,
    DeletePacks = 2,
    ReorderPacks = 3,
    RestoreDefaults = 4,
    SetPackPreference = 5,
    SetPackOrder = 6,
    // Answered by a file transfer of the pack.
    ExportPack = 7,
};
