/*
 * Answers questions about a receiver card from one constant table: its name, pixel limit,
 * controller memory layout and firmware file names. These lookups share findCard, which turns the
 * card's number into a row or null, and each caller then supplies its own fallback: "Unknown",
 * zero or an all-zero layout. Parsing a name walks the same table the other way, so the rows must
 * stay in the order of the enumeration.
 */
#include "card_type.h"

#include "fpga_type.h"

#include <QString>

#include <cstring>
#include <iterator>

namespace {

char const* const unknownText = "Unknown";

struct Card {
    char const* text;
    quint32 maxPixels;
    ControllerInfo controller;
    char const* factoryFirmware;
    char const* niosFirmware;
    char const* pwmFirmware;
};

// Indexed by the card type minus 3.
Card const cards[] = {
    {"Z7", 262144, {0x2000000, 0x10000, 0x100000, 0x1900000, 0x1A00000},
     "kestrand_z7_factory.bin", "calvorin_%1.nios", "calvorin_lvcmos_pwm_%1.efpga"},
    {"Z7+", 262144, {0x2000000, 0x10000, 0x100000, 0x1900000, 0x1A00000},
     "kestrand_z7plus_factory.bin", "calvorin_%1.nios", "mirelash_lvcmos_pwm_%1.efpga"},
    {"VQ", 1048576, {0x4000000, 0x10000, 0x200000, 0x1A00000, 0x1C00000},
     "kestrand_vq_factory.bin", "pellunor_%1.nios", "pellunor_lvcmos_pwm_%1.efpga"},
};

Card const* findCard(CardType card)
{
    // Z7 is 3, so VQ (5) gives row 2, while Unknown (0) gives -3 and is turned away by the range
    // check.
    int const index = int(card) - int(CardType::Z7);
    if (index < 0 || index >= int(std::size(cards)))
        return nullptr;
    return &cards[index];
}

} // namespace

char const* cardTypeStr(CardType card)
{
    Card const* found = findCard(card);
    return found ? found->text : unknownText;
}

QString cardTypeUiStr(CardType card)
{
    return QString::fromLatin1(cardTypeStr(card));
}

CardType strToCardType(char const* text)
{
    if (!text)
        return CardType(-1);
    // Tested apart from the loop because no row carries this text.
    if (std::strcmp(text, unknownText) == 0)
        return CardType::Unknown;
    for (int i = 0; i < int(std::size(cards)); ++i) {
        if (std::strcmp(text, cards[i].text) == 0)
            return CardType(int(CardType::Z7) + i);
    }
    return CardType(-1);
}

bool isZ7Family(CardType card)
{
    return card == CardType::Z7 || card == CardType::Z7Plus;
}

ControllerInfo controllerInfo(CardType card)
{
    Card const* found = findCard(card);
    return found ? found->controller : ControllerInfo();
}

quint32 maxCardPixels(CardType card)
{
    Card const* found = findCard(card);
    return found ? found->maxPixels : 0;
}

char const* factoryFwFilename(CardType card)
{
    Card const* found = findCard(card);
    return found ? found->factoryFirmware : unknownText;
}

char const* niosFwFilename(CardType card, bool kryne)
{
    if (kryne)
        return "kryne_%1.nios";
    Card const* found = findCard(card);
    return found ? found->niosFirmware : unknownText;
}

char const* fpgaFwFilename(CardType card, FpgaType fpga, bool kryne)
{
    if (kryne)
        return "kryne_%1.efpga";
    Card const* found = findCard(card);
    // Both conditions must hold: a Z7 with FpgaType::Factory gives "Unknown" here, since the row's
    // factory image is reached through factoryFwFilename.
    return found && fpga == FpgaType::Pwm ? found->pwmFirmware : unknownText;
}
