#pragma once

#include <vector>

// How a status form turns one property value into the text of its row.
enum class StatusValueKind {
    FirmwareVersion,
    TwoPartVersion,
    ThreePartVersion,
    FourPartVersion,
    Text,
    TextOrDash,
    TextOrEmpty,
    NumberOrEmpty,
    Number,
    DipSwitches,
    BootSource,
    BootReason,
    Storage,
    Crypto,
    Address,
    Temperature,
    OvertempState,
    FanSpeed,
    FanStatus,
    YesNo,
    DroppedPackets,
    ProductType,
    Nanoseconds,
    MillisecondsFromNanoseconds,
    // The row keeps its default text; no property reaches it.
    Fixed,
};

// One labelled row of a status form. The name label's object name is the
// value label's with "Display" replaced by "Label", unless labelName says
// otherwise. A storage row shows two ids: id (available) and secondId
// (total); other rows have no secondId.
struct StatusFormRow {
    char const* label;
    char const* displayName;
    char const* defaultText;
    int id;
    StatusValueKind kind;
    bool translatableDefault = false;
    int secondId = -1;
    char const* labelName = nullptr;
};

// A titled group of rows in one column. A group may sit inside a widget of
// its own (containerName, with the grid containerLayoutName) so that the
// flags can hide it whole.
struct StatusFormGroup {
    char const* title;
    int column;
    std::vector<StatusFormRow> rows;
    char const* containerName = nullptr;
    char const* containerLayoutName = nullptr;
};

// The widgets that a property's visible flag shows or hides.
struct StatusFormVisibility {
    int id;
    std::vector<char const*> widgetNames;
};

// Everything a status form shows: its groups in form order, the ids whose
// warning flag colours their value, and the ids whose visible flag shows
// rows; the model's flags are first read in readOrder.
struct StatusFormTable {
    char const* context;
    std::vector<StatusFormGroup> groups;
    std::vector<int> warningIds;
    std::vector<StatusFormVisibility> visibility;
    // Warning and visibility ids in the order a newly attached model's flags
    // are read.
    std::vector<int> flagReadOrder;
};
