#pragma once

#include <QtGlobal>

class QString;
enum class FpgaType : int;

// The receiver-card model inside an LED panel. Values 1 and 2 are unused.
// Its texts are plain constant strings, not translated.
enum class CardType : int {
    Unknown = 0,
    Z7 = 3,
    Z7Plus = 4,
    VQ = 5,
};

// The memory layout of a card's controller: its size and block size in
// bytes, and three byte addresses within it.
struct ControllerInfo {
    quint32 memorySize = 0;
    quint32 blockSize = 0;
    quint32 address1 = 0;
    quint32 address2 = 0;
    quint32 address3 = 0;
};

// "Z7", "Z7+", "VQ", or "Unknown" for every other value.
char const* cardTypeStr(CardType card);
QString cardTypeUiStr(CardType card);
// Exact, case-sensitive: "Unknown" gives 0; any other text (or null) gives -1.
CardType strToCardType(char const* text);

bool isZ7Family(CardType card);
// Defined for Z7, Z7+ and VQ; all zeros for other cards.
ControllerInfo controllerInfo(CardType card);
// The most pixels the card drives; 0 for other cards.
quint32 maxCardPixels(CardType card);

// Firmware file names; the "%1" of the patterns is for the caller to fill.
// "Unknown" where a card has none. The Kryne variant takes precedence over
// card and FPGA type.
char const* factoryFwFilename(CardType card);
char const* niosFwFilename(CardType card, bool kryne);
// Only PWM images have a name (or any image of the Kryne variant).
char const* fpgaFwFilename(CardType card, FpgaType fpga, bool kryne);
