#pragma once

class QString;

// The physical layer of a receiver card's panel interface. Texts are not
// translated; only 0 has one of its own.
enum class PhysicalLayerType : int {
    Lvcmos = 0,
};

// The kind of FPGA image a receiver card runs. Value 2 is unused: it has no
// text of its own and no text parses to it.
enum class FpgaType : int {
    Unknown = 0,
    Factory = 1,
    Pwm = 3,
    Kryne = 4,
};

// "LVCMOS", or "Unknown" for every other value.
char const* physicalLayerTypeStr(PhysicalLayerType type);
QString physicalLayerTypeUiStr(PhysicalLayerType type);
// "LVCMOS" gives 0; any other text (or null) gives -1.
PhysicalLayerType strToPhysicalLayerType(char const* text);

// "Unknown", "Factory", "PWM" or "Kryne"; "Unknown" for a value without a text.
char const* fpgaTypeStr(FpgaType type);
// The same words, translated (context "QObject").
QString fpgaTypeUiStr(FpgaType type);
// Exact, case-sensitive; any other text (or null) gives -1.
FpgaType strToFpgaType(char const* text);
